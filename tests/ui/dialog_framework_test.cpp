// The dialog framework: pages of a tab control hidden, shown and selected,
// the page area, pages bound to objects, the shared control helpers.
#include "dialog_test_support.h"

#include "DialogBase.h"
#include "ListControl.h"
#include "TabControl.h"
#include "UserDataTabPage.h"
#include "commctrl.h"
#include "dialog_ids.h"
#include "plugin_module.h"

#include <string>
#include <vector>

namespace {

using Tavrel::DialogBase;
using Tavrel::TabControl;

// A dialog of the scene settings template whose tab control holds pages of
// the user data template, made modeless so that a test can work on it.
class PagesDialog : public DialogBase {
public:
    // Each entry of visible becomes one page and says whether that page starts with a tab;
    // tabStyle is ORed into the tab control's style when the dialog initializes.
    explicit PagesDialog(std::vector<bool> visible, DWORD tabStyle = 0) : visible_(std::move(visible)), tabStyle_(tabStyle) {}
    // Destroys the dialog only while it still exists, since a test may destroy it itself; the
    // fixture's TearDown counts open windows, so a dialog left alive would fail the test.
    ~PagesDialog() override {
        if (IsWindow(window)) DestroyWindow(window);
    }
    // Passes this as the creation parameter so DialogBase::DialogProc can route the dialog's
    // messages to HandleMessage; the returned handle is not kept, and the tests read window
    // instead.
    void Create() {
        CreateDialogParamA(Tavrel::PluginModuleHandle(), MAKEINTRESOURCEA(IDD_SCENE_SETTINGS), nullptr,
                           &DialogBase::DialogProc, reinterpret_cast<LPARAM>(this));
    }
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message == WM_INITDIALOG) {
            tabs.window = GetDlgItem(window, IDC_SETTINGS_TABS);
            // The style is changed before any page is added, so each page is laid out for where
            // the tabs finally sit, which the display-area test checks.
            SetWindowLongA(tabs.window, GWL_STYLE, GetWindowLongA(tabs.window, GWL_STYLE) | static_cast<LONG>(tabStyle_));
            SetWindowLongPtrA(tabs.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&tabs));
            // Page i takes the tab text of string 128 + i; the tests read page 0 as General, 1 as
            // Meshes, 2 as Materials and 7 as Billboard Set.
            for (std::size_t i = 0; i < visible_.size(); ++i)
                tabs.AddPage(IDD_USER_DATA_PAGE, 128 + static_cast<int>(i), visible_[i]);
            handled = true;
        } else if (message == WM_NOTIFY && wParam == static_cast<WPARAM>(IDC_SETTINGS_TABS)) {
            tabs.HandleNotify(reinterpret_cast<const NMHDR*>(lParam));
            handled = true;
        }
        return 0;
    }
    // Reads the WS_VISIBLE style bit, not IsWindowVisible, because the dialog itself is never
    // shown and IsWindowVisible would report every page hidden.
    bool Shown(int page) const { return (GetWindowLongA(tabs.pages[page].window, GWL_STYLE) & WS_VISIBLE) != 0; }
    std::vector<int> ShownPages() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(tabs.pages.size()); ++i)
            if (Shown(i)) shown.push_back(i);
        return shown;
    }
    // The selection is a tab index; PageFromTab turns it into a page index, since hidden pages
    // have no tab and the two numbers differ.
    int SelectedPage() const {
        return tabs.PageFromTab(static_cast<int>(SendMessageA(tabs.window, TCM_GETCURSEL, 0, 0)));
    }
    std::vector<std::string> TabTexts() const {
        std::vector<std::string> texts;
        // Counts tab items, not pages, so hidden pages are left out.
        const int count = static_cast<int>(SendMessageA(tabs.window, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) texts.push_back(Win32StandIn::TabItemText(tabs.window, i));
        return texts;
    }

    TabControl tabs;

private:
    std::vector<bool> visible_;
    DWORD tabStyle_;
};

class DialogFrameworkTest : public testdialogs::DialogTest {};

