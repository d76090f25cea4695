// The menu's road of an export: the host starts the plug-in's global utility,
// and the user picks "Export Scene" and a file in its save dialog.
#include "commands.h"

#include "commdlg.h"
#include "interface.h"
#include "menu_session.h"
#include "message_box_echo.h"

#include <iostream>

namespace SceneHost {
namespace {
constexpr int kExportSceneAction = 0;
constexpr int kExportSelectedAction = 1;
}  // namespace

int RunMenuExport(const Options& options) {
    EchoMessageBoxes(std::nullopt);
    std::string error;
    MenuSession session;
    ActionItem* action = nullptr;
    if (!session.Start(options, error) ||
        !(action = session.Action(options.selectedOnly ? kExportSelectedAction : kExportSceneAction, error))) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    Win32StandIn::SetFileDialogResponder(Win32StandIn::ChooseFile(options.outputPath));
    action->ExecuteAction();

    if (Win32StandIn::RecordedFileDialogs().empty()) {
        std::cerr << "scenehost: the menu command showed no save-file dialog\n";
        return kExitFailure;
    }
    if (GetCOREInterface()->LastExportResult() == 0) {
        std::cerr << "scenehost: export to " << options.outputPath << " failed\n";
        return kExitFailure;
    }
    std::cout << "Exported " << options.outputPath << " from the menu\n";
    return kExitSuccess;
}

}  // namespace SceneHost
