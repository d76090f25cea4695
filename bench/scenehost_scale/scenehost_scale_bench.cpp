// bench/scenehost_scale: the export as a user runs it, scenehost reading a
// scene file and exporting it, at sizes that double: a level of N, 2N, 4N...
// meshes whose files all go into one folder, and one group of N and 2N
// helpers, or of as many target cameras and their targets. Each file must be
// written, and each node read and placed, in time independent of how many
// there are beside it, so twice the meshes or nodes may take about twice as
// long, never four times.
//
//   scenehost_scale [--meshes N] [--doublings K] [--nodes N] [--repeat N]
//                   [--scenehost PATH] [--work DIR] [--keep]
//
// Exit code 0 when every ratio meets its target, 1 when one does not or an
// export failed, 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "node_scenes.h"
#include "process_figures.h"
#include "run_conditions.h"
#include "scene.h"
#include "scenefile.h"

namespace fs = std::filesystem;
using namespace exportbench;

namespace {

constexpr const char* kUsage =
    "usage: scenehost_scale [--meshes N] [--doublings K] [--nodes N] [--repeat N] [--scenehost PATH]\n"
    "                       [--work DIR] [--keep]\n";
// Linear: about 2; quadratic: about 4. The margin is for the rest of the
// export and the machine's noise.
constexpr double kMaxRatio = 2.2;

struct Line {
    long meshes = 1000;
    int doublings = 4;
    long nodes = 16000;
    std::string scenehost = TAVREL_SCENEHOST;
    RunOptions run;
};

std::string Help() {
    std::ostringstream text;
    text << "Runs scenehost's export, as a user runs it, on scene files of N meshes at the top level (default\n"
            "1000), doubled --doublings times (default 4: up to 16000), each mesh writing its text, binary\n"
            "mesh and conversion log into one folder; and of one group of N helpers (--nodes, default\n"
            "16000) and of 2N, and of as many target cameras and their targets. Prints the CPU seconds of\n"
            "each export (the best of --repeat rounds, default 2) and each ratio t(2N)/t(N), whose target is\n"
            "at most "
         << kMaxRatio
         << ".\n"
            "--scenehost PATH runs that program (default: the one built beside this benchmark).\n"
            "--work DIR keeps the scene files and outputs there; --keep keeps the temporary folder.\n"
            "Exit code: 0 when every target is met, 1 when one is not or an export failed, 2 for a wrong\n"
            "command line.\n";
    return text.str();
}

bool TakeCount(const char* text, long minimum, long& count) {
    char* end = nullptr;
    count = std::strtol(text, &end, 10);
    return !*end && count >= minimum && count <= 10000000;
}

// -1 to go on; else the exit code.
int ReadLine(int argc, char** argv, Line& line) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << Help();
            return 0;
        }
        const bool hasValue = i + 1 < argc;
        long doublings = 0;
        bool taken = false;
        if (arg == "--meshes" && hasValue) {
            taken = TakeCount(argv[++i], 1, line.meshes);
        } else if (arg == "--nodes" && hasValue) {
            taken = TakeCount(argv[++i], 2, line.nodes);
        } else if (arg == "--doublings" && hasValue) {
            taken = TakeCount(argv[++i], 1, doublings) && doublings <= 10;
            line.doublings = int(doublings);
        } else if (arg == "--scenehost" && hasValue) {
            line.scenehost = argv[++i];
            taken = true;
        } else {
            taken = TakeRunOption(argc, argv, i, line.run);
        }
        if (!taken) {
            std::cerr << kUsage;
            return 2;
        }
    }
    return -1;
}

// One series of scenes that double in size.
struct Series {
    std::string title;  // "meshes of one folder"
    std::string unit;   // "meshes"
    std::function<void(long, HostScene&)> build;
    std::vector<long> counts;
};

// The scene file of each count, written once; false, told, when one could
// not be written.
bool WriteScenes(const Series& series, const std::string& folder, std::vector<std::string>& files) {
    for (long count : series.counts) {
        HostScene scene;
        series.build(count, scene);
        const std::string file = (fs::path(folder) / (series.unit + "-" + std::to_string(count) + ".json")).string();
        std::string error;
        if (!scenefile::WriteSceneFile(file, scene, error)) {
            std::cerr << "scenehost_scale: " << error << "\n";
            return false;
        }
        files.push_back(file);
    }
    return true;
}

// The CPU seconds of the fastest of `repeat` exports of each scene file, each
// into an empty folder of its own; every round runs each scene once, one
// right after the other, so that the machine's changing load falls on all
// alike. Empty when an export failed, told with its log.
std::vector<double> BestCpuSeconds(const Line& line, const std::vector<std::string>& files,
                                   const std::string& folder) {
    std::vector<double> best(files.size(), -1);
    for (int round = 0; round < line.run.repeat; ++round) {
        for (size_t i = 0; i < files.size(); ++i) {
            const fs::path output = fs::path(folder) / (fs::path(files[i]).stem().string() + "-out");
            std::error_code ignored;
            fs::remove_all(output, ignored);
            fs::create_directories(output);
            const std::string log = (fs::path(folder) / (fs::path(files[i]).stem().string() + ".log")).string();
            fs::remove(log, ignored);
            Figures figures;
            if (!RunChild({line.scenehost, "export", files[i], (output / "level.scene").string()}, log, figures)) {
                std::cerr << "scenehost_scale: the export of " << files[i] << " failed; see " << log << "\n";
                return {};
            }
            best[i] = best[i] < 0 ? figures.cpuSeconds : std::min(best[i], figures.cpuSeconds);
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    Line line;
    if (const int exit = ReadLine(argc, argv, line); exit >= 0) return exit;
    const WorkFolder work(line.run, "tavrel-scenehost-scale");
    if (work.Path().empty()) {
        std::cerr << "scenehost_scale: no work folder could be made\n";
        return 1;
    }
    PrintMachine(stdout, "");

    std::vector<long> meshCounts{line.meshes};
    for (int k = 0; k < line.doublings; ++k) meshCounts.push_back(2 * meshCounts.back());
    const std::vector<Series> all = {
        {"meshes of one folder, each its text, binary mesh and log", "meshes", BuildMeshFolder, meshCounts},
        {"helpers in one group", "helpers",
         [](long n, HostScene& scene) { BuildWideGroup(n, WideShape::PlainChildren, scene); },
         {line.nodes, 2 * line.nodes}},
        {"target cameras and their targets in one group", "cameras-and-targets",
         [](long n, HostScene& scene) { BuildWideGroup(n, WideShape::TargetCameras, scene); },
         {line.nodes, 2 * line.nodes}},
    };
    bool met = true;
    for (const Series& series : all) {
        std::vector<std::string> files;
        if (!WriteScenes(series, work.Path(), files)) return 1;
        const std::vector<double> seconds = BestCpuSeconds(line, files, work.Path());
        if (seconds.empty()) return 1;
        std::printf("%s, read from a scene file and exported by scenehost:\n", series.title.c_str());
        for (size_t i = 0; i < seconds.size(); ++i) {
            std::printf("  %ld %s: %.3f s CPU", series.counts[i], series.unit.c_str(), seconds[i]);
            if (i > 0) {
                const double ratio = seconds[i] / std::max(seconds[i - 1], 1e-9);
                met = met && ratio <= kMaxRatio;
                std::printf(", t(%ld)/t(%ld) %.2f (target at most %.1f): %s", series.counts[i], series.counts[i - 1],
                            ratio, kMaxRatio, ratio <= kMaxRatio ? "met" : "NOT MET");
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    PrintMachine(stdout, " after the run");
    return met ? 0 : 1;
}
