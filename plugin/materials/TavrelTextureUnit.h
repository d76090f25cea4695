// A texture unit: a host map naming a bitmap file (and further frames of an
// animated texture), optionally referring to a render-to-texture map
// (reference 0), with the texture state of one engine texture unit in a
// parameter block of 35 parameters (reference 1).
#pragma once

#include <vector>

#include "iparamb.h"
#include "TavrelObject.h"

namespace Tavrel {

class TavrelTextureUnitDlg;

class TavrelTextureUnit : public TavrelObject<Texmap> {
public:
    static constexpr DWORD kDefaultFlags = 0x10000000;

    explicit TavrelTextureUnit(BOOL loading);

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
    IOResult Save(ISave* isave) override;

protected:
    IOResult LoadChunk(ILoad* iload, USHORT id) override;

public:

    void Update(TimeValue t, Interval& valid) override;
    void Reset() override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    int NumSubTexmaps() override { return 1; }
    Texmap* GetSubTexmap(int i) override { return i == 0 ? renderTexture : nullptr; }
    void SetSubTexmap(int i, Texmap* map) override;
    int SubTexmapOn(int /*i*/) override { return 1; }
    CStr GetSubTexmapSlotName(int i) override;

    TavrelTextureUnitDlg* dialog = nullptr;
    Texmap* renderTexture = nullptr;
    IParamBlock* parameters = nullptr;
    CStr bitmapName;
    std::vector<CStr> frameNames;
};

}  // namespace Tavrel
