// scenehost run as a child process, as a user runs it, with what it printed.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace scenehosttest {

// The unprivileged user a test that runs as root runs scenehost as, where
// what it must not be able to do (write into a read-only folder, replace a
// device) is only refused to such a user.
constexpr uid_t kNobody = 65534;

struct RunResult {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // the signal that ended it, if one did
    std::string out, err;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A named pipe at `path` that is full while this lives: a child that prints
// into it waits there for room.
class FullPipe {
public:
    explicit FullPipe(const std::filesystem::path& path) {
        if (mkfifo(path.c_str(), 0600) != 0) return;
        reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        filler_ = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (filler_ < 0) return;
        fcntl(filler_, F_SETPIPE_SZ, 4096);
        const std::string block(4096, '.');
        while (::write(filler_, block.data(), block.size()) > 0) {
        }
    }
    ~FullPipe() {
        if (reader_ >= 0) close(reader_);
        if (filler_ >= 0) close(filler_);
    }
    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;
    bool IsFull() const { return reader_ >= 0 && filler_ >= 0; }

private:
    int reader_ = -1, filler_ = -1;
};

struct ChildSetup {
    uid_t asUser = 0;                  // run as that unprivileged user when the test runs as root
    rlim_t fileSize = RLIM_INFINITY;   // the largest file it may write; going past fails the write
    std::filesystem::path workingFolder;  // its current folder; empty: the test's
    std::vector<std::pair<std::string, std::string>> environment;  // set in its environment
    std::vector<std::string> unsetEnvironment;  // taken out of its environment
    std::vector<int> ignoredSignals;      // ignored from its start, as under nohup
    std::filesystem::path standardOutput;  // where it prints instead of the folder's "stdout" file
    // Or the descriptor it prints into instead, such as a pipe's write end;
    // made close-on-exec, with the read end too, it holds no other end.
    int standardOutputDescriptor = -1;
    bool closedStandardOutput = false;     // started without a standard output
    // Run in the child last, before it starts scenehost; false ends the child
    // with exit code 124 instead.
    std::function<bool()> beforeStart;
};

// Starts scenehost with its standard output and error going to files in
// `folder`; the caller waits for it.
inline pid_t startScenehost(const std::filesystem::path& folder, const std::vector<std::string>& args,
                            const ChildSetup& limits = {}) {
    const std::filesystem::path out = folder / "stdout", err = folder / "stderr";
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (limits.standardOutputDescriptor >= 0)
        dup2(limits.standardOutputDescriptor, 1);
    else
        dup2(limits.standardOutput.empty() ? o : open(limits.standardOutput.c_str(), O_WRONLY), 1);
    dup2(e, 2);
    if (limits.closedStandardOutput) close(1);
    for (int ignored : limits.ignoredSignals) signal(ignored, SIG_IGN);
    if (!limits.workingFolder.empty() && chdir(limits.workingFolder.c_str()) != 0) _exit(125);
    for (const auto& [name, value] : limits.environment)
        if (setenv(name.c_str(), value.c_str(), 1) != 0) _exit(125);
    for (const std::string& name : limits.unsetEnvironment) unsetenv(name.c_str());
    if (limits.asUser && getuid() == 0 && (setgid(limits.asUser) != 0 || setuid(limits.asUser) != 0)) _exit(126);
    if (limits.fileSize != RLIM_INFINITY) {
        // As on a full disk: the write fails, the program goes on.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{limits.fileSize, limits.fileSize};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (limits.beforeStart && !limits.beforeStart()) _exit(124);
    std::vector<char*> argv;
    std::string program = TAVREL_SCENEHOST;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

inline RunResult finishScenehost(const std::filesystem::path& folder, pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.out = readFile(folder / "stdout");
    r.err = readFile(folder / "stderr");
    return r;
}

inline RunResult runScenehost(const std::filesystem::path& folder, const std::vector<std::string>& args,
                              const ChildSetup& limits = {}) {
    return finishScenehost(folder, startScenehost(folder, args, limits));
}

}  // namespace scenehosttest
