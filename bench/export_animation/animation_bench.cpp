// bench/export_animation: the time and peak memory of a whole export of one
// grid mesh skinned to B bones with K keys per bone, beside the same grid
// unskinned, and the skeleton text's conversion beside the engine's own
// converter, and the targets they must meet. Every stage runs in a child
// process of its own, so that each peak is that stage's alone.
//
//   export_animation [--triangles N] [--bones 10,50,200] [--keys 100,1000]
//                    [--repeat N] [--work DIR] [--keep]
//
// Exit code 0 when every target is met, 1 when one is not, 2 for a wrong
// command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "animation_cases.h"
#include "animation_report.h"
#include "animation_stages.h"
#include "run_conditions.h"

namespace fs = std::filesystem;
using namespace exportbench;

namespace {

constexpr const char* kUsage =
    "usage: export_animation [--triangles N] [--bones N,N,...] [--keys N,N,...] [--repeat N] [--work DIR] [--keep]\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Help() {
    std::cout << kUsage
              << "Exports a grid mesh of --triangles triangles (default 100000) with one smoothing group, skinned to\n"
                 "each bone count (default 10,50,200) with each count of keys per bone (default 100,1000) in a keyed\n"
                 "and a sampled clip, and the same grid unskinned, each whole with binary output in a child process,\n"
                 "and converts each skeleton text with this system and with OgreXMLConverter when it is installed.\n"
                 "Prints each export's seconds and peak memory, the ratios and whether every target is met. Each\n"
                 "figure is the best of --repeat rounds (default 2), every case run once per round.\n"
                 "--work DIR keeps scenes and outputs there; --keep keeps the temporary folder.\n"
                 "Exit code: 0 when every target is met, 1 when one is not, 2 for a wrong command line.\n";
    return 0;
}

int RunChildStage(int argc, char** argv) {
    StageRequest request;
    if (!ParseStageRequest(argc, argv, request)) return Usage();
    return RunAnimationStage(request);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--stage") return RunChildStage(argc, argv);

    AnimationOptions options;
    options.bones = {10, 50, 200};
    options.keys = {100, 1000};
    RunOptions run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Help();
        if (arg == "--triangles" && hasValue) {
            char* end = nullptr;
            options.triangles = std::strtol(argv[++i], &end, 10);
            if (*end || options.triangles < 2 || options.triangles % 2) return Usage();
        } else if (arg == "--bones" && hasValue) {
            if (!ParseNumberList(argv[++i], 1, 100000, false, options.bones)) return Usage();
        } else if (arg == "--keys" && hasValue) {
            // Two keys at the least, one for each clip's ends.
            if (!ParseNumberList(argv[++i], 2, 100000, false, options.keys)) return Usage();
        } else if (!TakeRunOption(argc, argv, i, run)) {
            return Usage();
        }
    }
    options.self = SelfPath();
    options.peer = FindOnPath("OgreXMLConverter");
    const WorkFolder work(run, "tavrel-export-animation");
    if (work.Path().empty()) {
        std::perror("export_animation: no work folder");
        return 1;
    }
    options.work = work.Path();
    options.repeat = run.repeat;

    PrintAnimationConditions(stdout, options);
    std::fflush(stdout);
    std::vector<AnimationCase> cases = PlanCases(options);
    RunCases(options, cases);
    PrintAnimationCases(stdout, cases);
    const bool met = PrintAnimationTargets(stdout, cases, !options.peer.empty());
    // The load during the run, which the one printed before it cannot show.
    PrintMachine(stdout, " after the run");
    return met ? 0 : 1;
}
