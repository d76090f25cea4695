// What a benchmark run needs around its cases: the machine's load, the
// engine's converter on PATH, a work folder.
#pragma once

#include <cstdio>
#include <string>

namespace exportbench {

// The machine's cores, load and free memory, `when` following "machine"
// (" after the run").
void PrintMachine(std::FILE* out, const char* when);

// The program's path on PATH, empty when it is not there.
std::string FindOnPath(const std::string& program);

// The options every benchmark takes: --repeat N, --work DIR, --keep.
struct RunOptions {
    int repeat = 2;
    std::string work;
    bool keep = false;
};

// Takes argv[i], and its value, when it is one of the run options, moving
// `i` past what it took; false when it is none of them or its value is wrong.
bool TakeRunOption(int argc, char** argv, int& i, RunOptions& run);

// The folder for scenes, outputs and logs: --work when given (created), else
// a new temporary one named after `prefix`, removed at the end unless --keep.
class WorkFolder {
public:
    WorkFolder(const RunOptions& run, const std::string& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // Empty when none could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool remove_ = false;
};

// This program's own path, to start its stages with.
std::string SelfPath();

}  // namespace exportbench
