// The pass and texture unit dialogs driven as a user drives them: combos
// with their option lists, spinners, colour swatches, check boxes, the
// bitmap and frame buttons with the host's file dialog, and "View".
#include <cstdio>
#include <filesystem>
#include <string>

#include "MaterialClassIds.h"
#include "TavrelPass.h"
#include "TavrelPassDlg.h"
#include "TavrelPasses.h"
#include "TavrelTextureUnit.h"
#include "TavrelTextureUnitDlg.h"
#include "bitmap.h"
#include "control_texts.h"
#include "custcont.h"
#include "imtledit.h"
#include "material_test_support.h"
#include "message_boxes.h"
#include "scripted_user.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

using Win32StandIn::DialogItemText;

// Reads the combo's current selection index; the Win32 combo returns CB_ERR, cast here to -1, when
// nothing is selected.
int Selection(HWND rollup, int id) { return static_cast<int>(SendDlgItemMessageA(rollup, id, CB_GETCURSEL, 0, 0)); }
// Counts the entries in the combo's option list, so a test can check that the dialog filled each
// list in full.
int Items(HWND rollup, int id) { return static_cast<int>(SendDlgItemMessageA(rollup, id, CB_GETCOUNT, 0, 0)); }
// Selects `index` the way a user does. CB_SETCURSEL alone does not notify the parent window, so
// the dialog would never see the change.
void Choose(HWND rollup, int id, int index) {
    SendDlgItemMessageA(rollup, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Sends the CBN_SELCHANGE notification by hand, with the combo's own handle as lParam, so the
    // dialog's command handler reads the new selection and writes it to the block.
    SendMessageA(rollup, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(rollup, id)));
}
// BM_CLICK makes the button itself post BN_CLICKED to its parent, so the dialog runs the same path
// as a mouse click.
void Click(HWND rollup, int id) { SendMessageA(GetDlgItem(rollup, id), BM_CLICK, 0, 0); }

class MapDialogsTest : public MaterialTest {
protected:
    // Order matters here. The base SetUp points string loading at this program and clears the undo
    // hold before any dialog is built. The custom controls are registered before a rollup can
    // create spinners or swatches. Each test then gets a fresh editor with no scripted answers,
    // message boxes or bitmap displays left from an earlier test.
    void SetUp() override {
        MaterialTest::SetUp();
        InitCustomControls(GetModuleHandleA(nullptr));
        Win32StandIn::ResetMessageBoxes();
        Win32StandIn::ResetScriptedUser();
        HostStandIn::ResetBitmapDisplays();
        editor = std::make_unique<HostStandIn::MaterialEditor>();
    }
    // The editor goes first so that its rollup pages are gone while the plug-in module handle,
    // which the base TearDown clears, is still set.
    void TearDown() override {
        editor.reset();
        Win32StandIn::ResetScriptedUser();
        Win32StandIn::ResetMessageBoxes();
        MaterialTest::TearDown();
    }
    // DeleteThis ends the dialog object. The editor still lists its rollup pages, so they are
    // removed one at a time from the back until none is left; reading `back()` again on each pass
    // keeps the loop valid as the list shrinks.
    void Close(ParamDlg* dlg) {
        dlg->DeleteThis();
        while (!editor->Pages().empty()) editor->DeleteRollupPage(editor->Pages().back().window);
    }
    std::unique_ptr<HostStandIn::MaterialEditor> editor;
};

