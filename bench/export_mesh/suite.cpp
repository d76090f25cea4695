/*
 * Runs one benchmark case, a grid of a given size and smoothing, as child processes working in a
 * folder of their own. It first checks that the machine has the memory that the largest stage is
 * guessed to need. The scene and the mesh text are made once and the text's size is recorded. Each
 * repetition then runs every stage again through CaseRunner, which adds the figures to the result.
 * The first stage that fails ends the case.
 */
#include "suite.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace exportbench {

namespace fs = std::filesystem;

namespace {

// A generous guess at the peak of the largest stage, the engine's converter,
// which holds a parsed text of about ten times the text: about 160 bytes a
// triangle with shared vertices and 700 with vertices of their own.
double NeededMB(long triangles, Smoothing smoothing) {
    // At 10^6 triangles in one group the text comes to 10^6 × 160 / 2^20 ≈ 152.6 MiB and the need
    // to 14 × 152.6 + 200 ≈ 2336 MiB; faceted, about 667.6 MiB and 9546 MiB.
    const double textMB = double(triangles) * (smoothing == Smoothing::OneGroup ? 160.0 : 700.0) / (1 << 20);
    return 14.0 * textMB + 200.0;
}

}  // namespace

CaseResult RunCase(const SuiteOptions& options, long triangles, Smoothing smoothing) {
    CaseResult result;
    result.grid = MakeGridScene(triangles, smoothing);
    // A case too large for the free memory is marked skipped and given failure text, so the report
    // treats it like a failed case.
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
    CaseRunner run(options.self, folder.string());

    if (!run.Stage("scene", {"--scene", scene, "--triangles", std::to_string(triangles), "--smoothing",
                             smoothing == Smoothing::OneGroup ? "one" : "face"},
                   result) ||
        !run.Stage("text", {"--scene", scene, "--output", (folder / "text" / "grid.scene").string()}, result))
        return result;
    // The text export writes grid.mesh.xml beside grid.scene; its size is the base of the
    // peak-over-text ratio.
    result.textMB = double(fs::file_size(text)) / (1 << 20);

    for (int r = 0; r < options.repeat; ++r) {
        // The first pass reuses the text stage run above, so each repetition holds exactly one
        // text measurement.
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
