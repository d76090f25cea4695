// The stand-in's windows: dialogs from templates, message dispatch,
// subclassing, the controls' behaviour and the scripted user's modal loop.
#include <gtest/gtest.h>

#include "commctrl.h"
#include "module_resources.h"
#include "scripted_user.h"
#include "window_model.h"
#include "windows.h"

#include <string>
#include <vector>

namespace {

using namespace Win32StandIn;

// Control ids for the main template. kNameEdit is also used in the nested template, and GetDlgItem
// looks the id up only within the dialog it is given, so the same id reaches a different edit in
// each dialog.
enum : int {
    kNameEdit = 100,
    kShadowBox = 101,
    kModeList = 102,
    kRadioA = 103,
    kRadioB = 104,
    kNestedButton = 105,
    kHiddenEdit = 106,
    kTabs = 107,
    kRows = 108,
    kManyRows = 109,
};

// Only kTabs is created with WS_VISIBLE. mainProc's WM_INITDIALOG shows every other control except
// kHiddenEdit, which is why 106 stays invisible to the scripted user. WS_GROUP on kRadioA starts a
// group, and the next WS_GROUP on kNestedButton ends it, so A and B form one radio group.
const DialogItemTemplate kMainItems[] = {
    {"Edit", "", kNameEdit, WS_TABSTOP, 10, 10, 100, 14},
    {"Button", "Shadow", kShadowBox, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 100, 14},
    {"ComboBox", "", kModeList, CBS_DROPDOWNLIST, 10, 50, 100, 60},
    {"Button", "A", kRadioA, BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 40, 14},
    {"Button", "B", kRadioB, BS_AUTORADIOBUTTON, 60, 70, 40, 14},
    {"Button", "More...", kNestedButton, BS_PUSHBUTTON | WS_GROUP, 10, 90, 60, 14},
    {"Edit", "", kHiddenEdit, 0, 10, 110, 60, 14},
    {"SysTabControl32", "", kTabs, WS_VISIBLE, 120, 10, 150, 100},
    {"SysListView32", "", kRows, LVS_REPORT | LVS_SINGLESEL, 120, 120, 150, 60},
    {"SysListView32", "", kManyRows, LVS_REPORT, 120, 180, 150, 60},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON, 10, 130, 50, 14},
    {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON, 70, 130, 50, 14},
};
// Both nested items carry WS_VISIBLE because CALLBACK_nested ignores WM_INITDIALOG and so never
// shows anything.
const DialogItemTemplate kNestedItems[] = {
    {"Edit", "", kNameEdit, WS_TABSTOP | WS_VISIBLE, 10, 10, 100, 14},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE, 10, 30, 50, 14},
};
// Keyed by the ids 300 and 301 that the tests pass through MAKEINTRESOURCEA. No template has id
// 999, which AMissingTemplateFailsTheDialog relies on.
const DialogTemplate kTemplates[] = {
    {300, "Main", WS_POPUP | WS_CAPTION, 100, 50, 300, 200, kMainItems, std::size(kMainItems)},
    {301, "Nested", WS_POPUP | WS_CAPTION, 120, 60, 150, 60, kNestedItems, std::size(kNestedItems)},
};

// What the dialog procedure saw and read back on OK.
struct Seen {
    LPARAM initParam = 0;
    std::string name;
    UINT shadow = 0;
    // Starts at -2 so that a value the dialog never wrote is told apart from both 0 and -1, the
    // failure result of CB_GETCURSEL and DialogBoxParamA.
    LRESULT mode = -2;
    UINT radioB = 0;
    std::string nestedName;
    INT_PTR nestedResult = -2;
    bool destroyed = false;
    std::vector<UINT> tabCodes;
    // Read by mainProc's WM_NOTIFY to decide whether to veto TCN_SELCHANGING.
    bool refuseTabChange = false;
    LPARAM rowParam = 0;
    UINT rowState = 0;
};
// Dialog procedures are plain functions with no context argument, so they reach the fixture's
// state through this pointer. SetUp sets it and TearDown nulls it, so mainProc and CALLBACK_nested
// may only run inside a WindowsTest.
Seen* seen = nullptr;
// SetUp registers the templates under this handle, and every DialogBoxParamA here passes the same
// handle so the lookup finds kTemplates.
HINSTANCE module() { return reinterpret_cast<HINSTANCE>(0x5A0000); }

