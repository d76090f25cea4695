/*
 * Reads the host log and reports the files an export did not write. Error entries become the
 * not-written list and warning entries the left-out list, each with the entry's title as its path
 * and its text as the cause. PrintUnwrittenFiles reads both lists afresh on each call and prints
 * each non-empty one under a line that counts it, so the log must already hold the export's
 * entries when it runs.
 */
#include "unwritten_files.h"

#include "export_console.h"
#include "interface.h"

namespace SceneHost {
namespace {

std::vector<FileOutcome> EntriesOf(DWORD type) {
    std::vector<FileOutcome> files;
    for (const LogSys::Entry& entry : GetCOREInterface()->Log()->Entries())
        if (entry.type == type) files.push_back({entry.title, entry.text});
    return files;
}

// Picks singular or plural, e.g. 1 gives "1 file" and 3 gives "3 files".
std::string Files(std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

void PrintList(std::ostream& out, const std::vector<FileOutcome>& files) {
    for (const FileOutcome& file : files) out << "  " << ShownPath(file.path) << ": " << file.cause << "\n";
}

}  // namespace

std::vector<FileOutcome> FilesNotWritten() { return EntriesOf(SYSLOG_ERROR); }

std::vector<FileOutcome> FilesLeftOut() { return EntriesOf(SYSLOG_WARN); }

bool PrintUnwrittenFiles(std::ostream& out, const std::string& output) {
    const std::vector<FileOutcome> unwritten = FilesNotWritten();
    const std::vector<FileOutcome> leftOut = FilesLeftOut();
    // Prints nothing when both lists are empty, so the caller can fall back on its own message.
    if (unwritten.empty() && leftOut.empty()) return false;
    const std::string failed = "scenehost: export to " + output + " failed: ";
    if (!unwritten.empty()) {
        out << failed << Files(unwritten.size()) << " could not be written:\n";
        PrintList(out, unwritten);
    }
    if (!leftOut.empty()) {
        // The "export failed" prefix heads the left-out list only when no file was unwritten, so
        // it is printed once. For example, 0 unwritten and 2 left out gives "...failed: 2 files
        // were left out on purpose:".
        out << (unwritten.empty() ? failed : std::string("scenehost: ")) << Files(leftOut.size())
            << (leftOut.size() == 1 ? " was" : " were") << " left out on purpose:\n";
        PrintList(out, leftOut);
    }
    return true;
}

}  // namespace SceneHost
