/*
 * Parses scenehost's command line and builds its help text from two tables. kOptions gives each
 * option its name, its value placeholder, its bit and a member pointer that says where its value
 * goes; kCommands gives each command its usage, its mask of accepted option bits and its help
 * texts. ParseCommandLine reads every argument into Options through those member pointers and
 * keeps the first fault. It then checks that the named command accepts each option given, and
 * checkArguments applies that command's own rules for positional arguments. The help is generated
 * from the same tables, so a new option needs a row and a bit, and a new command needs a row and a
 * case in checkArguments.
 */
#include "command_line.h"

#include "winuser.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>
#include <vector>

namespace SceneHost {
namespace {

struct AnswerWord {
    const char* word;
    int button;
};

// Maps each --answer word to its message-box button id; the match is exact and case-sensitive.
constexpr AnswerWord kAnswers[] = {
    {"yes", IDYES},
    {"no", IDNO},
    {"cancel", IDCANCEL},
};

// On an unknown word this returns false and leaves `answer` as it was.
bool parseAnswer(const std::string& word, std::optional<int>& answer) {
    for (const AnswerWord& a : kAnswers) {
        if (word == a.word) {
            answer = a.button;
            return true;
        }
    }
    return false;
}

// The options, each a bit of the set a command takes.
enum OptionBit : unsigned {
    // Each bit must be distinct: a command's mask in kCommands is an OR of these bits, and an
    // option is accepted only where its bit is set.
    kPlugin = 1u << 0,
    kScript = 1u << 1,
    kControls = 1u << 2,
    kSelect = 1u << 3,
    kSelected = 1u << 4,
    kAnswer = 1u << 5,
    kVerbose = 1u << 6,
};

struct OptionSpec {
    const char* name;
    const char* value;  // what its value is called; null for a flag
    unsigned bit;
    std::string Options::*text;  // where its value goes; null for a flag and for --answer
    bool Options::*flag;         // what a flag sets
    const char* help;
};

// The row order here is the order in which options are listed in every help text. --answer has
// neither a text nor a flag member, so ParseCommandLine hands its value to parseAnswer.
constexpr OptionSpec kOptions[] = {
    {"--plugin", "PATH", kPlugin, &Options::pluginPath, nullptr,
     "the plug-in library (default: TavrelSceneExporter.gup next to scenehost)"},
    {"--script", "FILE", kScript, &Options::scriptPath, nullptr,
     "the scripted user: the actions that edit the dialog (docs/dialog-script.md)"},
    {"--controls", nullptr, kControls, nullptr, &Options::listControls,
     "list every page of the dialog and on each the controls a script can use (id, kind, caption, and the items "
     "of lists), then cancel it, saving nothing"},
    {"--select", "NODE", kSelect, &Options::selectName, nullptr,
     "select this node first (else the scene file's selection stands)"},
    {"--selected", nullptr, kSelected, nullptr, &Options::selectedOnly, "export the selected nodes only"},
    {"--answer", "WORD", kAnswer, nullptr, nullptr,
     "allow the exporter's prompts and answer each with WORD: yes, no or cancel; without it prompts are "
     "suppressed, as from the plug-in's own menu"},
    {"--verbose", nullptr, kVerbose, nullptr, &Options::verbose,
     "show the plug-in's own output (the engine's log of every conversion) as it comes; without it that output "
     "goes to exportlogs/scenehost.log and scenehost prints the files written, with their sizes, and a summary"},
};

// Appended to the exit-code text of both export commands and of the general help.
const char* const kSignalEnd = " An export ended by a signal ends as that signal ends a process.";

struct CommandSpec {
    const char* name;
    Command command;
    const char* usage;  // its lines after "Usage:"
    // The options this command accepts; any other option given with it is rejected in
    // ParseCommandLine.
    unsigned options;
    const char* about;
    // Inserted between "1 failure (" and ")" in the command's help.
    const char* failures;  // what exit code 1 stands for
    const char* ending;    // said after the exit codes
    bool showsMessageBoxes;
};

// The row order sets the order of the usage lines and of the command list in the general help.
constexpr CommandSpec kCommands[] = {
    {"classes", Command::Classes, "  scenehost classes [--plugin PATH]\n", kPlugin,
     "list the plug-in's version, description and classes",
     "the plug-in is missing or is not a plug-in, a list that could not be printed", "", false},
    {"export", Command::Export,
     "  scenehost export SCENE.json OUT.scene [--selected] [--answer yes|no|cancel] [--verbose]\n"
     "                   [--plugin PATH]\n",
     kPlugin | kSelected | kAnswer | kVerbose,
     "load the scene file and run the host's export command with the plug-in's scene exporter, writing OUT.scene",
     "a missing or bad scene file, a plug-in that is missing or offers no scene exporter, an export that failed, "
     "was refused or cancelled, a file the export did not write, nothing selected for --selected, a report that "
     "could not be printed",
     kSignalEnd, true},
    {"menu-export", Command::MenuExport,
     "  scenehost menu-export SCENE.json OUT.scene [--selected] [--verbose] [--plugin PATH]\n",
     kPlugin | kSelected | kVerbose,
     "load the scene file, start the plug-in's global utility and run its menu command \"Export Scene\" "
     "(\"Export Selected\" with --selected), answering its save-file dialog with OUT.scene; the menu suppresses "
     "every prompt",
     "a missing or bad scene file, a plug-in that is missing or offers no global utility, an export that failed "
     "or was refused, a file the export did not write, nothing selected for --selected, a report that could not "
     "be printed",
     kSignalEnd, true},
    {"scene-settings", Command::SceneSettings,
     "  scenehost scene-settings SCENE.json OUT.json --script ACTIONS.txt [--plugin PATH]\n"
     "  scenehost scene-settings SCENE.json --controls [--plugin PATH]\n",
     kPlugin | kScript | kControls,
     "load the scene file, start the plug-in's global utility, run its menu command \"Scene Settings\" with the "
     "user's actions from ACTIONS.txt (docs/dialog-script.md) and save the scene to OUT.json",
     "a missing or bad scene file or script, a plug-in that is missing or offers no global utility, a script "
     "that went wrong or left its dialog open, a scene that could not be saved, a report that could not be "
     "printed",
     "", true},
    {"object-settings", Command::ObjectSettings,
     "  scenehost object-settings SCENE.json OUT.json --script ACTIONS.txt [--select NODE] [--plugin PATH]\n"
     "  scenehost object-settings SCENE.json --controls [--select NODE] [--plugin PATH]\n",
     kPlugin | kScript | kControls | kSelect,
     "load the scene file, start the plug-in's global utility, run its menu command \"Object Settings\" on the "
     "selected node (NODE with --select) with the user's actions from ACTIONS.txt and save the scene to OUT.json; "
     "it says whether the node's settings and the settings of its clips (the note keys of its mesh animations) "
     "changed, and prints them",
     "a missing or bad scene file or script, a plug-in that is missing or offers no global utility, no node "
     "NODE for --select, a script that went wrong or left its dialog open, a scene that could not be saved, a "
     "report that could not be printed",
     "", true},
};

// Returns null for an unknown name; ParseCommandLine reports that as an unknown command.
const CommandSpec* FindCommand(const std::string& name) {
    for (const CommandSpec& spec : kCommands)
        if (name == spec.name) return &spec;
    return nullptr;
}

// No row holds Command::Help, so Help yields null, and HelpText then falls back to the general
// help.
const CommandSpec* FindCommand(Command command) {
    for (const CommandSpec& spec : kCommands)
        if (command == spec.command) return &spec;
    return nullptr;
}

// The commands that take `bit`, as "export and menu-export".
std::string CommandsTaking(unsigned bit) {
    // For example, kScript yields "scene-settings and object-settings", and kPlugin yields
    // "classes, export, menu-export, scene-settings and object-settings".
    std::vector<std::string> names;
    for (const CommandSpec& spec : kCommands)
        if (spec.options & bit) names.push_back(spec.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

constexpr std::size_t kWidth = 80;

// `text` after `head`, its words wrapped at kWidth; continued lines, and the
// first when `head` is shorter, start at column `indent`.
void Wrap(std::ostream& out, std::string head, std::size_t indent, const std::string& text) {
    // The head is padded to the indent only when it is shorter. An empty head counts as padded, so
    // the first word gets no leading space. For example, "  --plugin PATH" (15 characters) is
    // padded to column 18, while "  menu-export" (13 characters) against indent 12 is followed by
    // a single space.
    const bool padded = head.size() < indent || head.empty();
    std::string line = padded ? head + std::string(indent - std::min(indent, head.size()), ' ') : head;
    bool empty = padded;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The break happens only on a line that already holds a word, so a single word wider than
        // kWidth still goes onto its own line and makes that line run past the width.
        if (!empty && line.size() + 1 + word.size() > kWidth) {
            out << line << "\n";
            line = std::string(indent, ' ');
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    out << line << "\n";
}

std::string OptionHead(const OptionSpec& option) {
    return std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
}

constexpr std::size_t kOptionIndent = 18;

std::string GeneralHelp() {
    std::ostringstream out;
    out << "Usage:\n";
    for (const CommandSpec& spec : kCommands) out << spec.usage;
    out << "  scenehost COMMAND --help\n"
           "  scenehost --help\n"
           "\n"
           "Loads the plug-in as the modelling host does (DllMain, then its class table) and\n"
           "drives it.\n"
           "\n"
           "Commands:\n";
    for (const CommandSpec& spec : kCommands) Wrap(out, std::string("  ") + spec.name, 12, spec.about);
    out << "\nOptions:\n";
    // `every` ends up as the AND of all command masks. kPlugin is in all five masks, so --plugin
    // is listed without a command prefix, and each other option is prefixed with the commands that
    // take it.
    unsigned every = ~0u;
    for (const CommandSpec& spec : kCommands) every &= spec.options;
    for (const OptionSpec& option : kOptions) {
        const bool everywhere = option.bit & every;
        Wrap(out, OptionHead(option), kOptionIndent,
             (everywhere ? std::string() : CommandsTaking(option.bit) + ": ") + option.help);
    }
    Wrap(out, "  --help", kOptionIndent, "show this text; after a command, that command's usage, options and exit codes");
    out << "\n"
           "Every message box is printed to standard error.\n"
           "\n"
           "Exit codes: 0 success, 1 failure (missing file, not a plug-in, bad scene, export\n"
           "failed, refused or cancelled, nothing selected for --selected, a script that went\n"
           "wrong or left its dialog open, a report that could not be printed), 2 wrong\n"
           "command line."
        << kSignalEnd << "\n";
    return out.str();
}

std::string CommandHelp(const CommandSpec& spec) {
    std::ostringstream out;
    out << "Usage:\n" << spec.usage << "\n";
    std::string about = spec.about;
    // This indexes about[0], so it relies on every row's `about` being non-empty.
    about[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(about[0])));
    Wrap(out, "", 0, about + ".");
    out << "\nOptions:\n";
    for (const OptionSpec& option : kOptions)
        if (spec.options & option.bit) Wrap(out, OptionHead(option), kOptionIndent, option.help);
    Wrap(out, "  --help", kOptionIndent, "show this text");
    out << "\n";
    if (spec.showsMessageBoxes) out << "Every message box is printed to standard error.\n\n";
    Wrap(out, "", 0,
         std::string("Exit codes: 0 success, 1 failure (") + spec.failures + "), 2 wrong command line." + spec.ending);
    return out.str();
}

// An empty argument (a script's unset variable) names no file: taken as a
// path, it would be the working folder, and an export would fill it with
// files named after nothing.
bool namesFiles(const std::string& command, const std::vector<std::string>& positional, std::string& error) {
    // Index 0 holds the command name, so only indexes 1 (the scene file) and 2 (the output file)
    // are checked.
    static const char* const kWhat[] = {nullptr, "scene file", "output file"};
    for (std::size_t i = 1; i < positional.size() && i < 3; ++i) {
        if (!positional[i].empty()) continue;
        error = command + " needs a name for its " + kWhat[i] + ", and the one given is empty";
        return false;
    }
    return true;
}

// The command's own rules for its file names and options, once every
// option it was given is one it takes.
bool checkArguments(const CommandSpec& spec, const std::vector<std::string>& positional, Options& options,
                    std::string& error) {
    const std::string command = spec.name;
    switch (spec.command) {
        case Command::Classes:
            if (positional.size() != 1) {
                error = "classes takes no file names";
                return false;
            }
            return true;
        case Command::Export:
        case Command::MenuExport:
            // Both export commands need exactly the command name, a scene file and an output file.
            if (positional.size() != 3) {
                error = command + " needs a scene file and an output file";
                return false;
            }
            break;
        case Command::SceneSettings:
        case Command::ObjectSettings:
            // With --controls the command takes exactly a scene file and no script, because it
            // only lists the dialog and saves nothing.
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
            break;
        case Command::Help:
            break;
    }
    // Every case that reaches this point has at least two positional arguments, so positional[1]
    // exists. The classes command returns earlier and leaves scenePath empty.
    if (!namesFiles(command, positional, error)) return false;
    options.scenePath = positional[1];
    if (positional.size() > 2) options.outputPath = positional[2];
    return true;
}

}  // namespace

std::string HelpText(Command command) {
    const CommandSpec* spec = FindCommand(command);
    return spec ? CommandHelp(*spec) : GeneralHelp();
}

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    // Resetting here means that no value from an earlier parse can leak into this one.
    options = Options{};
    std::vector<std::string> positional;
    std::vector<const OptionSpec*> given;
    bool sawHelp = false;
    // The first fault; the rest of the line is still read, so that the
    // command it names can show its own help.
    auto fail = [&error](const std::string& why) {
        if (error.empty()) error = why;
    };
    error.clear();
    // argv excludes the program name, so index 0 is already a real argument.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // --help is accepted anywhere on the line, before or after the command.
        if (arg == "--help" || arg == "-h") {
            sawHelp = true;
            continue;
        }
        const OptionSpec* option =
            std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& o) { return arg == o.name; });
        if (option == std::end(kOptions)) {
            // Only a dash followed by at least one more character is an option; a lone "-" is kept
            // as a positional argument.
            if (arg.size() > 1 && arg[0] == '-')
                fail("unknown option '" + arg + "'");
            else
                positional.push_back(arg);
            continue;
        }
        given.push_back(option);
        if (!option->value) {
            options.*(option->flag) = true;
            continue;
        }
        // A value option at the end of the line is recorded as a fault, and the loop then ends.
        if (i + 1 >= argc) {
            fail(std::string(option->name) + " needs a value");
            continue;
        }
        // The next argument is taken as the value even when it starts with a dash, so "--select
        // --verbose" selects a node named "--verbose".
        const std::string value = argv[++i];
        if (option->text)
            options.*(option->text) = value;
        else if (!parseAnswer(value, options.answer))
            fail("--answer takes yes, no or cancel, not '" + value + "'");
    }
    const CommandSpec* spec = positional.empty() ? nullptr : FindCommand(positional[0]);
    // helpFor is set even when a fault was recorded. For example, "export --bogus" fails with
    // "unknown option '--bogus'" but still names export.
    if (spec) options.helpFor = spec->command;
    // A fault found while reading takes precedence over a missing or unknown command.
    if (!error.empty()) return false;
    if (positional.empty()) {
        // A bare "--help" succeeds with command left as Help, which asks for the general help.
        if (sawHelp) return true;
        error = "no command given";
        return false;
    }
    if (!spec) {
        error = "unknown command '" + positional[0] + "'";
        return false;
    }
    // Help for a known command returns before the option and argument checks. "export --help
    // --controls" therefore shows export's help, with command left as Help and helpFor naming
    // export.
    if (sawHelp) return true;
    // Options are checked in the order given, and the first one the command does not take is
    // reported. For example, "classes --verbose" gives "--verbose belongs to export and
    // menu-export, not to classes".
    for (const OptionSpec* option : given) {
        if (spec->options & option->bit) continue;
        error = std::string(option->name) + " belongs to " + CommandsTaking(option->bit) + ", not to " + spec->name;
        return false;
    }
    if (!checkArguments(*spec, positional, options, error)) return false;
    // command is set only once every check has passed, so on a false return it stays Help.
    options.command = spec->command;
    return true;
}

}  // namespace SceneHost
