// What scenehost says of files an export could not write. The exporter names
// them in its warning, one a line after the warning's first line (which ends
// with a colon); why each could not be written scenehost asks the system
// itself, as the warning does not say.
#pragma once

#include <string>
#include <vector>

namespace SceneHost {

// The files the warnings among the message boxes shown so far name.
std::vector<std::string> FilesNamedInWarnings();

// Why `path` cannot be written, in the system's words, with the folder when
// the folder is the cause: "Permission denied (the folder out/readonly)".
// A cause that is gone by now (a disk that was full) is said as such.
std::string WhyNotWritten(const std::string& path);

}  // namespace SceneHost