TEST_F(MapDialogsTest, ThePassRollupsShowAndEditTheBlock) {
    // Hold keeps a reference to the pass, as an editor slot would, until the test ends; the dialog
    // and the undo records below can then rely on the pass staying alive.
    auto* pass = Hold(new TavrelPass(FALSE));
    ParamDlg* dlg = pass->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->ClassID(), TAVREL_PASS_CLASS_ID);
    // A pass opens two rollup pages, the parameters page first and the shader page second; the
    // checks below use them by that order.
    ASSERT_EQ(editor->Pages().size(), 2u);
    EXPECT_EQ(editor->Pages()[0].title, "Tavrel Pass Parameters");
    EXPECT_EQ(editor->Pages()[1].title, "Tavrel Pass Shader Parameters");
    HWND params = editor->Pages()[0].window;
    HWND shader = editor->Pages()[1].window;

    // Loaded from the block: option lists, selections, boxes, spinners, colours.
    struct ComboCase {
        int id, count, selection;
    };
    // Each row lists a combo id, its expected number of options and the selection the block starts
    // with. The ids are used as they stand.
    for (const ComboCase& c : std::vector<ComboCase>{{1119, 10, 0}, {1042, 10, 1}, {1027, 3, 1}, {1120, 8, 3},
                                                     {1121, 8, 1}, {1125, 4, 3}, {1122, 3, 1}, {1123, 3, 1},
                                                     {1124, 4, 0}}) {
        EXPECT_EQ(Items(params, c.id), c.count) << c.id;
        EXPECT_EQ(Selection(params, c.id), c.selection) << c.id;
    }
    EXPECT_TRUE(IsDlgButtonChecked(params, 1138));
    EXPECT_FALSE(IsDlgButtonChecked(params, 1024));
    ISpinnerControl* lights = GetISpinner(GetDlgItem(params, 1108));
    EXPECT_EQ(lights->GetIVal(), 8);
    ReleaseISpinner(lights);
    IColorSwatch* ambient = GetIColorSwatch(GetDlgItem(params, 1028));
    // COLORREF keeps red in the low byte; 0xB2 is 178 in each channel, the same grey checked after
    // the undo below.
    EXPECT_EQ(ambient->GetColor(), static_cast<COLORREF>(0xB2B2B2));
    ReleaseIColorSwatch(ambient);

    // Combos and boxes write at once, without undo.
    Choose(params, 1120, 5);
    EXPECT_EQ(pass->parameters->GetInt(11), 5);
    Click(params, 1024);
    EXPECT_EQ(pass->parameters->GetInt(18), 1);
    Click(shader, 1159);
    EXPECT_EQ(pass->flags & TavrelPass::kVertexShaderActive, TavrelPass::kVertexShaderActive);
    EXPECT_EQ(pass->parameters->GetInt(9), 1);
    // Combo and check-box writes left no undo step: the count is still zero after three edits.
    EXPECT_EQ(theHold.NumUndoSteps(), 0);

    // A spinner drag and a picked colour are one undo step each.
    HostStandIn::DragSpinner(GetDlgItem(params, 1057), 0.5f);
    EXPECT_FLOAT_EQ(pass->parameters->GetFloat(26), 0.5f);
    // The scripted user answers the colour picker with COLORREF 0x0000FF, which has only the low
    // (red) byte set, so the block receives Color(1, 0, 0).
    Win32StandIn::SetScriptedUser({Win32StandIn::PickColor(0x0000FF)});
    Click(params, 1029);
    EXPECT_EQ(pass->parameters->GetColor(1), Color(1, 0, 0));
    // The spinner drag and the colour pick are one undo step each. UndoName(1) names the newer of
    // the two.
    ASSERT_EQ(theHold.NumUndoSteps(), 2);
    EXPECT_EQ(theHold.UndoName(1), "Parameter Change");
    theHold.Undo();
    theHold.Undo();
    // Two undos restore both values in reverse order: the colour back to grey 178/255 and the
    // float at index 26 back to 0.002.
    EXPECT_EQ(pass->parameters->GetColor(1), Color(178 / 255.0f, 178 / 255.0f, 178 / 255.0f));
    EXPECT_FLOAT_EQ(pass->parameters->GetFloat(26), 0.002f);

    // Texture-unit rows.
    auto* unit = new TavrelTextureUnit(FALSE);
    unit->SetName("Albedo");
    pass->SetSubTexmap(2, unit);
    // Setting the sub-map refreshes the row at once: its button shows the unit's name.
    EXPECT_EQ(DialogItemText(params, 1104), "Albedo");
    // The row button maps back to sub-map slot 2, the slot that was just filled.
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(params, 1104)), 2);
    Click(params, 1101);
    EXPECT_FALSE(pass->textureUnits->entries[3].on);
    Click(params, 1104);
    // Clicking the name button posts a single message to the editor, carrying the slot index (2)
    // in wParam.
    ASSERT_EQ(editor->PostedMessages().size(), 1u);
    EXPECT_EQ(editor->PostedMessages()[0].wParam, 2u);

    // The shader page is marked closed before the dialog ends, so closing records that page state
    // in the pass flags.
    editor->SetPageOpen(shader, false);
    Close(dlg);
    EXPECT_EQ(pass->flags & 0x30000000u, 0x10000000u);
    // Once closed, the pass keeps no pointer to its dialog.
    EXPECT_EQ(pass->dialog, nullptr);
}

