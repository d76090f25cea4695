// The benchmark's printout: a table per smoothing mode with every stage's
// time and peak memory, the conversion beside the engine's own converter,
// the ratios, and whether each target is met.
#pragma once

#include <cstdio>
#include <vector>

#include "suite.h"

namespace exportbench {

void PrintConditions(std::FILE* out, const SuiteOptions& options);
// The machine's load and free memory, `when` following "machine" (" after the run").
void PrintMachine(std::FILE* out, const char* when);
void PrintCases(std::FILE* out, Smoothing smoothing, const std::vector<CaseResult>& cases);
// Prints the targets; true when every target that could be measured is met.
bool PrintTargets(std::FILE* out, const std::vector<CaseResult>& cases, bool havePeer);

}  // namespace exportbench
