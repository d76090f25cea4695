// The root of the host's scene classes: class identity, flag word, plug-in
// interfaces by id, note tracks, and the reference messages through which a
// change reaches the objects that depend on it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "box3.h"
#include "maxheap.h"
#include "maxtypes.h"
#include "schematic.h"
#include "strclass.h"

class NoteTrack;
class ReferenceTarget;
class RemapDir;
class ISave;
class ILoad;
using RefTargetHandle = ReferenceTarget*;
// Pointer-sized, as some messages pass a pointer to their data in it.
using PartID = DWORD_PTR;
using RefMessage = int;

enum RefResult { REF_FAIL = 0, REF_SUCCEED = 1, REF_DONTCARE = 2, REF_STOP = 3 };

// Results of the host's chunked saving and loading.
enum IOResult { IO_OK = 0, IO_END = 1, IO_ERROR = 2 };

// The messages that reach a reference maker. Stand-in values; the plug-in
// only compares them. The parameter requests pass a pointer to their data
// record in the part id (iparamb.h).
constexpr RefMessage REFMSG_CHANGE = 80;
constexpr RefMessage REFMSG_GET_PARAM_NAME = 81;
constexpr RefMessage REFMSG_GET_PARAM_DIM = 82;
constexpr RefMessage REFMSG_WANT_SHOWPARAMLEVEL = 83;
constexpr RefMessage REFMSG_TARGET_DELETED = 84;
constexpr PartID PART_ALL = 0x80003FFF;
constexpr SClass_ID NOTIFY_ALL = 0xFFFFFFF0;

// Flag bit of a modifier that the user (or a plug-in) switched off.
constexpr DWORD A_MOD_DISABLED = 0x20;
// Flag bit that marks an object already visited by a pass over the scene
// (world-unit rescaling); the host clears it when the pass ends.
constexpr DWORD A_WORK1 = 0x10000000;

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
    virtual void GetClassName(CStr& s) { s = ""; }
    virtual void DeleteThis() { delete this; }

    // Flag word.
    DWORD GetAFlag() const { return aflag_; }
    bool TestAFlag(DWORD mask) const { return (aflag_ & mask) != 0; }
    void SetAFlag(DWORD mask) { aflag_ |= mask; }
    void ClearAFlag(DWORD mask) { aflag_ &= ~mask; }

    // The track view's tree: sub-animatables by index with their names.
    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int /*i*/) { return nullptr; }
    virtual CStr SubAnimName(int /*i*/) { return CStr(); }
    // Puts a controller in sub-animatable `subAnim`; FALSE when refused.
    virtual BOOL AssignController(Animatable* /*control*/, int /*subAnim*/) { return FALSE; }
    virtual int SubNumToRefNum(int /*subNum*/) { return -1; }
    // The object's place in the schematic view.
    virtual SvGraphNodeReference SvTraverseAnimGraph(IGraphObjectManager* gom, Animatable* owner, int id,
                                                     DWORD flags) {
        return SvStdTraverseAnimGraph(this, gom, owner, id, flags);
    }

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

// An object that refers to others through numbered references. The host
// keeps the other side: every target knows who refers to it, a target that
// nothing refers to any more is deleted, and a target that is deleted is
// taken out of every reference to it.
class ReferenceMaker : public Animatable {
public:
    ~ReferenceMaker() override;

    virtual RefResult NotifyRefChanged(const Interval& /*changeInt*/, RefTargetHandle /*hTarget*/,
                                       PartID& /*partID*/, RefMessage /*message*/, BOOL /*propagate*/) {
        return REF_SUCCEED;
    }

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int /*i*/) { return nullptr; }
    // Stores a reference; the host calls it, plug-ins call ReplaceReference.
    virtual void SetReference(int /*i*/, RefTargetHandle /*target*/) {}
    // Which reference a saved reference `iref` is restored into.
    virtual int RemapRefOnLoad(int iref) { return iref; }

    // Makes `target` reference `which`. The old target loses this referrer
    // and, with `delOld`, is deleted when nothing else refers to it.
    RefResult ReplaceReference(int which, RefTargetHandle target, BOOL delOld = TRUE);
    RefResult DeleteReference(int which) { return ReplaceReference(which, nullptr); }
    RefResult DeleteAllRefsFromMe();
    // Drops every reference, then deletes the object.
    void DeleteMe();

    virtual IOResult Save(ISave* /*isave*/) { return IO_OK; }
    virtual IOResult Load(ILoad* /*iload*/) { return IO_OK; }
    // A change of the scene's unit: distances scale by `factor`.
    virtual void RescaleWorldUnits(float /*factor*/) {}

private:
    friend class ReferenceTarget;
    std::vector<ReferenceTarget*> refsFromMe_;  // one entry per reference held
};

class ReferenceTarget : public ReferenceMaker {
public:
    ~ReferenceTarget() override;

    // A copy of the object; references cloned through `remap`.
    virtual RefTargetHandle Clone(RemapDir& /*remap*/) { return nullptr; }
    // The host's part of every clone (its per-object extras, of which the
    // stand-in keeps none); counted so that a test can see it ran.
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

    // Sends the message to every dependent. The stand-in evaluates the scene
    // afresh on every request, so nothing is cached to invalidate; it counts
    // the notifications so that a test can see that a change was announced.
    // A dependent that answers REF_STOP is not propagated further.
    RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE,
                               RefTargetHandle hTarget = nullptr);

    // Deletes the object when nothing refers to it and the scene does not
    // keep it.
    void MaybeAutoDelete();
    // How many references point here.
    int NumReferrers() const { return static_cast<int>(referrers_.size()); }

    // Stand-in: dependents and the notification count; objects the scene owns
    // are never deleted for lack of referrers.
    void AddDependent(ReferenceMaker* maker);
    void RemoveDependent(ReferenceMaker* maker);
    int NotificationCount() const { return notifications_; }
    void SetKeptByScene(bool kept) { keptByScene_ = kept; }
    static int BaseCloneCount();

private:
    friend class ReferenceMaker;
    std::vector<ReferenceMaker*> Dependents() const;

    std::vector<ReferenceMaker*> dependents_;
    std::vector<ReferenceMaker*> referrers_;  // one entry per reference
    int notifications_ = 0;
    bool keptByScene_ = false;
};

// The directory of one clone operation: every target is cloned once, and a
// second reference to it gets the same copy.
class RemapDir {
public:
    RefTargetHandle CloneRef(RefTargetHandle target);
    RefTargetHandle FindMapping(RefTargetHandle from) const;
    void AddEntry(RefTargetHandle from, RefTargetHandle to);

private:
    std::vector<std::pair<RefTargetHandle, RefTargetHandle>> map_;
};

// A holder with one reference, as the host's material editor slots and
// dialogs hold what they show. Deleting it releases the target.
class SingleRefMaker : public ReferenceMaker {
public:
    ~SingleRefMaker() override;
    void SetRef(RefTargetHandle target) { ReplaceReference(0, target); }
    RefTargetHandle GetRef() const { return target_; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? target_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) target_ = target;
    }

private:
    RefTargetHandle target_ = nullptr;
};

// The base of the objects that a scene node shows.
class BaseObject : public ReferenceTarget {};
