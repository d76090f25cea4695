// bench/level_memory: the export's peak memory per node of a level whose
// props share a few meshes. Each level is exported in a child process of its
// own; what the export adds to the resident set at its peak, beyond the
// host's scene it reads, is measured at several sizes. The 20 meshes are the
// same at every size, so the growth from the smallest level to the largest,
// per node, is what the export keeps for each node.
//
//   level_memory [--props N,N,...] [--triangles N] [--work DIR] [--keep]
//
// Exit code 0 when the target is met, 1 when it is not or an export failed,
// 2 for a wrong command line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

constexpr const char* kUsage = "usage: level_memory [--props N,N,...] [--triangles N] [--work DIR] [--keep]\n";
// What the export may keep per node beyond the meshes' own, KiB.
constexpr double kTargetKiBPerNode = 8;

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

// The export of a level of `props` props in a child process, its output in
// `log`: the MiB its export adds at the peak to what the scene holds;
// negative when it failed.
double ExportPeakMB(long props, long triangles, const std::string& target, const std::string& log) {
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
        BuildLevel(props, triangles, scene);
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
        } else {
            taken = TakeRunOption(argc, argv, i, run);
        }
        if (!taken) {
            std::cerr << kUsage << "--props takes two or more rising counts; --triangles an even count\n";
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
        const double mb = ExportPeakMB(props, triangles, target, work.Path() + "/children.log");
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
    Verdicts verdicts(stdout);
    verdicts.Check("export's peak memory per node, KiB (" + std::to_string(fewest) + " to " + std::to_string(most) +
                       " props)",
                   perNodeKiB, kTargetKiBPerNode, "%.2f");
    PrintMachine(stdout, " after the run");
    return verdicts.AllMet() ? 0 : 1;
}
