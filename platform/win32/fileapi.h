// KERNEL32 file calls as the plug-in uses them, mapped to POSIX. Both '\' and
// '/' separate; a drive path ("C:\...") names no place here and is not found.
#pragma once

#include "windef.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// FILE_ATTRIBUTE_DIRECTORY for a directory, FILE_ATTRIBUTE_NORMAL for a file,
// with FILE_ATTRIBUTE_READONLY added when it cannot be written;
// INVALID_FILE_ATTRIBUTES (and the last error) when there is nothing there.
DWORD GetFileAttributesA(LPCSTR path);
// Deletes a file (never a directory). FALSE, with the last error, on failure.
BOOL DeleteFileA(LPCSTR path);
