// The global utility inside the host: the "Tavrel" menu and its commands.
#include <gtest/gtest.h>

#include "GlobalMenuActions.h"
#include "PlainSceneExport.h"
#include "GlobalMenuClassDesc.h"
#include "PluginEntry.h"
#include "TavrelGlobalUtilities.h"
#include "TavrelSceneExporterClassDesc.h"
#include "actiontable.h"
#include "commdlg.h"
#include "iMenuMan.h"
#include "impexp.h"
#include "interface.h"
#include "message_boxes.h"
#include "notify.h"
#include "windows.h"

namespace {

using Tavrel::GlobalUtilities;

// An exporter with the scene exporter's class identifier that only records
// how the host ran it.
struct ExportCall {
    // The file name the host passed, copied into a string so that it outlives the host's buffer.
    std::string name;
    // The prompt flag and the option bits as the host passed them. The export test expects prompts
    // suppressed for both commands, with SCENE_EXPORT_SELECTED set only for Export Selected.
    BOOL suppressPrompts;
    DWORD options;
};
// This is shared by every RecordingExporter and read by the tests. SetUp clears it, so each test
// sees only the calls it caused.
std::vector<ExportCall> exportCalls;

// The menu's export commands are checked through this class. RecordingExporterDesc registers it
// under the scene exporter's class identifier, and each DoExport appends one record and returns 1
// without writing anything.
class RecordingExporter : public testsupport::PlainSceneExport {
public:
    int DoExport(const char* name, ExpInterface*, Interface*, BOOL suppressPrompts, DWORD options) override {
        exportCalls.push_back({name, suppressPrompts, options});
        return 1;
    }
};

// Describes RecordingExporter to the host as a public scene-export class with
// TAVREL_SCENE_EXPORTER_CLASS_ID. Create returns a new RecordingExporter on each call.
class RecordingExporterDesc : public ClassDesc {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL) override { return new RecordingExporter; }
    const char* ClassName() override { return "Recording"; }
    SClass_ID SuperClassID() override { return SCENE_EXPORT_CLASS_ID; }
    Class_ID ClassID() override { return TAVREL_SCENE_EXPORTER_CLASS_ID; }
    const char* Category() override { return ""; }
};

class GlobalMenuTest : public ::testing::Test {
protected:
    // DllMain runs first so that the plugin's attach work is done before the menu manager is read.
    // The bar, message boxes, file dialogs and recorded calls are then reset so that no test sees
    // another's. Start comes last, after the recorder is registered, so the menu it builds lands
    // on a fresh bar.
    void SetUp() override {
        DllMain(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
        manager = GetCOREInterface()->GetMenuManager();
        manager->Reset();
        Win32StandIn::ResetMessageBoxes();
        Win32StandIn::ResetFileDialogs();
        exportCalls.clear();
        GetCOREInterface()->RegisterClassDesc(&recorder);
        GlobalUtilities().Start();
    }
    // Stop comes first, which drops the utility's menu-change notification, as
    // StopEndsTheRebuilding shows. Then the recorder is unregistered and the recorded dialogs and
    // boxes are cleared for the next test.
    void TearDown() override {
        GlobalUtilities().Stop();
        GetCOREInterface()->UnregisterClassDesc(&recorder);
        Win32StandIn::ResetFileDialogs();
        Win32StandIn::ResetMessageBoxes();
    }

    // Titles of the bar's entries that open a menu called "Tavrel".
    std::vector<int> TavrelPositions() {
        std::vector<int> positions;
        IMenu* bar = manager->GetMainMenuBar();
        // Every entry of the bar is checked rather than stopping at the first match, so a
        // duplicate Tavrel menu shows up as a second position.
        for (int i = 0; i < bar->NumItems(); ++i)
            if (bar->GetItem(i)->GetTitle() == "Tavrel") positions.push_back(i);
        return positions;
    }
    // Goes through the action table, as a menu click would, not through DispatchAction. If the id
    // has no action, the ASSERT returns from this helper before ExecuteAction is reached.
    void RunAction(int id) {
        ActionItem* item = GetGlobalMenuActions().action_table->GetAction(id);
        ASSERT_NE(item, nullptr);
        item->ExecuteAction();
    }

    IMenuManager* manager = nullptr;
    // Registered by address in SetUp and unregistered in TearDown, so it has to live as long as
    // the fixture.
    RecordingExporterDesc recorder;
};

// Each round checks a single Tavrel menu with its seven entries just before &Help and then
// broadcasts NOTIFY_SYSMENU_CHANGED, so the next round sees the rebuilt menu. The final count of 6
// shows that three rebuilds added no extra entries.
TEST_F(GlobalMenuTest, OneMenuBeforeTheBarsLastEntryHoweverOftenItIsRebuilt) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        IMenu* bar = manager->GetMainMenuBar();
        // NumItems() - 2 is the slot just before the last one. With the 6 entries checked at the
        // end, that is position 4.
        ASSERT_EQ(TavrelPositions(), std::vector<int>{bar->NumItems() - 2});
        EXPECT_EQ(bar->GetItem(bar->NumItems() - 1)->GetTitle(), "&Help");
        IMenu* menu = bar->GetItem(bar->NumItems() - 2)->GetSubMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(manager->FindMenu("Tavrel"), menu);
        std::vector<std::string> entries;
        for (int i = 0; i < menu->NumItems(); ++i)
            entries.push_back(menu->GetItem(i)->IsSeparator() ? "--" : menu->GetItem(i)->GetTitle().str());
        EXPECT_EQ(entries, (std::vector<std::string>{"Export Scene...", "Export Selected...", "--", "Scene Settings...",
                                                     "Object Settings...", "--", "About Tavrel..."}));
        BroadcastNotification(NOTIFY_SYSMENU_CHANGED);
    }
    EXPECT_EQ(manager->GetMainMenuBar()->NumItems(), 6);
}

