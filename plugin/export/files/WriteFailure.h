// Why a file of the export was not written, in the words its warning gives
// after the file's path, and the host log where each such file is recorded.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "strclass.h"
#include "windef.h"

class Interface;

namespace Tavrel {

// A file the export meant to write, and why it is not there.
struct UnwrittenFile {
    CStr path;
    CStr cause;
};
inline bool operator==(const UnwrittenFile& a, const UnwrittenFile& b) { return a.path == b.path && a.cause == b.cause; }
inline std::ostream& operator<<(std::ostream& out, const UnwrittenFile& file) {
    return out << file.path.str() << ": " << file.cause.str();
}

// The cause of a failed write of `path`, from the error its file calls
// left: the limit that the path, or a name in it, passes, with its length;
// else the system's own words for `error`; "no cause of it is left to see"
// only when neither is there.
CStr WriteFailureCause(const CStr& path, DWORD error);
// The file whose write has just failed, with the cause the thread's last
// error gives (the checked writers of ReplacingFile.h and TextFile.h leave
// the error of their first failure there).
UnwrittenFile FailedWrite(const CStr& path);
// The cause of a file the engine refused to make, in the engine's own words.
CStr EngineRefusalCause(const std::string& words);

// Every file in the host's log, one entry each, titled with its path and
// with the cause as its text: as an error when the export tried to write it
// and could not, as a warning when it left the file out on purpose. The
// host keeps its log; the stand-in's host program lists the entries.
void LogUnwrittenFiles(Interface* host, const std::vector<UnwrittenFile>& files);
void LogLeftOutFiles(Interface* host, const std::vector<UnwrittenFile>& files);

}  // namespace Tavrel
