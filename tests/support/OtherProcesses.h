// Processes other than the test's own, for the temporary files they leave:
// one that has ended and one that runs while the test needs it.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The id of a process that has ended and been waited for.
inline pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A process that runs until this goes.
class RunningProcess {
public:
    RunningProcess() : id_(fork()) {
        if (id_ == 0) {
            pause();
            _exit(0);
        }
    }
    ~RunningProcess() {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    pid_t id() const { return id_; }

private:
    pid_t id_;
};

}  // namespace testsupport
