/*
 * Binds the material rollup's controls to the material's fields. Fixed tables give the dialog ids
 * of each technique row and flag box; LoadControls copies the flags and rows into the controls,
 * and the command and spinner handlers write straight back into the flag word and the technique
 * entries. Row r shows entry firstRow + r. The hook functions at the end let the material open and
 * refresh this dialog through plain functions.
 */
#include "TavrelMaterialDlg.h"

#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "TavrelMaterial.h"
#include "TavrelTechniques.h"
#include "dialog_ids.h"
#include "interface.h"

namespace Tavrel {
namespace {

struct Row {
    int edit, spinner, button, onOff;
};
// Per row, the distance edit and spinner, the technique button and the on/off box.
const Row kRowControls[TavrelMaterialDlg::kRows] = {
    {1004, 1005, 1006, 1007}, {1011, 1012, 1013, 1014}, {1015, 1016, 1017, 1018}, {1019, 1020, 1021, 1022}};
// The button column of kRowControls again, in the flat form InitMapButtons takes.
const int kTechniqueButtons[TavrelMaterialDlg::kRows] = {1006, 1013, 1017, 1021};

struct FlagBox {
    int id;
    DWORD bit;
};
// Each box mirrors one bit of the material's flag word.
const FlagBox kFlagBoxes[] = {{1024, TavrelMaterial::kDontExport},
                              {1001, TavrelMaterial::kReceivesShadows},
                              {1002, TavrelMaterial::kTransparencyCastsShadows},
                              {1003, TavrelMaterial::kTechniquesAreLods}};
constexpr int kViewportButton = 1023;

}  // namespace

TavrelMaterialDlg::TavrelMaterialDlg(HWND hwMtlEdit_, IMtlParams* imp_, TavrelMaterial* material)
    : TavrelObjectDlg(TAVREL_MATERIAL_CLASS_ID, hwMtlEdit_, imp_, material) {}

INT_PTR TavrelMaterialDlg::OnInitDialog(HWND window) {
    // LoadControls and RefreshRow do nothing until this handle is set.
    rollup = window;
    InitMapButtons(window, kTechniqueButtons, kRows, techniqueButtons);
    for (int r = 0; r < kRows; ++r) {
        // Distances are edited as whole numbers from 0 to 100000, starting at 0.
        distanceSpinners[r] = SetupIntSpinner(window, kRowControls[r].spinner, kRowControls[r].edit, 0, 100000, 0);
    }
    viewportButton = GetICustButton(GetDlgItem(window, kViewportButton));
    return 1;
}

void TavrelMaterialDlg::LoadControls() {
    TavrelMaterial* material = Object();
    if (!material || !rollup) return;
    for (const FlagBox& box : kFlagBoxes)
        CheckDlgButton(rollup, box.id, (material->flags & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    for (int r = 0; r < kRows; ++r) RefreshRow(r);
    if (material->viewportMaterial) ShowViewportMaterial(material->viewportMaterial);
}

void TavrelMaterialDlg::RefreshRow(int row) {
    TavrelMaterial* material = Object();
    if (row < 0 || row >= kRows || !material || !material->techniques || !rollup) return;
    // With firstRow 4, row 2 shows entry 6.
    int entry = firstRow + row;
    if (!TavrelTechniques::ValidEntry(entry)) return;
    TavrelTechniques& techniques = *material->techniques;
    if (distanceSpinners[row])
        distanceSpinners[row]->SetValue(techniques.Distance(entry, GetCOREInterface()->GetTime()), FALSE);
    CheckDlgButton(rollup, kRowControls[row].onOff, techniques.entries[entry].on ? BST_CHECKED : BST_UNCHECKED);
    ShowMapName(techniqueButtons[row], techniques.entries[entry].technique);
}

void TavrelMaterialDlg::ShowViewportMaterial(Mtl* viewport) {
    if (viewportButton && viewport) viewportButton->SetText(viewport->GetName());
}

INT_PTR TavrelMaterialDlg::OnCommand(HWND window, int id, int, HWND) {
    TavrelMaterial* material = Object();
    if (!material) return 0;
    for (const FlagBox& box : kFlagBoxes)
        if (id == box.id) {
            // The bit follows the box directly, with no undo record.
            if (IsDlgButtonChecked(window, id)) material->flags |= box.bit;
            else material->flags &= ~box.bit;
            return 1;
        }
    for (int r = 0; r < kRows; ++r) {
        if (id == kRowControls[r].button) {
            PostMapButton(firstRow + r);
            return 1;
        }
        if (id == kRowControls[r].onOff && material->techniques) {
            // Only a box that reads exactly as checked turns the entry on.
            material->techniques->entries[firstRow + r].on = IsDlgButtonChecked(window, id) == BST_CHECKED;
            return 1;
        }
    }
    if (id == kViewportButton) {
        PostMaterialButton();
        return 1;
    }
    return 0;
}

void TavrelMaterialDlg::OnSpinnerChange(HWND, int id, HWND) {
    TavrelMaterial* material = Object();
    if (!material || !material->techniques) return;
    for (int r = 0; r < kRows; ++r)
        if (id == kRowControls[r].spinner && distanceSpinners[r]) {
            TechniqueEntry& entry = material->techniques->entries[firstRow + r];
            // The spinner's integer becomes the distance, so 250 is stored as 250.0 both in the
            // controller at time 0 and in the cached lodDistance.
            float value = static_cast<float>(distanceSpinners[r]->GetIVal());
            if (entry.lodController) entry.lodController->SetValue(0, &value, 1, CTRL_ABSOLUTE);
            entry.lodDistance = value;
        }
}

int TavrelMaterialDlg::FindSubTexFromHWND(HWND hwnd) {
    int row = RowOfButton(techniqueButtons, kRows, hwnd);
    // A technique button answers with its entry index; any other window with -1.
    return row < 0 ? -1 : firstRow + row;
}

int TavrelMaterialDlg::FindSubMtlFromHWND(HWND hwnd) {
    // The viewport button is sub-material 0; no other window is a sub-material.
    return viewportButton && viewportButton->GetHwnd() == hwnd ? 0 : -1;
}

void TavrelMaterialDlg::ReleaseControls() {
    ReleaseMapButtons(techniqueButtons, kRows);
    // Each pointer is nulled after release, so the dialog keeps no released control.
    for (ISpinnerControl*& spinner : distanceSpinners) {
        ReleaseISpinner(spinner);
        spinner = nullptr;
    }
    ReleaseICustButton(viewportButton);
    viewportButton = nullptr;
}

namespace MaterialDialogHooks {

ParamDlg* CreateMaterialDialog(TavrelMaterial* material, HWND hwMtlEdit, IMtlParams* imp) {
    // A single rollup, from the material rollup template with caption text 157.
    TavrelMaterialDlg* dlg = TavrelMaterialDlg::Open(material, hwMtlEdit, imp, {{IDD_MATERIAL_ROLLUP, 157}});
    // SetThing attaches the dialog to the material and fills the controls.
    if (dlg) dlg->SetThing(material);
    return dlg;
}

// These forward to the dialog so the material needs only the hook declarations.
void ShowViewportMaterial(TavrelMaterialDlg* dialog, Mtl* material) { dialog->ShowViewportMaterial(material); }
void RefreshRow(TavrelMaterialDlg* dialog, int row) { dialog->RefreshRow(row); }

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
