// What a signal that arrives while the plug-in exports tells the user, and
// how it ends the process. A fatal one (a crash: SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, or a sanitizer's report) is announced with the file that
// holds the plug-in's output, which is left in place, and the process ends
// as the signal ends it, never going on with the export. A stopping one
// (SIGTERM, SIGINT, SIGHUP; not one the process was started ignoring) is
// announced as a stopped export, the captured output is removed, and the
// process ends as that signal ends it by default.
#pragma once

#include <string>

namespace SceneHost {

// From now until StopWatchingSignals. `console`: where to announce (the
// user's standard error); `capture`: the file the plug-in's output goes to,
// empty when it is shown as it comes; `output`: the export's file, as shown.
void WatchSignalsDuringExport(int console, const std::string& capture, const std::string& output);
void StopWatchingSignals();

}  // namespace SceneHost
