// The record of what one export writes, kept by its writers as they go: the
// files put in their targets' places, and every target a temporary file was
// made beside (ReplacingFile.h). What the export then says of its files comes
// from this record, never from the text of a message: a file it meant to
// leave out and wrote after all is not named as left out.
//
// The host runs one export at a time, on its one thread: while a record
// lives, the writers note into it. When it ends, the temporary files that
// killed runs left beside its targets are removed, each folder's listing read
// once, so that the export's time stays in proportion to its files.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "WriteFailure.h"
#include "strclass.h"

namespace Tavrel {

class ExportWrites {
public:
    ExportWrites();
    ~ExportWrites();
    ExportWrites(const ExportWrites&) = delete;
    ExportWrites& operator=(const ExportWrites&) = delete;

    // The record of the export that runs; null outside an export.
    static ExportWrites* Current();

    // A temporary file was made beside `target`.
    void NoteTemporary(const CStr& target);
    // A file took `target`'s place.
    void NoteWritten(const CStr& target);

    // Whether the export wrote the file at `path`, as the host compares paths
    // (the full path, either separator, without regard to case).
    bool Wrote(const CStr& path) const;
    // `files` without those the export wrote, each path once (the first
    // cause given for it).
    std::vector<UnwrittenFile> NotWritten(const std::vector<UnwrittenFile>& files) const;

private:
    ExportWrites* outer_;
    std::vector<std::string> targets_;
    std::set<std::string> written_;  // comparable paths
};

}  // namespace Tavrel
