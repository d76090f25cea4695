#include "hold.h"

Hold theHold;

void Hold::Begin() { ++level_; }

void Hold::Put(RestoreObj* record) {
    std::unique_ptr<RestoreObj> owned(record);
    if (Holding()) pending_.push_back(std::move(owned));
}

void Hold::Accept(const char* name) {
    if (level_ == 0) return;
    if (--level_ > 0) return;
    if (pending_.empty()) return;
    undo_.push_back(Step{name ? name : "", std::move(pending_)});
    pending_.clear();
    redo_.clear();
}

void Hold::Cancel() {
    if (level_ == 0) return;
    if (--level_ > 0) return;
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) (*it)->Restore(FALSE);
    pending_.clear();
}

std::string Hold::UndoName(int i) const {
    return i >= 0 && i < NumUndoSteps() ? undo_[static_cast<size_t>(i)].name : std::string();
}

bool Hold::Undo() {
    if (undo_.empty() || level_ > 0) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it) (*it)->Restore(TRUE);
    redo_.push_back(std::move(step));
    return true;
}

bool Hold::Redo() {
    if (redo_.empty() || level_ > 0) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (auto& record : step.records) record->Redo();
    undo_.push_back(std::move(step));
    return true;
}

void Hold::Clear() {
    level_ = 0;
    suspended_ = 0;
    pending_.clear();
    undo_.clear();
    redo_.clear();
}
