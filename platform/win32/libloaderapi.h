// Module handles as the plug-in uses them. A module's handle is the address
// at which the module is mapped, as the dynamic loader reports it.
#pragma once

#include "windef.h"

// Null names the program itself; other names are not looked up here.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// The absolute path of the module's file, cut to `size` - 1 characters and
// terminated. Returns the characters copied; `size` when the path was cut
// (ERROR_INSUFFICIENT_BUFFER); 0 for a handle that names no module. A null
// handle names the program.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
