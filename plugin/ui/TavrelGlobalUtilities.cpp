/*
 * Makes the plug-in a global utility for the host: a descriptor whose Create hands out one static
 * utility object, and an action interface of five actions that DispatchAction routes to that
 * utility or to the about box. Start gives the utility its file-name buffer and builds a submenu
 * of those actions on the main menu bar, rebuilt whenever the host reports a system menu change.
 * Exporting asks for a file name and runs the plug-in's scene exporter on it. Each settings action
 * loads text into a serializer, shows a tabbed dialog over its record and writes text back only
 * when the dialog returns a positive result: scene settings into the comments property, object
 * settings into the selected node's user property buffer.
 */
#include "TavrelGlobalUtilities.h"

#include "DialogBase.h"
#include "GlobalMenuActions.h"
#include "GlobalMenuClassDesc.h"
#include "ObjectSettingsDialog.h"
#include "SceneSettingsDialog.h"
#include "TavrelSceneExporterClassDesc.h"
#include "actiontable.h"
#include "commdlg.h"
#include "dialog_ids.h"
#include "iMenuMan.h"
#include "impexp.h"
#include "interface.h"
#include "messages.h"
#include "node_lookups.h"
#include "plugin_module.h"
#include "resource.h"

namespace {

// The plug-in's static objects, in the order the host relies on: the
// utility, its descriptor, then the action interface that names the
// descriptor.
Tavrel::TavrelGlobalUtilities globalUtilities;
GlobalMenuClassDescType globalMenuClassDesc;
GlobalMenuActions globalMenuActions;

constexpr int kExportFileBufferSize = MAX_PATH + 1;
// One filter, then the list's closing terminator.
constexpr char kSceneFileFilter[] = "Tavrel Scene (*.SCENE)\0*.SCENE\0";

}  // namespace

// ---- the descriptor ----------------------------------------------------

int GlobalMenuClassDescType::IsPublic() { return 1; }
// Each call returns the same static utility, so the host always works with one instance.
void* GlobalMenuClassDescType::Create(BOOL /*loading*/) { return &globalUtilities; }
const char* GlobalMenuClassDescType::ClassName() { return Tavrel::LoadResourceString(IDS_UTILITIES_CLASS_NAME); }
SClass_ID GlobalMenuClassDescType::SuperClassID() { return GUP_CLASS_ID; }
Class_ID GlobalMenuClassDescType::ClassID() { return TAVREL_GLOBAL_UTILITIES_CLASS_ID; }
const char* GlobalMenuClassDescType::Category() { return Tavrel::LoadResourceString(IDS_CATEGORY); }
const char* GlobalMenuClassDescType::InternalName() { return "TavrelGlobalUtilities"; }
HINSTANCE GlobalMenuClassDescType::HInstance() { return Tavrel::PluginModuleHandle(); }

GlobalMenuClassDescType* GetGlobalMenuClassDesc() { return &globalMenuClassDesc; }

// ---- the action interface ----------------------------------------------

GlobalMenuActions::GlobalMenuActions() {
    constexpr const char* kCategory = "Tavrel Actions";
    // Each action's entry ends with p_end and a last p_end ends the list; kExportScene to kAbout
    // are the function ids DispatchAction switches on.
    load_descriptor(GLOBAL_MENU_ACTIONS_INTERFACE_ID, "Global_Interface", 0, &globalMenuClassDesc, FP_ACTIONS, 0,
                    kExportScene, "Export Scene", 117, 0, f_category, kCategory, 119, f_menuText, 120, p_end,
                    kExportSelected, "Export Selected", 118, 0, f_category, kCategory, 119, f_menuText, 121, p_end,
                    kSceneSettings, "Scene Settings", 114, 0, f_category, kCategory, 119, f_menuText, 115, p_end,
                    kObjectSettings, "Object Settings", 116, 0, f_category, kCategory, 119, f_menuText, 124, p_end,
                    kAbout, "About", 125, 0, f_category, kCategory, 119, f_menuText, 126, p_end,
                    p_end);
}

FPStatus GlobalMenuActions::_dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) {
    return DispatchAction(fid, t, result, p);
}

FPStatus GlobalMenuActions::DispatchAction(FunctionID fid, TimeValue /*t*/, FPValue& /*result*/, FPParams* /*p*/) {
    Tavrel::TavrelGlobalUtilities& utilities = Tavrel::GlobalUtilities();
    switch (fid) {
        case kExportScene: utilities.ExportScene(false); break;
        case kExportSelected: utilities.ExportScene(true); break;
        case kSceneSettings: utilities.EditSceneSettings(); break;
        case kObjectSettings: utilities.EditObjectSettings(); break;
        case kAbout: Tavrel::ShowAboutBox(); break;
        // Any other function id is refused.
        default: return FPS_NO_SUCH_FUNCTION;
    }
    return FPS_OK;
}

GlobalMenuActions& GetGlobalMenuActions() { return globalMenuActions; }

// ---- the utility -------------------------------------------------------

