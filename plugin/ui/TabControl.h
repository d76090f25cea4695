// Turns a tab control of a dialog into a set of pages, each a modeless child
// dialog of its own template, that can be added, hidden, shown again and
// selected. The tabs show exactly the pages that are not hidden, in page
// order: the n-th tab belongs to the n-th page that is not hidden.
#pragma once

#include <vector>

#include "windows.h"

namespace Tavrel {

class TabControl {
public:
    struct PageEntry {
        int captionId;   // string-table id of the tab text
        int templateId;  // dialog template of the page
        HWND window;
        bool hidden;  // true while the page has no tab
    };

    TabControl() = default;
    virtual ~TabControl();
    TabControl(const TabControl&) = delete;
    TabControl& operator=(const TabControl&) = delete;

    // Creates the page window as a sibling of the tab control, fitted to the
    // tab's display area; the first page with a tab is shown at once.
    HWND AddPage(int templateId, int captionId, bool visible);
    void SelectPage(int pageIndex);
    void HidePage(int pageIndex);
    void ShowPage(int pageIndex);
    // 1 for TCN_SELCHANGING and TCN_SELCHANGE, which it handles; 0 otherwise.
    int HandleNotify(const NMHDR* header);
    // Destroys every page window and tab; nothing to do without pages.
    void Clear();

    // The dialog procedure of every page window.
    static INT_PTR PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

    int PageFromTab(int tabPosition) const;
    int TabFromPage(int pageIndex) const;
    // The page itself when allowed and not hidden, else the first visible
    // page after it, else the nearest visible page before it, else -1.
    int FindVisiblePage(int pageIndex, bool acceptItself) const;

    HWND window = nullptr;  // the tab control window, set by the owner on WM_INITDIALOG
    std::vector<PageEntry> pages;
    int changingPage = -1;

private:
    RECT GetDisplayRect() const;
    void FitPage(HWND page) const;
    void InsertTab(int position, int captionId);
    int SelectedPage() const;
    void ShowPageWindow(int pageIndex, int command) const;
};

}  // namespace Tavrel
