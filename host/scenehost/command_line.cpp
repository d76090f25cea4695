#include "command_line.h"

#include "winuser.h"

#include <vector>

namespace SceneHost {
namespace {

struct AnswerWord {
    const char* word;
    int button;
};

constexpr AnswerWord kAnswers[] = {
    {"yes", IDYES},
    {"no", IDNO},
    {"cancel", IDCANCEL},
};

bool parseAnswer(const std::string& word, std::optional<int>& answer) {
    for (const AnswerWord& a : kAnswers) {
        if (word == a.word) {
            answer = a.button;
            return true;
        }
    }
    return false;
}

// An empty argument (a script's unset variable) names no file: taken as a
// path, it would be the working folder, and an export would fill it with
// files named after nothing.
bool namesFiles(const std::string& command, const std::vector<std::string>& positional, std::string& error) {
    static const char* const kWhat[] = {nullptr, "scene file", "output file"};
    for (std::size_t i = 1; i < positional.size() && i < 3; ++i) {
        if (!positional[i].empty()) continue;
        error = command + " needs a name for its " + kWhat[i] + ", and the one given is empty";
        return false;
    }
    return true;
}

}  // namespace

const char* HelpText() {
    return "Usage:\n"
           "  scenehost classes [--plugin PATH]\n"
           "  scenehost export SCENE.json OUT.scene [--selected] [--answer yes|no|cancel] [--verbose]\n"
           "                   [--plugin PATH]\n"
           "  scenehost menu-export SCENE.json OUT.scene [--selected] [--verbose] [--plugin PATH]\n"
           "  scenehost scene-settings SCENE.json OUT.json --script ACTIONS.txt [--plugin PATH]\n"
           "  scenehost scene-settings SCENE.json --controls [--plugin PATH]\n"
           "  scenehost object-settings SCENE.json OUT.json --script ACTIONS.txt [--select NODE] [--plugin PATH]\n"
           "  scenehost object-settings SCENE.json --controls [--select NODE] [--plugin PATH]\n"
           "  scenehost --help\n"
           "\n"
           "Loads the plug-in as the modelling host does (DllMain, then its class table) and\n"
           "drives it.\n"
           "\n"
           "Commands:\n"
           "  classes   list the plug-in's version, description and classes\n"
           "  export    load the scene file and run the host's export command with the\n"
           "            plug-in's scene exporter, writing OUT.scene\n"
           "  menu-export  load the scene file, start the plug-in's global utility and run\n"
           "            its menu command \"Export Scene\" (\"Export Selected\" with\n"
           "            --selected), answering its save-file dialog with OUT.scene\n"
           "  scene-settings  load the scene file, start the plug-in's global utility, run\n"
           "            its menu command \"Scene Settings\" with the user's actions from\n"
           "            ACTIONS.txt (docs/dialog-script.md) and save the scene to OUT.json\n"
           "  object-settings  the same with \"Object Settings\" on the scene's selected node\n"
           "  With --controls, scene-settings and object-settings save nothing: they list\n"
           "            every page of the dialog and on each the controls a script can use\n"
           "            (id, kind, caption, and the items of lists), then cancel it\n"
           "\n"
           "Options:\n"
           "  --plugin PATH   the plug-in library (default: TavrelSceneExporter.gup next to\n"
           "                  scenehost)\n"
           "  --script FILE   the scripted user of scene-settings and object-settings\n"
           "  --controls      scene-settings, object-settings: list the dialog's controls\n"
           "  --select NODE   object-settings: select this node first (else the scene's selection)\n"
           "  --selected      export the selected nodes only\n"
           "  --answer WORD   allow the exporter's prompts and answer each with WORD; without\n"
           "                  it prompts are suppressed, as from the plug-in's own menu\n"
           "  --verbose       show the plug-in's own output (the engine's log of every\n"
           "                  conversion) as it comes; without it that output goes to\n"
           "                  exportlogs/scenehost.log and scenehost prints the files\n"
           "                  written, with their sizes, and a summary\n"
           "  --help          show this text\n"
           "\n"
           "Every message box is printed to standard error.\n"
           "\n"
           "Exit codes: 0 success, 1 failure (missing file, not a plug-in, bad scene, export\n"
           "failed, refused or cancelled, nothing selected for --selected, a script that went\n"
           "wrong or left its dialog open, a report that could not be printed), 2 wrong\n"
           "command line. An export ended by a signal ends as that signal ends a process.\n";
}

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    options = Options{};
    std::vector<std::string> positional;
    bool sawHelp = false;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name, std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            sawHelp = true;
        } else if (arg == "--plugin") {
            if (!value("--plugin", options.pluginPath)) return false;
        } else if (arg == "--script") {
            if (!value("--script", options.scriptPath)) return false;
        } else if (arg == "--select") {
            if (!value("--select", options.selectName)) return false;
        } else if (arg == "--controls") {
            options.listControls = true;
        } else if (arg == "--selected") {
            options.selectedOnly = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--answer") {
            std::string word;
            if (!value("--answer", word)) return false;
            if (!parseAnswer(word, options.answer)) {
                error = "--answer takes yes, no or cancel, not '" + word + "'";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (sawHelp) {
        options.command = Command::Help;
        return true;
    }
    if (positional.empty()) {
        error = "no command given";
        return false;
    }
    const std::string& command = positional[0];
    const bool settingsCommand = command == "scene-settings" || command == "object-settings";
    if (!settingsCommand && (!options.scriptPath.empty() || options.listControls)) {
        error = "--script and --controls belong to scene-settings and object-settings";
        return false;
    }
    if (command != "object-settings" && !options.selectName.empty()) {
        error = "--select belongs to object-settings";
        return false;
    }
    if (command == "classes") {
        if (positional.size() != 1) {
            error = "classes takes no file names";
            return false;
        }
        if (options.selectedOnly || options.answer || options.verbose) {
            error = "--selected, --answer and --verbose belong to export";
            return false;
        }
        options.command = Command::Classes;
        return true;
    }
    if (command == "export" || command == "menu-export") {
        if (positional.size() != 3) {
            error = command + " needs a scene file and an output file";
            return false;
        }
        if (command == "menu-export" && options.answer) {
            error = "--answer belongs to export: the menu always suppresses prompts";
            return false;
        }
        if (!namesFiles(command, positional, error)) return false;
        options.command = command == "export" ? Command::Export : Command::MenuExport;
        options.scenePath = positional[1];
        options.outputPath = positional[2];
        return true;
    }
    if (settingsCommand) {
        if (options.listControls) {
            if (positional.size() != 2 || !options.scriptPath.empty()) {
                error = command + " --controls takes a scene file only, no output file and no script";
                return false;
            }
        } else if (positional.size() != 3) {
            error = command + " needs a scene file and an output scene file";
            return false;
        } else if (options.scriptPath.empty()) {
            error = command + " needs --script ACTIONS.txt";
            return false;
        }
        if (options.selectedOnly || options.answer || options.verbose) {
            error = "--selected, --answer and --verbose belong to export";
            return false;
        }
        if (!namesFiles(command, positional, error)) return false;
        options.command = command == "scene-settings" ? Command::SceneSettings : Command::ObjectSettings;
        options.scenePath = positional[1];
        if (positional.size() > 2) options.outputPath = positional[2];
        return true;
    }
    error = "unknown command '" + command + "'";
    return false;
}

}  // namespace SceneHost
