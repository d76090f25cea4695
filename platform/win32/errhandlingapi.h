// The calling thread's last error code, and the system's words for an error.
#pragma once

#include "windef.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// FormatMessageA as the plug-in calls it: with FORMAT_MESSAGE_FROM_SYSTEM and
// FORMAT_MESSAGE_IGNORE_INSERTS (no source, no arguments), the system's text
// for `messageId` into `buffer`, ending in ".\r\n" as Windows ends it; the
// number of characters written, or 0 (ERROR_INSUFFICIENT_BUFFER when the
// text does not fit, ERROR_MR_MID_NOT_FOUND for a code without text). The
// stand-in has texts for the error codes its own calls report; the language
// is always the system's.
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer, DWORD size,
                     void* arguments);
