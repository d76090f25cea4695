// bench/level_memory: the export's peak memory in levels of many nodes.
// Each level is exported in a child process of its own; what the export adds
// to the resident set at its peak, beyond the host's scene it reads, is
// measured at two or more sizes, and its growth per node is what the export
// keeps for each node until it ends.
//
// Two kinds of level: props that share a few meshes (the 20 meshes are the
// same at every size, so the growth is what each node keeps), and ground
// tiles that are each a mesh of their own (the growth is what each mesh
// written keeps; with meshes not exported, what each node keeps).
//
//   level_memory [--props N,N,...] [--triangles N] [--tiles N,N,...] [--cells N]
//                [--work DIR] [--keep]
//
// Exit code 0 when every target is met, 1 when one is not or an export
// failed, 2 for a wrong command line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TavrelSceneExporter.h"
#include "interface.h"
#include "level_scene.h"
#include "libloaderapi.h"
#include "plugin_module.h"
#include "process_figures.h"
#include "run_conditions.h"
#include "stage_request.h"
#include "verdicts.h"

namespace {

using namespace exportbench;

constexpr const char* kUsage =
    "usage: level_memory [--props N,N,...] [--triangles N] [--tiles N,N,...] [--cells N] [--work DIR] [--keep]\n";
// What the export may keep per node beyond the meshes' own, KiB.
constexpr double kTargetKiBPerNode = 8;
// What may stay of a mesh of a 96 by 96 grid (18,432 faces) once its files
// are written, KiB; and of a node when no mesh is exported.
constexpr double kTargetKiBPerMeshWritten = 512;
constexpr double kTargetKiBPerNodeWithoutMeshes = 64;

std::string Help() {
    std::ostringstream text;
    text << "Exports levels of --props props (default 500,1000,4000,8000), instances of " << kLevelObjects
         << " objects\n"
            "of --triangles faces each (default 2000) that share one mesh file per object, every third a\n"
            "physics body, each level in a child process of its own. Prints the memory the export adds at its\n"
            "peak to the host's scene, per level, and per node from the smallest level to the largest, whose\n"
            "target is at most "
         << kTargetKiBPerNode
         << " KiB.\n"
            "Then exports levels of --tiles ground tiles (default 100,200), each its own mesh of --cells by\n"
            "--cells cells (default 96), with binary output, as texts only, and with meshes not exported,\n"
            "and prints the growth per mesh written (target at most "
         << kTargetKiBPerMeshWritten << " KiB for 96 cells, in proportion to\n"
            "the faces for others) and per node without meshes (target at most "
         << kTargetKiBPerNodeWithoutMeshes << " KiB).\n"
            "--work DIR keeps the outputs there; --keep keeps the temporary folder.\n"
            "Exit code: 0 when the target is met, 1 when it is not or an export failed, 2 for a wrong\n"
            "command line.\n";
    return text.str();
}

// The resident set of this process now, MiB.
double ResidentMB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The export of the level `build` makes, in a child process, its output in
// `log`: the MiB its export adds at the peak to what the scene holds;
// negative when it failed.
double ExportPeakMB(const std::function<void(HostScene&)>& build, const std::string& target, const std::string& log) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    // What this process printed must not be printed again by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(pipeEnds[0]);
        // The engine's log echo and the export's warnings go to the log.
        if (!std::freopen(log.c_str(), "a", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(1);
        HostScene& scene = GetCOREInterface()->NewScene();
        build(scene);
        const double before = ResidentMB();
        const StageClock clock;  // the high-water mark starts at what is resident now
        Tavrel::TavrelSceneExporter exporter;
        const bool exported = exporter.DoExport(target.c_str(), nullptr, GetCOREInterface(), TRUE, 0) == 1;
        const double added = exported ? clock.Stop().peakMB - before : -1;
        const bool told = write(pipeEnds[1], &added, sizeof added) == sizeof added;
        _exit(told ? 0 : 1);
    }
    close(pipeEnds[1]);
    double added = -1;
    if (read(pipeEnds[0], &added, sizeof added) != sizeof added) added = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return added;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes{500, 1000, 4000, 8000};
    long triangles = 2000;
    std::vector<long> tiles{100, 200};
    long cells = 96;
    RunOptions run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << Help();
            return 0;
        }
        bool taken = false;
        if (arg == "--props" && i + 1 < argc) {
            taken = ParseNumberList(argv[++i], 1, 1000000, false, sizes) && sizes.size() >= 2 &&
                    std::is_sorted(sizes.begin(), sizes.end()) && sizes.front() < sizes.back();
        } else if (arg == "--triangles" && i + 1 < argc) {
            char* end = nullptr;
            triangles = std::strtol(argv[++i], &end, 10);
            taken = !*end && triangles >= 2 && triangles <= 1000000 && triangles % 2 == 0;
        } else if (arg == "--tiles" && i + 1 < argc) {
            taken = ParseNumberList(argv[++i], 1, 100000, false, tiles) && tiles.size() >= 2 &&
                    std::is_sorted(tiles.begin(), tiles.end()) && tiles.front() < tiles.back();
        } else if (arg == "--cells" && i + 1 < argc) {
            char* end = nullptr;
            cells = std::strtol(argv[++i], &end, 10);
            taken = !*end && cells >= 1 && cells <= 1000;
        } else {
            taken = TakeRunOption(argc, argv, i, run);
        }
        if (!taken) {
            std::cerr << kUsage
                      << "--props and --tiles take two or more rising counts; --triangles an even count; --cells a "
                         "count up to 1000\n";
            return 2;
        }
    }
    const WorkFolder work(run, "tavrel-level-memory");
    if (work.Path().empty()) {
        std::cerr << "level_memory: no work folder could be made\n";
        return 1;
    }
    Tavrel::SetPluginModuleHandle(GetModuleHandleA(nullptr));
    PrintMachine(stdout, "");

    std::printf("levels of props sharing %d meshes of %ld triangles:\n", kLevelObjects, triangles);
    std::vector<double> added;
    for (long props : sizes) {
        const std::string target = work.Path() + "/level-" + std::to_string(props) + ".scene";
        const double mb = ExportPeakMB([&](HostScene& scene) { BuildLevel(props, triangles, scene); }, target,
                                       work.Path() + "/children.log");
        if (mb < 0) {
            std::cerr << "level_memory: the export of " << props << " props failed; its files and output are in "
                      << work.Path() << "\n";
            return 1;
        }
        std::printf("  %ld props: the export adds %.1f MiB at its peak\n", props, mb);
        added.push_back(mb);
    }

    const long fewest = sizes.front(), most = sizes.back();
    const double perNodeKiB = Ratio((added.back() - added.front()) * 1024.0, double(most - fewest));

    // The same tiles at every size: the growth per tile is what each mesh
    // written (or each node, without meshes) keeps until the export ends.
    struct TileCase {
        TileOutput output;
        const char* name;
    };
    static constexpr TileCase kTileCases[] = {{TileOutput::Binary, "binary"},
                                              {TileOutput::TextOnly, "text-only"},
                                              {TileOutput::NoMeshes, "no-meshes"}};
    std::printf("levels of ground tiles, each its own mesh of %ld by %ld cells (%ld triangles):\n", cells, cells,
                2 * cells * cells);
    std::vector<double> perTileKiB;
    for (const TileCase& tileCase : kTileCases) {
        std::vector<double> tileAdded;
        for (long count : tiles) {
            // A folder of its own: the meshes of each level are named alike.
            const std::string folder = work.Path() + "/tiles-" + tileCase.name + "-" + std::to_string(count);
            std::error_code made;
            std::filesystem::create_directories(folder, made);
            const std::string target = folder + "/level.scene";
            const double mb = ExportPeakMB(
                [&](HostScene& scene) { BuildTileLevel(count, int(cells), tileCase.output, scene); }, target,
                work.Path() + "/children.log");
            if (mb < 0) {
                std::cerr << "level_memory: the export of " << count << " tiles (" << tileCase.name
                          << ") failed; its files and output are in " << work.Path() << "\n";
                return 1;
            }
            std::printf("  %ld tiles, %s: the export adds %.1f MiB at its peak\n", count, tileCase.name, mb);
            tileAdded.push_back(mb);
        }
        perTileKiB.push_back(
            Ratio((tileAdded.back() - tileAdded.front()) * 1024.0, double(tiles.back() - tiles.front())));
    }

    Verdicts verdicts(stdout);
    verdicts.Check("export's peak memory per node, KiB (" + std::to_string(fewest) + " to " + std::to_string(most) +
                       " props)",
                   perNodeKiB, kTargetKiBPerNode, "%.2f");
    // The limit is for meshes of 96 by 96 cells, in proportion for others.
    const double perMeshLimit = kTargetKiBPerMeshWritten * double(cells * cells) / (96.0 * 96.0);
    const std::string span = " (" + std::to_string(tiles.front()) + " to " + std::to_string(tiles.back()) + " tiles)";
    verdicts.Check("peak memory per mesh written with binary output, KiB" + span, perTileKiB[0], perMeshLimit,
                   "%.1f");
    verdicts.Check("peak memory per mesh written as text only, KiB" + span, perTileKiB[1], perMeshLimit, "%.1f");
    verdicts.Check("peak memory per node without meshes, KiB" + span, perTileKiB[2], kTargetKiBPerNodeWithoutMeshes,
                   "%.1f");
    PrintMachine(stdout, " after the run");
    return verdicts.AllMet() ? 0 : 1;
}
