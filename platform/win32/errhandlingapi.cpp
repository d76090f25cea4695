/*
 * Keeps a per-thread last error code, which calls set through SetLastError and callers read
 * through GetLastError, and turns an error code into its message text by a linear search of a
 * fixed table. FormatMessageA reports its own failures through the same per-thread value, so a
 * failed lookup overwrites the code the caller was formatting.
 */
#include "errhandlingapi.h"

#include <cstring>

#include "winbase.h"

namespace {

// thread_local: each thread starts at ERROR_SUCCESS and never sees another thread's value.
thread_local DWORD lastError = ERROR_SUCCESS;

// One row of the message table: a code and its text without the line break, which FormatMessageA
// appends.
struct SystemText {
    DWORD error;
    const char* text;
};

// The system's words for the errors the stand-in's calls report.
constexpr SystemText kSystemTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, "The replacement file could not be renamed."},
    {ERROR_CANCELLED, "The operation was canceled by the user."},
};

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/, char* buffer,
                     DWORD size, void* /*arguments*/) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const SystemText& entry : kSystemTexts) {
        if (entry.error != messageId) continue;
        // Worked example: "Access is denied." has 17 characters, so length is 19 and the buffer
        // must hold at least 20 bytes, the last one for the terminator.
        const size_t length = std::strlen(entry.text) + 2;  // and "\r\n"
        if (length + 1 > size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(buffer, entry.text, length - 2);
        // Copies three bytes, the line break and the literal's terminating null, so the text is
        // always terminated; the returned count leaves that null out.
        std::memcpy(buffer + length - 2, "\r\n", 3);
        return static_cast<DWORD>(length);
    }
    // Reached only when no table row has this code; source, language and arguments never affect
    // the result.
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
