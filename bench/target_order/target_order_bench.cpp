// bench/target_order: the export of a scene of N groups, each holding a
// target camera and, after it, its target, beside the same scene of 2N
// groups. Every camera's target must be written before the camera, so the
// export works out the writing order of the nodes; that order must take time
// in proportion to the nodes and targets, so twice the groups may take about
// twice as long, never four times.
//
//   target_order [--groups N] [--repeat N] [--work DIR] [--keep]
//
// Exit code 0 when the ratio meets its target, 1 when it does not, 2 for a
// wrong command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "TavrelSceneExporter.h"
#include "interface.h"
#include "libloaderapi.h"
#include "plugin_module.h"
#include "run_conditions.h"

namespace fs = std::filesystem;
using namespace exportbench;

namespace {

constexpr const char* kUsage = "usage: target_order [--groups N] [--repeat N] [--work DIR] [--keep]\n";
// Linear: about 2; quadratic: about 4. The margin is for the rest of the
// export and the machine's noise.
constexpr double kMaxRatio = 2.8;

int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Help() {
    std::cout << kUsage
              << "Exports a scene of N groups (default 8000), each holding a target camera and its target after\n"
                 "it, and the same scene of 2N groups, and prints the seconds of each export (the best of\n"
                 "--repeat runs, default 2) and their ratio, whose target is at most "
              << kMaxRatio
              << ".\n"
                 "--work DIR keeps the outputs there; --keep keeps the temporary folder.\n"
                 "Exit code: 0 when the target is met, 1 when it is not, 2 for a wrong command line.\n";
    return 0;
}

void BuildGroups(long groups) {
    HostScene& scene = GetCOREInterface()->NewScene();
    for (long i = 0; i < groups; ++i) {
        const std::string name = "Group" + std::to_string(i);
        INode* group = scene.CreateNode(name.c_str());
        INode* camera = scene.CreateNode((name + ".Camera").c_str(), group);
        camera->SetObjectRef(scene.Create<GenCamera>());
        camera->SetTarget(scene.CreateNode((name + ".Camera.Target").c_str(), group));
    }
}

// The seconds of the best of `repeat` exports, or a negative number when
// one failed.
double TimeExport(long groups, const fs::path& folder, int repeat) {
    BuildGroups(groups);
    const std::string target = (folder / ("groups-" + std::to_string(groups) + ".scene")).string();
    double best = -1;
    for (int run = 0; run < repeat; ++run) {
        const auto start = std::chrono::steady_clock::now();
        Tavrel::TavrelSceneExporter exporter;
        if (exporter.DoExport(target.c_str(), nullptr, GetCOREInterface(), TRUE, 0) != 1) return -1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    long groups = 8000;
    RunOptions run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help();
        if (arg == "--groups" && i + 1 < argc) {
            char* end = nullptr;
            groups = std::strtol(argv[++i], &end, 10);
            if (*end || groups < 1 || groups > 10000000) return Usage();
        } else if (!TakeRunOption(argc, argv, i, run)) {
            return Usage();
        }
    }
    const WorkFolder work(run, "tavrel-target-order");
    if (work.Path().empty()) {
        std::cerr << "target_order: no work folder could be made\n";
        return 1;
    }
    Tavrel::SetPluginModuleHandle(GetModuleHandleA(nullptr));
    PrintMachine(stdout, "");

    const double once = TimeExport(groups, work.Path(), run.repeat);
    const double twice = TimeExport(2 * groups, work.Path(), run.repeat);
    if (once < 0 || twice < 0) {
        std::cerr << "target_order: an export failed; its files are in " << work.Path() << "\n";
        return 1;
    }
    const double ratio = twice / std::max(once, 1e-9);
    std::printf("%ld groups: %.3f s\n%ld groups: %.3f s\nratio %.2f (target at most %.1f): %s\n", groups, once,
                2 * groups, twice, ratio, kMaxRatio, ratio <= kMaxRatio ? "met" : "NOT MET");
    return ratio <= kMaxRatio ? 0 : 1;
}
