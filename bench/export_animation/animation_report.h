// The animation benchmark's printout: every case's whole export beside the
// unskinned one, the skeleton's conversion beside the engine's converter,
// and whether each target is met.
#pragma once

#include <cstdio>
#include <vector>

#include "animation_cases.h"

namespace exportbench {

void PrintAnimationConditions(std::FILE* out, const AnimationOptions& options);
void PrintAnimationCases(std::FILE* out, const std::vector<AnimationCase>& cases);
// Prints the targets; true when every one is met.
bool PrintAnimationTargets(std::FILE* out, const std::vector<AnimationCase>& cases, bool havePeer);

}  // namespace exportbench
