#include "process_figures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

extern char** environ;

namespace exportbench {

namespace {

double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

double CpuNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Writing 5 to clear_refs sets the high-water mark to the current resident set.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A "Key: N kB" line of a file under /proc, in MiB; 0 when it is missing.
double ProcMB(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

}  // namespace

double PeakResidentMB() { return ProcMB("/proc/self/status", "VmHWM:"); }

double AvailableMB() { return ProcMB("/proc/meminfo", "MemAvailable:"); }

StageClock::StageClock() {
    ResetPeakResident();
    startWall_ = WallNow();
    startCpu_ = CpuNow();
}

Figures StageClock::Stop() const {
    Figures figures;
    figures.seconds = WallNow() - startWall_;
    figures.cpuSeconds = CpuNow() - startCpu_;
    figures.peakMB = PeakResidentMB();
    return figures;
}

bool RunChild(const std::vector<std::string>& argv, const std::string& logPath, Figures& figures) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const double start = WallNow();
    pid_t pid = 0;
    // The child is measured from its own start: this process stays small, so
    // the high-water mark the child inherits at start is negligible.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    figures.seconds = WallNow() - start;
    figures.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    figures.peakMB = double(usage.ru_maxrss) / 1024.0;  // kB
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace exportbench
