// A pass: a host map carrying the render state of one engine pass in a
// parameter block of 27 parameters (reference 1) and up to four texture
// units in its container (reference 0).
#pragma once

#include "iparamb.h"
#include "TavrelObject.h"

namespace Tavrel {

class TavrelPassDlg;
class TavrelTextureUnits;

class TavrelPass : public TavrelObject<Texmap> {
public:
    static constexpr DWORD kVertexShaderActive = 0x1;
    static constexpr DWORD kPixelShaderActive = 0x2;
    static constexpr DWORD kDefaultFlags = 0x30000000;

    explicit TavrelPass(BOOL loading);
    ~TavrelPass() override;

    void GetClassName(CStr& s) override;
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    CStr SubAnimName(int i) override;
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;
    RefTargetHandle Clone(RemapDir& remap) override;

    void Update(TimeValue t, Interval& valid) override;
    void Reset() override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* map) override;
    int SubTexmapOn(int i) override;
    CStr GetSubTexmapSlotName(int i) override;

    TavrelPassDlg* dialog = nullptr;
    TavrelTextureUnits* textureUnits = nullptr;
    IParamBlock* parameters = nullptr;
};

}  // namespace Tavrel
