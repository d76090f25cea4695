#include "commands.h"

#include "class_listing.h"
#include "message_box_echo.h"
#include "plugin_library.h"
#include "scene_session.h"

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

}  // namespace

int RunClasses(const Options& options) {
    std::unique_ptr<PluginLibrary> plugin = loadPlugin(options);
    if (!plugin) return kExitFailure;
    PrintClasses(*plugin, std::cout);
    return kExitSuccess;
}

int RunExport(const Options& options) {
    EchoMessageBoxes(options.answer);
    std::unique_ptr<SceneSession> session = MakeSceneSession();
    std::string error;
    if (!session->Load(options.scenePath, error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    std::unique_ptr<PluginLibrary> plugin = loadPlugin(options);
    if (!plugin) return kExitFailure;
    std::vector<ClassDesc*> classes = plugin->Classes();
    if (!offersClass(classes, kSceneExporterClassID)) {
        std::cerr << "scenehost: the plug-in " << plugin->path() << " offers no scene exporter\n";
        return kExitFailure;
    }
    session->RegisterClasses(classes);
    bool suppressPrompts = !options.answer.has_value();
    if (!session->ExportToFile(options.outputPath, suppressPrompts, options.selectedOnly, kSceneExporterClassID,
                               error)) {
        std::cerr << "scenehost: export to " << options.outputPath << " failed"
                  << (error.empty() ? std::string() : ": " + error) << "\n";
        return kExitFailure;
    }
    std::cout << "Exported " << options.outputPath << "\n";
    return kExitSuccess;
}

}  // namespace SceneHost
