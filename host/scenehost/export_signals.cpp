#include "export_signals.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace SceneHost {
namespace {

struct FatalSignal {
    int signal;
    const char* announcement;
};
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "the plug-in crashed during the export (SIGSEGV, an invalid memory access)"},
    {SIGBUS, "the plug-in crashed during the export (SIGBUS, a bus error)"},
    {SIGFPE, "the plug-in crashed during the export (SIGFPE, an arithmetic fault)"},
    {SIGILL, "the plug-in crashed during the export (SIGILL, an illegal instruction)"},
    {SIGABRT, "the plug-in aborted during the export (SIGABRT)"},
};

struct StoppingSignal {
    int signal;
    const char* name;
};
constexpr StoppingSignal kStoppingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Where a run is when a stopping signal comes.
enum Phase : int { kBeforeExport, kExporting, kAfterExport };

// What the handlers need, filled before they may run: a handler may only
// write and remove what is there already. Changed with the stopping signals
// blocked.
struct Watch {
    int console = -1;               // the user's standard error; -1: not watching
    int runConsole = -1;            // the same outside the export
    char capture[PATH_MAX + 1]{};   // the captured output's file, until it is removed or kept
    char kept[PATH_MAX + 1]{};      // where the captured output is kept as the log
    char output[PATH_MAX + 1]{};    // the export's file, as shown; empty: the command exports nothing
    volatile sig_atomic_t phase = kBeforeExport;
    volatile sig_atomic_t told = 0;
    struct sigaction previous[NSIG]{};
    bool watched[NSIG]{};
};
Watch watch;

void Tell(const char* text) {
    if (watch.console < 0) return;
    for (std::size_t done = 0, size = std::strlen(text); done < size;) {
        const ssize_t n = ::write(watch.console, text + done, size - done);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// Once, whichever of a signal and a sanitizer's report comes first.
bool FirstToTell() {
    if (watch.told) return false;
    watch.told = 1;
    return true;
}

void TellCrash(const char* what) {
    if (!FirstToTell()) return;
    Tell("scenehost: ");
    Tell(what);
    if (watch.capture[0]) {
        Tell("; the plug-in's output and the report are in ");
        Tell(watch.capture);
    }
    Tell("\n");
}

// Takes `signal` again now, with the handler that was there before this
// watch (the default, or a sanitizer's that writes its report); should that
// one return, with the default. Never returns.
[[noreturn]] void RaiseAgain(int signal, const struct sigaction& handler) {
    sigaction(signal, &handler, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    for (const FatalSignal& fatal : kFatalSignals)
        if (fatal.signal == signal) TellCrash(fatal.announcement);
    // A fault (sent by the processor) happens again when this returns, to
    // the handler restored here; a signal sent by a process, abort()'s
    // included, is raised again, so that the export never goes on.
    if (info && info->si_code <= 0) RaiseAgain(signal, watch.previous[signal]);
    sigaction(signal, &watch.previous[signal], nullptr);
}

const char* SignalName(int signal) {
    for (const StoppingSignal& stopping : kStoppingSignals)
        if (stopping.signal == signal) return stopping.name;
    return "a signal";
}

void TellStop(int signal) {
    const bool exports = watch.output[0] != 0;
    if (exports && watch.phase == kExporting) {
        Tell("scenehost: the export to ");
        Tell(watch.output);
        Tell(" was stopped by ");
        Tell(SignalName(signal));
        Tell("; its folder may hold files of both the earlier export and this one\n");
        return;
    }
    Tell("scenehost: the run was stopped by ");
    Tell(SignalName(signal));
    if (exports) {
        Tell(watch.phase == kBeforeExport ? " before the export to " : " after the export to ");
        Tell(watch.output);
        Tell(watch.phase == kBeforeExport ? " began; nothing was written" : " ended; its report may not be printed in full");
    }
    if (watch.kept[0]) {
        Tell("; the plug-in's output is in ");
        Tell(watch.kept);
    }
    Tell("\n");
}

void OnStoppingSignal(int signal) {
    if (FirstToTell()) TellStop(signal);
    // What the plug-in printed so far is of no use now.
    if (watch.capture[0]) unlink(watch.capture);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    RaiseAgain(signal, byDefault);
}

// The stopping signals wait while the watch changes.
class StopsHeld {
public:
    StopsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (const StoppingSignal& stopping : kStoppingSignals) sigaddset(&stops, stopping.signal);
        sigprocmask(SIG_BLOCK, &stops, &before_);
    }
    ~StopsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

private:
    sigset_t before_;
};

void OnSanitizerReport() { TellCrash("a sanitizer reported a fault in the plug-in during the export"); }

// Every sanitizer runtime loaded (each has a copy of its own, the address
// sanitizer's and the undefined behaviour sanitizer's apart) calls
// `callback` when it has reported and is about to end the process; null
// takes it back.
void SetSanitizerDeathCallbacks(void (*callback)()) {
    using Setter = void (*)(void (*)());
    std::vector<Setter> setters;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "san")) return 0;
            if (void* library = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
                auto* setter = reinterpret_cast<Setter>(dlsym(library, "__sanitizer_set_death_callback"));
                auto& list = *static_cast<std::vector<Setter>*>(found);
                if (setter && std::find(list.begin(), list.end(), setter) == list.end()) list.push_back(setter);
                dlclose(library);
            }
            return 0;
        },
        &setters);
    for (Setter setter : setters) setter(callback);
}

