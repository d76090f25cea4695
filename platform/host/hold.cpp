/*
 * Keeps the undo history as owned restore records. While Begin nests, Put adds records to
 * pending_; the outermost Accept files them as a named step on undo_, and the outermost Cancel
 * restores them and drops them. Undo and Redo move one step between undo_ and redo_, with running_
 * marking it while it runs. ForgetRecordsOf defers deleting records of objects destroyed meanwhile
 * until EndRunning, and KeepIfLeft then files the step without them.
 */
#include "hold.h"

#include <algorithm>

Hold theHold;

namespace {

// Objects that outlive the hold at the program's end (static scenes) have
// nothing left to forget.
bool holdGone = false;

// Erases every record with that owner and keeps the others in order; it serves pending_ and a
// step's records alike.
template <class Records>
void EraseRecordsOf(Records& records, const ReferenceMaker* owner) {
    records.erase(std::remove_if(records.begin(), records.end(), [owner](const auto& r) { return r.owner == owner; }),
                  records.end());
}

}  // namespace

void Hold::KeepIfLeft(Step step, std::vector<Step>& steps) {
    auto& records = step.records;
    // Records forgotten during the run are null here, and dropping them keeps stored steps free of
    // null entries.
    records.erase(std::remove_if(records.begin(), records.end(), [](const Record& r) { return !r.restore; }),
                  records.end());
    if (!records.empty()) steps.push_back(std::move(step));
}

Hold::~Hold() {
    // Only the global hold sets the flag; destroying any other Hold leaves forgetting on.
    if (this == &theHold) holdGone = true;
}

void Hold::Begin() { ++level_; }

void Hold::Put(RestoreObj* record, const ReferenceMaker* owner) {
    std::unique_ptr<RestoreObj> owned(record);
    if (Holding()) pending_.push_back(Record{std::move(owned), owner});
}

void Hold::Accept(const char* name) {
    if (level_ == 0) return;
    // An unmatched Accept is ignored and an inner one only lowers the level: Begin, Begin, Accept
    // leaves level_ at 1 with the records still pending.
    if (--level_ > 0) return;
    if (pending_.empty()) return;
    undo_.push_back(Step{name ? name : "", std::move(pending_)});
    pending_.clear();
    redo_.clear();
}

void Hold::Cancel() {
    if (level_ == 0) return;
    if (--level_ > 0) return;
    Step step{"", std::move(pending_)};
    pending_.clear();
    // Points at the local step so that records forgotten during a Restore are deferred rather than
    // deleted in the middle of the loop.
    running_ = &step;
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it)
        if (it->restore) it->restore->Restore(FALSE);
    EndRunning();
}

std::string Hold::UndoName(int i) const {
    return i >= 0 && i < NumUndoSteps() ? undo_[static_cast<size_t>(i)].name : std::string();
}

bool Hold::Undo() {
    // Refused while a Begin is open, so a step never runs while one is being recorded.
    if (undo_.empty() || level_ > 0) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    running_ = &step;
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it)
        if (it->restore) it->restore->Restore(TRUE);
    EndRunning();
    KeepIfLeft(std::move(step), redo_);
    return true;
}

bool Hold::Redo() {
    if (redo_.empty() || level_ > 0) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    running_ = &step;
    for (Record& record : step.records)
        if (record.restore) record.restore->Redo();
    EndRunning();
    KeepIfLeft(std::move(step), undo_);
    return true;
}

void Hold::Clear() {
    level_ = 0;
    suspended_ = 0;
    pending_.clear();
    undo_.clear();
    redo_.clear();
}

void Hold::ForgetRecordsOf(const ReferenceMaker* owner) {
    // A null owner would match every record put without one, so it is ignored.
    if (!owner || holdGone) return;
    EraseRecordsOf(pending_, owner);
    for (std::vector<Step>* steps : {&undo_, &redo_}) {
        for (Step& step : *steps) EraseRecordsOf(step.records, owner);
        steps->erase(std::remove_if(steps->begin(), steps->end(), [](const Step& s) { return s.records.empty(); }),
                     steps->end());
    }
    // The step that runs keeps its places; the forgotten ones are skipped,
    // and deleted once it has run.
    if (running_)
        for (Record& record : running_->records)
            if (record.owner == owner && record.restore) forgotten_.push_back(std::move(record.restore));
}

void Hold::EndRunning() {
    running_ = nullptr;
    // Deleting a record may delete objects that forget records of their own.
    std::vector<std::unique_ptr<RestoreObj>> gone;
    // forgotten_ is emptied before any delete runs. With running_ already null, records forgotten
    // by those destructors are erased from the lists at once rather than deferred.
    gone.swap(forgotten_);
}
