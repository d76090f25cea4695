// The material, technique and render texture dialogs driven as a user drives
// them in the material editor: buttons, spinners, check boxes, dragging maps,
// with the undo steps each action makes.
#include <string>

#include "MaterialClassIds.h"
#include "TavrelMaterial.h"
#include "TavrelMaterialDlg.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "TavrelTechniqueDlg.h"
#include "TavrelTechniques.h"
#include "control_texts.h"
#include "custcont.h"
#include "imtledit.h"
#include "material_test_support.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

using Win32StandIn::DialogItemText;

// Drives the material, technique and render texture rollups through window messages and the
// editor's drag helpers. Each test then checks the object, the button texts, the messages posted
// to the editor and the undo stack. A test opens a dialog with CreateParamDlg, finds its single
// rollup with OnlyRollup and closes it with Close, which deletes the dialog before its pages.
// Click sends BM_CLICK to one control, the same message a user's click produces.
void Click(HWND rollup, int id) { SendMessageA(GetDlgItem(rollup, id), BM_CLICK, 0, 0); }

class MaterialDialogsTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        InitCustomControls(GetModuleHandleA(nullptr));
        editor = std::make_unique<HostStandIn::MaterialEditor>();
    }
    void TearDown() override {
        editor.reset();
        MaterialTest::TearDown();
    }
    // Flags any page count other than one. It returns null when there are no pages, so the
    // caller's ASSERT_NE can stop.
    HWND OnlyRollup() {
        EXPECT_EQ(editor->Pages().size(), 1u);
        return editor->Pages().empty() ? nullptr : editor->Pages().back().window;
    }
    // Closes a dialog as the editor does: the dialog first, then its pages.
    void Close(ParamDlg* dlg) {
        dlg->DeleteThis();
        while (!editor->Pages().empty()) editor->DeleteRollupPage(editor->Pages().back().window);
    }
    std::unique_ptr<HostStandIn::MaterialEditor> editor;
};

TEST_F(MaterialDialogsTest, TheMaterialRollupShowsTheMaterial) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* technique = new TavrelTechnique(FALSE);
    technique->SetName("Near");
    material->SetSubTexmap(1, technique);
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->ClassID(), TAVREL_MATERIAL_CLASS_ID);
    EXPECT_EQ(dlg->GetThing(), material);
    EXPECT_EQ(static_cast<ParamDlg*>(material->dialog), dlg);
    HWND rollup = OnlyRollup();
    ASSERT_NE(rollup, nullptr);
    EXPECT_EQ(editor->Pages()[0].title, "Tavrel Material Parameters");
    EXPECT_EQ(editor->Pages()[0].category, 4000);
    EXPECT_TRUE(editor->Pages()[0].open);
    EXPECT_FALSE(IsDlgButtonChecked(rollup, 1024));
    // New material flags include the value 2, which box 1001 clears when clicked, so that box
    // starts checked. Box 1024 sets the value 1, which starts clear.
    EXPECT_TRUE(IsDlgButtonChecked(rollup, 1001));
    EXPECT_EQ(DialogItemText(rollup, 1006), "None");
    EXPECT_EQ(DialogItemText(rollup, 1013), "Near");
    EXPECT_TRUE(IsDlgButtonChecked(rollup, 1014));
    // Button 1017 maps to technique slot 2. The viewport material button 1023 is no texture slot
    // but is sub-material 0.
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(rollup, 1017)), 2);
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(rollup, 1023)), -1);
    EXPECT_EQ(dlg->FindSubMtlFromHWND(GetDlgItem(rollup, 1023)), 0);

    // A technique put in from outside shows at once.
    auto* far = new TavrelTechnique(FALSE);
    far->SetName("Far");
    // Setting slot 3 from code relabels its button at once, and clearing the slot puts None back.
    material->SetSubTexmap(3, far);
    EXPECT_EQ(DialogItemText(rollup, 1021), "Far");
    material->SetSubTexmap(3, nullptr);
    EXPECT_EQ(DialogItemText(rollup, 1021), "None");
    Close(dlg);
    EXPECT_EQ(material->dialog, nullptr);
}

