/*
 * Formats the entry's text in two passes, appends the entry to the in-memory list and, when asked,
 * shows it in a message box owned by the host window.
 */
#include "log.h"

#include <cstdarg>
#include <cstdio>

#include "interface.h"
#include "winuser.h"

void LogSys::LogEntry(DWORD type, BOOL dialogue, const char* title, const char* format, ...) {
    std::string text;
    if (format) {
        va_list arguments;
        va_start(arguments, format);
        va_list measuring;
        // A va_list cannot be reused once consumed, so the measuring pass runs on a copy.
        va_copy(measuring, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        if (length > 0) {
            // One extra byte for the terminator, trimmed afterwards. A zero or negative length (a
            // format error) leaves the text empty.
            text.resize(static_cast<size_t>(length) + 1);
            std::vsnprintf(text.data(), text.size(), format, arguments);
            text.resize(static_cast<size_t>(length));
        }
        va_end(arguments);
    }
    entries_.push_back({type, title ? title : "", text});
    if (dialogue) {
        // SYSLOG_INFO, SYSLOG_DEBUG and any other kind all get the information icon.
        const UINT icon = type == SYSLOG_ERROR ? MB_ICONERROR : type == SYSLOG_WARN ? MB_ICONWARNING
                                                                                      : MB_ICONINFORMATION;
        MessageBoxA(GetCOREInterface()->GetMAXHWnd(), entries_.back().text.c_str(), entries_.back().title.c_str(),
                    MB_OK | icon);
    }
}
