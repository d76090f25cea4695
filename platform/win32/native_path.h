// How a path that the plug-in writes Windows-style names a place here.
#pragma once

#include <string>

namespace Win32StandIn {

// `path` with every '\' turned into '/'. A drive path keeps its drive and so
// names no native place.
std::string NativePath(const char* path);
// Whether the path starts with a drive ("C:").
bool HasDrive(const std::string& path);
// Whether the path, as the plug-in wrote it, names a network share
// ("\\server\share"); a native path may start with "//".
bool IsNetworkPath(const char* path);

}  // namespace Win32StandIn
