// The menu's road of an export: the host starts the plug-in's global utility,
// and the user picks "Export Scene" and a file in its save dialog.
#include "commands.h"

#include "commdlg.h"
#include "export_console.h"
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
    if (!SomethingToExport(options)) return kExitFailure;
    Win32StandIn::SetFileDialogResponder(Win32StandIn::ChooseFile(options.outputPath));
    ExportConsole console(options.verbose, options.outputPath);
    EchoMessageBoxes(std::nullopt, [&console](const std::string& text) { console.Show(text); });
    action->ExecuteAction();
    console.Finish();

    if (Win32StandIn::RecordedFileDialogs().empty()) {
        std::cerr << "scenehost: the menu command showed no save-file dialog\n";
        return kExitFailure;
    }
    // The menu always suppresses prompts.
    return ReportExport(options, console, GetCOREInterface()->LastExportResult() != 0, "", kMenuAnswerHint);
}

}  // namespace SceneHost