// A menu the user titled Tavrel and put first on the bar is expected to go when the menu is
// rebuilt. Afterwards only one Tavrel entry remains, and FindMenu no longer returns the user's
// menu.
TEST_F(GlobalMenuTest, AMenuTheUserCalledTavrelIsReplacedToo) {
    IMenu* own = GetIMenu();
    own->SetTitle("Tavrel");
    manager->RegisterMenu(own);
    IMenuItem* opener = GetIMenuItem();
    opener->SetSubMenu(own);
    manager->GetMainMenuBar()->AddItem(opener, 0);
    BroadcastNotification(NOTIFY_SYSMENU_CHANGED);
    EXPECT_EQ(TavrelPositions().size(), 1u);
    EXPECT_NE(manager->FindMenu("Tavrel"), own);
}

// With no main bar, the rebuild has nowhere to add the menu but still unregisters earlier copies,
// so FindMenu finds none. The bar is put back so the manager is left as SetUp made it.
TEST_F(GlobalMenuTest, WithoutAMainMenuBarEarlierCopiesStillGo) {
    IMenu* bar = manager->GetMainMenuBar();
    manager->SetMainMenuBar(nullptr);
    BroadcastNotification(NOTIFY_SYSMENU_CHANGED);
    EXPECT_EQ(manager->FindMenu("Tavrel"), nullptr);
    manager->SetMainMenuBar(bar);
}

// The count is 0 after Stop and 1 after Start, so starting again registers the handler exactly
// once.
TEST_F(GlobalMenuTest, StopEndsTheRebuilding) {
    GlobalUtilities().Stop();
    EXPECT_EQ(HostStandIn::NotificationCount(NOTIFY_SYSMENU_CHANGED), 0);
    GlobalUtilities().Start();
    EXPECT_EQ(HostStandIn::NotificationCount(NOTIFY_SYSMENU_CHANGED), 1);
}

