// A technique: a host map whose only content is its container of four
// passes (reference 0).
#pragma once

#include "TavrelObject.h"

namespace Tavrel {

class TavrelPasses;
class TavrelTechniqueDlg;

class TavrelTechnique : public TavrelObject<Texmap> {
public:
    // The flags the technique starts with and returns to on reset; the render texture uses the
    // same value, the pass another.
    static constexpr DWORD kDefaultFlags = 0x10000000;

    explicit TavrelTechnique(BOOL loading);
    ~TavrelTechnique() override;

    void GetClassName(CStr& s) override;
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    CStr SubAnimName(int i) override;
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    // Notifications from the passes container are accepted without action, so unlike the pass no
    // dialog repaint follows.
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override;

    void Update(TimeValue t, Interval& valid) override;
    void Reset() override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* map) override;
    int SubTexmapOn(int i) override;
    CStr GetSubTexmapSlotName(int i) override;

    // Set by the dialog's Open and Attach, and cleared by Detach only while it still names that
    // dialog.
    TavrelTechniqueDlg* dialog = nullptr;
    // Reference 0; SetReference keeps the container's owner pointing back here.
    TavrelPasses* passes = nullptr;
};

}  // namespace Tavrel
