// bench/wide_group: the export of a scene whose one group holds N children,
// beside the same group of 2N and of 4N: plain children, and target cameras
// each followed by its target. Each child must be found, ordered and written
// in time independent of how many siblings it has, so twice the children may
// take about twice as long, never four times.
//
//   wide_group [--children N] [--repeat N] [--work DIR] [--keep]
//
// Exit code 0 when every ratio meets its target, 1 when one does not or an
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

constexpr const char* kUsage = "usage: wide_group [--children N] [--repeat N] [--work DIR] [--keep]\n";
// Linear: about 2; quadratic: about 4. The margin is for the rest of the
// export and the machine's noise.
constexpr double kMaxRatio = 2.2;

std::string Help() {
    std::ostringstream text;
    text << "Exports a scene of one group of N children (default 4000), of 2N and of 4N, once with plain\n"
            "children and once with target cameras each followed by its target, and prints the CPU\n"
            "seconds of each export (the best of --repeat rounds, default 3) and the ratios t(2N)/t(N) and\n"
            "t(4N)/t(2N), whose target is at most "
         << kMaxRatio
         << ".\n"
            "--work DIR keeps the outputs there; --keep keeps the temporary folder.\n"
            "Exit code: 0 when every target is met, 1 when one is not, 2 for a wrong command line.\n";
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    long children = 4000;
    RunOptions run;
    // The smallest exports take a third of a second: a round more keeps a
    // busy machine's moments out of their ratios.
    run.repeat = 3;
    if (const int exit = ReadNodeBenchmarkLine(argc, argv, "--children", 2, kUsage, Help(), children, run); exit >= 0)
        return exit;
    const WorkFolder work(run, "tavrel-wide-group");
    if (!StartNodeBenchmark(work, "wide_group")) return 1;

    bool met = true;
    for (WideShape shape : {WideShape::PlainChildren, WideShape::TargetCameras}) {
        const std::vector<long> counts{children, 2 * children, 4 * children};
        std::vector<TimedScene> scenes;
        for (long n : counts) {
            const char* kind = shape == WideShape::PlainChildren ? "plain" : "targets";
            scenes.push_back({[n, shape](HostScene& scene) { BuildWideGroup(n, shape, scene); },
                              (fs::path(work.Path()) / (std::string(kind) + "-" + std::to_string(n) + ".scene"))
                                  .string()});
        }
        const std::vector<double> seconds = BestExportCpuSeconds(scenes, run.repeat);
        if (seconds.empty()) {
            std::cerr << "wide_group: an export failed; its files are in " << work.Path() << "\n";
            return 1;
        }
        std::printf("one group of %s:\n", WideShapeName(shape));
        for (size_t i = 0; i < counts.size(); ++i) {
            std::printf("  %ld children: %.3f s CPU", counts[i], seconds[i]);
            if (i > 0) {
                const double ratio = seconds[i] / std::max(seconds[i - 1], 1e-9);
                met = met && ratio <= kMaxRatio;
                std::printf(", t(%ld)/t(%ld) %.2f (target at most %.1f): %s", counts[i], counts[i - 1], ratio,
                            kMaxRatio, ratio <= kMaxRatio ? "met" : "NOT MET");
            }
            std::printf("\n");
        }
    }
    PrintMachine(stdout, " after the run");
    return met ? 0 : 1;
}
