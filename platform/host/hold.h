// The host's undo: changes made between Begin and Accept are recorded as
// restore objects and become one undo step under the given name; Cancel
// puts the recorded state back and forgets it.
//
// Ownership as in the host: a restore object belongs to the object whose
// state it records. When that object is deleted (a reference maker deleting
// itself tells the hold), its records go with it, pending or in an undo or
// redo step, so an undo or redo after it is gone touches nothing of it; a
// step left without records is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windef.h"

class ReferenceMaker;

class RestoreObj {
public:
    virtual ~RestoreObj() = default;
    // Puts the state from before the change back.
    virtual void Restore(int isUndo) = 0;
    // Makes the change again.
    virtual void Redo() = 0;
    virtual int Size() { return 1; }
};

class Hold {
public:
    Hold() = default;
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Begin nests; the outermost Accept or Cancel ends the step.
    void Begin();
    int Holding() const { return level_ > 0 && suspended_ == 0; }
    // Records a change; the hold owns it. Deleted at once when not holding.
    // `owner` (stand-in): the object whose state it records, when the record
    // must not outlive it; see ForgetRecordsOf.
    void Put(RestoreObj* record, const ReferenceMaker* owner = nullptr);
    void Accept(const char* name);
    void Cancel();
    void Suspend() { ++suspended_; }
    void Resume() { if (suspended_ > 0) --suspended_; }

    // Stand-in: the undo steps, last one last, and undoing or redoing one.
    int NumUndoSteps() const { return static_cast<int>(undo_.size()); }
    int NumRedoSteps() const { return static_cast<int>(redo_.size()); }
    std::string UndoName(int i) const;
    int NumPending() const { return static_cast<int>(pending_.size()); }
    bool Undo();
    bool Redo();
    void Clear();
    // Deletes every record `owner` put, wherever it is; called by an object
    // that is being deleted.
    void ForgetRecordsOf(const ReferenceMaker* owner);

private:
    struct Record {
        std::unique_ptr<RestoreObj> restore;  // null once forgotten during an undo or redo
        const ReferenceMaker* owner = nullptr;
    };
    struct Step {
        std::string name;
        std::vector<Record> records;
    };
    // Puts a step that ran back into `steps`, without the records forgotten
    // meanwhile; nothing when none is left.
    static void KeepIfLeft(Step step, std::vector<Step>& steps);
    // The step has run: the records forgotten while it ran are deleted now.
    void EndRunning();

    int level_ = 0;
    int suspended_ = 0;
    std::vector<Record> pending_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    // The step being undone or redone, out of both lists while it runs.
    Step* running_ = nullptr;
    // Records of that step forgotten while it runs. Kept until it has run:
    // the one running may be among them (its redo deleted its owner) and
    // still be using its own members.
    std::vector<std::unique_ptr<RestoreObj>> forgotten_;
};

extern Hold theHold;
