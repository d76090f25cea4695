// How a path that the plug-in writes Windows-style names a place here.
#pragma once

#include <string>
#include <string_view>

namespace Win32StandIn {

// `path` with every '\' turned into '/'. A drive path keeps its drive and so
// names no native place.
std::string NativePath(const char* path);
// The full native path that `path` names, as Windows makes it before any
// file system sees it: '\' read as '/', made absolute against the working
// folder, repeated separators folded, and "." and ".." resolved by name, so
// that "exp/../exp2" is "exp2" whether or not "exp" exists (".." of the root
// is the root). A trailing separator is kept. Every file and directory call
// acts on this path, and measures it against the platform's limit.
std::string FullNativePath(const char* path);
// The length of a path's last part as Windows keeps it: without the blanks
// and dots that end it, which it drops before any file system sees the name
// ("out/ " is the folder "out", "level.scene." the file "level.scene").
// FullNativePath and _fullpath both drop them.
std::size_t KeptNameLength(std::string_view part);
// Whether a name in the path holds a character Windows takes in no file or
// folder name: ? | < > * " or a ':' that is no drive's. The file and
// directory calls refuse such a path (ERROR_INVALID_NAME).
bool HoldsRefusedCharacter(const char* path);
// Whether the path starts with a drive ("C:").
bool HasDrive(const std::string& path);
// Whether the path, as the plug-in wrote it, starts with two separators of
// either kind: Windows reads it as a network share ("\\server\share",
// "//server/share") or a device ("\\.\COM1", "\\?\C:\x"), never as a
// path on this system.
bool IsNetworkPath(const char* path);

// The legacy device that the last part of `path` names, as Windows reads it
// in any folder: the part before its first dot or colon, without trailing
// blanks, compared without regard to case ("nul.mesh", "Com1 .txt",
// "lpt1.x"); empty for any other name. This is the one table of device names
// the stand-in has: the file calls, the directory calls and _fullpath all
// ask it. It holds the names of Windows before 11, which also reads a name
// with an extension as the device, so it holds every name that is a device
// on some version.
std::string DeviceNamedBy(const std::string& path);

// Whether a call may create, change, move or delete what lies at the native
// `path`: always, unless tests confined the file calls to a folder (fileapi.h).
bool MayChange(const std::string& path);

}  // namespace Win32StandIn
