// scenehost's command line.
#pragma once

#include <optional>
#include <string>

namespace SceneHost {

// Exit codes.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // the command ran and failed: a file, the plug-in, the scene, the export
    kExitUsage = 2,    // the command line is wrong
};

enum class Command { Help, Classes, Export, MenuExport, SceneSettings, ObjectSettings };

struct Options {
    Command command = Command::Help;
    // With --help: the command whose help is asked for (Help: the general one).
    Command helpFor = Command::Help;
    std::string pluginPath;  // empty: the plug-in next to scenehost
    std::string scenePath;
    std::string outputPath;
    std::string scriptPath;  // scene-settings, object-settings: the user's actions
    std::string selectName;  // object-settings: the node selected instead of the scene's selection
    // scene-settings, object-settings: list the dialog's controls instead of
    // running a script.
    bool listControls = false;
    bool selectedOnly = false;
    // Show the plug-in's own output (the engine's log echo) as it comes.
    bool verbose = false;
    // The answer to every prompt of the export, when prompts are allowed:
    // IDYES, IDNO or IDCANCEL.
    std::optional<int> answer;
};

// Parses the arguments after the program name. False with `error` set when
// they make no command.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

// The general help, or with a command that command's usage, options and
// exit codes.
std::string HelpText(Command command = Command::Help);

}  // namespace SceneHost