// Handles only IDOK: it copies the nested edit's text into seen and ends with 7, which mainProc
// stores as nestedResult. Any other message returns FALSE and is left to default handling.
INT_PTR CALLBACK_nested(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char text[64];
        GetDlgItemTextA(dialog, kNameEdit, text, sizeof text);
        seen->nestedName = text;
        EndDialog(dialog, 7);
        return TRUE;
    }
    return FALSE;
}

// Fills the combo box, tab control and list views at WM_INITDIALOG and records every notification.
// On OK it reads all controls back into seen before ending the dialog with 1, and Cancel ends it
// with 0.
INT_PTR mainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            seen->initParam = lParam;
            // The items land at indices 0, 1 and 2. The first test chooses "linear" and expects
            // CB_GETCURSEL to give 1, so the scripted choice matches "Linear" without regard to
            // case.
            for (const char* mode : {"None", "Linear", "Exp"})
                SendDlgItemMessageA(dialog, kModeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
            HWND tabs = GetDlgItem(dialog, kTabs);
            for (const char* caption : {"First", "Second"}) {
                TCITEMA item;
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<char*>(caption);
                // Index 9 is past the end. The problem text in AProblemNamesWhatWouldHaveBeenValid
                // lists 'First', 'Second' in that order, so each insert past the end appends.
                SendMessageA(tabs, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
            }
            LVITEMA row;
            row.mask = LVIF_TEXT | LVIF_PARAM;
            row.pszText = const_cast<char*>("Box01");
            // The single-selection list's row parameter, which
            // ChoosingAListViewRowSelectsItAndItKeepsItsParameter reads back as 41.
            row.lParam = 41;
            SendDlgItemMessageA(dialog, kRows, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
            for (const char* name : {"Box01", "Box02"}) {
                // Each row goes in at index 9, past the end, and the problem text lists 'Box01',
                // 'Box02', so the rows append in order. Both rows keep the lParam of 41 set above.
                row.iItem = 9;
                row.pszText = const_cast<char*>(name);
                SendDlgItemMessageA(dialog, kManyRows, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
            }
            // kTabs already has WS_VISIBLE and kHiddenEdit is left out, so the visible-control
            // list in the hidden-control problem lacks exactly 106.
            for (int id : std::initializer_list<int>{kNameEdit, kShadowBox, kModeList, kRadioA, kRadioB, kNestedButton, kRows,
                                                     kManyRows, IDOK, IDCANCEL})
                ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
            return TRUE;
        }
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            // Every WM_NOTIFY from any control is recorded, so tabCodes holds all notifications
            // and not only the tab control's.
            seen->tabCodes.push_back(header->code);
            if (header->code == TCN_SELCHANGING && seen->refuseTabChange) {
                // A dialog procedure returns a notification's result through DWLP_MSGRESULT. TRUE
                // for TCN_SELCHANGING vetoes the change, so TCN_SELCHANGE never follows.
                SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kNestedButton) {
                // The nested modal loop runs inside this WM_COMMAND. Scripted actions go to the
                // nested dialog until it ends, and only then does control return here with its
                // EndDialog value.
                seen->nestedResult = DialogBoxParamA(module(), MAKEINTRESOURCEA(301), dialog, CALLBACK_nested, 0);
                return TRUE;
            }
            if (LOWORD(wParam) == IDOK) {
                char text[64];
                // Reads every control before EndDialog, since the controls are gone once the
                // dialog is destroyed.
                GetDlgItemTextA(dialog, kNameEdit, text, sizeof text);
                seen->name = text;
                seen->shadow = IsDlgButtonChecked(dialog, kShadowBox);
                seen->mode = SendDlgItemMessageA(dialog, kModeList, CB_GETCURSEL, 0, 0);
                seen->radioB = IsDlgButtonChecked(dialog, kRadioB);
                EndDialog(dialog, 1);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                // A script that runs out also ends the dialog with 0, the same as this branch.
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        // Set during teardown after EndDialog, so the first test can check that the dialog really
        // closed.
        case WM_DESTROY: seen->destroyed = true; return TRUE;
        default: return FALSE;
    }
}

// SetUp registers the templates, points seen at state and resets the scripted user; TearDown
// undoes these in reverse. Run queues a script and then blocks in the main dialog, with 1234 as
// its init parameter, until the dialog ends.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleResources resources;
        resources.dialogs = kTemplates;
        resources.dialogCount = std::size(kTemplates);
        RegisterModuleResources(module(), "/windows-test-module", resources);
        seen = &state;
        // Reset here and again in TearDown, so a test both starts and ends with the scripted user
        // reset.
        ResetScriptedUser();
    }
    void TearDown() override {
        UnregisterModuleResources(module());
        ResetScriptedUser();
        seen = nullptr;
    }
    INT_PTR Run(std::vector<UserAction> script) {
        SetScriptedUser(std::move(script));
        // Returns the value the dialog procedure passed to EndDialog: 1 for OK, 0 for Cancel or a
        // script that runs out or hits a problem.
        return DialogBoxParamA(module(), MAKEINTRESOURCEA(300), nullptr, mainProc, 1234);
    }
    Seen state;
};

