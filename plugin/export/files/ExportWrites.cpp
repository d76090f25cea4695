/*
 * Holds the running export's record in one static pointer that writers reach through Current(); a
 * record installs itself when made and puts back the one it found when it ends, so nested records
 * unwind in order.
 */
#include "ExportWrites.h"

#include "ReplacingFile.h"
#include "path_helpers.h"

namespace Tavrel {

namespace {

ExportWrites*& current() {
    static ExportWrites* record = nullptr;
    return record;
}

}  // namespace

ExportWrites::ExportWrites() : outer_(current()) { current() = this; }

ExportWrites::~ExportWrites() {
    current() = outer_;
    RemoveLeftoverTemporaries(targets_);
}

ExportWrites* ExportWrites::Current() { return current(); }

void ExportWrites::NoteTemporary(const CStr& target) { targets_.push_back(target.str()); }

void ExportWrites::NoteWritten(const CStr& target) { written_.insert(ComparablePath(target).str()); }

bool ExportWrites::Wrote(const CStr& path) const { return written_.count(ComparablePath(path).str()) > 0; }

std::vector<UnwrittenFile> ExportWrites::NotWritten(const std::vector<UnwrittenFile>& files) const {
    std::vector<UnwrittenFile> notWritten;
    std::set<std::string> named;
    // Comparable paths keep only the first entry for a path, however its separators or case
    // differ.
    for (const UnwrittenFile& file : files)
        if (!Wrote(file.path) && named.insert(ComparablePath(file.path).str()).second) notWritten.push_back(file);
    return notWritten;
}

}  // namespace Tavrel