// The dialog does not reload on every WM_PAINT. The parameter is changed behind it, and the first
// two repaints leave the combo at the user's choice (0). The third loads the block's value (3). A
// later change followed by a fourth repaint is not picked up.
TEST_F(MapDialogsTest, ThePassDialogReloadsOnItsThirdRepaint) {
    auto* pass = Hold(new TavrelPass(FALSE));
    ParamDlg* dlg = pass->CreateParamDlg(editor->Window(), editor.get());
    HWND params = editor->Pages()[0].window;
    // Index 22 backs combo 1124; changing it here does not notify the open dialog.
    pass->parameters->SetValue(22, 0, 2);  // behind the dialog's back
    Choose(params, 1124, 0);
    pass->parameters->SetValue(22, 0, 3);
    SendMessageA(params, WM_PAINT, 0, 0);
    SendMessageA(params, WM_PAINT, 0, 0);
    EXPECT_EQ(Selection(params, 1124), 0);
    SendMessageA(params, WM_PAINT, 0, 0);
    EXPECT_EQ(Selection(params, 1124), 3);
    pass->parameters->SetValue(22, 0, 1);
    SendMessageA(params, WM_PAINT, 0, 0);
    EXPECT_EQ(Selection(params, 1124), 3);
    Close(dlg);
}

TEST_F(MapDialogsTest, TheTextureUnitRollupEditsItsBlockBitmapAndFrames) {
    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    ParamDlg* dlg = unit->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    // A texture unit opens a single rollup page.
    ASSERT_EQ(editor->Pages().size(), 1u);
    EXPECT_EQ(editor->Pages()[0].title, "Tavrel Texture Unit Parameters");
    HWND rollup = editor->Pages()[0].window;
    // With no bitmap and no sub-map, both buttons read "None".
    EXPECT_EQ(DialogItemText(rollup, 1028), "None");
    EXPECT_EQ(DialogItemText(rollup, 1035), "None");
    EXPECT_EQ(Items(rollup, 1036), 13);
    EXPECT_EQ(Selection(rollup, 1026), 2);
    // The sub-map button maps to slot 0, the unit's only sub-map.
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(rollup, 1035)), 0);

    Choose(rollup, 1026, 3);
    EXPECT_EQ(unit->parameters->GetInt(19), 3);
    Choose(rollup, 1026, 2);
    EXPECT_EQ(unit->parameters->GetInt(19), 2);
    // As in the pass dialog, combo writes are immediate and leave no undo step, even after two
    // changes.
    EXPECT_EQ(theHold.NumUndoSteps(), 0);
    HostStandIn::DragSpinner(GetDlgItem(rollup, 1071), 4);
    EXPECT_EQ(unit->parameters->GetInt(20), 4);
    ASSERT_EQ(theHold.NumUndoSteps(), 1);
    EXPECT_EQ(theHold.UndoName(0), "Parameter Change");
    theHold.Undo();
    // Undoing the drag restores the starting value, 3.
    EXPECT_EQ(unit->parameters->GetInt(20), 3);
    HostStandIn::DragSpinner(GetDlgItem(rollup, 1043), 3);
    EXPECT_EQ(unit->parameters->GetFloat(16), 3.0f);

    // The scripted user picks "rock.png" from the file dialog; the name is stored and shown on the
    // button.
    Win32StandIn::SetScriptedUser({Win32StandIn::ChooseFileName("rock.png")});
    Click(rollup, 1028);
    EXPECT_EQ(std::string(unit->bitmapName), "rock.png");
    EXPECT_EQ(DialogItemText(rollup, 1028), "rock.png");
    Win32StandIn::SetScriptedUser({Win32StandIn::ChooseFileName("a.png")});
    Click(rollup, 1040);
    Win32StandIn::SetScriptedUser({Win32StandIn::ChooseFileName("b.png")});
    Click(rollup, 1040);
    // Cancelling the file dialog adds no frame, so only the two picked names remain.
    Win32StandIn::SetScriptedUser({Win32StandIn::PressCancel()});
    Click(rollup, 1040);
    ASSERT_EQ(unit->frameNames.size(), 2u);
    // The frame list has no selection, so remove has nothing to act on.
    Click(rollup, 1041);  // no selection: nothing
    EXPECT_EQ(unit->frameNames.size(), 2u);
    // Selecting row 0 and removing it drops "a.png". The stored names and the list box both shrink
    // to one entry, leaving "b.png".
    SendDlgItemMessageA(rollup, 1093, LB_SETCURSEL, 0, 0);
    Click(rollup, 1041);
    ASSERT_EQ(unit->frameNames.size(), 1u);
    EXPECT_EQ(std::string(unit->frameNames[0]), "b.png");
    EXPECT_EQ(SendDlgItemMessageA(rollup, 1093, LB_GETCOUNT, 0, 0), 1);

    // As with the pass, the sub-map button posts one message to the editor, with wParam set to
    // slot 0.
    Click(rollup, 1035);
    ASSERT_EQ(editor->PostedMessages().size(), 1u);
    EXPECT_EQ(editor->PostedMessages()[0].wParam, 0u);
    Close(dlg);
}