TEST_F(WindowsTest, AUserFillsTheDialogAndPressesOk) {
    // Compared after the run to check that every window the dialog created was destroyed again.
    const std::size_t windowsBefore = AllWindows().size();
    // Clicking A and then B leaves only B checked, because the two radios share one group.
    INT_PTR result = Run({TypeInto(kNameEdit, "Tower"), CheckBox(kShadowBox), ChooseItem(kModeList, "linear"),
                          ClickOn(kRadioA), ClickOn(kRadioB), PressOk()});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(state.initParam, 1234);
    EXPECT_EQ(state.name, "Tower");
    EXPECT_EQ(state.shadow, BST_CHECKED);
    EXPECT_EQ(state.mode, 1);
    EXPECT_EQ(state.radioB, BST_CHECKED);
    EXPECT_TRUE(state.destroyed);
    EXPECT_TRUE(ScriptedUserProblems().empty());
    EXPECT_EQ(AllWindows().size(), windowsBefore);
}

TEST_F(WindowsTest, AScriptThatRunsOutClosesTheDialogLikeCancel) {
    // The script ends before OK, so mainProc's IDOK branch never runs and name stays empty.
    EXPECT_EQ(Run({TypeInto(kNameEdit, "Tower")}), 0);
    EXPECT_EQ(state.name, "");
    EXPECT_TRUE(ScriptedUserProblems().empty());
}

TEST_F(WindowsTest, AControlTheUserCannotSeeIsAProblemAndCancelsTheRest) {
    UserAction hidden = TypeInto(kHiddenEdit, "x");
    hidden.line = 4;
    EXPECT_EQ(Run({hidden, PressOk()}), 0);
    ASSERT_EQ(ScriptedUserProblems().size(), 1u);
    // The visible controls are listed in template order, and a caption is quoted only when it is
    // not empty. 107 appears because kTabs was created visible.
    EXPECT_EQ(ScriptedUserProblems()[0],
              "line 4: no visible control 106 in 'Main'; the visible controls are 100, 101 'Shadow', 102, 103 'A', "
              "104 'B', 105 'More...', 107, 108, 109, 1 'OK', 2 'Cancel'");
    // After a problem the rest of the script is dropped, so PressOk never runs and the result is
    // 0.
    EXPECT_EQ(RemainingUserActions(), 0u);
}

