// The objects' side of their dialogs while no dialog is built: the material
// editor gets no parameter dialog, and no dialog is ever open.
#include "MaterialDialogHooks.h"

namespace Tavrel {
namespace MaterialDialogHooks {

ParamDlg* CreateMaterialDialog(TavrelMaterial*, HWND, IMtlParams*) { return nullptr; }
ParamDlg* CreateTechniqueDialog(TavrelTechnique*, HWND, IMtlParams*) { return nullptr; }
ParamDlg* CreatePassDialog(TavrelPass*, HWND, IMtlParams*) { return nullptr; }
ParamDlg* CreateTextureUnitDialog(TavrelTextureUnit*, HWND, IMtlParams*) { return nullptr; }
ParamDlg* CreateRenderTextureDialog(TavrelRenderTexture*, HWND, IMtlParams*) { return nullptr; }
void ShowViewportMaterial(TavrelMaterialDlg*, Mtl*) {}
void RefreshRow(TavrelMaterialDlg*, int) {}
void RefreshRow(TavrelTechniqueDlg*, int) {}
void RefreshRow(TavrelPassDlg*, int) {}
void ShowRenderTexture(TavrelTextureUnitDlg*) {}
void Repaint(TavrelPassDlg*) {}
void Repaint(TavrelTextureUnitDlg*) {}

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
