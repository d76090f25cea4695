// The material's container of 16 techniques. Each entry holds a technique
// map, a level-of-detail distance (animated by a float controller while the
// entry has a technique) and an on/off switch. Reference 2k is entry k's
// distance controller, reference 2k+1 its technique.
#pragma once

#include "control.h"
#include "mtl.h"

namespace Tavrel {

class TavrelMaterial;

constexpr int kNumTechniques = 16;

struct TechniqueEntry {
    float lodDistance = 0;
    Control* lodController = nullptr;
    Texmap* technique = nullptr;
    BOOL on = TRUE;
    CStr label;
};

class TavrelTechniques : public TexmapContainer {
public:
    explicit TavrelTechniques(TavrelMaterial* owner = nullptr);
    ~TavrelTechniques() override;

    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return TEXMAP_CONTAINER_CLASS_ID; }

    int NumSubs() override { return 2 * kNumTechniques; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    CStr SubAnimName(int i) override;
    // Only the even references, which hold distances, take a controller.
    BOOL AssignController(Animatable* control, int subAnim) override;
    int SubNumToRefNum(int subNum) override { return subNum; }

    int NumRefs() override { return NumSubs(); }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    int RemapRefOnLoad(int iref) override { return iref; }

    void RescaleWorldUnits(float factor) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                               RefMessage message, BOOL propagate) override;
    SvGraphNodeReference SvTraverseAnimGraph(IGraphObjectManager* gom, Animatable* owner, int id,
                                             DWORD flags) override;

    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Entry k's distance at t: its controller's value when it has one, else
    // the stored distance. 0 for an index outside the entries.
    float Distance(int k, TimeValue t);
    static bool ValidEntry(int k) { return k >= 0 && k < kNumTechniques; }

    TavrelMaterial* owner;
    TechniqueEntry entries[kNumTechniques];
};

}  // namespace Tavrel