// A problem names what the user could have done instead.
TEST_F(WindowsTest, AProblemNamesWhatWouldHaveBeenValid) {
    struct Case {
        const char* what;
        UserAction action;
        const char* problem;
    } cases[] = {
        {"a drop-down list without the item", ChooseItem(kModeList, "Cubic"),
         "list 102 in 'Main' has no 'Cubic'; its items are 'None', 'Linear', 'Exp'"},
        {"a drop-down list without the position", ChooseItemAt(kModeList, 3),
         "list 102 in 'Main' has no item 3; its items are 'None', 'Linear', 'Exp'"},
        {"a list view without the row", ChooseItem(kManyRows, "Box03"),
         "list 109 in 'Main' has no 'Box03'; its items are 'Box01', 'Box02'"},
        {"a tab control without the tab", ChooseTab(kTabs, "Third"),
         "tab control 107 in 'Main' has no selectable tab 'Third'; its tabs are 'First', 'Second'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a fresh dialog. Because the problem count stays at 1 from one case to
        // the next, problems are counted per run.
        EXPECT_EQ(Run({c.action, PressOk()}), 0);
        ASSERT_EQ(ScriptedUserProblems().size(), 1u);
        EXPECT_EQ(ScriptedUserProblems()[0], c.problem);
        // A problem closes the dialog without naming it as left open; only running out of actions
        // does that.
        EXPECT_EQ(DialogLeftOpen(), "");
    }
}

TEST_F(WindowsTest, TabsAreChosenByCaptionWithoutRegardToCase) {
    // "sECOND" selects "Second", and the change is asked for and then reported.
    EXPECT_EQ(Run({ChooseTab(kTabs, "sECOND"), PressOk()}), 1);
    EXPECT_TRUE(ScriptedUserProblems().empty());
    EXPECT_EQ(state.tabCodes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

// Running out of actions closes the dialog like Cancel and says which dialog
// the script left open; a script that ends its dialogs leaves none.
TEST_F(WindowsTest, TheDialogAScriptLeftOpenIsNamed) {
    EXPECT_EQ(Run({TypeInto(kNameEdit, "Tower")}), 0);
    EXPECT_EQ(DialogLeftOpen(), "'Main'");
    // The nested dialog is open when the script runs out, so the innermost dialog is the one
    // named.
    EXPECT_EQ(Run({ClickOn(kNestedButton)}), 0);
    EXPECT_EQ(DialogLeftOpen(), "'Nested'");
    // OK ends the nested dialog through CALLBACK_nested and Cancel ends the main one, so no dialog
    // is left open.
    EXPECT_EQ(Run({ClickOn(kNestedButton), PressOk(), PressCancel()}), 0);
    EXPECT_EQ(DialogLeftOpen(), "");
}

TEST_F(WindowsTest, ANestedDialogTakesTheActionsWhileItIsOpen) {
    // Both type actions target id 100. The first reaches the nested edit because the nested dialog
    // is open, and the second reaches the main edit after the nested OK.
    EXPECT_EQ(Run({ClickOn(kNestedButton), TypeInto(kNameEdit, "inner"), PressOk(), TypeInto(kNameEdit, "outer"),
                   PressOk()}),
              1);
    EXPECT_EQ(state.nestedResult, 7);
    EXPECT_EQ(state.nestedName, "inner");
    EXPECT_EQ(state.name, "outer");
}

TEST_F(WindowsTest, ATabChangeIsAskedForFirstAndCanBeRefused) {
    Run({ChooseTab(kTabs, "Second"), PressOk()});
    EXPECT_EQ(state.tabCodes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    // Assigning a fresh Seen keeps the same object, so seen still points at it.
    state = Seen{};
    state.refuseTabChange = true;
    UserAction refused = ChooseTab(kTabs, "Second");
    Run({refused, PressOk()});
    // The vetoed change yields only TCN_SELCHANGING, and the refused choice counts as one problem.
    EXPECT_EQ(state.tabCodes, std::vector<UINT>{TCN_SELCHANGING});
    ASSERT_EQ(ScriptedUserProblems().size(), 1u);
}

TEST_F(WindowsTest, ChoosingAListViewRowSelectsItAndItKeepsItsParameter) {
    struct Probe {
        // Reads the selection before delegating to mainProc, because mainProc's IDOK branch calls
        // EndDialog.
        static INT_PTR proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
                HWND rows = GetDlgItem(dialog, kRows);
                LVITEMA item;
                item.mask = LVIF_PARAM | LVIF_STATE;
                item.stateMask = LVIS_SELECTED;
                // Starting from -1, LVNI_SELECTED gives the index of the first selected row.
                item.iItem = static_cast<int>(SendMessageA(rows, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
                SendMessageA(rows, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                seen->rowParam = item.lParam;
                seen->rowState = item.state;
            }
            return mainProc(dialog, message, wParam, lParam);
        }
    };
    SetScriptedUser({ChooseItem(kRows, "Box01"), PressOk()});
    // The init parameter here is 0; only the row readings are checked.
    DialogBoxParamA(module(), MAKEINTRESOURCEA(300), nullptr, Probe::proc, 0);
    EXPECT_EQ(state.rowParam, 41);
    EXPECT_EQ(state.rowState, LVIS_SELECTED);
}

// A click on a row of a list that allows several selects that row alone and
// puts the selection mark on it.
TEST_F(WindowsTest, ChoosingAnotherRowOfAMultipleSelectionListSelectsItAlone) {
    struct Probe {
        static INT_PTR proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
                HWND rows = GetDlgItem(dialog, kManyRows);
                // Expected to be 1, the index of Box02, the last row chosen.
                seen->rowParam = SendMessageA(rows, LVM_GETSELECTIONMARK, 0, 0);
                // Packs row 0's state into the low byte and row 1's into the next byte. The
                // expected value means row 0 is neither selected nor focused and row 1 is both.
                seen->rowState = static_cast<UINT>(SendMessageA(rows, LVM_GETITEMSTATE, 0, LVIS_SELECTED | LVIS_FOCUSED)) |
                                 static_cast<UINT>(SendMessageA(rows, LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED)) << 8;
            }
            return mainProc(dialog, message, wParam, lParam);
        }
    };
    // Row 0 is chosen first by index and then Box02 by name; the second choice must clear row 0.
    SetScriptedUser({ChooseItemAt(kManyRows, 0), ChooseItem(kManyRows, "Box02"), PressOk()});
    DialogBoxParamA(module(), MAKEINTRESOURCEA(300), nullptr, Probe::proc, 0);
    EXPECT_TRUE(ScriptedUserProblems().empty());
    EXPECT_EQ(state.rowParam, 1);
    EXPECT_EQ(state.rowState, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED) << 8);
}

TEST_F(WindowsTest, AMissingTemplateFailsTheDialog) {
    // There is no template 999, so the call fails with -1 and sets the last error.
    EXPECT_EQ(DialogBoxParamA(module(), MAKEINTRESOURCEA(999), nullptr, mainProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// Subclassing and pointer-sized window longs.
LRESULT countingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reads the earlier procedure from the "previous" property on every message. Each WM_SETTEXT
    // adds one to the "count" property, an integer kept in the HANDLE slot that starts from a null
    // property.
    auto* previous = reinterpret_cast<WNDPROC>(GetPropA(window, "previous"));
    if (message == WM_SETTEXT) SetPropA(window, "count", reinterpret_cast<HANDLE>(reinterpret_cast<UINT_PTR>(GetPropA(window, "count")) + 1));
    // Passing every message on keeps the edit's own behaviour, so the text is still stored.
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

TEST(Windows, ASubclassSeesTheMessagesAndHandsThemOn) {
    HWND parent = CreateWindowExA(0, "#32770", "parent", WS_POPUP, 0, 0, 200, 100, nullptr, 0, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 10, parent, 5, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    // Nothing is sent between this line and the SetPropA below, and countingProc needs that
    // because it reads "previous" on every message.
    LONG_PTR previous = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingProc));
    SetPropA(edit, "previous", reinterpret_cast<HANDLE>(previous));
    // SetDlgItemTextA sends WM_SETTEXT to child 5, so it passes through countingProc once and
    // count becomes 1.
    SetDlgItemTextA(parent, 5, "seen");
    char text[16];
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "seen");
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropA(edit, "count")), 1u);

    // A 64-bit pointer survives the user data; the 32-bit call refuses it.
    const LONG_PTR wide = static_cast<LONG_PTR>(0x123456789ABCDEF0LL);
    SetWindowLongPtrA(edit, GWLP_USERDATA, wide);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_USERDATA), wide);
    EXPECT_EQ(GetWindowLongA(edit, GWLP_USERDATA), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    // Destroying the parent also destroys the edit. Afterwards a message to the dead handle
    // returns 0 and a second DestroyWindow fails.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(edit));
}

