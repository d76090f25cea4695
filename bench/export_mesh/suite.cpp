#include "suite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace exportbench {

namespace fs = std::filesystem;

namespace {

// Best of the repetitions: the shortest time and the smallest peak.
void KeepBest(std::map<std::string, Figures>& best, const std::string& name, const Figures& f) {
    auto [it, fresh] = best.emplace(name, f);
    if (fresh) return;
    it->second.seconds = std::min(it->second.seconds, f.seconds);
    it->second.cpuSeconds = std::min(it->second.cpuSeconds, f.cpuSeconds);
    it->second.peakMB = std::min(it->second.peakMB, f.peakMB);
}

// What a stage child wrote into its result file.
void ReadResults(const fs::path& path, CaseResult& result) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name == "vertices") {
            fields >> result.vertices;
            continue;
        }
        Figures f;
        if (fields >> f.seconds >> f.cpuSeconds >> f.peakMB) KeepBest(result.figures, name, f);
    }
}

class CaseRunner {
public:
    CaseRunner(const SuiteOptions& options, const fs::path& folder) : options_(options), folder_(folder) {}

    // A stage of this program; its figures land in the case's result.
    bool Stage(const std::string& stage, const std::vector<std::string>& arguments, CaseResult& result) {
        const fs::path resultFile = folder_ / "result.txt";
        fs::remove(resultFile);
        std::vector<std::string> argv = {options_.self, "--stage", stage, "--result", resultFile.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Figures whole;
        if (!RunChild(argv, Log(), whole)) return Fail("the stage " + stage, result);
        ReadResults(resultFile, result);
        return true;
    }

    // A whole process measured from outside, kept under `name`.
    bool Process(const std::string& name, const std::vector<std::string>& argv, CaseResult& result) {
        Figures whole;
        if (!RunChild(argv, Log(), whole)) return Fail(name, result);
        KeepBest(result.figures, name, whole);
        return true;
    }

private:
    std::string Log() const { return (folder_ / "children.log").string(); }
    bool Fail(const std::string& what, CaseResult& result) {
        result.failure = what + " failed; see " + Log();
        return false;
    }

    const SuiteOptions& options_;
    fs::path folder_;
};

// A generous guess at the peak of the largest stage: the peer's converter,
// the export and the conversion each hold a parsed text of about ten times
// the text, which is about 160 bytes a triangle with shared vertices and 700
// with vertices of their own.
double NeededMB(long triangles, Smoothing smoothing) {
    const double textMB = double(triangles) * (smoothing == Smoothing::OneGroup ? 160.0 : 700.0) / (1 << 20);
    return 14.0 * textMB + 200.0;
}

}  // namespace

CaseResult RunCase(const SuiteOptions& options, long triangles, Smoothing smoothing) {
    CaseResult result;
    result.grid = MakeGridScene(triangles, smoothing);
    if (NeededMB(triangles, smoothing) > AvailableMB()) {
        result.skipped = true;
        result.failure = "skipped: needs about " + std::to_string(long(NeededMB(triangles, smoothing))) + " MiB, " +
                         std::to_string(long(AvailableMB())) + " MiB available";
        return result;
    }
    const fs::path folder = fs::path(options.work) / ((smoothing == Smoothing::OneGroup ? "one-group-" : "group-per-face-") +
                                                      std::to_string(triangles));
    fs::create_directories(folder);
    for (const char* sub : {"text", "export", "binary", "convert", "peer"}) fs::create_directories(folder / sub);
    const std::string scene = (folder / "grid.json").string();
    const std::string text = (folder / "text" / "grid.mesh.xml").string();
    CaseRunner run(options, folder);

    if (!run.Stage("scene", {"--scene", scene, "--triangles", std::to_string(triangles), "--smoothing",
                             smoothing == Smoothing::OneGroup ? "one" : "face"},
                   result) ||
        !run.Stage("text", {"--scene", scene, "--output", (folder / "text" / "grid.scene").string()}, result))
        return result;
    result.textMB = double(fs::file_size(text)) / (1 << 20);

    for (int r = 0; r < options.repeat; ++r) {
        if (r > 0 && !run.Stage("text", {"--scene", scene, "--output", (folder / "text" / "grid.scene").string()}, result))
            return result;
        const bool ok =
            run.Stage("load", {"--scene", scene}, result) &&
            run.Stage("read", {"--source", text, "--output", (folder / "binary" / "grid.mesh").string()}, result) &&
            run.Stage("binary", {"--source", text, "--output", (folder / "binary" / "grid.mesh").string()}, result) &&
            run.Stage("export", {"--scene", scene, "--output", (folder / "export" / "grid.scene").string()}, result) &&
            run.Process("convert",
                        {options.self, "--stage", "convert", "--source", text, "--output",
                         (folder / "convert" / "grid.mesh").string(), "--result", (folder / "unused.txt").string()},
                        result) &&
            (options.peer.empty() ||
             run.Process("peer",
                         {options.peer, "-q", "-log", (folder / "peer" / "grid.mesh.log").string(), text,
                          (folder / "peer" / "grid.mesh").string()},
                         result));
        if (!ok) return result;
    }
    return result;
}

}  // namespace exportbench
