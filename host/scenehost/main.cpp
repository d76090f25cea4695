// scenehost: the stand-in modelling host. It loads the plug-in as the host
// does and drives it from the command line.
#include "command_line.h"
#include "commands.h"
#include "export_console.h"
#include "export_signals.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

bool outputWasClosed = false;

// A standard stream the process was started without gets a file that
// takes no writes, so that no file the process opens takes its number (the
// plug-in's output would land in the report) and printing there fails.
void HoldClosedStandardStreams() {
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
        if (stream == 1) outputWasClosed = true;
        // Opened in order, so each takes the lowest number free: this one.
        if (open("/dev/null", O_RDONLY) != stream) return;
    }
}

// The report is what a script reads: a command whose report could not be
// printed in full (a full disk, a closed standard output) has failed.
int ReportPrinted(int exitCode) {
    if (std::cout.flush()) return exitCode;
    const std::string why = outputWasClosed ? "it is closed" : std::strerror(errno);
    std::cerr << "scenehost: the report could not be printed on standard output (" << why << ")\n";
    return exitCode == SceneHost::kExitSuccess ? SceneHost::kExitFailure : exitCode;
}

int Run(int argc, char** argv) {
    using namespace SceneHost;
    Options options;
    std::string error;
    if (!ParseCommandLine(argc - 1, argv + 1, options, error)) {
        std::cerr << "scenehost: " << error << "\n\n" << HelpText(options.helpFor);
        return kExitUsage;
    }
    const bool exports = options.command == Command::Export || options.command == Command::MenuExport;
    WatchStoppingSignals(2, exports ? ShownPath(options.outputPath) : "");
    switch (options.command) {
    case Command::Classes: return RunClasses(options);
    case Command::Export: return RunExport(options);
    case Command::MenuExport: return RunMenuExport(options);
    case Command::SceneSettings: return RunSceneSettings(options);
    case Command::ObjectSettings: return RunObjectSettings(options);
    case Command::Help: break;
    }
    std::cout << HelpText(options.helpFor);
    return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    return ReportPrinted(Run(argc, argv));
}
