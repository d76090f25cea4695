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
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "report.h"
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

// Splits PATH at each ':' and returns the first folder's candidate that access() finds executable.
// Empty entries are skipped, and an unset PATH or no match gives an empty string.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::string();
}

// The list replaces the defaults. Each item must be a whole, even number of at least 2, since the
// grid is built from triangle pairs. An empty item parses to 0 and fails, so "10000,,20000" is
// rejected, and so is an empty list.
bool ParseSizes(const std::string& text, std::vector<long>& sizes) {
    sizes.clear();
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (*end || n < 2 || n % 2) return false;
        sizes.push_back(n);
    }
    return !sizes.empty();
}

int RunChildStage(int argc, char** argv) {
    StageRequest request;
    // Arguments are read as key and value pairs from argv[1], so "--stage" itself fills
    // request.stage. A lone trailing argument is never read, and any unknown key exits with 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--stage") request.stage = value;
        else if (key == "--scene") request.scenePath = value;
        else if (key == "--output") request.outputPath = value;
        else if (key == "--source") request.sourcePath = value;
        else if (key == "--result") request.resultPath = value;
        else if (key == "--triangles") request.triangles = std::atol(value.c_str());
        else if (key == "--smoothing") request.groupPerFace = value == "face";
        else return Usage();
    }
    return RunStage(request);
}

}  // namespace

int main(int argc, char** argv) {
    // Children are dispatched before option parsing, because their arguments follow the stage
    // format and not the user's options.
    if (argc > 1 && std::string(argv[1]) == "--stage") return RunChildStage(argc, argv);

    SuiteOptions options;
    options.sizes = {10000, 100000, 1000000};
    options.smoothings = {Smoothing::OneGroup, Smoothing::GroupPerFace};
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Help();
        // --keep takes no value. Any value-taking option given last, without its value, falls
        // through to the usage exit.
        if (arg == "--keep") keep = true;
        else if (arg == "--sizes" && hasValue) {
            if (!ParseSizes(argv[++i], options.sizes)) return Usage();
        } else if (arg == "--smoothing" && hasValue) {
            const std::string mode = argv[++i];
            if (mode == "one") options.smoothings = {Smoothing::OneGroup};
            else if (mode == "face") options.smoothings = {Smoothing::GroupPerFace};
            else if (mode != "both") return Usage();
        } else if (arg == "--repeat" && hasValue) {
            // atoi gives 0 for text that is not a number, which fails the check below.
            options.repeat = std::atoi(argv[++i]);
            if (options.repeat < 1) return Usage();
        } else if (arg == "--work" && hasValue) {
            options.work = argv[++i];
        } else {
            return Usage();
        }
    }
    // The stages are started by running this same program again with "--stage", so its path is
    // read from the /proc/self/exe link.
    options.self = fs::read_symlink("/proc/self/exe").string();
    options.peer = FindOnPath("OgreXMLConverter");
    // Only a folder this run created itself is deleted at the end. A folder given with --work is
    // always kept.
    const bool ownWork = options.work.empty();
    if (ownWork) {
        // mkdtemp replaces the six X's in place and creates the folder, so pattern ends up holding
        // the real path.
        std::string pattern = (fs::temp_directory_path() / "tavrel-export-mesh-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("export_mesh: no work folder");
            return 1;
        }
        options.work = pattern;
    }
    // A --work folder that does not exist yet is created here, parent folders included.
    fs::create_directories(options.work);

    PrintConditions(stdout, options);
    std::fflush(stdout);
    std::vector<CaseResult> cases;
    for (Smoothing smoothing : options.smoothings) {
        // cases keeps growing across smoothing modes, so PrintTargets sees every case of the run.
        for (long triangles : options.sizes) cases.push_back(RunCase(options, triangles, smoothing));
        PrintCases(stdout, smoothing, cases);
        std::fflush(stdout);
    }
    const bool met = PrintTargets(stdout, cases, !options.peer.empty());
    // The load during the run, which the one printed before it cannot show.
    PrintMachine(stdout, " after the run");
    if (ownWork && !keep) fs::remove_all(options.work);
    return met ? 0 : 1;
}
