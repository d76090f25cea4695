#include "commands.h"

#include "class_listing.h"
#include "export_console.h"
#include "message_box_echo.h"
#include "plugin_library.h"
#include "scene_session.h"
#include "unwritten_files.h"
#include "interface.h"
#include "message_boxes.h"

#include <algorithm>
#include <iostream>

namespace SceneHost {
namespace {

// The class the host's export command is asked to run.
constexpr Class_ID kSceneExporterClassID(0x0CEE3D67, 0x034E062F);

std::unique_ptr<PluginLibrary> loadPlugin(const Options& options) {
    std::string path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
    std::string error;
    std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Load(path, error);
    if (!plugin) std::cerr << "scenehost: " << error << "\n";
    return plugin;
}

bool offersClass(const std::vector<ClassDesc*>& classes, Class_ID id) {
    return std::any_of(classes.begin(), classes.end(), [id](ClassDesc* d) { return d && d->ClassID() == id; });
}

// The host's export command reports success when the user cancelled, as the
// exporter returns 1 then: a question answered Cancel tells the two apart.
bool cancelledByTheUser() {
    const auto& boxes = Win32StandIn::RecordedMessageBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [](const auto& box) {
        return box.answer == IDCANCEL && (box.type & MB_TYPEMASK) != MB_OK;
    });
}

}  // namespace

const char* const kAnswerHint =
    "; prompts were suppressed, so the exporter could not ask: --answer yes|no|cancel lets it";
const char* const kMenuAnswerHint =
    "; the menu suppresses prompts, so the exporter could not ask: the export command with --answer "
    "yes|no|cancel lets it";

bool SomethingToExport(const Options& options) {
    if (!options.selectedOnly || GetCOREInterface()->GetSelNodeCount() > 0) return true;
    std::cerr << "scenehost: nothing is selected in " << ShownPath(options.scenePath)
              << ", so --selected has nothing to export: list the nodes in the scene file's \"selection\"\n";
    return false;
}

int ReportExport(const Options& options, const ExportConsole& console, bool exported, std::string error,
                 const char* failureHint) {
    const std::string output = ShownPath(options.outputPath);
    if (exported && cancelledByTheUser()) {
        std::cerr << "scenehost: the export to " << output << " was cancelled\n";
        return kExitFailure;
    }
    // With prompts allowed the exporter returns success also where it
    // stopped with a message of its own (a setting it refuses, a host that
    // fails it), so that the host shows no second one: an export that wrote
    // no file at all, not even its scene document, did not take place.
    if (exported && !console.WroteAnything()) {
        exported = false;
        error = "the exporter wrote nothing";
    }
    if (!exported) {
        if (!PrintUnwrittenFiles(std::cerr, output)) {
            // An exporter that stops with a message has said why; one that
            // stops silently while prompts are suppressed stopped at a question.
            const bool stoppedAtAQuestion = console.MessageBoxesShown() == 0;
            std::cerr << "scenehost: export to " << output << " failed" << (error.empty() ? std::string() : ": " + error)
                      << (stoppedAtAQuestion ? failureHint : "") << "\n";
        }
        if (!console.LogPath().empty()) std::cerr << "scenehost: the plug-in's output is in " << console.LogPath() << "\n";
        return kExitFailure;
    }
    if (!options.verbose) console.PrintReport();
    std::cout << "Exported " << output << (options.command == Command::MenuExport ? " from the menu" : "") << "\n";
    if (!console.LogPath().empty()) std::cout << "The plug-in's output is in " << console.LogPath() << "\n";
    return kExitSuccess;
}

int RunClasses(const Options& options) {
    std::unique_ptr<PluginLibrary> plugin = loadPlugin(options);
    if (!plugin) return kExitFailure;
    PrintClasses(*plugin, std::cout);
    return kExitSuccess;
}

int RunExport(const Options& options) {
    std::unique_ptr<SceneSession> session = MakeSceneSession();
    std::string error;
    if (!session->Load(options.scenePath, error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    if (!SomethingToExport(options)) return kExitFailure;
    std::unique_ptr<PluginLibrary> plugin = loadPlugin(options);
    if (!plugin) return kExitFailure;
    std::vector<ClassDesc*> classes = plugin->Classes();
    if (!offersClass(classes, kSceneExporterClassID)) {
        std::cerr << "scenehost: the plug-in " << plugin->path() << " offers no scene exporter\n";
        return kExitFailure;
    }
    session->RegisterClasses(classes);
    const bool suppressPrompts = !options.answer.has_value();
    ExportConsole console(options.verbose, options.outputPath);
    EchoMessageBoxes(options.answer, [&console](const std::string& text) { console.Show(text); });
    const bool exported =
        session->ExportToFile(options.outputPath, suppressPrompts, options.selectedOnly, kSceneExporterClassID, error);
    console.Finish();
    return ReportExport(options, console, exported, error, suppressPrompts ? kAnswerHint : "");
}

}  // namespace SceneHost
