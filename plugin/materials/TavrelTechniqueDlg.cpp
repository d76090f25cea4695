/*
 * The technique's single rollup of four pass rows, and the render texture's dialog, which only
 * keeps its map at the editor's time. Row r's button posts the map-button message for sub-map r,
 * and its box writes entry r's on flag. RefreshRow reads the same entry back and is also called
 * from the technique through MaterialDialogHooks.
 */
#include "TavrelTechniqueDlg.h"

#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "dialog_ids.h"

namespace Tavrel {
namespace {
// Row r pairs kPassButtons[r] with kOnOffBoxes[r], so both arrays must stay in row order.
const int kPassButtons[TavrelTechniqueDlg::kRows] = {1012, 1016, 1020, 1024};
const int kOnOffBoxes[TavrelTechniqueDlg::kRows] = {1015, 1019, 1023, 1025};
}  // namespace

TavrelTechniqueDlg::TavrelTechniqueDlg(HWND hwMtlEdit_, IMtlParams* imp_, TavrelTechnique* technique)
    : TavrelObjectDlg(TAVREL_TECHNIQUE_CLASS_ID, hwMtlEdit_, imp_, technique) {}

INT_PTR TavrelTechniqueDlg::OnInitDialog(HWND window) {
    // RefreshRow checks this handle to tell whether the rollup exists yet.
    rollup = window;
    InitMapButtons(window, kPassButtons, kRows, passButtons);
    return 1;
}

void TavrelTechniqueDlg::LoadControls() {
    for (int r = 0; r < kRows; ++r) RefreshRow(r);
}

void TavrelTechniqueDlg::RefreshRow(int row) {
    TavrelTechnique* technique = Object();
    if (row < 0 || row >= kRows || !technique || !technique->passes || !rollup) return;
    const MapEntry& entry = technique->passes->entries[row];
    CheckDlgButton(rollup, kOnOffBoxes[row], entry.on ? BST_CHECKED : BST_UNCHECKED);
    ShowMapName(passButtons[row], entry.map);
}

INT_PTR TavrelTechniqueDlg::OnCommand(HWND window, int id, int, HWND) {
    TavrelTechnique* technique = Object();
    for (int r = 0; r < kRows; ++r) {
        if (id == kPassButtons[r]) {
            PostMapButton(r);
            return 1;
        }
        if (id == kOnOffBoxes[r]) {
            // Returns 1 even without a technique or container, so the click counts as handled.
            if (technique && technique->passes) technique->passes->entries[r].on = IsDlgButtonChecked(window, id) == BST_CHECKED;
            return 1;
        }
    }
    return 0;
}

int TavrelTechniqueDlg::FindSubTexFromHWND(HWND hwnd) { return RowOfButton(passButtons, kRows, hwnd); }

void TavrelTechniqueDlg::ReleaseControls() {
    ReleaseMapButtons(passButtons, kRows);
}

TavrelRenderTextureDlg::TavrelRenderTextureDlg(HWND hwMtlEdit_, IMtlParams* imp_, TavrelRenderTexture* map)
    : TavrelObjectDlg(TAVREL_RENDER_TEXTURE_CLASS_ID, hwMtlEdit_, imp_, map) {}

void TavrelRenderTextureDlg::SetTime(TimeValue t) {
    // Replaces the base SetTime: there are no controls to reload, so only a new time updates the
    // map, and a repeated time does nothing.
    if (t == currentTime) return;
    currentTime = t;
    UpdateThing();
}

namespace MaterialDialogHooks {

ParamDlg* CreateTechniqueDialog(TavrelTechnique* technique, HWND hwMtlEdit, IMtlParams* imp) {
    TavrelTechniqueDlg* dlg = TavrelTechniqueDlg::Open(technique, hwMtlEdit, imp, {{IDD_TECHNIQUE_ROLLUP, 165}});
    // rollup is set only if OnInitDialog already ran while Open added the rollup, and RefreshRow
    // would do nothing without it.
    if (dlg && dlg->rollup)
        for (int r = 0; r < TavrelTechniqueDlg::kRows; ++r) dlg->RefreshRow(r);
    return dlg;
}

ParamDlg* CreateRenderTextureDialog(TavrelRenderTexture* map, HWND hwMtlEdit, IMtlParams* imp) {
    // Unlike the pass, no SetThing follows, since the rollup has no controls to load.
    return TavrelRenderTextureDlg::Open(map, hwMtlEdit, imp, {{IDD_RENDER_TEXTURE_ROLLUP, 178}});
}

void RefreshRow(TavrelTechniqueDlg* dialog, int row) { dialog->RefreshRow(row); }

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