TEST(Windows, ChildPositionsAreInTheParentsClientArea) {
    HWND parent = CreateWindowExA(0, "#32770", "", WS_POPUP, 100, 50, 300, 200, nullptr, 0, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Static", "", WS_CHILD, 10, 20, 30, 40, parent, 1, nullptr, nullptr);
    RECT rect;
    GetWindowRect(child, &rect);
    // The parent at (100, 50) plus the child at (10, 20) gives 110 and 70, so the parent's client
    // origin is its window origin.
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 70);
    POINT corner{rect.right, rect.bottom};
    // The corner (140, 110) in screen coordinates becomes (40, 60) in the parent's client area,
    // which is the child's offset plus its size.
    ScreenToClient(parent, &corner);
    EXPECT_EQ(corner.x, 40);
    EXPECT_EQ(corner.y, 60);
    // Flags 0 move and resize the child. Its client rectangle then spans the full 7 by 8, so a
    // plain Static has no border.
    SetWindowPos(child, nullptr, 5, 6, 7, 8, 0);
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 7);
    EXPECT_EQ(rect.bottom, 8);
    DestroyWindow(parent);
}

TEST(Windows, ARadioGroupEndsWhereTheNextGroupBegins) {
    HWND parent = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr, nullptr);
    auto radio = [&](int id, DWORD group) {
        return CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTORADIOBUTTON | group, 0, 0, 1, 1, parent, id, nullptr, nullptr);
    };
    // WS_GROUP puts a and b in one group and c and d in the next.
    HWND a = radio(1, WS_GROUP), b = radio(2, 0), c = radio(3, WS_GROUP), d = radio(4, 0);
    SendMessageA(a, BM_CLICK, 0, 0);
    SendMessageA(c, BM_CLICK, 0, 0);
    // Clicking a checks a, clicking c checks c and leaves a alone because c is in another group,
    // and clicking b unchecks only a.
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(d, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Checks 4 and unchecks the other buttons in 3 to 4.
    CheckRadioButton(parent, 3, 4, 4);
    EXPECT_EQ(IsDlgButtonChecked(parent, 3), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(parent, 4), BST_CHECKED);
    DestroyWindow(parent);
}

