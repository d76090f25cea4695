// Why standard output stopped taking the report. By the time the report is
// over, errno holds the outcome of later calls (a file of the report that is
// gone, a path shown), so the cause is kept as each write to std::cout
// fails: the last one, as a failure that a stream's state was cleared of
// (the capture of the plug-in's output on a full temporary folder) is over.
#pragma once

namespace SceneHost {

// From now on std::cout's writes pass through a watch that keeps the cause
// of the last that failed; until EndWatchingReport.
void WatchReport();
void EndWatchingReport();
// The errno of the last write that failed; 0 when none did.
int ReportError();

}  // namespace SceneHost
