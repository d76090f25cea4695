/*
 * Turns a failed write into the cause text of its warning, and logs lists of files to the host. A
 * cause is chosen in order: a full path over the host's limit, then a name over 255 characters,
 * then the system's message for the error code, then a fixed text when there is no code or
 * message.
 */
#include "WriteFailure.h"

#include <algorithm>

#include "errhandlingapi.h"
#include "interface.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"

namespace Tavrel {

namespace {

// The file systems take names of at most 255 characters.
constexpr int kLongestName = 255;

CStr Formatted(UINT id, int length, int limit) {
    CStr text;
    text.printf(LoadResourceString(id), length, limit);
    return text;
}

// The longest name between separators in `path`.
int LongestName(const std::string& path) {
    int longest = 0;
    int run = 0;
    for (const char c : path) {
        // For "ab/cde" the run counts 1, 2, restarts at the slash, then 1, 2, 3: the result is 3.
        run = c == '/' || c == '\\' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

CStr SystemWords(DWORD error) {
    char words[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, words, sizeof words, nullptr);
    // Only the returned length is copied, so the buffer's unused bytes are never read.
    std::string text(words, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return CStr(text.c_str());
}

void LogFiles(Interface* host, DWORD type, const std::vector<UnwrittenFile>& files) {
    if (!host) return;
    // Each entry is titled with the path; the cause goes through "%s", so a percent sign in it
    // prints as it stands.
    for (const UnwrittenFile& file : files) host->Log()->LogEntry(type, NO_DIALOG, file.path.data(), "%s", file.cause.data());
}

}  // namespace

CStr WriteFailureCause(const CStr& path, DWORD error) {
    const std::string text = path.str();
    // Measured as the host measures it: the full path, with the working
    // folder in front of a relative one.
    const int length = GetFullPathLength(path);
    if (length > kLongestFilePath) return Formatted(IDS_PATH_TOO_LONG, length, kLongestFilePath);
    const int longestName = LongestName(text);
    if (longestName > kLongestName) return Formatted(IDS_NAME_TOO_LONG, longestName, kLongestName);
    const CStr words = error == ERROR_SUCCESS ? CStr() : SystemWords(error);
    return words.isNull() ? CStr(LoadResourceString(IDS_WRITE_CAUSE_UNKNOWN)) : words;
}

// Must be called right after the failing write, before another call can change the thread's last
// error.
UnwrittenFile FailedWrite(const CStr& path) { return {path, WriteFailureCause(path, GetLastError())}; }

CStr EngineRefusalCause(const std::string& words) {
    CStr text;
    text.printf(LoadResourceString(IDS_ENGINE_REFUSED), words.c_str());
    return text;
}

void LogUnwrittenFiles(Interface* host, const std::vector<UnwrittenFile>& files) { LogFiles(host, SYSLOG_ERROR, files); }

void LogLeftOutFiles(Interface* host, const std::vector<UnwrittenFile>& files) { LogFiles(host, SYSLOG_WARN, files); }

}  // namespace Tavrel
