// What the objects ask of their open parameter dialogs. The dialogs live in
// their own files; the objects only know these calls.
#pragma once

#include "windef.h"

class IMtlParams;
class Mtl;
class ParamDlg;

namespace Tavrel {

class TavrelMaterial;
class TavrelMaterialDlg;
class TavrelTechnique;
class TavrelTechniqueDlg;
class TavrelPass;
class TavrelPassDlg;
class TavrelTextureUnit;
class TavrelTextureUnitDlg;
class TavrelRenderTexture;

namespace MaterialDialogHooks {

ParamDlg* CreateMaterialDialog(TavrelMaterial* material, HWND hwMtlEdit, IMtlParams* imp);
ParamDlg* CreateTechniqueDialog(TavrelTechnique* technique, HWND hwMtlEdit, IMtlParams* imp);
ParamDlg* CreatePassDialog(TavrelPass* pass, HWND hwMtlEdit, IMtlParams* imp);
ParamDlg* CreateTextureUnitDialog(TavrelTextureUnit* unit, HWND hwMtlEdit, IMtlParams* imp);
ParamDlg* CreateRenderTextureDialog(TavrelRenderTexture* map, HWND hwMtlEdit, IMtlParams* imp);

// The viewport material button shows the material's name.
void ShowViewportMaterial(TavrelMaterialDlg* dialog, Mtl* material);
// Row `row` shows its entry again; rows the dialog does not show are left.
void RefreshRow(TavrelMaterialDlg* dialog, int row);
void RefreshRow(TavrelTechniqueDlg* dialog, int row);
void RefreshRow(TavrelPassDlg* dialog, int row);
// The render-to-texture button shows the unit's map.
void ShowRenderTexture(TavrelTextureUnitDlg* dialog);
// The rollup windows are marked for repainting.
void Repaint(TavrelPassDlg* dialog);
void Repaint(TavrelTextureUnitDlg* dialog);

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
