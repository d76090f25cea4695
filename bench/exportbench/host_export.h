// The stages of a benchmark that run the host: write a grid's scene file, and
// load it and run the host's export command with prompts suppressed, with
// text or with binary output. Each returns the child's exit code (0 when the
// stage did its work); failures are told on standard error after `program`.
#pragma once

#include <string>

#include "grid_scene.h"
#include "stage_figures.h"

namespace exportbench {

int WriteSceneStage(const GridScene& grid, const std::string& scenePath, const char* program);

// The scene file loaded, measured as "load".
int LoadStage(const std::string& scenePath, StageResults& results, const char* program);

// The export with text output only, measured as "text".
int TextExportStage(const std::string& scenePath, const std::string& outputPath, StageResults& results,
                    const char* program);

// The whole export as the host runs it: the scene file loaded ("export-load"),
// then exported with binary output ("export", the load included).
int WholeExportStage(const std::string& scenePath, const std::string& outputPath, StageResults& results,
                     const char* program);

}  // namespace exportbench
