/*
 * Runs the stages of a case as child processes and folds what they report into Measured. Stage
 * deletes the old result file, starts the program with --stage and --result, and then reads the
 * lines the child appended. Process instead keeps the figures of the whole child. Both record a
 * failure message that points to the shared children.log.
 */
#include "stage_figures.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace exportbench {

namespace fs = std::filesystem;

void Measured::KeepBest(const std::string& name, const Figures& f) {
    // Only a name's first figures are inserted; after that each figure keeps its own minimum, so
    // the best time and the best peak may come from different repetitions.
    auto [it, fresh] = figures.emplace(name, f);
    if (fresh) return;
    it->second.seconds = std::min(it->second.seconds, f.seconds);
    it->second.cpuSeconds = std::min(it->second.cpuSeconds, f.cpuSeconds);
    it->second.peakMB = std::min(it->second.peakMB, f.peakMB);
}

void PrintCell(std::FILE* out, const Measured& measured, const char* name, bool withCpu) {
    auto it = measured.figures.find(name);
    if (it == measured.figures.end()) {
        // Without CPU the format has only two fields, so the third dash is ignored.
        std::fprintf(out, withCpu ? " | %7s %7s %7s" : " | %7s %7s", "-", "-", "-");
        return;
    }
    const Figures& f = it->second;
    if (withCpu) std::fprintf(out, " | %7.3f %7.3f %7.1f", f.seconds, f.cpuSeconds, f.peakMB);
    else std::fprintf(out, " | %7.3f %7.1f", f.seconds, f.peakMB);
}

namespace {

void ReadResults(const fs::path& path, Measured& measured) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        double first = 0;
        // Lines without a name and a number are skipped.
        if (!(fields >> name >> first)) continue;
        Figures f;
        f.seconds = first;
        // Three numbers make figures; fewer make a count, which replaces an earlier one: "nodes
        // 4000" sets counts["nodes"] to 4000.
        if (fields >> f.cpuSeconds >> f.peakMB) measured.KeepBest(name, f);
        else measured.counts[name] = static_cast<long>(first);
    }
}

}  // namespace

bool CaseRunner::Stage(const std::string& stage, const std::vector<std::string>& arguments, Measured& measured) {
    const fs::path resultFile = fs::path(folder_) / "result.txt";
    // Removing the file first keeps a stale file from an earlier stage from being read as this
    // stage's result.
    fs::remove(resultFile);
    std::vector<std::string> argv = {self_, "--stage", stage, "--result", resultFile.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Figures whole;
    // The stage process's own figures are not used; only what the child writes counts.
    if (!RunChild(argv, Log(), whole)) return Fail("the stage " + stage, measured);
    ReadResults(resultFile, measured);
    return true;
}

bool CaseRunner::Process(const std::string& name, const std::vector<std::string>& argv, Measured& measured) {
    Figures whole;
    if (!RunChild(argv, Log(), whole)) return Fail(name, measured);
    measured.KeepBest(name, whole);
    return true;
}

std::string CaseRunner::Log() const { return (fs::path(folder_) / "children.log").string(); }

bool CaseRunner::Fail(const std::string& what, Measured& measured) const {
    measured.failure = what + " failed; see " + Log();
    return false;
}

}  // namespace exportbench
