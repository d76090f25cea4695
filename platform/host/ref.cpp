// References: both sides of every reference, deletion of targets that
// nothing refers to, the notification of dependents and clone directories.
#include <algorithm>

#include "animatable.h"
#include "hold.h"

namespace {
// Counts BaseClone calls over all targets; BaseCloneCount reads it.
int baseClones = 0;

// Only the first match is erased. Both reference lists hold one entry per reference, so a maker
// that refers to a target twice keeps one entry for the reference it still has.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

ReferenceMaker::~ReferenceMaker() {
    // The derived object is gone, so only the host's side is cleaned up; the
    // targets stay (whoever deletes a maker drops its references first). The
    // records of its state in the hold go with it.
    theHold.ForgetRecordsOf(this);
    // Only this maker leaves each target's referrer list; no target is deleted from here.
    for (ReferenceTarget* target : refsFromMe_) EraseOne(target->referrers_, static_cast<ReferenceMaker*>(this));
}

// An index outside NumRefs gives REF_FAIL, and putting back the same target changes nothing. A
// null target only empties the slot. The old target is unlinked on both sides before
// MaybeAutoDelete, so it sees its true referrer count.
RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target, BOOL delOld) {
    if (which < 0 || which >= NumRefs()) return REF_FAIL;
    RefTargetHandle old = GetReference(which);
    if (old == target) return REF_SUCCEED;
    if (target) {
        target->referrers_.push_back(this);
        refsFromMe_.push_back(target);
    }
    SetReference(which, target);
    if (old) {
        EraseOne(old->referrers_, static_cast<ReferenceMaker*>(this));
        EraseOne(refsFromMe_, old);
        if (delOld) old->MaybeAutoDelete();
    }
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
    // Each non-empty slot is dropped in turn; empty slots are skipped.
    for (int i = 0; i < NumRefs(); ++i)
        if (GetReference(i)) DeleteReference(i);
    return REF_SUCCEED;
}

void ReferenceMaker::DeleteMe() {
    // References are dropped while the maker is still whole, before DeleteThis ends it.
    DeleteAllRefsFromMe();
    DeleteThis();
}

// Each referrer is told REF_TARGET_DELETED while the target still exists, and only then is its
// slot cleared. Only the first slot that holds this target is cleared per pass, and one referrer
// entry is popped per pass. A maker that refers to the target twice is listed twice, so a later
// pass clears its second slot. SetReference is called directly, so no auto-delete is set off from
// here.
ReferenceTarget::~ReferenceTarget() {
    // Every reference to a deleted target becomes empty, as the host does.
    while (!referrers_.empty()) {
        ReferenceMaker* maker = referrers_.back();
        PartID part = 0;
        maker->NotifyRefChanged(FOREVER, this, part, REFMSG_TARGET_DELETED, FALSE);
        bool cleared = false;
        for (int i = 0; i < maker->NumRefs() && !cleared; ++i)
            if (maker->GetReference(i) == this) {
                maker->SetReference(i, nullptr);
                cleared = true;
            }
        referrers_.pop_back();
        EraseOne(maker->refsFromMe_, static_cast<ReferenceTarget*>(this));
    }
}

void ReferenceTarget::BaseClone(ReferenceTarget* /*from*/, ReferenceTarget* /*to*/, RemapDir& /*remap*/) {
    ++baseClones;
}

int ReferenceTarget::BaseCloneCount() { return baseClones; }

// Explicit dependents come first, then referrers not already listed, each maker once.
std::vector<ReferenceMaker*> ReferenceTarget::Dependents() const {
    std::vector<ReferenceMaker*> all = dependents_;
    for (ReferenceMaker* maker : referrers_)
        if (std::find(all.begin(), all.end(), maker) == all.end()) all.push_back(maker);
    return all;
}

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                                            SClass_ID /*sclass*/, BOOL propagate, RefTargetHandle /*hTarget*/) {
    ++notifications_;
    for (ReferenceMaker* maker : Dependents()) {
        PartID part = partID;
        RefResult answer = maker->NotifyRefChanged(changeInt, this, part, message, propagate);
        // With propagate, a dependent that is itself a target passes the message on unless it
        // answered REF_STOP. It passes the caller's partID, not the part the dependent may have
        // changed.
        if (propagate && answer != REF_STOP)
            if (auto* target = dynamic_cast<ReferenceTarget*>(maker))
                target->NotifyDependents(changeInt, partID, message, NOTIFY_ALL, propagate, nullptr);
    }
    return REF_SUCCEED;
}

void ReferenceTarget::MaybeAutoDelete() {
    // Deletes only a target with no referrers that the scene does not own.
    if (!referrers_.empty() || keptByScene_) return;
    DeleteMe();
}

void ReferenceTarget::AddDependent(ReferenceMaker* maker) {
    // Null makers and repeats are ignored.
    if (maker && std::find(dependents_.begin(), dependents_.end(), maker) == dependents_.end())
        dependents_.push_back(maker);
}

void ReferenceTarget::RemoveDependent(ReferenceMaker* maker) {
    dependents_.erase(std::remove(dependents_.begin(), dependents_.end(), maker), dependents_.end());
}

RefTargetHandle RemapDir::FindMapping(RefTargetHandle from) const {
    // Linear search; the first mapping of a source wins.
    for (const auto& [source, copy] : map_)
        if (source == from) return copy;
    return nullptr;
}

void RemapDir::AddEntry(RefTargetHandle from, RefTargetHandle to) {
    // A source that is already mapped keeps its first copy, and null on either side is ignored.
    if (from && to && !FindMapping(from)) map_.emplace_back(from, to);
}

// Each target is cloned at most once per directory, so a target reached twice maps to the same
// copy and shared parts stay shared in the clone.
RefTargetHandle RemapDir::CloneRef(RefTargetHandle target) {
    if (!target) return nullptr;
    if (RefTargetHandle done = FindMapping(target)) return done;
    RefTargetHandle copy = target->Clone(*this);
    AddEntry(target, copy);
    return copy;
}

// Drops its reference when it is destroyed.
SingleRefMaker::~SingleRefMaker() { DeleteAllRefsFromMe(); }
