// What one child process of the benchmark does: one stage of an export, with
// whatever the stage needs run before it, unmeasured. Each stage appends its
// figures to a result file as "name seconds cpu-seconds peak-MiB" lines (and
// "vertices N" for the reading stage).
#pragma once

#include <string>

namespace exportbench {

struct StageRequest {
    std::string stage;       // scene, load, text, read, binary, export, convert
    std::string scenePath;   // the scene file
    std::string outputPath;  // the exported scene, or the binary mesh
    std::string sourcePath;  // the mesh text to read or convert
    std::string resultPath;
    long triangles = 0;      // for "scene"
    bool groupPerFace = false;
};

// Exit code of the child: 0 when the stage did its work.
int RunStage(const StageRequest& request);

}  // namespace exportbench
