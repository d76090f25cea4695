// KERNEL32 file calls beyond creating, writing and moving a file (fileapi.h),
// as the older SDK gathers them in winbase.h: putting a finished file in an
// existing one's place, and listing a folder.
#pragma once

#include "windef.h"

constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_UNABLE_TO_MOVE_REPLACEMENT = 1176;

constexpr DWORD REPLACEFILE_WRITE_THROUGH = 0x1;
constexpr DWORD REPLACEFILE_IGNORE_MERGE_ERRORS = 0x2;
// Puts `replacement` in the place of the existing file `replaced`, which
// keeps what Windows keeps of it (its attributes and security: here its
// permission bits, and its owner and group where this process may set them).
// A link at `replaced` is itself replaced, never followed; it has no bits of
// its own to keep. Fails with ERROR_FILE_NOT_FOUND when nothing is at
// `replaced`, ERROR_ACCESS_DENIED for a read-only file or a directory there
// (and under the fault switch's CannotReplace, fileapi.h), and
// ERROR_UNABLE_TO_MOVE_REPLACEMENT when the rename fails; both files then
// keep their names and bytes. No backup file is offered (`backup` must be
// null); the flags are accepted and change nothing here. The rename
// observer of fileapi.h hears of a replacement as of a move.
BOOL ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, void* exclude, void* reserved);

// Listing a folder. The last part of `pattern` may hold the wildcards '*'
// (any run of characters) and '?' (any one character); names compare as the
// native file system compares them, that is exactly. "." and ".." are found
// like any name. FindNextFileA returns FALSE with ERROR_NO_MORE_FILES after
// the last name. A search handle is closed with FindClose, not CloseHandle.
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;  // FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL
    char cFileName[MAX_PATH] = {};
};
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE search);
