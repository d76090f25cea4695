// What scenehost says of the files an export meant to write and did not. The
// exporter records each such file in the host's log (log.h), titled with its
// path and with its cause as the text: an error entry for a file it tried to
// write and could not, a warning entry for one it left out on purpose.
// scenehost runs one export per process: the log's entries are that export's.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace SceneHost {

struct FileOutcome {
    std::string path;
    std::string cause;
};

// The files logged as not written, and as left out on purpose.
std::vector<FileOutcome> FilesNotWritten();
std::vector<FileOutcome> FilesLeftOut();

// The account of a failed export to `output` (as shown), on `out`: the files
// not written, then those left out, each under a line that counts them.
// False, with nothing printed, when the log names no such file.
bool PrintUnwrittenFiles(std::ostream& out, const std::string& output);

}  // namespace SceneHost
