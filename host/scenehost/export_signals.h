// What a signal tells the user, and how it ends the process. A stopping one
// (SIGTERM, SIGINT, SIGHUP; not one the process was started ignoring) is
// watched for the whole run: at any moment it says that the run stopped, and
// where an export had begun, how far it had come; the plug-in's captured
// output is removed, unless it is kept as the export's log; and the process
// ends as that signal ends it by default. A fatal one that arrives while the
// plug-in exports (a crash: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, or a
// sanitizer's report) is announced with the file that holds the plug-in's
// output, which is left in place, and the process ends as the signal ends
// it, never going on with the export.
#pragma once

#include <string>

namespace SceneHost {

// From now until StopWatchingSignals, on `console` (the user's standard
// error). `output`: the export's file as shown, for a command that exports;
// empty for one that does not.
void WatchStoppingSignals(int console, const std::string& output);
// The plug-in exports from now until ExportEnded, telling on `console`
// meanwhile (standard error may be the capture then). `capture`: the file the
// plug-in's output goes to, empty when it is shown as it comes.
void WatchSignalsDuringExport(int console, const std::string& capture);
// The export is over, and the user's standard error is back: a crash is no
// longer the plug-in's.
void ExportEnded();
// The capture is kept as the export's log at `path` (a stop leaves it, and
// names it), or with an empty path, removed (a stop has nothing to remove).
void CaptureSettled(const std::string& path);
void StopWatchingSignals();

}  // namespace SceneHost
