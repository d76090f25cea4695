// The rename dialog: both texts are required before OK closes it.
#include "dialog_test_support.h"

#include "RenameDialog.h"
#include "dialog_ids.h"
#include "plugin_module.h"

namespace {

using namespace Win32StandIn;
using Tavrel::RenameDialog;

// The fixture adds nothing to DialogTest; it only gives these tests their own suite name.
class RenameDialogTest : public testdialogs::DialogTest {};

TEST_F(RenameDialogTest, OkNeedsFromFirstThenToAndKeepsWhatWasTyped) {
    RenameDialog rename;
    // Trace: the first OK is refused because From is empty, the three blanks then fill From, the
    // second OK is refused because To is empty, and the third OK closes the dialog with both texts
    // set.
    SetScriptedUser({PressOk(), TypeInto(IDC_RENAME_FROM, "   "), PressOk(), TypeInto(IDC_RENAME_TO, "b.dds"), PressOk()});
    // Show gives 1 when OK closed the dialog; the cancel test below sees 0.
    EXPECT_EQ(rename.Show(nullptr), 1);
    ExpectScriptDone();
    const auto& boxes = RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "\"From\" field is required");
    EXPECT_EQ(boxes[1].text, "\"To\" field is required");
    EXPECT_EQ(boxes[1].caption, "Data Entry Error");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_ICONINFORMATION));
    // Blanks count as filled in.
    EXPECT_EQ(rename.from.str(), "   ");
    EXPECT_EQ(rename.to.str(), "b.dds");
}

TEST_F(RenameDialogTest, CancelLeavesTheTextsAsTheyWereSet) {
    RenameDialog rename;
    rename.from = "old.tga";
    SetScriptedUser({TypeInto(IDC_RENAME_FROM, "new.tga"), PressCancel()});
    // Text typed before Cancel never reaches the fields: From keeps its preset value and To, never
    // set, stays null.
    EXPECT_EQ(rename.Show(nullptr), 0);
    EXPECT_EQ(rename.from.str(), "old.tga");
    EXPECT_TRUE(rename.to.isNull());
}

TEST_F(RenameDialogTest, ARefusedOkMovesTheFocusToTheEmptyFieldAndTheCaptionIsSetOrKept) {
    // The empty caption checks the fallback title "Rename"; a set caption must appear as the
    // window text unchanged.
    for (const char* caption : {"", "Rename Bitmap"}) {
        RenameDialog rename;
        rename.caption = caption;
        rename.from = "a.tga";
        HWND dialog = testdialogs::OpenModeless(IDD_RENAME, rename);
        ASSERT_NE(dialog, nullptr);
        char text[64];
        GetWindowTextA(dialog, text, sizeof text);
        EXPECT_STREQ(text, *caption ? caption : "Rename");
        // OK is sent straight to the modeless window with From filled and To empty, so it is
        // refused and the focus lands on To.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_RENAME_TO));
        DestroyWindow(dialog);
    }
}

}  // namespace
