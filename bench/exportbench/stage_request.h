// The command line of a benchmark's child process, "--stage NAME --result
// FILE" and the stage's own "--key value" pairs, and the number lists of the
// benchmarks' options.
#pragma once

#include <string>
#include <vector>

namespace exportbench {

struct StageRequest {
    std::string stage;
    std::string scenePath;   // the scene file
    std::string outputPath;  // the exported scene, or the binary file
    std::string sourcePath;  // the text to read or convert
    std::string resultPath;  // where the stage appends its figures
    // The grid of the "scene" stage.
    long triangles = 0;
    bool groupPerFace = false;
    int bones = 0;
    int keysPerBone = 0;
};

// False for a key it does not know or one without a value.
bool ParseStageRequest(int argc, char** argv, StageRequest& request);

// Numbers from `least` to `most` separated by commas, even ones only when
// `even`; false for anything else or an empty list.
bool ParseNumberList(const std::string& text, long least, long most, bool even, std::vector<long>& numbers);

}  // namespace exportbench
