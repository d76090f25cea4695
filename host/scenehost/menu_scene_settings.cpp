// The menu's "Scene Settings" and "Object Settings" with a scripted user: the
// dialog is edited as the script says, and the scene, with the settings the
// dialog stored, is saved to a scene file.
#include "clip_notes.h"
#include "commands.h"
#include "control_listing.h"
#include "export_console.h"

#include "inode.h"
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
constexpr int kObjectSettingsAction = 3;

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

// The one selected node; null without exactly one.
INode* selectedNode() {
    Interface* host = GetCOREInterface();
    return host->GetSelNodeCount() == 1 ? host->GetSelNode(0) : nullptr;
}

// The user-property text of the one selected node; empty without exactly one.
std::string selectedNodeSettings() {
    CStr text;
    if (INode* node = selectedNode()) node->GetUserPropBuffer(text);
    return text.data();
}

// The note texts of the selected node's clips (the Entity page edits them
// through the animation settings dialog); none for the scene.
std::vector<std::string> noClipNotes() { return {}; }
std::vector<std::string> selectedNodeClipNotes() { return NoteTexts(selectedNode()); }

struct SettingsCommand {
    int action;
    std::string (*stored)();
    std::vector<std::string> (*clipNotes)();
    const char* what;
};

// '"walk"', '"walk" and "look"', '"a", "b" and "c"'.
std::string quotedNames(const std::vector<ChangedClip>& clips) {
    std::string text;
    for (std::size_t i = 0; i < clips.size(); ++i)
        text += (i == 0 ? "" : i + 1 == clips.size() ? " and " : ", ") + ("\"" + clips[i].name + "\"");
    return text;
}

// The dialog's pages and controls on standard output; the dialog is then
// cancelled, so nothing changes.
int ListControls(ActionItem* action, HINSTANCE plugin) {
    bool listed = false;
    Win32StandIn::SetScriptedUser({Win32StandIn::PressCancel()});
    Win32StandIn::InspectNextDialog([&listed, plugin](HWND dialog) {
        PrintDialogControls(dialog, plugin, std::cout);
        listed = true;
    });
    action->ExecuteAction();
    Win32StandIn::InspectNextDialog(nullptr);
    Win32StandIn::ResetScriptedUser();
    if (listed) return kExitSuccess;
    std::cerr << "scenehost: the menu command showed no dialog to list\n";
    return kExitFailure;
}

int RunSettingsCommand(const Options& options, const SettingsCommand& command) {
    EchoMessageBoxes(std::nullopt);
    std::string error;
    std::vector<Win32StandIn::UserAction> script;
    if (!options.listControls && !readScript(options.scriptPath, script, error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    MenuSession session;
    ActionItem* action = nullptr;
    if (!session.Start(options, error) || !(action = session.Action(command.action, error))) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    if (!options.selectName.empty()) {
        INode* node = GetCOREInterface()->GetINodeByName(options.selectName.c_str());
        if (!node) {
            std::cerr << "scenehost: no node '" << options.selectName << "' in the scene\n";
            return kExitFailure;
        }
        GetCOREInterface()->SelectNode(node);
    }
    if (options.listControls) return ListControls(action, session.PluginHandle());
    const std::string before = command.stored();
    const std::vector<std::string> notesBefore = command.clipNotes();
    Win32StandIn::SetScriptedUser(script);
    action->ExecuteAction();
    const std::vector<std::string> problems = Win32StandIn::ScriptedUserProblems();
    const std::size_t unused = Win32StandIn::RemainingUserActions();
    const std::string leftOpen = Win32StandIn::DialogLeftOpen();
    Win32StandIn::ResetScriptedUser();
    // A script that went wrong cancelled the dialog: nothing is saved. So
    // did one that ended before the dialog did: the user never said OK.
    if (!problems.empty() || unused > 0 || !leftOpen.empty()) {
        const std::string script = ShownPath(options.scriptPath);
        for (const std::string& problem : problems) std::cerr << "scenehost: " << script << ", " << problem << "\n";
        if (unused > 0) std::cerr << "scenehost: " << script << ", " << unused << " actions left after the dialog closed\n";
        if (!leftOpen.empty())
            std::cerr << "scenehost: " << script << " ends with " << leftOpen
                      << " still open: end it with ok (to keep the changes) or cancel\n";
        std::cerr << "scenehost: nothing saved\n";
        return kExitFailure;
    }
    if (!scenefile::WriteSceneFile(options.outputPath, GetCOREInterface()->Scene(), error)) {
        std::cerr << "scenehost: " << error << "\n";
        return kExitFailure;
    }
    const std::string after = command.stored();
    // The clips' settings live in note keys, not in the node's text.
    const std::vector<ChangedClip> clips = ChangedClips(notesBefore, command.clipNotes());
    std::cout << command.what << (after == before ? " settings unchanged" : " settings stored");
    if (!clips.empty()) std::cout << "; clip settings stored for " << quotedNames(clips);
    std::cout << "; saved " << ShownPath(options.outputPath) << "\n" << after << "\n";
    for (const ChangedClip& clip : clips) {
        const std::size_t end = clip.note.find_last_not_of("\r\n");
        std::cout << "Clip \"" << clip.name << "\":\n" << clip.note.substr(0, end == std::string::npos ? 0 : end + 1) << "\n";
    }
    return kExitSuccess;
}

}  // namespace

int RunSceneSettings(const Options& options) {
    return RunSettingsCommand(options, {kSceneSettingsAction, &storedSettings, &noClipNotes, "Scene"});
}

int RunObjectSettings(const Options& options) {
    return RunSettingsCommand(options, {kObjectSettingsAction, &selectedNodeSettings, &selectedNodeClipNotes, "Object"});
}

}  // namespace SceneHost
