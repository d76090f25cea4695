// The host's undo: changes made between Begin and Accept are recorded as
// restore objects and become one undo step under the given name; Cancel
// puts the recorded state back and forgets it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windef.h"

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
    // Begin nests; the outermost Accept or Cancel ends the step.
    void Begin();
    int Holding() const { return level_ > 0 && suspended_ == 0; }
    // Records a change; the hold owns it. Deleted at once when not holding.
    void Put(RestoreObj* record);
    void Accept(const char* name);
    void Cancel();
    void Suspend() { ++suspended_; }
    void Resume() { if (suspended_ > 0) --suspended_; }

    // Stand-in: the undo steps, last one last, and undoing or redoing one.
    int NumUndoSteps() const { return static_cast<int>(undo_.size()); }
    std::string UndoName(int i) const;
    int NumPending() const { return static_cast<int>(pending_.size()); }
    bool Undo();
    bool Redo();
    void Clear();

private:
    struct Step {
        std::string name;
        std::vector<std::unique_ptr<RestoreObj>> records;
    };
    int level_ = 0;
    int suspended_ = 0;
    std::vector<std::unique_ptr<RestoreObj>> pending_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

extern Hold theHold;
