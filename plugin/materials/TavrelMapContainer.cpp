/*
 * Entries map one to one onto sub-anims and references, so sub-anim k, reference k and entry k are
 * the same slot. The owner supplies the entry names, assignment accepts only maps, and saving
 * writes only the on/off values, while cloning copies those values and clones each held map into
 * the copy.
 */
#include "TavrelMapContainer.h"

#include "ContainerAnswers.h"
#include "MaterialChunks.h"

namespace Tavrel {

CStr TavrelMapContainer::SubAnimName(int i) {
    return owner && ValidEntry(i) ? owner->GetSubTexmapTVName(i) : CStr();
}

BOOL TavrelMapContainer::AssignController(Animatable* control, int subAnim) {
    // An entry holds a map: anything else would sit in a reference that no
    // query reads.
    auto* map = dynamic_cast<Texmap*>(control);
    // A null control is accepted and empties the entry; an index outside 0..3, such as 4, or a
    // controller that is not a map is refused.
    if (!ValidEntry(subAnim) || (control && !map)) return FALSE;
    ReplaceReference(SubNumToRefNum(subAnim), map);
    return TRUE;
}

RefTargetHandle TavrelMapContainer::GetReference(int i) { return ValidEntry(i) ? entries[i].map : nullptr; }

void TavrelMapContainer::SetReference(int i, RefTargetHandle target) {
    // A target that is not a map leaves the entry empty.
    if (ValidEntry(i)) entries[i].map = dynamic_cast<Texmap*>(target);
}

void TavrelMapContainer::RescaleWorldUnits(float factor) { RescaleReferencesOnce(*this, 0, 1, factor); }

RefResult TavrelMapContainer::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID,
                                               RefMessage message, BOOL) {
    return AnswerAsContainer(partID, message);
}

SvGraphNodeReference TavrelMapContainer::SvTraverseAnimGraph(IGraphObjectManager* gom, Animatable* owner_, int id,
                                                             DWORD flags) {
    bool holdsAMap = false;
    // An entry counts whether it is on or off.
    for (const MapEntry& entry : entries) holdsAMap = holdsAMap || entry.map;
    return TraverseContainer(this, holdsAMap, gom, owner_, id, flags);
}

IOResult TavrelMapContainer::Save(ISave* isave) {
    BOOL on[kNumContainerEntries];
    // Only the on/off values go into the chunks; labels are not written by this method.
    for (int k = 0; k < kNumContainerEntries; ++k) on[k] = entries[k].on;
    return SaveOnOffChunks(isave, on, kNumContainerEntries);
}

IOResult TavrelMapContainer::Load(ILoad* iload) {
    BOOL on[kNumContainerEntries];
    // Seeded with the current values, so any entry the loader leaves untouched keeps its value.
    for (int k = 0; k < kNumContainerEntries; ++k) on[k] = entries[k].on;
    IOResult res = LoadContainerChunks(iload, on, kNumContainerEntries);
    for (int k = 0; k < kNumContainerEntries; ++k) entries[k].on = on[k];
    return res;
}

void TavrelMapContainer::UpdateEntries(TimeValue t, Interval& valid) {
    for (MapEntry& entry : entries)
        if (entry.on && entry.map) entry.map->Update(t, valid);
}

void TavrelMapContainer::CloneEntriesInto(TavrelMapContainer& copy, RemapDir& remap) {
    for (int k = 0; k < kNumContainerEntries; ++k) {
        copy.entries[k].on = entries[k].on;
        // An empty entry leaves the copy's reference as it was.
        if (entries[k].map) copy.ReplaceReference(k, remap.CloneRef(entries[k].map));
    }
    BaseClone(this, &copy, remap);
}

}  // namespace Tavrel