namespace Tavrel {

TavrelGlobalUtilities& GlobalUtilities() { return globalUtilities; }

DWORD TavrelGlobalUtilities::Start() {
    // One more than MAX_PATH, the nMaxFile given to the save dialog, leaving room for the
    // terminator.
    exportFileName.Resize(kExportFileBufferSize);
    // The menu is rebuilt on every NOTIFY_SYSMENU_CHANGED; Stop removes this same callback and
    // parameter.
    RegisterNotification(&TavrelGlobalUtilities::OnMenuNotification, this, NOTIFY_SYSMENU_CHANGED);
    CreateMenu();
    return GUPRESULT_KEEP;
}

void TavrelGlobalUtilities::Stop() {
    UnRegisterNotification(&TavrelGlobalUtilities::OnMenuNotification, this, NOTIFY_SYSMENU_CHANGED);
}

void TavrelGlobalUtilities::OnMenuNotification(void* /*param*/, NotifyInfo* /*info*/) {
    // The callback ignores its parameter and reaches the utility through GlobalUtilities().
    GlobalUtilities().CreateMenu();
}

void TavrelGlobalUtilities::CreateMenu() {
    const char* loadedTitle = LoadResourceString(IDS_MENU_TITLE);
    const CStr title(loadedTitle ? loadedTitle : "");
    IMenuManager* manager = Max()->GetMenuManager();

    while (IMenu* old = manager->FindMenu(title.data())) manager->UnRegisterMenu(old);
    manager->UpdateMenuBar();

    IMenu* mainMenuBar = manager->GetMainMenuBar();
    // Every item is an action of the table the host attached; without it
    // there is nothing to put on the menu.
    ActionTable* actions = GetGlobalMenuActions().action_table;
    // Returning here, after the old menus are gone, leaves no menu at all.
    if (!mainMenuBar || !actions) return;

    IMenu* menu = GetIMenu();
    menu->SetTitle(title.data());
    manager->RegisterMenu(menu, 0);

    // The entries in menu order; -1 is a separator.
    constexpr int kEntries[] = {GlobalMenuActions::kExportScene,    GlobalMenuActions::kExportSelected, -1,
                                GlobalMenuActions::kSceneSettings,  GlobalMenuActions::kObjectSettings, -1,
                                GlobalMenuActions::kAbout};
    for (int entry : kEntries) {
        IMenuItem* item = GetIMenuItem();
        if (entry < 0)
            item->ActAsSeparator();
        else
            item->SetActionItem(actions->GetAction(entry));
        menu->AddItem(item, -1);
    }

    IMenuItem* opener = GetIMenuItem();
    opener->SetSubMenu(menu);
    // The submenu goes before the bar's last item: with 8 items it is inserted at position 7.
    mainMenuBar->AddItem(opener, mainMenuBar->NumItems() - 1);
    manager->UpdateMenuBar();
}

void TavrelGlobalUtilities::ExportScene(bool selectedOnly) {
    // The name buffer is kept between calls, so the save dialog opens with the last chosen name.
    if (exportFileName.Length() < kExportFileBufferSize) exportFileName.Resize(kExportFileBufferSize);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Max()->GetMAXHWnd();
    dialog.hInstance = PluginModuleHandle();
    dialog.lpstrFilter = kSceneFileFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = &exportFileName[0];
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = LoadResourceString(IDS_SELECT_EXPORT_FILE);
    dialog.Flags = OFN_ENABLESIZING | OFN_DONTADDTORECENT;
    // Cancel or a dialog failure ends here without exporting.
    if (!GetSaveFileNameA(&dialog)) return;

    Class_ID exporter = GetSceneExporterClassDesc()->ClassID();
    // SCENE_EXPORT_SELECTED limits the export to the selection; the class id names the plug-in's
    // own scene exporter.
    Max()->ExportToFile(exportFileName.data(), TRUE, selectedOnly ? SCENE_EXPORT_SELECTED : 0, &exporter);
}

void TavrelGlobalUtilities::EditSceneSettings() {
    SceneSettingsSerializer serializer;
    serializer.LoadFromText(GetSceneSettingsText());
    SceneSettingsDialog dialog(serializer.settings);
    const INT_PTR result =
        DialogBoxParamA(PluginModuleHandle(), MAKEINTRESOURCEA(IDD_SCENE_SETTINGS), Max()->GetMAXHWnd(),
                        &DialogBase::DialogProc, reinterpret_cast<LPARAM>(&dialog));
    // Only a confirmed dialog writes: a dialog that could not be shown (-1)
    // leaves the stored text as it is, like Cancel.
    if (result <= 0) return;
    CStr text;
    serializer.SaveToText(text);
    PROPSPEC property;
    property.ulKind = PRSPEC_PROPID;
    // The settings text is stored as the summary information's comments property.
    property.propid = PIDSI_COMMENTS;
    PROPVARIANT value;
    value.vt = VT_LPSTR;
    // pszVal points into text, which lives until the function returns, after AddProperty has been
    // called.
    value.pszVal = &text[0];
    Max()->AddProperty(PROPSET_SUMMARYINFO, &property, &value);
}

void TavrelGlobalUtilities::EditObjectSettings() {
    Interface* core = Max();
    const int selected = core->GetSelNodeCount();
    if (selected != 1) {
        // No selection and a multiple selection each get their own message; only a single node can
        // be edited.
        ShowObjectSettingsMessage(selected == 0 ? IDS_NO_OBJECT_SELECTED : IDS_TOO_MANY_OBJECTS_SELECTED);
        return;
    }
    INode* node = core->GetSelNode(0);
    // A missing node returns without a message.
    if (!node) return;
    CStr text;
    node->GetUserPropBuffer(text);
    ObjectSettingsSerializer serializer;
    serializer.LoadFromText(text);
    // The dialog gets the node itself as well as the record.
    ObjectSettingsDialog dialog(serializer.settings, node);
    const INT_PTR result =
        DialogBoxParamA(PluginModuleHandle(), MAKEINTRESOURCEA(IDD_OBJECT_SETTINGS), core->GetMAXHWnd(),
                        &DialogBase::DialogProc, reinterpret_cast<LPARAM>(&dialog));
    // As for the scene: only a confirmed dialog writes.
    if (result <= 0) return;
    CStr saved;
    serializer.SaveToText(saved);
    // The node's user property buffer is replaced by the serialized record.
    node->SetUserPropBuffer(saved);
}

}  // namespace Tavrel
