// bench/target_order: the export of a scene of N groups, each holding a
// target camera and, after it, its target, beside the same scene of 2N
// groups. Every camera's target must be written before the camera, so the
// export works out the writing order of the nodes; that order, and the walk
// of the scene's top level, must take time in proportion to the nodes and
// targets, so twice the groups may take about twice as long, never four
// times.
//
//   target_order [--groups N] [--repeat N] [--work DIR] [--keep]
//
// Exit code 0 when the ratio meets its target, 1 when it does not or an
// export failed, 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "node_benchmark.h"
#include "node_scenes.h"

namespace fs = std::filesystem;
using namespace exportbench;

namespace {

constexpr const char* kUsage = "usage: target_order [--groups N] [--repeat N] [--work DIR] [--keep]\n";
// Linear: about 2; quadratic: about 4. The margin is for the rest of the
// export and the machine's noise.
constexpr double kMaxRatio = 2.2;

std::string Help() {
    std::ostringstream text;
    text << "Exports a scene of N groups (default 16000), each holding a target camera and its target after\n"
            "it, and the same scene of 2N groups, and prints the CPU seconds of each export (the best of\n"
            "--repeat rounds, default 2) and their ratio, whose target is at most "
         << kMaxRatio
         << ".\n"
            "--work DIR keeps the outputs there; --keep keeps the temporary folder.\n"
            "Exit code: 0 when the target is met, 1 when it is not, 2 for a wrong command line.\n";
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    long groups = 16000;
    RunOptions run;
    if (const int exit = ReadNodeBenchmarkLine(argc, argv, "--groups", 1, kUsage, Help(), groups, run); exit >= 0)
        return exit;
    const WorkFolder work(run, "tavrel-target-order");
    if (!StartNodeBenchmark(work, "target_order")) return 1;

    std::vector<TimedScene> scenes;
    for (long n : {groups, 2 * groups})
        scenes.push_back({[n](HostScene& scene) { BuildTargetGroups(n, scene); },
                          (fs::path(work.Path()) / ("groups-" + std::to_string(n) + ".scene")).string()});
    const std::vector<double> seconds = BestExportCpuSeconds(scenes, run.repeat);
    if (seconds.empty()) {
        std::cerr << "target_order: an export failed; its files are in " << work.Path() << "\n";
        return 1;
    }
    const double ratio = seconds[1] / std::max(seconds[0], 1e-9);
    std::printf("%ld groups: %.3f s CPU\n%ld groups: %.3f s CPU\nratio %.2f (target at most %.1f): %s\n", groups,
                seconds[0], 2 * groups, seconds[1], ratio, kMaxRatio, ratio <= kMaxRatio ? "met" : "NOT MET");
    return ratio <= kMaxRatio ? 0 : 1;
}
