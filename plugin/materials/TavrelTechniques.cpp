/*
 * The material's container of techniques: entry k holds a level-of-detail controller as reference
 * 2k and a technique map as reference 2k+1, and the sub-anims are numbered the same way. Besides
 * its references, each entry keeps a stored distance and an on flag, which Save and Load write as
 * chunks and Clone copies. Distance reads an entry's distance at a given time, taking it from the
 * controller when one is assigned.
 */
#include "TavrelTechniques.h"

#include "ContainerAnswers.h"
#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialTexts.h"
#include "TavrelMaterial.h"

namespace Tavrel {

TavrelTechniques::TavrelTechniques(TavrelMaterial* owner_) : owner(owner_) {}

TavrelTechniques::~TavrelTechniques() {
    if (owner && owner->techniques == this) owner->techniques = nullptr;
}

Class_ID TavrelTechniques::ClassID() { return TAVREL_TECHNIQUES_CLASS_ID; }

CStr TavrelTechniques::SubAnimName(int i) {
    if (i < 0 || i >= NumSubs()) return CStr();
    // Example: i = 3 is entry 1's technique, named by the owning material; i = 2 is entry 1's
    // controller, named from the entry's label.
    if (i % 2 == 1) return owner ? owner->GetSubTexmapTVName(i / 2) : CStr();
    return entries[i / 2].label + " " + MaterialText(155);
}

BOOL TavrelTechniques::AssignController(Animatable* control, int subAnim) {
    auto* controller = dynamic_cast<Control*>(control);
    // Only even sub-anims, the controllers, take one; a null control clears the slot, while a
    // non-controller is refused.
    if (subAnim < 0 || subAnim >= NumSubs() || subAnim % 2 != 0 || (control && !controller)) return FALSE;
    ReplaceReference(SubNumToRefNum(subAnim), controller);
    return TRUE;
}

RefTargetHandle TavrelTechniques::GetReference(int i) {
    if (i < 0 || i >= NumRefs()) return nullptr;
    const TechniqueEntry& entry = entries[i / 2];
    return i % 2 ? static_cast<RefTargetHandle>(entry.technique) : entry.lodController;
}

void TavrelTechniques::SetReference(int i, RefTargetHandle target) {
    if (i < 0 || i >= NumRefs()) return;
    TechniqueEntry& entry = entries[i / 2];
    // A target of the wrong class stores null in that slot.
    if (i % 2) entry.technique = dynamic_cast<Texmap*>(target);
    else entry.lodController = dynamic_cast<Control*>(target);
}

void TavrelTechniques::RescaleWorldUnits(float factor) { RescaleReferencesOnce(*this, 1, 2, factor); }

RefResult TavrelTechniques::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID, RefMessage message,
                                             BOOL) {
    return AnswerAsContainer(partID, message);
}

SvGraphNodeReference TavrelTechniques::SvTraverseAnimGraph(IGraphObjectManager* gom, Animatable* owner_, int id,
                                                           DWORD flags) {
    bool holdsAMap = false;
    // The container's node is marked by whether any entry holds a technique map.
    for (const TechniqueEntry& entry : entries) holdsAMap = holdsAMap || entry.technique;
    return TraverseContainer(this, holdsAMap, gom, owner_, id, flags);
}

RefTargetHandle TavrelTechniques::Clone(RemapDir& remap) {
    auto* copy = new TavrelTechniques(nullptr);
    // Distances and on flags are copied as values; references are cloned only where present, so
    // empty slots stay null. The copy has no owner.
    for (int k = 0; k < kNumTechniques; ++k) {
        copy->entries[k].lodDistance = entries[k].lodDistance;
        copy->entries[k].on = entries[k].on;
        if (entries[k].lodController) copy->ReplaceReference(2 * k, remap.CloneRef(entries[k].lodController));
        if (entries[k].technique) copy->ReplaceReference(2 * k + 1, remap.CloneRef(entries[k].technique));
    }
    BaseClone(this, copy, remap);
    return copy;
}

IOResult TavrelTechniques::Save(ISave* isave) {
    BOOL on[kNumTechniques];
    for (int k = 0; k < kNumTechniques; ++k) on[k] = entries[k].on;
    IOResult res = SaveOnOffChunks(isave, on, kNumTechniques);
    // Only non-zero distances are written, each as chunk kDistanceChunk + k; for example, if only
    // entry 1 has a distance of 2.5, only chunk kDistanceChunk + 1 is written. The loop stops at
    // the first failure.
    for (int k = 0; k < kNumTechniques && res == IO_OK; ++k)
        if (entries[k].lodDistance != 0.0f)
            res = WriteValueChunk(isave, static_cast<USHORT>(kDistanceChunk + k), &entries[k].lodDistance);
    return res;
}

IOResult TavrelTechniques::Load(ILoad* iload) {
    BOOL on[kNumTechniques];
    // The flags are seeded from the current entries, so any flag the loader leaves untouched keeps
    // its value.
    for (int k = 0; k < kNumTechniques; ++k) on[k] = entries[k].on;
    IOResult res = LoadContainerChunks(iload, on, kNumTechniques, [&](USHORT id) -> IOResult {
        // Other chunk ids name a distance entry; ids outside the entries are skipped with IO_OK.
        int k = id - kDistanceChunk;
        if (!ValidEntry(k)) return IO_OK;
        ULONG read = 0;
        // Reads 4 bytes straight into the entry's float distance.
        return iload->Read(&entries[k].lodDistance, 4, &read);
    });
    for (int k = 0; k < kNumTechniques; ++k) entries[k].on = on[k];
    return res;
}

float TavrelTechniques::Distance(int k, TimeValue t) {
    if (!ValidEntry(k)) return 0;
    TechniqueEntry& entry = entries[k];
    if (!entry.lodController) return entry.lodDistance;
    // The stored distance seeds the value, and the controller's absolute value at t overwrites it;
    // the validity interval is discarded.
    float value = entry.lodDistance;
    Interval valid = FOREVER;
    entry.lodController->GetValue(t, &value, valid, CTRL_ABSOLUTE);
    return value;
}

}  // namespace Tavrel
