// The root of the host's scene classes: class identity, flag word, plug-in
// interfaces by id, note tracks, and the reference messages through which a
// change reaches the objects that depend on it.
#pragma once

#include <memory>
#include <vector>

#include "box3.h"
#include "maxheap.h"
#include "maxtypes.h"

class NoteTrack;
class ReferenceTarget;
using RefTargetHandle = ReferenceTarget*;
using PartID = ULONG;
using RefMessage = int;

enum RefResult { REF_FAIL = 0, REF_SUCCEED = 1, REF_DONTCARE = 2, REF_STOP = 3 };

// The change message and the masks that the plug-in sends with it.
constexpr RefMessage REFMSG_CHANGE = 80;
constexpr PartID PART_ALL = 0x80003FFF;
constexpr SClass_ID NOTIFY_ALL = 0xFFFFFFF0;

// Flag bit of a modifier that the user (or a plug-in) switched off.
constexpr DWORD A_MOD_DISABLED = 0x20;

// The key-control interface of keyframe controllers.
constexpr ULONG I_KEYCONTROL = 0x1060;

class Animatable : public MaxHeapOperators {
public:
    Animatable() = default;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;
    virtual ~Animatable();

    virtual Class_ID ClassID() { return classId_; }
    virtual SClass_ID SuperClassID() { return superClassId_; }
    virtual void DeleteThis() { delete this; }

    // Flag word.
    DWORD GetAFlag() const { return aflag_; }
    bool TestAFlag(DWORD mask) const { return (aflag_ & mask) != 0; }
    void SetAFlag(DWORD mask) { aflag_ |= mask; }
    void ClearAFlag(DWORD mask) { aflag_ &= ~mask; }

    // Interfaces by id; none unless a class offers one.
    virtual void* GetInterface(ULONG /*id*/) { return nullptr; }
    virtual void ReleaseInterface(ULONG /*id*/, void* /*i*/) {}

    // Note tracks, owned by the animatable.
    int NumNoteTracks() const { return static_cast<int>(noteTracks_.size()); }
    NoteTrack* GetNoteTrack(int i);
    bool HasNoteTracks() const { return !noteTracks_.empty(); }
    void AddNoteTrack(NoteTrack* track);
    void DeleteNoteTrack(NoteTrack* track, bool del = true);

    // Stand-in: the class identity is data, set by the scene model.
    void SetClassID(const Class_ID& id) { classId_ = id; }
    void SetSuperClassID(SClass_ID id) { superClassId_ = id; }

protected:
    Class_ID classId_;
    SClass_ID superClassId_ = 0;

private:
    DWORD aflag_ = 0;
    std::vector<NoteTrack*> noteTracks_;  // owned
};

class ReferenceMaker : public Animatable {
public:
    virtual RefResult NotifyRefChanged(const Interval& /*changeInt*/, RefTargetHandle /*hTarget*/,
                                       PartID& /*partID*/, RefMessage /*message*/, BOOL /*propagate*/) {
        return REF_SUCCEED;
    }
};

class ReferenceTarget : public ReferenceMaker {
public:
    ~ReferenceTarget() override;
    // Sends the message to every dependent. The stand-in evaluates the scene
    // afresh on every request, so nothing is cached to invalidate; it counts
    // the notifications so that a test can see that a change was announced.
    RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE,
                               RefTargetHandle hTarget = nullptr);

    // Stand-in: dependents and the notification count.
    void AddDependent(ReferenceMaker* maker);
    void RemoveDependent(ReferenceMaker* maker);
    int NotificationCount() const { return notifications_; }

private:
    std::vector<ReferenceMaker*> dependents_;
    int notifications_ = 0;
};

// The base of the objects that a scene node shows.
class BaseObject : public ReferenceTarget {};
