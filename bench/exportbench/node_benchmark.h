// What the node benchmarks share: their command line, their start, and the
// time of exports of scenes built in this process by the host's export
// command, prompts suppressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run_conditions.h"

class HostScene;

namespace exportbench {

// Reads "[COUNT_OPTION N] [--repeat N] [--work DIR] [--keep]" into `count`
// (at least `minimum`) and `run`. Gives -1 to go on; else the exit code:
// 0 after printing `help` for --help, 2 after printing `usage` for a wrong
// line.
int ReadNodeBenchmarkLine(int argc, char** argv, const char* countOption, long minimum, const std::string& usage,
                          const std::string& help, long& count, RunOptions& run);

// Names the plug-in's module and prints the machine; false, told after
// `program`, when the work folder could not be made.
bool StartNodeBenchmark(const WorkFolder& work, const char* program);

// A scene of a node benchmark: what builds it into an empty scene, and the
// file it is exported to.
struct TimedScene {
    std::function<void(HostScene&)> build;
    std::string target;
};

// The CPU seconds (user and system) of the fastest of `repeat` exports of
// each scene, built anew before each; empty when an export failed. Every
// round exports each scene once, one right after the other, so that the
// machine's changing load falls on all alike, and CPU time is counted, not
// wall time, so that the machine's other work is not taken for the export's.
std::vector<double> BestExportCpuSeconds(const std::vector<TimedScene>& scenes, int repeat);

}  // namespace exportbench
