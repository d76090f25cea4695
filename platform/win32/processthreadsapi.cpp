#include "processthreadsapi.h"

#include "errhandlingapi.h"
#include "kernel_objects.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Process : public Win32StandIn::KernelObject {
public:
    explicit Process(pid_t id) : id(id) {}
    const pid_t id;
};

// The process's state and exit status from /proc; false once it is gone
// altogether (waited for).
bool ReadProcessState(pid_t id, char& state, int& waitStatus) {
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name, in parentheses, may hold blanks: the fields follow its last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 1));
    fields >> state;
    // The exit status is the 52nd field; the state was the 3rd.
    std::string field;
    for (int n = 4; n <= 52 && fields >> field; ++n)
        if (n == 52) waitStatus = std::atoi(field.c_str());
    return true;
}

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    const pid_t id = static_cast<pid_t>(processId);
    if (id <= 0 || static_cast<DWORD>(id) != processId) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kill(id, 0) != 0) {
        SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return new Process(id);
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    auto* object = dynamic_cast<Process*>(static_cast<Win32StandIn::KernelObject*>(process));
    if (!object || !exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char state = 'R';
    int waitStatus = 0;
    if (ReadProcessState(object->id, state, waitStatus) && state != 'Z' && state != 'X') {
        *exitCode = STILL_ACTIVE;
        return TRUE;
    }
    // Windows has no signals: a process ended by one reports the signal's number.
    *exitCode = static_cast<DWORD>(WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus)
                                                         : WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0);
    return TRUE;
}