// Both commands run in one test so that the second dialog can be checked to open on the name
// chosen in the first case.
TEST_F(GlobalMenuTest, TheExportCommandsAskForAFileAndRunTheSceneExporter) {
    struct Case {
        int action;
        const char* file;
        DWORD options;
    };
    std::string previous;
    for (const Case& c : {Case{GlobalMenuActions::kExportScene, "C:\\out\\Level.SCENE", 0},
                          Case{GlobalMenuActions::kExportSelected, "/tmp/Part.SCENE", SCENE_EXPORT_SELECTED}}) {
        Win32StandIn::SetFileDialogResponder(Win32StandIn::ChooseFile(c.file));
        RunAction(c.action);
        ASSERT_EQ(exportCalls.size(), 1u);
        EXPECT_EQ(exportCalls[0].name, c.file);
        // The command passes TRUE, so the exporter runs without its own prompts once the file is
        // chosen.
        EXPECT_EQ(exportCalls[0].suppressPrompts, TRUE);
        EXPECT_EQ(exportCalls[0].options, c.options);
        exportCalls.clear();

        const Win32StandIn::FileDialogRecord& dialog = Win32StandIn::RecordedFileDialogs().back();
        EXPECT_EQ(dialog.owner, GetCOREInterface()->GetMAXHWnd());
        EXPECT_EQ(dialog.instance, GetModuleHandleA(nullptr));
        // The filter is one pair, a description followed by its pattern, which is why the index is
        // 1.
        EXPECT_EQ(dialog.filter, (std::vector<std::string>{"Tavrel Scene (*.SCENE)", "*.SCENE"}));
        EXPECT_EQ(dialog.filterIndex, 1u);
        EXPECT_EQ(dialog.maxFile, 260u);
        EXPECT_EQ(dialog.title, "Select File to Export");
        EXPECT_EQ(dialog.flags, 0x02800000u);
        // The dialog opens on the name chosen last time.
        EXPECT_EQ(dialog.initialName, previous);
        previous = c.file;
    }
    // Neither successful export shows a message box.
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
}

TEST_F(GlobalMenuTest, ACancelledDialogExportsNothing) {
    RunAction(GlobalMenuActions::kExportScene);  // the default responder cancels
    EXPECT_EQ(Win32StandIn::RecordedFileDialogs().size(), 1u);
    EXPECT_TRUE(exportCalls.empty());
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
}

// Ids 0 to 4 are the five actions. The values 5 and -1 lie just outside that range, one on each
// side, and are expected to be rejected without opening a dialog or a box.
TEST_F(GlobalMenuTest, DispatchRunsTheFiveActionsOnly) {
    FPValue result;
    EXPECT_EQ(GetGlobalMenuActions().DispatchAction(5, 0, result, nullptr), FPS_NO_SUCH_FUNCTION);
    EXPECT_EQ(GetGlobalMenuActions().DispatchAction(-1, 0, result, nullptr), FPS_NO_SUCH_FUNCTION);
    EXPECT_TRUE(Win32StandIn::RecordedFileDialogs().empty());
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());

    // Scene Settings opens its dialog, which closes at once without a user's
    // script, and shows no box; Object Settings with no node selected says so.
    EXPECT_EQ(GetGlobalMenuActions().DispatchAction(GlobalMenuActions::kSceneSettings, 0, result, nullptr), FPS_OK);
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
    // The selection is cleared first so that Object Settings takes its no-selection path and shows
    // exactly one error box.
    GetCOREInterface()->ClearNodeSelection();
    EXPECT_EQ(GetGlobalMenuActions().DispatchAction(GlobalMenuActions::kObjectSettings, 0, result, nullptr), FPS_OK);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].caption, "Tavrel Object Settings Error");

    // About runs through the action table. The box count becomes 2 because the earlier error box
    // is still recorded.
    RunAction(GlobalMenuActions::kAbout);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 2u);
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[1].caption, "About Tavrel");
}

// Action i has id i, in the order the names are listed. The description and menu-text numbers are
// compared exactly as they stand.
TEST_F(GlobalMenuTest, TheActionInterfaceDescribesItsActions) {
    const GlobalMenuActions& actions = GetGlobalMenuActions();
    EXPECT_EQ(actions.ID, GLOBAL_MENU_ACTIONS_INTERFACE_ID);
    EXPECT_EQ(actions.internal_name, "Global_Interface");
    EXPECT_EQ(actions.cd, GetGlobalMenuClassDesc());
    ASSERT_EQ(actions.actions.size(), 5u);
    const char* names[] = {"Export Scene", "Export Selected", "Scene Settings", "Object Settings", "About"};
    const int descriptions[] = {117, 118, 114, 116, 125};
    const int menuTexts[] = {120, 121, 115, 124, 126};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions.actions[i].id, i);
        EXPECT_EQ(actions.actions[i].internalName, names[i]);
        EXPECT_EQ(actions.actions[i].descriptionId, descriptions[i]);
        EXPECT_EQ(actions.actions[i].menuTextId, menuTexts[i]);
        EXPECT_EQ(actions.actions[i].category, "Tavrel Actions");
        EXPECT_EQ(actions.actions[i].categoryId, 119);
    }
}

}  // namespace
