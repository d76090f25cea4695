// The tab control: its tabs, their texts and rectangles, the selection, and
// the notifications a user's click on a tab sends to the parent.
#include "commctrl.h"
#include "window_model.h"

#include <algorithm>

namespace Win32StandIn {
namespace {

// One tab's caption and the application value set with TCIF_PARAM and handed back by TCM_GETITEMA.
struct Tab {
    std::string text;
    LPARAM param = 0;
};

// `current` is either -1 (no selection) or a valid index into `tabs`. Inserting, deleting and
// TCM_SETCURSEL each keep it that way.
struct TabState : ControlState {
    std::vector<Tab> tabs;
    int current = -1;

    bool valid(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
};

// The stand-in's tab geometry: tabs side by side (or stacked, for vertical
// tab controls), each 20 pixels high and 8 pixels wider than 6 per character.
constexpr LONG kTabHeight = 20;
constexpr LONG kCharWidth = 6;
constexpr LONG kTabPadding = 8;

// Each tab's offset is the sum of the widths of the tabs before it. For example, take tabs
// "General" (7 characters) and "Light" (5). Laid side by side, tab 1 starts at 8+42=50 and is
// 8+30=38 wide, giving {50,0,88,20}. In a vertical control it gives {0,20,38,40}. Vertical tabs
// still take their width from their text.
RECT tabRect(HWND window, const TabState& state, int index) {
    const bool vertical = (GetWindowLongA(window, GWL_STYLE) & TCS_VERTICAL) != 0;
    LONG offset = 0;
    for (int i = 0; i < index; ++i)
        offset += vertical ? kTabHeight : kTabPadding + kCharWidth * static_cast<LONG>(state.tabs[i].text.size());
    LONG width = kTabPadding + kCharWidth * static_cast<LONG>(state.tabs[index].text.size());
    if (vertical) return RECT{0, offset, width, offset + kTabHeight};
    return RECT{offset, 0, offset + width, kTabHeight};
}

// Only the fields named in the mask change. A null text pointer with TCIF_TEXT clears the caption.
void applyItem(Tab& tab, const TCITEMA& item) {
    if (item.mask & TCIF_TEXT) tab.text = item.pszText ? item.pszText : "";
    if (item.mask & TCIF_PARAM) tab.param = item.lParam;
}

}  // namespace

// Returns false for a window without tab state, an index out of range, a disabled control, or a
// parent that refuses the change. Choosing the tab already selected succeeds without any
// notification.
bool UserSelectsTab(HWND tabControl, int index) {
    TabState* state = ControlOf<TabState>(tabControl);
    if (!state || !state->valid(index) || !IsWindowEnabled(tabControl)) return false;
    if (index == state->current) return true;
    NMHDR changing;
    // A nonzero answer to TCN_SELCHANGING keeps the current tab. The selection then never moves
    // and TCN_SELCHANGE is not sent.
    if (NotifyParent(tabControl, TCN_SELCHANGING, changing) != 0) return false;
    SendMessageA(tabControl, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR changed;
    NotifyParent(tabControl, TCN_SELCHANGE, changed);
    return true;
}

LRESULT TabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until WM_CREATE has made the state, every message goes to DefWindowProcA.
    if (message == WM_CREATE) return CreateControlState<TabState>(window);
    TabState* state = ControlOf<TabState>(window);
    if (!state) return DefWindowProcA(window, message, wParam, lParam);
    // Item messages take the tab index from wParam.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case TCM_GETITEMCOUNT: return static_cast<LRESULT>(state->tabs.size());
        case TCM_INSERTITEMA: {
            const TCITEMA* item = reinterpret_cast<const TCITEMA*>(lParam);
            if (!item || index < 0) return -1;
            // An index past the end appends. With 3 tabs, inserting at 10 places the tab at 3 and
            // returns 3.
            int at = std::min(index, static_cast<int>(state->tabs.size()));
            Tab tab;
            applyItem(tab, *item);
            // An insertion at or before the selected tab moves the selection index up so the same
            // tab stays selected. For example, current 1 and an insertion at 0 give current 2.
            state->tabs.insert(state->tabs.begin() + at, tab);
            // The first tab becomes the selected one.
            if (state->current < 0 && state->tabs.size() == 1) state->current = 0;
            else if (state->current >= at) ++state->current;
            return at;
        }
        case TCM_SETITEMA: {
            const TCITEMA* item = reinterpret_cast<const TCITEMA*>(lParam);
            if (!item || !state->valid(index)) return FALSE;
            applyItem(state->tabs[index], *item);
            return TRUE;
        }
        case TCM_GETITEMA: {
            TCITEMA* item = reinterpret_cast<TCITEMA*>(lParam);
            if (!item || !state->valid(index)) return FALSE;
            if (item->mask & TCIF_TEXT) CopyText(state->tabs[index].text, item->pszText, item->cchTextMax);
            if (item->mask & TCIF_PARAM) item->lParam = state->tabs[index].param;
            return TRUE;
        }
        case TCM_DELETEITEM:
            if (!state->valid(index)) return FALSE;
            state->tabs.erase(state->tabs.begin() + index);
            // Deleting the selected tab leaves no selection rather than choosing another. Tabs
            // after the deleted one shift down by one.
            if (state->current == index) state->current = -1;
            else if (state->current > index) --state->current;
            return TRUE;
        case TCM_DELETEALLITEMS:
            state->tabs.clear();
            state->current = -1;
            return TRUE;
        case TCM_GETITEMRECT: {
            RECT* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect || !state->valid(index)) return FALSE;
            *rect = tabRect(window, *state, index);
            return TRUE;
        }
        // Returns -1 when no tab is selected.
        case TCM_GETCURSEL: return state->current;
        // Sets the selection without notifying anyone, as on Windows.
        case TCM_SETCURSEL: {
            // An invalid index changes nothing. Otherwise the previous selection is returned,
            // which is -1 if there was none.
            if (!state->valid(index)) return -1;
            int previous = state->current;
            state->current = index;
            return previous;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace Win32StandIn
