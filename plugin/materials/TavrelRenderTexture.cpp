/*
 * The render-texture map holds no references and no data of its own: reset and update run only the
 * shared steps with empty extra work, and cloning copies the common data. Its dialog is made
 * through MaterialDialogHooks.
 */
#include "TavrelRenderTexture.h"

#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "animmode.h"

namespace Tavrel {

TavrelRenderTexture::TavrelRenderTexture(BOOL loading) : TavrelObject(kDefaultFlags) {
    if (!loading) Reset();
}

void TavrelRenderTexture::GetClassName(CStr& s) { s = MaterialText(177); }
Class_ID TavrelRenderTexture::ClassID() { return TAVREL_RENDER_TEXTURE_CLASS_ID; }

void TavrelRenderTexture::Reset() {
    ResetAs(kDefaultFlags, [] {});
}

void TavrelRenderTexture::Update(TimeValue t, Interval& valid) {
    UpdateAs(t, valid, [] {});
}

RefTargetHandle TavrelRenderTexture::Clone(RemapDir& remap) {
    // The FALSE constructor resets the copy first; CopyCommonInto then overwrites those defaults
    // with this map's data.
    auto* copy = new TavrelRenderTexture(FALSE);
    CopyCommonInto(*copy);
    BaseClone(this, copy, remap);
    return copy;
}


ParamDlg* TavrelRenderTexture::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return MaterialDialogHooks::CreateRenderTextureDialog(this, hwMtlEdit, imp);
}

}  // namespace Tavrel
