// Time and peak memory as the kernel counts them: wall-clock and CPU time,
// and the high-water mark of the resident set. A stage inside a process
// resets the mark when it starts, so its peak is what was resident while it
// ran (what earlier stages left in memory included); a child process is
// measured whole by wait4.
#pragma once

#include <string>
#include <vector>

namespace exportbench {

struct Figures {
    double seconds = 0;     // wall-clock
    double cpuSeconds = 0;  // user + system
    double peakMB = 0;      // resident high-water mark, MiB
};

// The figures of one stage of this process, from construction to Stop.
class StageClock {
public:
    StageClock();
    Figures Stop() const;

private:
    double startWall_;
    double startCpu_;
};

// Runs `argv` (found on PATH when it has no '/') with its standard output and
// error appended to `logPath`, and waits for it. False when it could not be
// started, or did not exit with 0; `figures` then hold what was measured.
bool RunChild(const std::vector<std::string>& argv, const std::string& logPath, Figures& figures);

// The resident high-water mark of this process, MiB.
double PeakResidentMB();
// Memory that the system can still give, MiB.
double AvailableMB();

}  // namespace exportbench
