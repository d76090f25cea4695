#include "report.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace exportbench {

namespace {

// The targets of an export of 10^6 triangles.
constexpr long kLargest = 1000000;
constexpr long kLinearBase = 100000;
constexpr double kMaxPeakOverText = 12.0;
constexpr double kMaxTimeOverPeer = 2.0;
constexpr double kMaxMemoryOverPeer = 1.35;
constexpr double kMaxLoadShare = 0.10;
constexpr double kMaxLinearRatio = 1.3;

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", one, five, fifteen);
    return text;
}

const CaseResult* Find(const std::vector<CaseResult>& cases, Smoothing smoothing, long triangles) {
    for (const CaseResult& c : cases)
        if (c.grid.smoothing == smoothing && c.grid.triangles == triangles && c.failure.empty()) return &c;
    return nullptr;
}

void Cell(std::FILE* out, const CaseResult& c, const char* name) {
    auto it = c.figures.find(name);
    if (it == c.figures.end()) std::fprintf(out, " | %7s %7s", "-", "-");
    else std::fprintf(out, " | %7.3f %7.1f", it->second.seconds, it->second.peakMB);
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

class Verdicts {
public:
    explicit Verdicts(std::FILE* out) : out_(out) {}
    void Check(const std::string& what, double value, double limit, const char* format) {
        char shown[32];
        std::snprintf(shown, sizeof shown, format, value);
        std::fprintf(out_, "  %-64s %8s (at most %g): %s\n", what.c_str(), shown, limit,
                     value <= limit ? "met" : "NOT met");
        allMet_ = allMet_ && value <= limit;
    }
    void Missing(const std::string& what, const char* why) {
        std::fprintf(out_, "  %-64s not measured (%s)\n", what.c_str(), why);
        allMet_ = false;
    }
    bool AllMet() const { return allMet_; }

private:
    std::FILE* out_;
    bool allMet_ = true;
};

}  // namespace

void PrintMachine(std::FILE* out, const char* when) {
    std::fprintf(out, "machine%s: %ld cores, load average %s, %.1f GiB available\n", when,
                 sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str(), AvailableMB() / 1024.0);
}

void PrintConditions(std::FILE* out, const SuiteOptions& options) {
    std::fprintf(out, "export_mesh: one grid mesh with UVs, exported whole with binary output (best of %d runs)\n",
                 options.repeat);
    PrintMachine(out, "");
    std::fprintf(out, "the engine's converter: %s\n", options.peer.empty() ? "not installed" : options.peer.c_str());
    std::fprintf(out, "work folder: %s\n", options.work.c_str());
}

void PrintCases(std::FILE* out, Smoothing smoothing, const std::vector<CaseResult>& cases) {
    std::fprintf(out, "\n%s: seconds and peak MiB of each stage\n", SmoothingName(smoothing));
    std::fprintf(out, "%10s %9s %9s | %15s | %15s | %15s | %15s | %15s %6s %5s\n", "triangles", "vertices",
                 "text MiB", "load scene", "write text", "read text", "build+write bin", "whole export", "x text",
                 "load");
    for (const CaseResult& c : cases) {
        if (c.grid.smoothing != smoothing) continue;
        if (!c.failure.empty()) {
            std::fprintf(out, "%10ld  %s\n", c.grid.triangles, c.failure.c_str());
            continue;
        }
        std::fprintf(out, "%10ld %9ld %9.1f", c.grid.triangles, c.vertices, c.textMB);
        for (const char* stage : {"load", "text", "read", "binary", "export"}) Cell(out, c, stage);
        const Figures& whole = c.figures.at("export");
        std::fprintf(out, " %6.2f %4.0f%%\n", Ratio(whole.peakMB, c.textMB),
                     100.0 * Ratio(c.figures.at("export-load").seconds, whole.seconds));
    }
    std::fprintf(out, "conversion of the same text with the engine's converter's steps (read it, write the binary),\n"
                      "each a whole process: seconds and peak MiB\n");
    std::fprintf(out, "%10s | %15s | %15s | %7s %8s\n", "triangles", "this system", "OgreXMLConverter", "time x",
                 "memory x");
    for (const CaseResult& c : cases) {
        if (c.grid.smoothing != smoothing || !c.failure.empty()) continue;
        std::fprintf(out, "%10ld", c.grid.triangles);
        Cell(out, c, "convert");
        Cell(out, c, "peer");
        if (c.Has("peer"))
            std::fprintf(out, " | %7.2f %8.2f\n",
                         Ratio(c.figures.at("convert").seconds, c.figures.at("peer").seconds),
                         Ratio(c.figures.at("convert").peakMB, c.figures.at("peer").peakMB));
        else
            std::fprintf(out, " |\n");
    }
}

bool PrintTargets(std::FILE* out, const std::vector<CaseResult>& cases, bool havePeer) {
    std::fprintf(out, "\ntargets\n");
    Verdicts verdicts(out);
    for (Smoothing smoothing : {Smoothing::OneGroup, Smoothing::GroupPerFace}) {
        const std::string mode = std::string(" (") + SmoothingName(smoothing) + ")";
        const CaseResult* large = Find(cases, smoothing, kLargest);
        const CaseResult* base = Find(cases, smoothing, kLinearBase);
        if (!large) {
            verdicts.Missing("10^6 triangles" + mode, "no such case in this run");
            continue;
        }
        const Figures& whole = large->figures.at("export");
        verdicts.Check("whole export's peak over its mesh text" + mode, Ratio(whole.peakMB, large->textMB),
                       kMaxPeakOverText, "%.2f");
        verdicts.Check("loading the scene file, share of the whole export" + mode,
                       Ratio(large->figures.at("export-load").seconds, whole.seconds), kMaxLoadShare, "%.3f");
        if (base)
            verdicts.Check("t(10^6) / (10 t(10^5)) of the whole export" + mode,
                           Ratio(whole.seconds, 10.0 * base->figures.at("export").seconds), kMaxLinearRatio, "%.2f");
        else
            verdicts.Missing("t(10^6) / (10 t(10^5)) of the whole export" + mode, "no 10^5 case in this run");
        if (havePeer && large->Has("peer")) {
            const Figures& ours = large->figures.at("convert");
            const Figures& peer = large->figures.at("peer");
            verdicts.Check("conversion time over OgreXMLConverter's" + mode, Ratio(ours.seconds, peer.seconds),
                           kMaxTimeOverPeer, "%.2f");
            verdicts.Check("conversion peak memory over OgreXMLConverter's" + mode,
                           Ratio(ours.peakMB, peer.peakMB), kMaxMemoryOverPeer, "%.2f");
        } else {
            verdicts.Missing("conversion beside OgreXMLConverter" + mode, "the converter is not installed");
        }
    }
    return verdicts.AllMet();
}

}  // namespace exportbench
