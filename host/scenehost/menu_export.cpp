// The menu's road of an export: the host starts the plug-in's global utility,
// and the user picks "Export Scene" and a file in its save dialog.
#include "commands.h"

#include "actiontable.h"
#include "commdlg.h"
#include "export_console.h"
#include "gup.h"
#include "iFnPub.h"
#include "interface.h"
#include "message_box_echo.h"
#include "plugin_library.h"
#include "scene_session.h"

#include <iostream>

namespace SceneHost {
namespace {

constexpr int kExportSceneAction = 0;
constexpr int kExportSelectedAction = 1;
const char* const kActionInterface = "Global_Interface";

ActionItem* findAction(int id) {
    for (FPInterfaceDesc* published : HostStandIn::PublishedInterfaces())
        if (published->internal_name == kActionInterface && published->action_table)
            return published->action_table->GetAction(id);
    return nullptr;
}

}  // namespace

int RunMenuExport(const Options& options) {
    std::unique_ptr<SceneSession> session = MakeSceneSession();
    std::string error;
    if (!session->Load(options.scenePath, error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    std::string path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
    std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Load(path, error);
    if (!plugin) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    std::vector<ClassDesc*> classes = plugin->Classes();
    session->RegisterClasses(classes);
    GUP* utility = nullptr;
    for (ClassDesc* desc : classes) {
        if (!desc) continue;
        GetCOREInterface()->RegisterClassDesc(desc);
        if (!utility && desc->SuperClassID() == GUP_CLASS_ID) utility = static_cast<GUP*>(desc->Create(FALSE));
    }
    if (!utility) {
        std::cerr << "scenehost: the plug-in " << plugin->path() << " offers no global utility\n";
        return kExitFailure;
    }
    utility->Start();
    const int actionId = options.selectedOnly ? kExportSelectedAction : kExportSceneAction;
    ActionItem* action = findAction(actionId);
    if (!action) {
        utility->Stop();
        std::cerr << "scenehost: the plug-in publishes no action " << actionId << " in " << kActionInterface << "\n";
        return kExitFailure;
    }
    Win32StandIn::SetFileDialogResponder(Win32StandIn::ChooseFile(options.outputPath));
    ExportConsole console(options.verbose);
    EchoMessageBoxes(std::nullopt, [&console](const std::string& text) { console.Show(text); });
    action->ExecuteAction();
    console.Finish(options.outputPath);
    utility->Stop();
    for (ClassDesc* desc : classes) GetCOREInterface()->UnregisterClassDesc(desc);

    if (Win32StandIn::RecordedFileDialogs().empty()) {
        std::cerr << "scenehost: the menu command showed no save-file dialog\n";
        return kExitFailure;
    }
    // The menu always suppresses prompts.
    return ReportExport(options, console, GetCOREInterface()->LastExportResult() != 0, "", kMenuAnswerHint);
}

}  // namespace SceneHost
