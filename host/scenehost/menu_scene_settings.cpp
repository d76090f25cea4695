// The menu's "Scene Settings" with a scripted user: the dialog is edited as
// the script says, and the scene, with the settings the dialog stored, is
// saved to a scene file.
#include "commands.h"

#include "interface.h"
#include "menu_session.h"
#include "message_box_echo.h"
#include "propidl.h"
#include "scenefile.h"
#include "scripted_user.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace SceneHost {
namespace {

constexpr int kSceneSettingsAction = 2;

bool readScript(const std::string& path, std::vector<Win32StandIn::UserAction>& actions, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (Win32StandIn::ParseUserScript(text.str(), actions, error)) return true;
    error = path + ", " + error;
    return false;
}

// The scene's stored settings text (summary information, comments).
std::string storedSettings() {
    Interface* host = GetCOREInterface();
    PROPSPEC spec;
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = PIDSI_COMMENTS;
    const int index = host->FindProperty(PROPSET_SUMMARYINFO, &spec);
    const PROPVARIANT* value = index < 0 ? nullptr : host->GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    return value && value->vt == VT_LPSTR && value->pszVal ? value->pszVal : "";
}

}  // namespace

int RunSceneSettings(const Options& options) {
    EchoMessageBoxes(std::nullopt);
    std::string error;
    std::vector<Win32StandIn::UserAction> script;
    if (!readScript(options.scriptPath, script, error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    MenuSession session;
    ActionItem* action = nullptr;
    if (!session.Start(options, error) || !(action = session.Action(kSceneSettingsAction, error))) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    const std::string before = storedSettings();
    Win32StandIn::SetScriptedUser(script);
    action->ExecuteAction();
    const std::vector<std::string> problems = Win32StandIn::ScriptedUserProblems();
    const std::size_t unused = Win32StandIn::RemainingUserActions();
    Win32StandIn::ResetScriptedUser();
    // A script that went wrong cancelled the dialog: nothing is saved.
    if (!problems.empty() || unused > 0) {
        for (const std::string& problem : problems) std::cerr << "scenehost: " << options.scriptPath << ", " << problem << "\n";
        if (unused > 0) std::cerr << "scenehost: " << options.scriptPath << ", " << unused << " actions left after the dialog closed\n";
        std::cerr << "scenehost: nothing saved\n";
        return kExitFailure;
    }
    if (!scenefile::WriteSceneFile(options.outputPath, GetCOREInterface()->Scene(), error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    const std::string after = storedSettings();
    std::cout << (after == before ? "Scene settings unchanged" : "Scene settings stored") << "; saved "
              << options.outputPath << "\n"
              << after << "\n";
    return kExitSuccess;
}

}  // namespace SceneHost