TEST_F(MaterialDialogsTest, ButtonsAndBoxesWriteAtOnceWithoutUndo) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    HWND rollup = OnlyRollup();
    Click(rollup, 1024);
    EXPECT_EQ(material->flags & 1u, 1u);
    Click(rollup, 1001);
    EXPECT_EQ(material->flags & 2u, 0u);
    Click(rollup, 1018);
    EXPECT_FALSE(material->techniques->entries[2].on);
    // The flag boxes and the technique on switch write the material at once and leave no undo
    // step.
    EXPECT_EQ(theHold.NumUndoSteps(), 0);

    Click(rollup, 1013);
    Click(rollup, 1023);
    // Slot buttons post to the editor: first WM_TEXMAP_BUTTON with slot 1 and the material, then
    // WM_SUBMTL_BUTTON with slot 0.
    ASSERT_EQ(editor->PostedMessages().size(), 2u);
    EXPECT_EQ(editor->PostedMessages()[0].message, WM_TEXMAP_BUTTON);
    EXPECT_EQ(editor->PostedMessages()[0].wParam, 1u);
    EXPECT_EQ(editor->PostedMessages()[0].lParam, reinterpret_cast<LPARAM>(material));
    EXPECT_EQ(editor->PostedMessages()[1].message, WM_SUBMTL_BUTTON);
    EXPECT_EQ(editor->PostedMessages()[1].wParam, 0u);

    // The viewport material button keeps its text when the material goes.
    StdMat* shown = Hold(NewDefaultStdMat());
    shown->SetName("Shown");
    material->SetSubMtl(0, shown);
    EXPECT_EQ(DialogItemText(rollup, 1023), "Shown");
    material->SetSubMtl(0, nullptr);
    EXPECT_EQ(DialogItemText(rollup, 1023), "Shown");
    Close(dlg);
}

TEST_F(MaterialDialogsTest, DistanceSpinnersRecordOneUndoStep) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    material->SetSubTexmap(0, new TavrelTechnique(FALSE));
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    HWND rollup = OnlyRollup();
    // Dragging distance spinner 1005 to 300 writes entry 0's distance through its controller and
    // into lodDistance. It also makes exactly one undo step, which undoing returns to 0.
    HostStandIn::DragSpinner(GetDlgItem(rollup, 1005), 300);
    EXPECT_EQ(material->techniques->Distance(0, 0), 300.0f);
    EXPECT_EQ(material->techniques->entries[0].lodDistance, 300.0f);
    ASSERT_EQ(theHold.NumUndoSteps(), 1);
    EXPECT_EQ(theHold.UndoName(0), "Parameter Change");
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(material->techniques->Distance(0, 0), 0.0f);

    // A right click while dragging cancels the step.
    HostStandIn::DragSpinner(GetDlgItem(rollup, 1005), 700, false);
    EXPECT_EQ(material->techniques->Distance(0, 0), 0.0f);
    EXPECT_EQ(theHold.NumUndoSteps(), 0);

    // A value typed and entered is one step too; an entry without a
    // technique keeps it as its stored distance.
    SetWindowTextA(GetDlgItem(rollup, 1011), "450");
    SendMessageA(GetDlgItem(rollup, 1011), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(material->techniques->entries[1].lodDistance, 450.0f);
    EXPECT_EQ(material->techniques->entries[1].lodController, nullptr);
    // No hold is left open after the typed entry.
    EXPECT_FALSE(theHold.Holding());
    Close(dlg);
}

TEST_F(MaterialDialogsTest, ClosingKeepsTheRollupStateForTheNextDialog) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    editor->SetPageOpen(OnlyRollup(), false);
    editor->scrollPos = 40;
    Close(dlg);
    // Closing stores whether the rollup was open in the kRollupOpen flag and keeps the editor's
    // scroll position in rollupScrollPosition.
    EXPECT_EQ(material->flags & kRollupOpen, 0u);
    EXPECT_EQ(material->rollupScrollPosition, 40);

    editor->scrollPos = 0;
    // The next dialog is built closed with APPENDROLL_CLOSED and scrolls the editor back to 40.
    dlg = material->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_EQ(editor->Pages().size(), 1u);
    EXPECT_FALSE(editor->Pages()[0].open);
    EXPECT_EQ(editor->Pages()[0].flags & APPENDROLL_CLOSED, APPENDROLL_CLOSED);
    EXPECT_EQ(editor->scrollPos, 40);
    HWND rollup = OnlyRollup();
    Close(dlg);
    // A message after closing finds no dialog.
    EXPECT_EQ(SendMessageA(rollup, WM_COMMAND, 1024, 0), 0);
}

