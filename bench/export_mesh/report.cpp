/*
 * Turns the measured cases into the printed report. PrintConditions states the run's setup.
 * PrintCases prints one smoothing mode's stage table, then this system's conversion beside the
 * engine's converter. PrintTargets checks the figures against the limits below and answers whether
 * the measurable targets hold. Every function reads CaseResult figures by stage name and passes
 * over any case whose failure text is set, so a failed or skipped case never reaches a ratio.
 * Verdicts gathers each check, note and missing target.
 */
#include "report.h"

#include <string>

#include "run_conditions.h"
#include "verdicts.h"

namespace exportbench {

namespace {

// The targets: the whole export's peak over its text at every size from
// 10^5 triangles (shown below that); the
// conversion's CPU time beside the engine's converter at 10^5 and 10^6
// triangles; the rest at 10^6.
constexpr long kLargest = 1000000;
constexpr long kLinearBase = 100000;
// Peak MiB of the whole export over the text's MiB: a 100 MiB text allows a peak of 1200 MiB.
constexpr double kMaxPeakOverText = 12.0;
constexpr double kMaxTimeOverPeer = 1.8;
constexpr double kMaxMemoryOverPeer = 1.35;
// Share of the whole export's seconds spent loading the scene file, checked at 10^6 triangles
// only.
constexpr double kMaxLoadShare = 0.10;
// For t(10^6) / (10 t(10^5)), 26 s at 10^6 and 2.5 s at 10^5 give 26 / 25 = 1.04, within the
// limit; exactly linear time gives 1.0.
constexpr double kMaxLinearRatio = 1.3;

// Returns the first case of that mode and size with no failure text. Skipped cases carry failure
// text too, so they count as absent and their targets are reported missing.
const CaseResult* Find(const std::vector<CaseResult>& cases, Smoothing smoothing, long triangles) {
    for (const CaseResult& c : cases)
        if (c.grid.smoothing == smoothing && c.grid.triangles == triangles && c.failure.empty()) return &c;
    return nullptr;
}

}  // namespace

void PrintConditions(std::FILE* out, const SuiteOptions& options) {
    std::fprintf(out, "export_mesh: one grid mesh with UVs, exported whole with binary output (best of %d runs)\n",
                 options.repeat);
    PrintMachine(out, "");
    // An empty peer path means the converter was not found, and the comparison with it is left
    // out.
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
        // Failed and skipped cases print their message in place of the figures.
        if (!c.failure.empty()) {
            std::fprintf(out, "%10ld  %s\n", c.grid.triangles, c.failure.c_str());
            continue;
        }
        std::fprintf(out, "%10ld %9ld %9.1f", c.grid.triangles, c.Count("vertices"), c.textMB);
        for (const char* stage : {"load", "text", "read", "binary", "export"}) PrintCell(out, c, stage, false);
        // A case without failure must hold the export and export-load figures, because at() throws
        // std::out_of_range for an absent name.
        const Figures& whole = c.figures.at("export");
        // The x text column is the export's peak over the text size. The load column is the load's
        // share of the export's seconds: 0.8 s of 10 s prints 8%.
        std::fprintf(out, " %6.2f %4.0f%%\n", Ratio(whole.peakMB, c.textMB),
                     100.0 * Ratio(c.figures.at("export-load").seconds, whole.seconds));
    }
    std::fprintf(out, "conversion of the same text with the engine's converter's steps (read it, write the binary),\n"
                      "each a whole process, the two run one after the other: wall and CPU seconds and peak MiB\n");
    std::fprintf(out, "%10s | %23s | %23s | %7s %8s\n", "triangles", "this system", "OgreXMLConverter", "CPU x",
                 "memory x");
    for (const CaseResult& c : cases) {
        if (c.grid.smoothing != smoothing || !c.failure.empty()) continue;
        std::fprintf(out, "%10ld", c.grid.triangles);
        PrintCell(out, c, "convert", true);
        PrintCell(out, c, "peer", true);
        // The two ratio columns need the peer's figures; without them the row ends after its two
        // cells.
        if (c.Has("peer"))
            std::fprintf(out, " | %7.2f %8.2f\n",
                         Ratio(c.figures.at("convert").cpuSeconds, c.figures.at("peer").cpuSeconds),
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
        for (const CaseResult& c : cases) {
            if (c.grid.smoothing != smoothing || !c.failure.empty()) continue;
            const std::string what = "whole export's peak over its mesh text at " + std::to_string(c.grid.triangles) + mode;
            const double ratio = Ratio(c.figures.at("export").peakMB, c.textMB);
            // Below 10^5 triangles the ratio is only noted, never checked against
            // kMaxPeakOverText.
            if (c.grid.triangles < kLinearBase)
                verdicts.Note(what, ratio, "%.2f", "no target: the process's own 10 MiB outweigh the text");
            else
                verdicts.Check(what, ratio, kMaxPeakOverText, "%.2f");
        }
        // The CPU comparison is made at 10^5 and 10^6 only. It is reported missing when that case
        // failed, was skipped or was not run, or when the converter is absent.
        for (long triangles : {kLinearBase, kLargest}) {
            const std::string what = "conversion CPU time over OgreXMLConverter's at " + std::to_string(triangles) + mode;
            const CaseResult* c = Find(cases, smoothing, triangles);
            if (!c) verdicts.Missing(what, "no such case in this run");
            else if (!havePeer || !c->Has("peer")) verdicts.Missing(what, "the converter is not installed");
            else
                verdicts.Check(what, Ratio(c->figures.at("convert").cpuSeconds, c->figures.at("peer").cpuSeconds),
                               kMaxTimeOverPeer, "%.2f");
        }
        const CaseResult* large = Find(cases, smoothing, kLargest);
        const CaseResult* base = Find(cases, smoothing, kLinearBase);
        // Without a usable 10^6 case, one missing line stands for this mode's remaining targets,
        // and the loop moves on to the next mode.
        if (!large) {
            verdicts.Missing("10^6 triangles" + mode, "no such case in this run");
            continue;
        }
        const Figures& whole = large->figures.at("export");
        verdicts.Check("loading the scene file, share of the whole export" + mode,
                       Ratio(large->figures.at("export-load").seconds, whole.seconds), kMaxLoadShare, "%.3f");
        // The linearity check needs both sizes; t is the whole export's seconds.
        if (base)
            verdicts.Check("t(10^6) / (10 t(10^5)) of the whole export" + mode,
                           Ratio(whole.seconds, 10.0 * base->figures.at("export").seconds), kMaxLinearRatio, "%.2f");
        else
            verdicts.Missing("t(10^6) / (10 t(10^5)) of the whole export" + mode, "no 10^5 case in this run");
        if (havePeer && large->Has("peer"))
            verdicts.Check("conversion peak memory over OgreXMLConverter's" + mode,
                           Ratio(large->figures.at("convert").peakMB, large->figures.at("peer").peakMB),
                           kMaxMemoryOverPeer, "%.2f");
        else
            verdicts.Missing("conversion peak memory beside OgreXMLConverter" + mode, "the converter is not installed");
    }
    return verdicts.AllMet();
}

}  // namespace exportbench
