// Runs the benchmark's cases, each stage in a child process of its own, and
// keeps the best figures of the repetitions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "grid_scene.h"
#include "stage_figures.h"

namespace exportbench {

// Figures by name: "load", "text", "read", "binary" (stages apart),
// "export-load", "export" (the whole export in one process), "convert" and
// "peer" (the conversion of the same text by this system and by the engine's
// own converter, each a whole process).
// Counts: "vertices", the exported vertices.
struct CaseResult : Measured {
    GridScene grid;
    bool skipped = false;
    double textMB = 0;        // the mesh text file
};

struct SuiteOptions {
    std::string self;         // this program, to start the stages with
    std::string work;         // folder for scenes, outputs and logs
    std::string peer;         // the engine's converter, empty when not installed
    std::vector<long> sizes;  // triangles
    std::vector<Smoothing> smoothings;
    int repeat = 2;
};

CaseResult RunCase(const SuiteOptions& options, long triangles, Smoothing smoothing);

}  // namespace exportbench