TEST_F(MaterialDialogsTest, OnlyTheFirstRepaintAndANewTimeReload) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    HWND rollup = OnlyRollup();
    material->flags |= TavrelMaterial::kDontExport;
    // SetTime(0) alone leaves the box as it was, and the next paint reloads it from the flags. A
    // second paint after the flag is cleared does not reload it, while moving to time 160 does.
    dlg->SetTime(0);
    EXPECT_FALSE(IsDlgButtonChecked(rollup, 1024));
    SendMessageA(rollup, WM_PAINT, 0, 0);
    EXPECT_TRUE(IsDlgButtonChecked(rollup, 1024));
    material->flags &= ~TavrelMaterial::kDontExport;
    SendMessageA(rollup, WM_PAINT, 0, 0);
    EXPECT_TRUE(IsDlgButtonChecked(rollup, 1024));
    dlg->SetTime(160);
    EXPECT_FALSE(IsDlgButtonChecked(rollup, 1024));
    Close(dlg);
}

TEST_F(MaterialDialogsTest, MapsAreDraggedBetweenButtons) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* technique = new TavrelTechnique(FALSE);
    technique->SetName("Moved");
    material->SetSubTexmap(0, technique);
    ParamDlg* dlg = material->CreateParamDlg(editor->Window(), editor.get());
    HWND rollup = OnlyRollup();
    // Dragging the slot 0 button onto the slot 2 button puts the technique in slot 2, relabels the
    // target and gives entry 2 a distance controller. A drag from the empty slot 1 button fails.
    EXPECT_TRUE(HostStandIn::DragMap(GetDlgItem(rollup, 1006), GetDlgItem(rollup, 1017)));
    EXPECT_EQ(material->GetSubTexmap(2), technique);
    EXPECT_EQ(DialogItemText(rollup, 1017), "Moved");
    EXPECT_NE(material->techniques->entries[2].lodController, nullptr);
    EXPECT_FALSE(HostStandIn::DragMap(GetDlgItem(rollup, 1013), GetDlgItem(rollup, 1017)));
    Close(dlg);
}

TEST_F(MaterialDialogsTest, TheTechniqueRollupShowsItsPasses) {
    auto* technique = Hold(new TavrelTechnique(FALSE));
    auto* pass = new TavrelPass(FALSE);
    pass->SetName("Base");
    technique->SetSubTexmap(1, pass);
    ParamDlg* dlg = technique->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->ClassID(), TAVREL_TECHNIQUE_CLASS_ID);
    HWND rollup = OnlyRollup();
    EXPECT_EQ(editor->Pages()[0].title, "Tavrel Technique Parameters");
    EXPECT_EQ(DialogItemText(rollup, 1012), "None");
    EXPECT_EQ(DialogItemText(rollup, 1016), "Base");
    // Box 1019 turns off pass entry 1, and button 1024 posts a message to the editor for slot 3.
    Click(rollup, 1019);
    EXPECT_FALSE(technique->passes->entries[1].on);
    Click(rollup, 1024);
    ASSERT_EQ(editor->PostedMessages().size(), 1u);
    EXPECT_EQ(editor->PostedMessages()[0].wParam, 3u);
    technique->SetSubTexmap(1, nullptr);
    EXPECT_EQ(DialogItemText(rollup, 1016), "None");
    // Button 1020 is texture slot 2, and it is no sub-material.
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(rollup, 1020)), 2);
    EXPECT_EQ(dlg->FindSubMtlFromHWND(GetDlgItem(rollup, 1020)), -1);
    EXPECT_EQ(theHold.NumUndoSteps(), 0);
    Close(dlg);
    EXPECT_EQ(technique->dialog, nullptr);
}

TEST_F(MaterialDialogsTest, TheRenderTextureRollupIsLaidOutOnly) {
    auto* map = Hold(new TavrelRenderTexture(FALSE));
    ParamDlg* dlg = map->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->ClassID(), TAVREL_RENDER_TEXTURE_CLASS_ID);
    HWND rollup = OnlyRollup();
    EXPECT_EQ(editor->Pages()[0].title, "Tavrel Render Texture Parameters");
    // Command 1096 changes nothing: the flags stay kDefaultFlags, control 1189 maps to no slot,
    // and validity stays FOREVER.
    SendMessageA(rollup, WM_COMMAND, 1096, 0);
    EXPECT_EQ(map->flags, TavrelRenderTexture::kDefaultFlags);
    EXPECT_EQ(dlg->FindSubTexFromHWND(GetDlgItem(rollup, 1189)), -1);
    EXPECT_EQ(map->validity, FOREVER);
    Close(dlg);
    EXPECT_EQ(map->dialog, nullptr);
}

}  // namespace
