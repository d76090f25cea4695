// bench/export_mesh: the time and peak memory of an export of one grid mesh
// of 10^4, 10^5 and 10^6 triangles, stage by stage, beside the engine's own
// converter, and the targets they must meet. Every stage runs in a child
// process of its own, so that each peak is that stage's alone.
//
//   export_mesh [--sizes 10000,100000,1000000] [--smoothing one|face|both]
//               [--repeat N] [--work DIR] [--keep]
//
// Exit code 0 when every target is met, 1 when one is not, 2 for a wrong
// command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "report.h"
#include "run_conditions.h"
#include "stages.h"
#include "suite.h"

namespace fs = std::filesystem;
using namespace exportbench;

namespace {

constexpr const char* kUsage =
    "usage: export_mesh [--sizes N,N,...] [--smoothing one|face|both] [--repeat N] [--work DIR] [--keep]\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Help() {
    std::cout << kUsage
              << "Exports one grid mesh with UVs of each size (default 10000,100000,1000000 triangles), with one\n"
                 "smoothing group and with one group per face (default both), stage by stage in child processes,\n"
                 "beside OgreXMLConverter when it is installed, and prints each stage's seconds and peak memory,\n"
                 "the ratios and whether every target is met. Each figure is the best of --repeat runs (default 2).\n"
                 "--work DIR keeps scenes and outputs there; --keep keeps the temporary folder.\n"
                 "Exit code: 0 when every target is met, 1 when one is not, 2 for a wrong command line.\n";
    return 0;
}

int RunChildStage(int argc, char** argv) {
    StageRequest request;
    if (!ParseStageRequest(argc, argv, request)) return Usage();
    return RunStage(request);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--stage") return RunChildStage(argc, argv);

    SuiteOptions options;
    options.sizes = {10000, 100000, 1000000};
    options.smoothings = {Smoothing::OneGroup, Smoothing::GroupPerFace};
    RunOptions run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Help();
        if (arg == "--sizes" && hasValue) {
            if (!ParseNumberList(argv[++i], 2, 100000000, true, options.sizes)) return Usage();
        } else if (arg == "--smoothing" && hasValue) {
            const std::string mode = argv[++i];
            if (mode == "one") options.smoothings = {Smoothing::OneGroup};
            else if (mode == "face") options.smoothings = {Smoothing::GroupPerFace};
            else if (mode != "both") return Usage();
        } else if (!TakeRunOption(argc, argv, i, run)) {
            return Usage();
        }
    }
    options.self = SelfPath();
    options.peer = FindOnPath("OgreXMLConverter");
    const WorkFolder work(run, "tavrel-export-mesh");
    if (work.Path().empty()) {
        std::perror("export_mesh: no work folder");
        return 1;
    }
    options.work = work.Path();
    options.repeat = run.repeat;

    PrintConditions(stdout, options);
    std::fflush(stdout);
    std::vector<CaseResult> cases;
    for (Smoothing smoothing : options.smoothings) {
        for (long triangles : options.sizes) cases.push_back(RunCase(options, triangles, smoothing));
        PrintCases(stdout, smoothing, cases);
        std::fflush(stdout);
    }
    const bool met = PrintTargets(stdout, cases, !options.peer.empty());
    // The load during the run, which the one printed before it cannot show.
    PrintMachine(stdout, " after the run");
    return met ? 0 : 1;
}
