/*
 * Turns the measured cases into two tables and a set of target verdicts. Find picks a case by its
 * bone and key counts, and only a case with no failure and an export figure. The unskinned
 * baseline is looked up as 0 bones and 0 keys. Every ratio divides one case's CPU seconds by
 * another's. PrintAnimationCases prints one export row per case, showing only the failure text for
 * a failed case, and then a conversion row per working skinned case. PrintAnimationTargets checks
 * three targets through Verdicts and returns its AllMet.
 */
#include "animation_report.h"

#include <algorithm>
#include <string>

#include "run_conditions.h"
#include "verdicts.h"

namespace exportbench {

namespace {

// The targets, at the largest bone count and the key counts of the run.
constexpr int kTargetBones = 200;
// The targets name fixed counts. If --bones or --keys leave them out, Find returns null and the
// target is printed as missing rather than failed.
constexpr int kTargetKeys = 1000;
constexpr int kBaseKeys = 100;
// At 200 bones and 1000 keys, the export's CPU time may be at most six times the unskinned grid's.
constexpr double kMaxExportOverUnskinned = 6.0;
// Example: peaks of 400 and 310 MiB at 2,000,000 and 200,000 key frames give 1024×90/1,800,000 ≈
// 0.05 KiB per key frame.
constexpr double kMaxExtraPeakPerKeyframeKB = 3.0;
// The skeleton conversion's CPU time may be at most 1.8 times the peer converter's.
constexpr double kMaxSkeletonTimeOverPeer = 1.8;

const AnimationCase* Find(const std::vector<AnimationCase>& cases, int bones, int keys) {
    for (const AnimationCase& c : cases)
        if (c.grid.bones == bones && c.grid.keysPerBone == keys && c.failure.empty() && c.Has("export")) return &c;
    return nullptr;
}

double Cpu(const AnimationCase& c, const char* name) { return c.figures.at(name).cpuSeconds; }

std::string CaseName(int bones, int keys) {
    return std::to_string(bones) + " bones, " + std::to_string(keys) + " keys";
}

}  // namespace

void PrintAnimationConditions(std::FILE* out, const AnimationOptions& options) {
    std::fprintf(out,
                 "export_animation: a grid of %ld triangles skinned to B bones with K keys per bone (a keyed and a\n"
                 "sampled clip), exported whole with binary output, beside the grid unskinned (best of %d rounds)\n",
                 options.triangles, options.repeat);
    PrintMachine(out, "");
    std::fprintf(out, "the engine's converter: %s\n", options.peer.empty() ? "not installed" : options.peer.c_str());
    std::fprintf(out, "work folder: %s\n", options.work.c_str());
}

void PrintAnimationCases(std::FILE* out, const std::vector<AnimationCase>& cases) {
    // This is null when the unskinned case failed or has no export figure. In that case the "x
    // plain" column prints 0.
    const AnimationCase* unskinned = Find(cases, 0, 0);
    std::fprintf(out, "\nwhole export: wall and CPU seconds and peak MiB; CPU time over the unskinned export's\n");
    std::fprintf(out, "%6s %6s %10s %9s %9s | %23s | %8s %5s\n", "bones", "keys", "keyframes", "mesh MiB", "skel MiB",
                 "whole export", "x plain", "load");
    for (const AnimationCase& c : cases) {
        std::fprintf(out, "%6d %6d", c.grid.bones, c.grid.keysPerBone);
        if (!c.failure.empty()) {
            std::fprintf(out, "  %s\n", c.failure.c_str());
            continue;
        }
        std::fprintf(out, " %10ld %9.1f %9.1f", c.Count("keyframes"), c.meshTextMB, c.skeletonTextMB);
        PrintCell(out, c, "export", true);
        const double plain = unskinned ? Ratio(Cpu(c, "export"), Cpu(*unskinned, "export")) : 0;
        // The load column is the "export-load" seconds as a percentage of the "export" seconds:
        // 0.3 s of 1.2 s prints 25%.
        std::fprintf(out, " | %8.2f %4.0f%%\n", plain,
                     100.0 * Ratio(c.figures.at("export-load").seconds, c.figures.at("export").seconds));
    }
    std::fprintf(out, "\nthe skeleton text to binary, each a whole process, the two run one after the other:\n"
                      "wall and CPU seconds and peak MiB\n");
    std::fprintf(out, "%6s %6s | %23s | %23s | %7s\n", "bones", "keys", "this system", "OgreXMLConverter", "CPU x");
    for (const AnimationCase& c : cases) {
        // The unskinned grid and failed cases get no conversion row.
        if (!c.Skinned() || !c.failure.empty()) continue;
        std::fprintf(out, "%6d %6d", c.grid.bones, c.grid.keysPerBone);
        PrintCell(out, c, "convert", true);
        PrintCell(out, c, "peer", true);
        // The ratio is printed only when the peer produced a figure. Otherwise the row ends with
        // an empty column.
        if (c.Has("peer")) std::fprintf(out, " | %7.2f\n", Ratio(Cpu(c, "convert"), Cpu(c, "peer")));
        else std::fprintf(out, " |\n");
    }
}

bool PrintAnimationTargets(std::FILE* out, const std::vector<AnimationCase>& cases, bool havePeer) {
    std::fprintf(out, "\ntargets\n");
    Verdicts verdicts(out);
    const AnimationCase* unskinned = Find(cases, 0, 0);
    const AnimationCase* large = Find(cases, kTargetBones, kTargetKeys);
    // The baseline for the memory target is the same bone count at 100 keys per bone.
    const AnimationCase* base = Find(cases, kTargetBones, kBaseKeys);
    const std::string largeName = " (" + CaseName(kTargetBones, kTargetKeys) + ")";

    const std::string overPlain = "whole export's CPU time over the unskinned grid's" + largeName;
    if (large && unskinned)
        verdicts.Check(overPlain, Ratio(Cpu(*large, "export"), Cpu(*unskinned, "export")), kMaxExportOverUnskinned,
                       "%.2f");
    else
        verdicts.Missing(overPlain, "no such case in this run");

    const std::string perKeyframe = "extra peak KiB per extra key frame (" + std::to_string(kTargetBones) +
                                    " bones, " + std::to_string(kTargetKeys) + " over " + std::to_string(kBaseKeys) +
                                    " keys)";
    // Large must have more key frames than base, so the divisor is positive.
    if (large && base && large->Count("keyframes") > base->Count("keyframes"))
        verdicts.Check(perKeyframe,
                       1024.0 * (large->figures.at("export").peakMB - base->figures.at("export").peakMB) /
                           double(large->Count("keyframes") - base->Count("keyframes")),
                       kMaxExtraPeakPerKeyframeKB, "%.2f");
    else
        verdicts.Missing(perKeyframe, "no such cases in this run");

    // The conversion beside the peer at the largest key count of the run:
    // with fewer keys both are mostly the engine's start.
    int mostKeys = 0;
    // mostKeys is the largest key count over all cases, taken from the run's --keys rather than
    // from kTargetKeys.
    for (const AnimationCase& c : cases) mostKeys = std::max(mostKeys, c.grid.keysPerBone);
    bool anyConversion = false;
    for (const AnimationCase& c : cases) {
        // Only skinned, working cases at that key count are checked, one verdict per bone count.
        if (!c.Skinned() || c.grid.keysPerBone != mostKeys || !c.failure.empty()) continue;
        anyConversion = true;
        const std::string what =
            "skeleton conversion CPU time over OgreXMLConverter's (" + CaseName(c.grid.bones, mostKeys) + ")";
        if (havePeer && c.Has("peer") && c.Has("convert"))
            verdicts.Check(what, Ratio(Cpu(c, "convert"), Cpu(c, "peer")), kMaxSkeletonTimeOverPeer, "%.2f");
        else
            verdicts.Missing(what, "the converter is not installed");
    }
    // This case arises when no skinned case at mostKeys survived, for example when every one
    // failed.
    if (!anyConversion) verdicts.Missing("skeleton conversion beside OgreXMLConverter", "no skinned case in this run");
    return verdicts.AllMet();
}

}  // namespace exportbench