// Hiding pages 2 to 12 and showing 7 again leaves tabs for pages 0, 1 and 7 in page order: tab 2
// is page 7, while tab 3 and page 13 do not exist and map to -1.
TEST_F(DialogFrameworkTest, PagesHiddenAndShownAgainKeepTheTabsInPageOrder) {
    PagesDialog dialog(std::vector<bool>(13, true));
    dialog.Create();
    for (int page = 2; page <= 12; ++page) dialog.tabs.HidePage(page);
    dialog.tabs.ShowPage(7);
    EXPECT_EQ(dialog.TabTexts(), (std::vector<std::string>{"General", "Meshes", "Billboard Set"}));
    EXPECT_EQ(dialog.tabs.PageFromTab(2), 7);
    EXPECT_EQ(dialog.tabs.TabFromPage(7), 2);
    EXPECT_EQ(dialog.tabs.PageFromTab(3), -1);
    EXPECT_EQ(dialog.tabs.TabFromPage(13), -1);

    // Showing a visible page or hiding a hidden one changes nothing.
    dialog.tabs.ShowPage(7);
    dialog.tabs.HidePage(5);
    EXPECT_EQ(dialog.TabTexts().size(), 3u);
    // Page 0 stays the only one shown, since giving page 7 back its tab does not select it.
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{0});
}

// Trace over pages 0 to 3: with 1 selected, hiding 0 keeps 1; hiding 1 selects 2, the next visible
// page; with 3 selected nothing visible follows, so hiding it falls back to 2, the nearest before,
// as 0 and 1 are hidden; hiding 2 leaves no tab and no page shown.
TEST_F(DialogFrameworkTest, HidingTheSelectedPageSelectsTheNextVisiblePageOrTheNearestBefore) {
    PagesDialog dialog(std::vector<bool>(4, true));
    dialog.Create();
    dialog.tabs.SelectPage(1);
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{1});

    dialog.tabs.HidePage(0);  // not the selected one
    EXPECT_EQ(dialog.SelectedPage(), 1);
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{1});

    dialog.tabs.HidePage(1);
    EXPECT_EQ(dialog.SelectedPage(), 2);
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{2});

    dialog.tabs.SelectPage(3);
    dialog.tabs.HidePage(3);
    EXPECT_EQ(dialog.SelectedPage(), 2);
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{2});

    dialog.tabs.HidePage(2);  // the only visible page
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{});
    EXPECT_EQ(dialog.TabTexts().size(), 0u);
}

// Page 0, made without a tab, is not shown although it is first; page 1, the first with a tab, is,
// and FindVisiblePage from 0 with true also gives 1.
TEST_F(DialogFrameworkTest, AFirstPageAddedHiddenIsNotShownAndTheFirstWithATabIs) {
    PagesDialog dialog({false, true, true});
    dialog.Create();
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{1});
    EXPECT_EQ(dialog.TabTexts(), (std::vector<std::string>{"Meshes", "Materials"}));
    EXPECT_EQ(dialog.tabs.FindVisiblePage(0, true), 1);
}

// After the user's tab change page 2 alone is shown and changingPage is back at -1, so no switch
// is left pending.
TEST_F(DialogFrameworkTest, AUserSwitchingTabsSeesTheChosenPageOnly) {
    PagesDialog dialog(std::vector<bool>(3, true));
    dialog.Create();
    ASSERT_TRUE(Win32StandIn::UserSelectsTab(dialog.tabs.window, 2));
    EXPECT_EQ(dialog.ShownPages(), std::vector<int>{2});
    EXPECT_EQ(dialog.tabs.changingPage, -1);
}

// page reuses RECT, but right and bottom hold the expected width and height, not edges.
struct DisplayCase {
    DWORD style;
    RECT page;  // left, top, width, height
};

