/*
 * The pass dialog: a parameters rollup bound to the pass's parameter block through a control
 * table, four texture-unit rows, and a shader rollup of two check boxes on the pass's flags. The
 * rollups are told apart by the order in which they initialise, so CreatePassDialog must add the
 * parameters rollup first. Commands and spinner or swatch changes write straight into the block,
 * the container entries or the flags, while LoadControls reads them back. RefreshRow and Repaint
 * are called from the pass through MaterialDialogHooks.
 */
#include "TavrelPassDlg.h"

#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "TavrelPasses.h"
#include "dialog_ids.h"

namespace Tavrel {
namespace {

// Four groups of rows, each tying control ids to a parameter index of the pass block; together
// they name each of the block's 27 indices, 0 to 26, exactly once. The second group's rows carry
// two control ids and further spinner settings, and the third group's rows carry an option list
// for their combo.
const BlockControlTable kPassControls{
    {{1028, 0}, {1029, 1}, {1030, 2}, {1106, 5}, {1043, 23}},
    {{1113, 1114, 3, false, 0, 100, 50, 0.1f},
     {1040, 1041, 4, false, 0, 100, 100, 0.1f},
     {1117, 1118, 12, true, 0, 15, 0, 1},
     {1115, 1116, 14, true, 0, 255, 0, 1},
     {1107, 1108, 17, true, 0, 8, 8, 1},
     {1109, 1110, 24, false, 0, 100000, 100, 100},
     {1111, 1112, 25, false, 0, 100000, 100000, 100},
     {1056, 1057, 26, false, 0, 1, 0.002f, 0.01f}},
    {{1119, 6, Options::BlendFactor},
     {1042, 7, Options::BlendFactor},
     {1027, 8, Options::Shading},
     {1120, 11, Options::DepthFunction},
     {1121, 13, Options::AlphaFunction},
     {1125, 19, Options::LightType},
     {1122, 20, Options::HardwareCull},
     {1123, 21, Options::SoftwareCull},
     {1124, 22, Options::Fog}},
    {{1138, 9}, {1139, 10}, {1142, 15}, {1023, 16}, {1024, 18}},
};
// Row r is sub-map r: its button in kUnitButtons[r] and its on/off box in kUnitOnOff[r].
const int kUnitButtons[TavrelPassDlg::kRows] = {1102, 1103, 1104, 1105};
const int kUnitOnOff[TavrelPassDlg::kRows] = {1098, 1099, 1100, 1101};
constexpr int kVertexShaderBox = 1159;
constexpr int kPixelShaderBox = 1002;

}  // namespace

TavrelPassDlg::TavrelPassDlg(HWND hwMtlEdit_, IMtlParams* imp_, TavrelPass* pass)
    : TavrelObjectDlg(TAVREL_PASS_CLASS_ID, hwMtlEdit_, imp_, pass), controls_(kPassControls) {}

INT_PTR TavrelPassDlg::OnInitDialog(HWND rollup) {
    // The parameters rollup comes first; the shader rollup only answers.
    if (parametersRollup) {
        shaderRollup = rollup;
        return 1;
    }
    parametersRollup = rollup;
    // Map buttons and block controls exist only on the parameters rollup; the shader rollup's
    // boxes are read directly.
    InitMapButtons(rollup, kUnitButtons, kRows, unitButtons);
    controls_.Init(rollup);
    return 1;
}

void TavrelPassDlg::LoadControls() {
    TavrelPass* pass = Object();
    if (!pass) return;
    if (parametersRollup) {
        // Rows are refreshed even without a parameter block, since they read the container.
        if (pass->parameters) controls_.Load(*pass->parameters);
        for (int r = 0; r < kRows; ++r) RefreshRow(r);
    }
    if (shaderRollup) {
        // The boxes mirror the two shader bits of the pass's flags.
        CheckDlgButton(shaderRollup, kVertexShaderBox, (pass->flags & TavrelPass::kVertexShaderActive) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(shaderRollup, kPixelShaderBox, (pass->flags & TavrelPass::kPixelShaderActive) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void TavrelPassDlg::RefreshRow(int row) {
    TavrelPass* pass = Object();
    // Before the parameters rollup has initialised, or without a container, the call has no
    // effect, so the pass may call it at any time.
    if (row < 0 || row >= kRows || !pass || !pass->textureUnits || !parametersRollup) return;
    const MapEntry& entry = pass->textureUnits->entries[row];
    CheckDlgButton(parametersRollup, kUnitOnOff[row], entry.on ? BST_CHECKED : BST_UNCHECKED);
    ShowMapName(unitButtons[row], entry.map);
}

void TavrelPassDlg::Repaint() {
    // FALSE skips erasing the background; the resulting paint is what OnPaint counts.
    for (HWND rollup : {parametersRollup, shaderRollup})
        if (rollup) InvalidateRect(rollup, nullptr, FALSE);
}

void TavrelPassDlg::OnPaint() {
    if (paintCount++ == 2) ReloadDialog();
}

INT_PTR TavrelPassDlg::OnCommand(HWND rollup, int id, int, HWND) {
    TavrelPass* pass = Object();
    if (!pass) return 0;
    if (rollup == shaderRollup) {
        // Example: with flags 0x30000000, checking the vertex box sets bit 0x1, giving 0x30000001;
        // unchecking it clears that bit again. Other ids from this rollup go unhandled.
        DWORD bit = id == kVertexShaderBox ? TavrelPass::kVertexShaderActive
                    : id == kPixelShaderBox ? TavrelPass::kPixelShaderActive : 0;
        if (!bit) return 0;
        if (IsDlgButtonChecked(rollup, id)) pass->flags |= bit;
        else pass->flags &= ~bit;
        return 1;
    }
    // The table's combo rows and then its check rows get the id first; only ids they do not claim
    // reach the unit rows.
    if (pass->parameters && (controls_.WriteCombo(*pass->parameters, id) || controls_.WriteCheck(*pass->parameters, id)))
        return 1;
    for (int r = 0; r < kRows; ++r) {
        if (id == kUnitButtons[r]) {
            PostMapButton(r);
            return 1;
        }
        if (id == kUnitOnOff[r]) {
            if (pass->textureUnits) pass->textureUnits->entries[r].on = IsDlgButtonChecked(rollup, id) == BST_CHECKED;
            return 1;
        }
    }
    return 0;
}

void TavrelPassDlg::OnSpinnerChange(HWND, int id, HWND) {
    // Without a parameter block the change is dropped.
    if (TavrelPass* pass = Object())
        if (pass->parameters) controls_.WriteSpinner(*pass->parameters, id);
}

void TavrelPassDlg::OnColorChange(HWND, int id, HWND) {
    if (TavrelPass* pass = Object())
        if (pass->parameters) controls_.WriteSwatch(*pass->parameters, id);
}

// The row of a unit button is also its sub-map index; -1 when the window is none of them.
int TavrelPassDlg::FindSubTexFromHWND(HWND hwnd) { return RowOfButton(unitButtons, kRows, hwnd); }

void TavrelPassDlg::ReleaseControls() {
    ReleaseMapButtons(unitButtons, kRows);
    controls_.Release();
}

namespace MaterialDialogHooks {

ParamDlg* CreatePassDialog(TavrelPass* pass, HWND hwMtlEdit, IMtlParams* imp) {
    // The parameters rollup is listed first because OnInitDialog takes whichever rollup
    // initialises first as the parameters rollup.
    TavrelPassDlg* dlg =
        TavrelPassDlg::Open(pass, hwMtlEdit, imp, {{IDD_PASS_ROLLUP, 171}, {IDD_PASS_SHADER_ROLLUP, 172}});
    // SetThing loads the controls of both rollups from the pass.
    if (dlg) dlg->SetThing(pass);
    return dlg;
}

void RefreshRow(TavrelPassDlg* dialog, int row) { dialog->RefreshRow(row); }
void Repaint(TavrelPassDlg* dialog) { dialog->Repaint(); }

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
