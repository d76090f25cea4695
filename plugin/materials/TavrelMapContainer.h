// The four-entry map container that a technique keeps its passes in and a
// pass its texture units in. Reference k is entry k's map; the owner (the
// map that holds the container as its reference 0) names the entries.
#pragma once

#include "mtl.h"

namespace Tavrel {

constexpr int kNumContainerEntries = 4;

struct MapEntry {
    Texmap* map = nullptr;
    BOOL on = TRUE;
    CStr label;
};

class TavrelMapContainer : public TexmapContainer {
public:
    explicit TavrelMapContainer(MtlBase* owner) : owner(owner) {}

    int NumSubs() override { return kNumContainerEntries; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    CStr SubAnimName(int i) override;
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

    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Updates, in index order, every entry that is on and holds a map.
    void UpdateEntries(TimeValue t, Interval& valid);
    static bool ValidEntry(int k) { return k >= 0 && k < kNumContainerEntries; }

    MtlBase* owner;
    MapEntry entries[kNumContainerEntries];

protected:
    // The on/off values and clones of the maps into `copy`.
    void CloneEntriesInto(TavrelMapContainer& copy, RemapDir& remap);
};

}  // namespace Tavrel
