// File-name parts and directory paths.
//
// Paths may use '\' or '/'. A separator that these helpers add follows the
// path it extends: '\' where that path already uses '\', '/' otherwise, so
// Windows-style texts keep their form and native paths work as they are.
#pragma once

#include "strclass.h"
#include "windef.h"

namespace Tavrel {

// The host's limits without long-path support, on the full path (the working
// folder counts for a relative path): the longest path of a file, and the
// longest path of a folder that can be created (Windows keeps room in it for
// a file name of 8.3 form). Every check of a path's length asks these.
constexpr int kLongestFilePath = MAX_PATH - 1;
constexpr int kLongestFolderPath = MAX_PATH - 13;

bool IsPathSeparator(char c);
// The separator to add to `path`: '\' when it holds one, '/' otherwise.
char SeparatorFor(const CStr& path);

// Appends a separator unless the path already ends in one; an empty path
// becomes the root separator.
void EnsureTrailingSlash(CStr& path);

// File title and extension, without drive and directory.
CStr GetFileName(const CStr& path);
// Index where the file name begins.
int GetFileNameOffset(const CStr& path);
// File title only: no directory, no extension.
CStr GetFileTitle(const CStr& path);
// The last extension, with or without its dot; empty when there is none.
CStr GetFileExtension(const CStr& path, bool withDot);
// Drive, directory and file title: the path without its last extension.
CStr RemoveFileExtension(const CStr& path);
// Lower-cases the last extension in place ("Level.SCENE" gives "Level.scene").
void LowerCaseFileExtension(CStr& path);
// Drive and directory, ending in a separator; empty for a bare file name.
CStr GetDirectory(const CStr& path);
// Whether the platform reads the path's file name as a device, in any folder
// ("nul.mesh", "COM1", "lpt1.x"): what is written under such a name is lost.
// The platform's own rule decides: the full path of a device is the device's
// path ("\\.\NUL").
bool NamesDevice(const CStr& path);
// The name of the device that the path's file name is (the part before its
// first dot, as the platform reads it: "CON" for "CON .scene"); empty when
// it names no device.
CStr DeviceNameOf(const CStr& path);
// Where the first part of the path that the platform reads as a device
// begins, folder or file ("out/con.scene", "COM9/meshes"); -1 for none.
int DevicePartOffset(const CStr& path);
// The path with a file name that the host keeps as a file and shows, and
// whose extension stays its extension: a '.' that begins the name becomes
// '_' (file systems hide such files, and the engine's resource archives skip
// them), or gets a '_' before it where it begins the extension (".material"
// gives "_.material"); a name the platform reads as a device gets a '_'
// before it ("_NUL.mesh").
CStr WithKeepableFileName(const CStr& path);

// The absolute, normalised form of `path`; the path unchanged when the
// result would not fit the runtime's path buffer.
CStr GetFullPath(const CStr& path);
// The length of the full path, however long it is: what the host measures
// against its limits.
int GetFullPathLength(const CStr& path);
// `path` when it names a drive ("D:\out"); otherwise `path` without its
// leading separators, under `base`, made absolute. An empty base leaves the
// path relative to the current directory.
CStr MakeAbsolutePath(const CStr& path, const CStr& base);
// The full path with '/' throughout and in lower case: two paths Windows
// reads as one name (either separator, any case) give the same text.
CStr ComparablePath(const CStr& path);
// What stands at a path, links followed, as the platform tells it: what kind
// of thing, and the volume and index that name it whatever path reached it.
struct PathIdentity {
    enum class Kind { Nothing, File, Folder, Device, Pipe };
    Kind kind = Kind::Nothing;
    unsigned long volume = 0;
    unsigned long long index = 0;
    bool SameAs(const PathIdentity& other) const {
        return kind != Kind::Nothing && other.kind != Kind::Nothing && volume == other.volume && index == other.index;
    }
};
PathIdentity IdentityAt(const CStr& path);
// Whether the two paths name the same file: the same file itself (whatever
// path reached it, through links too) when either exists; otherwise the same
// full path, with either separator and without regard to case, as Windows
// compares names.
bool IsSameFile(const CStr& first, const CStr& second);
// Whether the path can name no file: it ends in a separator or in "." or
// "..", or names a folder that is there.
bool NamesFolder(const CStr& path);

// Creates the directory, with every missing parent. Failures are not reported.
void CreateDirectoryTree(const CStr& directory);
// Creates the directory that the file name lies in.
void CreateFileDirectory(const CStr& fileName);

}  // namespace Tavrel