void Copy(char (&to)[PATH_MAX + 1], const std::string& from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }

}  // namespace

void WatchStoppingSignals(int console, const std::string& output) {
    StopWatchingSignals();
    const StopsHeld held;
    Copy(watch.output, output);
    watch.capture[0] = watch.kept[0] = '\0';
    watch.phase = kBeforeExport;
    watch.told = 0;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // A stopping signal waits while a crash is told, and the other way round.
    for (const FatalSignal& fatal : kFatalSignals) sigaddset(&action.sa_mask, fatal.signal);
    for (const StoppingSignal& stopping : kStoppingSignals) sigaddset(&action.sa_mask, stopping.signal);
    action.sa_handler = OnStoppingSignal;
    for (const StoppingSignal& stopping : kStoppingSignals) {
        sigaction(stopping.signal, nullptr, &watch.previous[stopping.signal]);
        // One the process was started ignoring (nohup) stays ignored.
        if (watch.previous[stopping.signal].sa_handler == SIG_IGN) continue;
        sigaction(stopping.signal, &action, nullptr);
        watch.watched[stopping.signal] = true;
    }
    watch.console = watch.runConsole = console;
}

void WatchSignalsDuringExport(int console, const std::string& capture) {
    const StopsHeld held;
    Copy(watch.capture, capture);
    watch.kept[0] = '\0';
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& fatal : kFatalSignals) sigaddset(&action.sa_mask, fatal.signal);
    for (const StoppingSignal& stopping : kStoppingSignals) sigaddset(&action.sa_mask, stopping.signal);
    action.sa_flags = SA_SIGINFO;
    action.sa_sigaction = OnFatalSignal;
    for (const FatalSignal& fatal : kFatalSignals) {
        sigaction(fatal.signal, &action, &watch.previous[fatal.signal]);
        watch.watched[fatal.signal] = true;
    }
    SetSanitizerDeathCallbacks(OnSanitizerReport);
    watch.console = console;
    watch.phase = kExporting;
}

void ExportEnded() {
    if (watch.phase != kExporting) return;
    const StopsHeld held;
    for (const FatalSignal& fatal : kFatalSignals)
        if (watch.watched[fatal.signal]) {
            sigaction(fatal.signal, &watch.previous[fatal.signal], nullptr);
            watch.watched[fatal.signal] = false;
        }
    SetSanitizerDeathCallbacks(nullptr);
    watch.console = watch.runConsole;
    watch.phase = kAfterExport;
}

void CaptureSettled(const std::string& path) {
    const StopsHeld held;
    watch.capture[0] = '\0';
    Copy(watch.kept, path);
}

void StopWatchingSignals() {
    if (watch.runConsole < 0) return;
    ExportEnded();
    const StopsHeld held;
    for (int signal = 1; signal < NSIG; ++signal)
        if (watch.watched[signal]) {
            sigaction(signal, &watch.previous[signal], nullptr);
            watch.watched[signal] = false;
        }
    watch.console = watch.runConsole = -1;
}

}  // namespace SceneHost
