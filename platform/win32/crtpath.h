// The C runtime's path calls of the Windows runtime, mapped to this platform.
//
// Both '\' and '/' separate. A separator that a call adds follows the path it
// extends: '\' where that path already uses '\', '/' otherwise. A drive is the
// "X:" prefix of a Windows path; native paths have none.
#pragma once

#include <cstddef>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Splits `path` into drive, directory (with its trailing separator), file
// title and extension (with its dot). Any output may be null (its size is then
// ignored). Returns 0, or 22 (EINVAL) when a part does not fit its buffer; the
// outputs are then empty.
int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize,
                 char* fname, std::size_t fnameSize, char* ext, std::size_t extSize);

// Joins the parts into `path` (at least _MAX_PATH bytes): the drive gets its
// ':', the directory a trailing separator, the extension its leading dot.
// Null or empty parts are skipped; the result is cut to _MAX_PATH - 1 bytes.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// The absolute, normalised form of `path` ("." and ".." resolved, repeated
// separators folded, a trailing separator kept). A relative path is resolved
// against the current directory. A path under a native root comes back with
// '/' throughout, a drive path with '\'. When `buffer` is null a new buffer is
// allocated with malloc. Returns null when the result does not fit `size`.
// A path whose file name is a device ("out\nul.mesh", native_path.h) gives
// the device's own path, as on Windows: "\\.\" and the device's name as
// written ("\\.\nul").
char* _fullpath(char* buffer, const char* path, std::size_t size);
