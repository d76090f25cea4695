// KERNEL32 process calls: what a program needs to tell whether another run of
// itself, known by its process id, is still going.
#pragma once

#include "windef.h"

constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD STILL_ACTIVE = 259;

DWORD GetCurrentProcessId();
// A handle to the process (close it with CloseHandle), or null with the last
// error: ERROR_INVALID_PARAMETER when no process has that id,
// ERROR_ACCESS_DENIED when it belongs to someone this process may not look
// at. A process that has ended but is not yet waited for still opens.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// STILL_ACTIVE while the process runs, else the code it ended with.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
