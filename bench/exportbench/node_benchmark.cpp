/*
 * Holds the steps the node benchmarks share. A caller reads its line with ReadNodeBenchmarkLine,
 * makes a WorkFolder, checks it with StartNodeBenchmark, which also names the plug-in module
 * before any export, and then times its scenes with BestExportCpuSeconds.
 */
#include "node_benchmark.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "TavrelSceneExporter.h"
#include "interface.h"
#include "libloaderapi.h"
#include "plugin_module.h"
#include "process_figures.h"

namespace exportbench {

int ReadNodeBenchmarkLine(int argc, char** argv, const char* countOption, long minimum, const std::string& usage,
                          const std::string& help, long& count, RunOptions& run) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage << help;
            return 0;
        }
        bool taken = false;
        // The count option is only taken with a value after it; otherwise the argument goes to the
        // run options, which reject it.
        if (arg == countOption && i + 1 < argc) {
            char* end = nullptr;
            count = std::strtol(argv[++i], &end, 10);
            // The whole text must be a number, so "12x" is a wrong line, and the count must lie
            // from `minimum` to ten million.
            taken = !*end && count >= minimum && count <= 10000000;
        } else {
            taken = TakeRunOption(argc, argv, i, run);
        }
        if (!taken) {
            std::cerr << usage;
            return 2;
        }
    }
    // Every argument was taken, which includes an empty line.
    return -1;
}

bool StartNodeBenchmark(const WorkFolder& work, const char* program) {
    if (work.Path().empty()) {
        std::cerr << program << ": no work folder could be made\n";
        return false;
    }
    Tavrel::SetPluginModuleHandle(GetModuleHandleA(nullptr));
    PrintMachine(stdout, "");
    return true;
}

std::vector<double> BestExportCpuSeconds(const std::vector<TimedScene>& scenes, int repeat) {
    // -1 marks a scene not yet timed, since measured seconds are never negative.
    std::vector<double> best(scenes.size(), -1);
    for (int round = 0; round < repeat; ++round) {
        for (size_t i = 0; i < scenes.size(); ++i) {
            // The scene is built into a new empty scene before the clock starts, so building is
            // not counted in the time.
            scenes[i].build(GetCOREInterface()->NewScene());
            const StageClock clock;
            Tavrel::TavrelSceneExporter exporter;
            // One failed export discards every figure of the run.
            if (exporter.DoExport(scenes[i].target.c_str(), nullptr, GetCOREInterface(), TRUE, 0) != 1) return {};
            const double seconds = clock.Stop().cpuSeconds;
            best[i] = best[i] < 0 ? seconds : std::min(best[i], seconds);
        }
    }
    return best;
}

}  // namespace exportbench
