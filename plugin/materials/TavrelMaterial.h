// The host material that describes an engine material: up to 16 techniques
// in its techniques container (reference 0), and an ordinary host material
// (reference 1) that the viewports show in its place and to which every
// colour, shading and requirement query goes.
#pragma once

#include "TavrelObject.h"

namespace Tavrel {

// Declared only, so the dialog pointer needs no dialog header here.
class TavrelMaterialDlg;
class TavrelTechniques;

class TavrelMaterial : public TavrelObject<Mtl> {
public:
    // Flag bits.
    static constexpr DWORD kDontExport = 0x1;
    static constexpr DWORD kReceivesShadows = 0x2;
    static constexpr DWORD kTransparencyCastsShadows = 0x4;
    static constexpr DWORD kTechniquesAreLods = 0x8;
    // The default word sets kReceivesShadows and one high bit outside the four named flags; the
    // other three named flags start clear.
    static constexpr DWORD kDefaultFlags = 0x10000002;

    explicit TavrelMaterial(BOOL loading);
    ~TavrelMaterial() override;

    void GetClassName(CStr& s) override;
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }

    // Sub-anims are the two references, in the same order.
    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    CStr SubAnimName(int i) override;
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    // Changes in the container or the viewport material are not acted on here, so the cached
    // validity is left as it is.
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override;

    void Update(TimeValue t, Interval& valid) override;
    void Reset() override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;
    ULONG Requirements(int subMtlNum) override;

    Color GetAmbient(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetDiffuse(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetSpecular(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShininess(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShinStr(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetXParency(int mtlNum = 0, BOOL backFace = FALSE) override;
    void SetAmbient(const Color& c, TimeValue t) override;
    void SetDiffuse(const Color& c, TimeValue t) override;
    void SetSpecular(const Color& c, TimeValue t) override;
    void SetShininess(float v, TimeValue t) override;
    void Shade(ShadeContext& sc) override;

    // The viewport material is the single sub-material, and VPDisplaySubMtl makes it the one the
    // viewports show.
    int NumSubMtls() override { return 1; }
    Mtl* GetSubMtl(int /*i*/) override { return viewportMaterial; }
    void SetSubMtl(int i, Mtl* m) override;
    int VPDisplaySubMtl() override { return 0; }
    CStr GetSubMtlSlotName(int i) override;

    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* map) override;
    int SubTexmapOn(int i) override;
    CStr GetSubTexmapSlotName(int i) override;

    // When non-null, SetSubMtl and SetSubTexmap refresh the open rollup through it.
    TavrelMaterialDlg* dialog = nullptr;
    // Reference 0; its owner field points back here while it is held.
    TavrelTechniques* techniques = nullptr;
    // Reference 1; while null, the colour queries return black and zero and Requirements returns
    // 0.
    Mtl* viewportMaterial = nullptr;
};

}  // namespace Tavrel