TEST_F(MapDialogsTest, ViewShowsAnExistingBitmapAndNamesAMissingOne) {
    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    ParamDlg* dlg = unit->CreateParamDlg(editor->Window(), editor.get());
    HWND rollup = editor->Pages()[0].window;
    // With no bitmap name, View does nothing: no message box and no display.
    Click(rollup, 1030);
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
    EXPECT_TRUE(HostStandIn::BitmapDisplays().empty());

    // A path that does not exist produces one warning box naming the problem, and nothing is
    // displayed.
    unit->bitmapName = "/nonexistent/missing.png";
    Click(rollup, 1030);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].text, "Bitmap file could not be found.");
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].caption, "Error Viewing Bitmap");
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].type, static_cast<UINT>(MB_ICONWARNING));

    // An empty file is enough for View to find the bitmap. It is written to the temp directory and
    // removed at the end of the test.
    std::filesystem::path file = std::filesystem::temp_directory_path() / "tavrel_view_test.png";
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    unit->bitmapName = file.string().c_str();
    Click(rollup, 1030);
    Click(rollup, 1030);
    // Two clicks give two displays but only one live bitmap, so the second display reuses the
    // first. The first display opens at position 5.
    ASSERT_EQ(HostStandIn::BitmapDisplays().size(), 2u);
    EXPECT_EQ(HostStandIn::BitmapDisplays()[0].position, 5);
    EXPECT_EQ(HostStandIn::LiveBitmaps(), 1);
    Close(dlg);
    // Closing the dialog releases the bitmap it kept open.
    EXPECT_EQ(HostStandIn::LiveBitmaps(), 0);
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// A spinner drag is one undo step; once the map it changed is released
// (its editor slot takes another map), undo and redo find nothing of it left
// to touch. Run under the sanitizers, a stale record would be a use after
// free here.
TEST_F(MapDialogsTest, UndoAndRedoAfterTheMapIsReleasedTouchNothing) {
    // One case per map kind and per order: the map is released either with its step still
    // undoable, or after undoing it, so that it sits on the redo list.
    struct Case {
        const char* what;
        Texmap* map;
        int spinner;
        bool undoFirst;  // released between undo and redo
    };
    const Case cases[] = {
        {"pass, undo after release", new TavrelPass(FALSE), 1057, false},
        {"pass, redo after release", new TavrelPass(FALSE), 1057, true},
        {"texture unit, undo after release", new TavrelTextureUnit(FALSE), 1071, false},
        {"texture unit, redo after release", new TavrelTextureUnit(FALSE), 1071, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty hold so that the step counts below see only this case's
        // drag.
        theHold.Clear();
        // This slot holds the map in place of Hold, so the test can release it partway through the
        // case.
        SingleRefMaker slot;
        slot.SetRef(c.map);
        ParamDlg* dlg = c.map->CreateParamDlg(editor->Window(), editor.get());
        ASSERT_NE(dlg, nullptr);
        HostStandIn::DragSpinner(GetDlgItem(editor->Pages()[0].window, c.spinner), 4);
        ASSERT_EQ(theHold.NumUndoSteps(), 1);
        if (c.undoFirst) {
            ASSERT_TRUE(theHold.Undo());
        }
        Close(dlg);
        // Dropping the slot's reference releases the map. The hold must then keep nothing for it:
        // both lists are empty, and Undo and Redo return false.
        slot.SetRef(nullptr);
        EXPECT_EQ(theHold.NumUndoSteps() + theHold.NumRedoSteps(), 0);
        EXPECT_FALSE(theHold.Undo());
        EXPECT_FALSE(theHold.Redo());
    }
}

}  // namespace
