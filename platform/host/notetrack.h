// Note tracks: keys that carry a time and a note text.
#pragma once

#include "animatable.h"
#include "strclass.h"
#include "tab.h"

class NoteKey : public MaxHeapOperators {
public:
    TimeValue time = 0;
    CStr note;
    DWORD flags = 0;
    NoteKey(TimeValue t, const CStr& n, DWORD f = 0) : time(t), note(n), flags(f) {}
};

// The host's key table holds pointers; the track owns its keys.
class NoteKeyTab : public Tab<NoteKey*> {};

class NoteTrack : public ReferenceTarget {
public:
    NoteTrack() { SetSuperClassID(0x3C0); SetClassID(Class_ID(0x1F, 0)); }
};

class DefNoteTrack : public NoteTrack {
public:
    NoteKeyTab keys;
    ~DefNoteTrack() override;
    // Adds a key; the track keeps its keys in time order (equal times in the
    // order added).
    void AddNote(TimeValue t, const CStr& note);
    int NumKeys() const { return keys.Count(); }
};

NoteTrack* NewDefaultNoteTrack();
