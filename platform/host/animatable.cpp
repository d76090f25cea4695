/*
 * Keeps an animatable's note tracks, which it owns and deletes when it is destroyed, and the
 * default note track's keys, which are kept in time order.
 */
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
    // A null track is dropped, so every stored entry can be dereferenced.
    if (track) noteTracks_.push_back(track);
}

void Animatable::DeleteNoteTrack(NoteTrack* track, bool del) {
    auto it = std::find(noteTracks_.begin(), noteTracks_.end(), track);
    // A track not held here is left alone, even when del is set.
    if (it == noteTracks_.end()) return;
    noteTracks_.erase(it);
    // Without del the track is only unlinked, and the caller takes it over.
    if (del) delete track;
}

DefNoteTrack::~DefNoteTrack() {
    for (int i = 0; i < keys.Count(); ++i) delete keys[i];
}

void DefNoteTrack::AddNote(TimeValue t, const CStr& note) {
    // Walks back from the end past keys later than t, so a new key lands after any key at the same
    // time. For example, with times 0, 10 and 20 and t=10 it inserts at index 2.
    int at = keys.Count();
    while (at > 0 && keys[at - 1]->time > t) --at;
    NoteKey* key = new NoteKey(t, note);
    keys.Insert(at, 1, &key);
}

NoteTrack* NewDefaultNoteTrack() { return new DefNoteTrack; }
