// Shell directory creation.
#pragma once

#include "windef.h"

// Creates `path` with every missing parent. Both '\' and '/' separate.
// Returns ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the directory was there,
// ERROR_FILE_EXISTS when a file stands in the way, ERROR_BAD_PATHNAME for a
// relative path, or ERROR_PATH_NOT_FOUND / ERROR_ACCESS_DENIED otherwise.
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* attributes);
