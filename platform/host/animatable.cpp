#include "animatable.h"

#include <algorithm>

#include "notetrack.h"

Animatable::~Animatable() {
    for (NoteTrack* track : noteTracks_) delete track;
}

NoteTrack* Animatable::GetNoteTrack(int i) {
    if (i < 0 || i >= NumNoteTracks()) return nullptr;
    return noteTracks_[static_cast<size_t>(i)];
}

void Animatable::AddNoteTrack(NoteTrack* track) {
    if (track) noteTracks_.push_back(track);
}

void Animatable::DeleteNoteTrack(NoteTrack* track, bool del) {
    auto it = std::find(noteTracks_.begin(), noteTracks_.end(), track);
    if (it == noteTracks_.end()) return;
    noteTracks_.erase(it);
    if (del) delete track;
}

ReferenceTarget::~ReferenceTarget() = default;

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                                            SClass_ID /*sclass*/, BOOL propagate, RefTargetHandle /*hTarget*/) {
    ++notifications_;
    for (ReferenceMaker* maker : dependents_) {
        PartID part = partID;
        maker->NotifyRefChanged(changeInt, this, part, message, propagate);
        if (propagate)
            if (auto* target = dynamic_cast<ReferenceTarget*>(maker))
                target->NotifyDependents(changeInt, partID, message, NOTIFY_ALL, propagate, nullptr);
    }
    return REF_SUCCEED;
}

void ReferenceTarget::AddDependent(ReferenceMaker* maker) {
    if (maker && std::find(dependents_.begin(), dependents_.end(), maker) == dependents_.end())
        dependents_.push_back(maker);
}

void ReferenceTarget::RemoveDependent(ReferenceMaker* maker) {
    dependents_.erase(std::remove(dependents_.begin(), dependents_.end(), maker), dependents_.end());
}

DefNoteTrack::~DefNoteTrack() {
    for (int i = 0; i < keys.Count(); ++i) delete keys[i];
}

void DefNoteTrack::AddNote(TimeValue t, const CStr& note) {
    int at = keys.Count();
    while (at > 0 && keys[at - 1]->time > t) --at;
    NoteKey* key = new NoteKey(t, note);
    keys.Insert(at, 1, &key);
}

NoteTrack* NewDefaultNoteTrack() { return new DefNoteTrack; }
