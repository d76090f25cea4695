// The pass's and texture unit's side of their dialogs, which are not built
// yet: the material editor gets no parameter dialog for them, and none is
// ever open.
#include "MaterialDialogHooks.h"

namespace Tavrel {
namespace MaterialDialogHooks {

ParamDlg* CreatePassDialog(TavrelPass*, HWND, IMtlParams*) { return nullptr; }
ParamDlg* CreateTextureUnitDialog(TavrelTextureUnit*, HWND, IMtlParams*) { return nullptr; }
void RefreshRow(TavrelPassDlg*, int) {}
void ShowRenderTexture(TavrelTextureUnitDlg*) {}
void Repaint(TavrelPassDlg*) {}
void Repaint(TavrelTextureUnitDlg*) {}

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
