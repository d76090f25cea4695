// scenehost: the stand-in modelling host. It loads the plug-in as the host
// does and drives it from the command line.
#include "command_line.h"
#include "commands.h"
#include "export_console.h"
#include "export_signals.h"
#include "report_stream.h"

#include <cerrno>
#include <csignal>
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

// A reader that has gone (`| head -n 1`) makes a write to standard output
// fail, as a full disk does, instead of ending the process by SIGPIPE midway:
// the export runs to its end, its capture is removed, and ReportPrinted tells.
void OutputWithoutAReaderFails() { std::signal(SIGPIPE, SIG_IGN); }

// The report is what a script reads: a command whose report could not be
// printed in full (a full disk, a closed standard output, a reader that has
// gone) has failed.
int ReportPrinted(int exitCode) {
    if (std::cout.flush()) return exitCode;
    const int error = SceneHost::ReportError();
    const std::string why = outputWasClosed ? "it is closed"
                            : error == EPIPE ? "nothing reads it any more"
                            : error != 0     ? std::strerror(error)
                                             : "the system gave no cause";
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
    OutputWithoutAReaderFails();
    SceneHost::WatchReport();
    const int exitCode = ReportPrinted(Run(argc, argv));
    SceneHost::EndWatchingReport();
    return exitCode;
}