// Worked numbers: with tabs on top the page starts 26 below the control's top (34) and is 36
// shorter (300 to 264); with tabs at the bottom it starts at 14 with the same height; vertical
// tabs give 262 by 288, the page at 62 beside the tabs or at 12 with TCS_RIGHT.
TEST_F(DialogFrameworkTest, PagesFillTheTabControlsDisplayAreaWhereverItsTabsAre) {
    // The tab control of the template lies at (8, 8), 324 by 300; its first
    // tab, "General", is 50 by 20.
    const DisplayCase cases[] = {
        {0, {12, 34, 312, 264}},
        {TCS_BOTTOM, {12, 14, 312, 264}},
        {TCS_VERTICAL, {62, 14, 262, 288}},
        {TCS_VERTICAL | TCS_RIGHT, {12, 14, 262, 288}},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.style);
        PagesDialog dialog({true}, c.style);
        dialog.Create();
        RECT rect;
        // GetWindowRect gives screen coordinates, so the corner is moved into the dialog's client
        // coordinates before comparing; width and height need no conversion.
        GetWindowRect(dialog.tabs.pages[0].window, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(dialog.window, &corner);
        EXPECT_EQ(corner.x, c.page.left);
        EXPECT_EQ(corner.y, c.page.top);
        EXPECT_EQ(rect.right - rect.left, c.page.right);
        EXPECT_EQ(rect.bottom - rect.top, c.page.bottom);
    }
}

// Attach replaces the page window's user data and window procedure; a message the page object does
// not handle, such as WM_SETTEXT, must still get default processing.
TEST_F(DialogFrameworkTest, APagesUnhandledMessageGetsDefaultProcessingAndThePageKeepsItsObject) {
    PagesDialog dialog({true});
    dialog.Create();
    HWND pageWindow = dialog.tabs.pages[0].window;
    Tavrel::UserDataSettings settings;
    Tavrel::UserDataTabPage page(settings);
    page.Attach(pageWindow);
    // Before Attach the page window's user data pointed at tabs, and Attach records the value it
    // replaced.
    EXPECT_EQ(page.previousUserData, reinterpret_cast<LONG_PTR>(&dialog.tabs));

    SendMessageA(pageWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("retitled"));
    char text[32];
    GetWindowTextA(pageWindow, text, sizeof text);
    EXPECT_STREQ(text, "retitled");
    EXPECT_EQ(GetWindowLongPtrA(pageWindow, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&page));
    EXPECT_EQ(GetWindowLongPtrA(pageWindow, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DialogBase::DialogProc));

    // A close request leaves the user data page open and visible.
    SendMessageA(pageWindow, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys neither the page window nor hides it.
    EXPECT_TRUE(IsWindow(pageWindow));
    EXPECT_TRUE(dialog.Shown(0));
    // The page object goes first here, so its window goes before it.
    DestroyWindow(dialog.window);
}

TEST_F(DialogFrameworkTest, CheckTextsAndListItemData) {
    // With no pages the tab control stays empty and the dialog only hosts the controls made below.
    PagesDialog dialog({});
    dialog.Create();
    // A three-state check box with id 77, a child of the dialog, so it goes with the dialog and
    // the window count holds.
    HWND box = CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTO3STATE, 0, 0, 10, 10, dialog.window, 77, nullptr,
                               nullptr);
    // GetCheckText gives false only for unchecked; the indeterminate state reads true as well.
    const std::pair<UINT, const char*> states[] = {
        {BST_UNCHECKED, "false"}, {BST_CHECKED, "true"}, {BST_INDETERMINATE, "true"}};
    for (const auto& [state, text] : states) {
        CheckDlgButton(dialog.window, 77, state);
        EXPECT_EQ(DialogBase::GetCheckText(dialog.window, 77).str(), text);
    }
    (void)box;

    Tavrel::ListControl list;
    list.window = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 10, 10, dialog.window, 78,
                                  nullptr, nullptr);
    LVITEMA item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = const_cast<char*>("Walk");
    item.lParam = reinterpret_cast<LPARAM>(&dialog);  // a pointer survives whole
    SendMessageA(list.window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The item data comes back as the full LPARAM, so a pointer stored in it can be used again.
    EXPECT_EQ(list.GetItemData(0), reinterpret_cast<LPARAM>(&dialog));

    DialogBase::SetItemText(dialog.window, 77, "Box");
    CStr boxText;
    DialogBase::GetItemText(dialog.window, 77, boxText);
    EXPECT_EQ(boxText.str(), "Box");
    // The item's text, not the dialog's caption, was set.
    DialogBase::AppendToCaption(dialog.window, " - ", "Box01");
    char text[64];
    GetWindowTextA(dialog.window, text, sizeof text);
    // AppendToCaption adds the separator and the text after the template's caption, Tavrel - Scene
    // Settings.
    EXPECT_STREQ(text, "Tavrel - Scene Settings - Box01");
}

}  // namespace
