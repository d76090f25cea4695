// The animation benchmark's cases: the grid unskinned, and skinned to each
// bone count with each key count; every case's stages in child processes,
// the best figures of the repetitions kept.
#pragma once

#include <string>
#include <vector>

#include "grid_scene.h"
#include "stage_figures.h"

namespace exportbench {

// Figures: "export-load", "export" (the whole export with binary output in
// one process), "convert" and "peer" (the skeleton text converted by this
// system and by the engine's converter, each a whole process). Counts:
// "keyframes", the key frames of the skeleton text.
struct AnimationCase : Measured {
    GridScene grid;
    double meshTextMB = 0;
    double skeletonTextMB = 0;
    bool Skinned() const { return grid.bones > 0; }
};

struct AnimationOptions {
    std::string self;  // this program, to start the stages with
    std::string work;  // folder for scenes, outputs and logs
    std::string peer;  // the engine's converter, empty when not installed
    long triangles = 100000;
    std::vector<long> bones;
    std::vector<long> keys;
    int repeat = 2;
};

// The cases the options ask for, the unskinned grid first, not yet run.
std::vector<AnimationCase> PlanCases(const AnimationOptions& options);

// Writes every case's scene and texts, then runs the measured stages
// `repeat` times, every case once per round, so that a pair compared (an
// export and the unskinned one, a conversion and the peer's) is measured
// under the same load.
void RunCases(const AnimationOptions& options, std::vector<AnimationCase>& cases);

}  // namespace exportbench
