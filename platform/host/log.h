// The host's system log, as Interface::Log gives it. A plug-in records there
// what went wrong without a dialog; the host keeps the entries, each with its
// kind, its title and its text (inside the host, in its log file). The
// stand-in keeps them in memory, for the host program's own report.
#pragma once

#include <string>
#include <vector>

#include "windef.h"

// Kinds of entry.
constexpr DWORD SYSLOG_ERROR = 0x00000001;
constexpr DWORD SYSLOG_WARN = 0x00000002;
constexpr DWORD SYSLOG_INFO = 0x00000004;
constexpr DWORD SYSLOG_DEBUG = 0x00000008;
// Whether the entry is also shown in a dialog: a message box with the title
// as caption, owned by the host's main window.
constexpr BOOL NO_DIALOG = FALSE;
constexpr BOOL DISPLAY_DIALOG = TRUE;

class LogSys {
public:
    // The text is `format` with the further arguments, as printf formats them.
    void LogEntry(DWORD type, BOOL dialogue, const char* title, const char* format, ...);

    // Stand-in: the entries logged so far, oldest first.
    struct Entry {
        DWORD type = 0;
        std::string title;
        std::string text;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
