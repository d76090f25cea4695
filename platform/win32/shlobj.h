// Shell directory creation.
#pragma once

#include "windef.h"

// Creates `path` with every missing parent. Both '\' and '/' separate, and
// "." and ".." are resolved by name first (native_path.h).
// Returns ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the directory was there,
// ERROR_FILE_EXISTS when a file stands in the way, ERROR_BAD_PATHNAME for a
// relative or network path or one that would make a device a folder
// ("out\COM9\x"), ERROR_FILENAME_EXCED_RANGE for a path whose full form is
// MAX_PATH - 12 characters or more (Windows keeps room for a file name), or
// ERROR_PATH_NOT_FOUND / ERROR_ACCESS_DENIED otherwise (also for a folder
// outside the one tests confined file changes to, fileapi.h).
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* attributes);
