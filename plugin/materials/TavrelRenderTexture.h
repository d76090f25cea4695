// The render-to-texture map a texture unit refers to: it marks the unit as
// rendered at run time. It keeps only the data every map of the family has.
#pragma once

#include "TavrelObject.h"

namespace Tavrel {

class TavrelRenderTextureDlg;

class TavrelRenderTexture : public TavrelObject<Texmap> {
public:
    static constexpr DWORD kDefaultFlags = 0x10000000;

    explicit TavrelRenderTexture(BOOL loading);

    void GetClassName(CStr& s) override;
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    RefTargetHandle Clone(RemapDir& remap) override;

    void Update(TimeValue t, Interval& valid) override;
    void Reset() override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    TavrelRenderTextureDlg* dialog = nullptr;
};

}  // namespace Tavrel
