// The calling thread's last error code.
#pragma once

#include "windef.h"

DWORD GetLastError();
void SetLastError(DWORD error);