struct ScriptCase {
    const char* text;
    const char* error;  // empty: parses
};

TEST(ScriptedUserText, LinesBecomeActionsOrClearErrors) {
    // The first script gives five actions from six lines: the blank line is skipped, text after #
    // is dropped, "\r\n" inside quotes becomes those characters, and #2 is an item index. In the
    // second, "\\\\" in the script becomes a single backslash.
    const ScriptCase cases[] = {
        {"tab 1040 \"Meshes\"\ncheck 1041  # a comment\n\ntype 1009 \"Box01\\r\\nSphere01\"\nchoose 1046 #2\nok", ""},
        {"pick 128 64 0\nfile \"C:\\\\maps\\\\a.tga\"\ncancel\nclose", ""},
        {"click", "line 1: 'click' takes 1 argument"},
        {"ok\npress 1",
         "line 2: unknown action 'press'; the actions are click, check, uncheck, type, choose, tab, ok, cancel, close, "
         "pick, file"},
        {"type 1009 \"open", "line 1: a quoted text is not closed"},
        {"pick 300 0 0", "line 1: a colour component is a number from 0 to 255, not '300'"},
        {"check ten", "line 1: a control id is a number, not 'ten'"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<UserAction> actions;
        std::string error;
        // ParseUserScript must return true exactly when no error is expected.
        EXPECT_EQ(ParseUserScript(c.text, actions, error), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
    std::vector<UserAction> actions;
    std::string error;
    ASSERT_TRUE(ParseUserScript(cases[0].text, actions, error));
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, UserAction::Kind::Tab);
    EXPECT_EQ(actions[0].text, "Meshes");
    EXPECT_EQ(actions[2].text, "Box01\r\nSphere01");
    EXPECT_EQ(actions[2].line, 4);
    EXPECT_EQ(actions[3].index, 2);
    std::vector<UserAction> answers;
    ASSERT_TRUE(ParseUserScript(cases[1].text, answers, error));
    EXPECT_EQ(answers[0].color, RGB(128, 64, 0));
    EXPECT_EQ(answers[1].text, "C:\\maps\\a.tga");
}

}  // namespace
