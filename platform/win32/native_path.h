// How a path that the plug-in writes Windows-style names a place here.
#pragma once

#include <string>

namespace Win32StandIn {

// `path` with every '\' turned into '/'. A drive path keeps its drive and so
// names no native place.
std::string NativePath(const char* path);
// Whether the path starts with a drive ("C:").
bool HasDrive(const std::string& path);
// Whether the path, as the plug-in wrote it, starts with two separators of
// either kind: Windows reads it as a network share ("\\server\share",
// "//server/share") or a device ("\\.\COM1", "\\?\C:\x"), never as a
// path on this system.
bool IsNetworkPath(const char* path);

}  // namespace Win32StandIn
