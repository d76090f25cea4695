/*
 * Gathers what a run needs around its cases: printing the machine's state, finding a program on
 * PATH, taking the shared options, and owning the work folder. WorkFolder only removes, in its
 * destructor, a temporary folder it made itself, and only when --keep was not given.
 */
#include "run_conditions.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "process_figures.h"

namespace exportbench {

namespace fs = std::filesystem;

namespace {

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    // When /proc/loadavg cannot be read, the three averages stay 0 and print as 0.0.
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", one, five, fifteen);
    return text;
}

}  // namespace

void PrintMachine(std::FILE* out, const char* when) {
    std::fprintf(out, "machine%s: %ld cores, load average %s, %.1f GiB available\n", when,
                 sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str(), AvailableMB() / 1024.0);
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / program;
        // Empty PATH entries are skipped, and the first executable match is returned.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::string();
}

bool TakeRunOption(int argc, char** argv, int& i, RunOptions& run) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--keep") {
        run.keep = true;
        return true;
    }
    if (arg == "--repeat" && hasValue) {
        // A value that is not a number reads as 0, which the check below rejects.
        run.repeat = std::atoi(argv[++i]);
        return run.repeat >= 1;
    }
    if (arg == "--work" && hasValue) {
        run.work = argv[++i];
        return !run.work.empty();
    }
    return false;
}

WorkFolder::WorkFolder(const RunOptions& run, const std::string& prefix) {
    if (!run.work.empty()) {
        std::error_code error;
        fs::create_directories(run.work, error);
        // A given --work folder is never removed, even without --keep; when it cannot be created,
        // path_ stays empty.
        if (!error) path_ = run.work;
        return;
    }
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place with a unique name; when it fails, path_ stays empty
    // and nothing is removed later.
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    remove_ = !run.keep;
}

WorkFolder::~WorkFolder() {
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (remove_) fs::remove_all(path_, error);
}

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

}  // namespace exportbench
