/*
 * Pairs each tab of a Win32 tab control with an entry holding a modeless dialog window and a
 * hidden flag: the n-th tab maps to the n-th entry not hidden, which PageFromTab and TabFromPage
 * translate. Page windows are siblings of the tab control, placed over its display area by an
 * inset row chosen from its tab-placement style. TCN_SELCHANGING records the outgoing page and
 * TCN_SELCHANGE hides it and shows the new one; SelectPage sends that notice itself.
 */
#include "TabControl.h"

#include "commctrl.h"
#include "messages.h"
#include "plugin_module.h"

#include <algorithm>

namespace Tavrel {

namespace {

// How far the page area lies inside the tab control, by where the tabs are:
// added to left and top, and to width and height together with the size of
// the first tab (its height for tabs on top or bottom, its width at the sides).
struct DisplayInset {
    DWORD styleBits;  // TCS_BOTTOM, TCS_VERTICAL and TCS_RIGHT as they are set
    int left, top, width, height;
    int itemHeightToTop, itemHeightToHeight, itemWidthToLeft, itemWidthToWidth;
};

constexpr DisplayInset kInsets[] = {
    {0, 4, 6, -12, -16, 1, -1, 0, 0},                         // tabs on top
    {TCS_BOTTOM, 4, 6, -12, -16, 0, -1, 0, 0},                // tabs at the bottom
    {TCS_VERTICAL, 4, 6, -12, -12, 0, 0, 1, -1},              // tabs on the left
    {TCS_VERTICAL | TCS_RIGHT, 4, 6, -12, -12, 0, 0, 0, -1},  // tabs on the right
};

}  // namespace

TabControl::~TabControl() { Clear(); }

RECT TabControl::GetDisplayRect() const {
    RECT bounds;
    GetWindowRect(window, &bounds);
    POINT topLeft{bounds.left, bounds.top};
    ScreenToClient(GetParent(window), &topLeft);
    POINT bottomRight{bounds.right, bounds.bottom};
    // The bottom-right corner is taken in the tab control's own client coordinates, so it measures
    // the control's size rather than a position.
    ScreenToClient(window, &bottomRight);
    RECT item;
    SendMessageA(window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const LONG itemWidth = item.right - item.left, itemHeight = item.bottom - item.top;
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    // Without TCS_VERTICAL only TCS_BOTTOM counts and TCS_RIGHT is ignored; with it, TCS_RIGHT
    // picks the right side over the left.
    DWORD placement = style & TCS_VERTICAL ? style & (TCS_VERTICAL | TCS_RIGHT) : style & TCS_BOTTOM;
    const DisplayInset* inset = &kInsets[0];
    for (const DisplayInset& candidate : kInsets)
        if (candidate.styleBits == placement) inset = &candidate;
    // As left, top, width and height.
    RECT area;
    // Example for tabs on top: a control at (10, 20) in its parent, 300 by 200, with tabs 20 high
    // gives left 14, top 20 + 6 + 20 = 46, width 300 - 12 = 288 and height 200 - 16 - 20 = 164.
    area.left = topLeft.x + inset->left + inset->itemWidthToLeft * itemWidth;
    area.top = topLeft.y + inset->top + inset->itemHeightToTop * itemHeight;
    area.right = bottomRight.x + inset->width + inset->itemWidthToWidth * itemWidth;
    area.bottom = bottomRight.y + inset->height + inset->itemHeightToHeight * itemHeight;
    return area;
}

void TabControl::FitPage(HWND page) const {
    RECT area = GetDisplayRect();
    // right and bottom hold width and height here, which is what SetWindowPos takes as its size
    // arguments.
    SetWindowPos(page, nullptr, area.left, area.top, area.right, area.bottom, 0);
}

void TabControl::InsertTab(int position, int captionId) {
    TCITEMA item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(LoadResourceString(static_cast<UINT>(captionId)));
    SendMessageA(window, TCM_INSERTITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
}

int TabControl::SelectedPage() const {
    return PageFromTab(static_cast<int>(SendMessageA(window, TCM_GETCURSEL, 0, 0)));
}

void TabControl::ShowPageWindow(int pageIndex, int command) const {
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pages.size())) ShowWindow(pages[pageIndex].window, command);
}

HWND TabControl::AddPage(int templateId, int captionId, bool visible) {
    if (visible) InsertTab(static_cast<int>(SendMessageA(window, TCM_GETITEMCOUNT, 0, 0)), captionId);
    HWND page = CreateDialogParamA(PluginModuleHandle(), MAKEINTRESOURCEA(static_cast<UINT>(templateId)),
                                   GetParent(window), &TabControl::PageProc, reinterpret_cast<LPARAM>(this));
    pages.push_back(PageEntry{captionId, templateId, page, !visible});
    FitPage(page);
    // Only the first page to get a tab is shown here; the others stay as created until selected.
    if (visible && SendMessageA(window, TCM_GETITEMCOUNT, 0, 0) == 1) ShowWindow(page, SW_SHOW);
    return page;
}

void TabControl::SelectPage(int pageIndex) {
    if (pages[pageIndex].hidden) return;
    // TCM_SETCURSEL sends no selection notice, so the old page is hidden here and TCN_SELCHANGE is
    // sent to the parent by hand, so the owner reacts as to a click.
    ShowPageWindow(SelectedPage(), SW_HIDE);
    SendMessageA(window, TCM_SETCURSEL, static_cast<WPARAM>(TabFromPage(pageIndex)), 0);
    NMHDR header;
    header.hwndFrom = window;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    header.code = TCN_SELCHANGE;
    SendMessageA(GetParent(window), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    ShowPageWindow(pageIndex, SW_SHOW);
}

void TabControl::HidePage(int pageIndex) {
    if (pages[pageIndex].hidden) return;
    // The selection is read before the tab goes, since deleting it shifts the tab positions that
    // SelectedPage translates.
    const int selected = SelectedPage();
    SendMessageA(window, TCM_DELETEITEM, static_cast<WPARAM>(TabFromPage(pageIndex)), 0);
    pages[pageIndex].hidden = true;
    if (selected != pageIndex) return;
    ShowPageWindow(pageIndex, SW_HIDE);
    // The next visible page after the hidden one is taken, else the nearest before it; nothing is
    // selected when every page is hidden.
    const int next = FindVisiblePage(pageIndex, false);
    if (next >= 0) SelectPage(next);
}

void TabControl::ShowPage(int pageIndex) {
    if (!pages[pageIndex].hidden) return;
    // The tab returns at its page's position among the visible pages; the page is neither selected
    // nor shown.
    InsertTab(TabFromPage(pageIndex), pages[pageIndex].captionId);
    pages[pageIndex].hidden = false;
}

int TabControl::HandleNotify(const NMHDR* header) {
    switch (header->code) {
        case TCN_SELCHANGING: changingPage = SelectedPage(); return 1;
        case TCN_SELCHANGE:
            // changingPage stays -1 when the change came from SelectPage, which has already hidden
            // the old page.
            if (changingPage != -1) ShowPageWindow(changingPage, SW_HIDE);
            ShowPageWindow(SelectedPage(), SW_SHOWNORMAL);
            changingPage = -1;
            return 1;
        default: return 0;
    }
}

void TabControl::Clear() {
    if (pages.empty()) return;
    // Page windows that went with their dialog are no windows any more;
    // destroying them again does nothing.
    for (const PageEntry& page : pages) DestroyWindow(page.window);
    pages.clear();
    SendMessageA(window, TCM_DELETEALLITEMS, 0, 0);
    changingPage = -1;
}

INT_PTR TabControl::PageProc(HWND page, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The TabControl pointer that AddPage passes is kept in the page's user data.
        SetWindowLongPtrA(page, GWLP_USERDATA, lParam);
        return 0;
    }
    // Everything else gets the system's default dialog processing: the pages
    // rely on nothing more.
    return 0;
}

int TabControl::PageFromTab(int tabPosition) const {
    if (tabPosition < 0) return -1;
    int seen = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (pages[i].hidden) continue;
        // Example: with hidden flags false, true, false, tab 1 is page 2, since page 1 has no tab.
        if (seen++ == tabPosition) return i;
    }
    return -1;
}

int TabControl::TabFromPage(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return -1;
    int position = 0;
    for (int i = 0; i < pageIndex; ++i)
        if (!pages[i].hidden) ++position;
    // A hidden page gets the position its tab would take if shown, which ShowPage relies on.
    return position;
}

int TabControl::FindVisiblePage(int pageIndex, bool acceptItself) const {
    const int count = static_cast<int>(pages.size());
    if (acceptItself && pageIndex >= 0 && pageIndex < count && !pages[pageIndex].hidden) return pageIndex;
    for (int i = pageIndex + 1; i < count; ++i)
        if (!pages[i].hidden) return i;
    // std::min keeps an index past the end from reading beyond the list; with four pages, index 1,
    // and pages 2 and 3 hidden, the search returns 0.
    for (int i = std::min(pageIndex, count) - 1; i >= 0; --i)
        if (!pages[i].hidden) return i;
    return -1;
}

}  // namespace Tavrel
