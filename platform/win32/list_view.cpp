// The list-view control (report view): columns, items with sub-item texts,
// item parameters and states, the selection mark (the item a user last
// clicked), and the notification of state changes.
#include "commctrl.h"
#include "window_model.h"

#include <algorithm>

namespace Win32StandIn {
namespace {

// texts is indexed by sub-item, with sub-item 0 as the label; a missing entry reads as empty.
// param, image and state belong to the item as a whole.
struct ListViewItem {
    std::vector<std::string> texts;  // by sub-item
    LPARAM param = 0;
    UINT state = 0;
    int image = 0;
};

// One per list-view window, made on WM_CREATE. columns and widths stay parallel, always inserted
// at the same index; selectionMark -1 means no mark.
struct ListViewState : ControlState {
    std::vector<std::string> columns;
    std::vector<int> widths;
    std::vector<ListViewItem> items;
    DWORD extendedStyle = 0;
    int selectionMark = -1;

    bool valid(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
};

void setText(ListViewItem& item, int subItem, LPCSTR text) {
    if (subItem < 0) return;
    // Grows to subItem + 1 entries: setting sub-item 3 on an item with one text adds empty texts
    // at 1 and 2. A null text is stored as empty.
    if (item.texts.size() <= static_cast<std::size_t>(subItem)) item.texts.resize(subItem + 1);
    item.texts[subItem] = text ? text : "";
}

std::string textOf(const ListViewItem& item, int subItem) {
    return subItem >= 0 && static_cast<std::size_t>(subItem) < item.texts.size() ? item.texts[subItem] : "";
}

// Changes the state bits of `mask`; the parent hears LVN_ITEMCHANGED when
// anything changed. A single-selection list keeps one selected item.
void changeState(HWND window, ListViewState& list, int index, UINT state, UINT mask) {
    // With LVS_SINGLESEL, selecting an item first clears every other item, each clear sending its
    // own LVN_ITEMCHANGED before this item's.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (GetWindowLongA(window, GWL_STYLE) & LVS_SINGLESEL))
        for (int i = 0; i < static_cast<int>(list.items.size()); ++i)
            if (i != index) changeState(window, list, i, 0, LVIS_SELECTED);
    ListViewItem& item = list.items[index];
    const UINT old = item.state;
    item.state = (item.state & ~mask) | (state & mask);
    // Nothing is sent when no bit changed, for instance when an already selected item is selected
    // again.
    if (item.state == old) return;
    NMLISTVIEW change;
    change.iItem = index;
    change.uNewState = item.state;
    change.uOldState = old;
    change.uChanged = LVIF_STATE;
    change.lParam = item.param;
    NotifyParent(window, LVN_ITEMCHANGED, change.hdr);
}

void applyItem(ListViewItem& item, const LVITEMA& source) {
    if (source.mask & LVIF_TEXT) setText(item, source.iSubItem, source.pszText);
    // A non-zero sub-item carries only text; its other fields are ignored.
    if (source.iSubItem != 0) return;
    if (source.mask & LVIF_PARAM) item.param = source.lParam;
    if (source.mask & LVIF_IMAGE) item.image = source.iImage;
    // A state set here sends no LVN_ITEMCHANGED and skips the single-selection rule, unlike
    // changeState.
    if (source.mask & LVIF_STATE) item.state = (item.state & ~source.stateMask) | (source.state & source.stateMask);
}

}  // namespace

LRESULT ListViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until WM_CREATE has built the state, every message goes to DefWindowProcA.
    if (message == WM_CREATE) return CreateControlState<ListViewState>(window);
    ListViewState* list = ControlOf<ListViewState>(window);
    if (!list) return DefWindowProcA(window, message, wParam, lParam);
    // Most messages take the item index in wParam; LVM_SETITEMA and LVM_GETITEMA take it from the
    // LVITEMA instead.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case LVM_GETITEMCOUNT: return static_cast<LRESULT>(list->items.size());
        case LVM_INSERTCOLUMNA: {
            const LVCOLUMNA* column = reinterpret_cast<const LVCOLUMNA*>(lParam);
            if (!column) return -1;
            // An index past the end appends and a negative one inserts first; the return value is
            // the position actually used.
            int at = std::clamp(index, 0, static_cast<int>(list->columns.size()));
            list->columns.insert(list->columns.begin() + at, (column->mask & LVCF_TEXT) && column->pszText ? column->pszText : "");
            list->widths.insert(list->widths.begin() + at, (column->mask & LVCF_WIDTH) ? column->cx : 0);
            return at;
        }
        case LVM_INSERTITEMA: {
            const LVITEMA* source = reinterpret_cast<const LVITEMA*>(lParam);
            // Only sub-item 0 may insert an item; iItem is clamped like a column index.
            if (!source || source->iSubItem != 0) return -1;
            int at = std::clamp(source->iItem, 0, static_cast<int>(list->items.size()));
            ListViewItem item;
            applyItem(item, *source);
            list->items.insert(list->items.begin() + at, item);
            return at;
        }
        case LVM_SETITEMA: {
            const LVITEMA* source = reinterpret_cast<const LVITEMA*>(lParam);
            if (!source || !list->valid(source->iItem)) return FALSE;
            applyItem(list->items[source->iItem], *source);
            return TRUE;
        }
        case LVM_GETITEMA: {
            LVITEMA* target = reinterpret_cast<LVITEMA*>(lParam);
            if (!target || !list->valid(target->iItem)) return FALSE;
            const ListViewItem& item = list->items[target->iItem];
            // Text is copied up to cchTextMax; an unset sub-item copies as empty.
            if (target->mask & LVIF_TEXT) CopyText(textOf(item, target->iSubItem), target->pszText, target->cchTextMax);
            if (target->mask & LVIF_PARAM) target->lParam = item.param;
            if (target->mask & LVIF_IMAGE) target->iImage = item.image;
            // Only the bits asked for in stateMask are returned.
            if (target->mask & LVIF_STATE) target->state = item.state & target->stateMask;
            return TRUE;
        }
        case LVM_GETITEMTEXTA: {
            LVITEMA* target = reinterpret_cast<LVITEMA*>(lParam);
            if (!target || !list->valid(index)) return 0;
            return CopyText(textOf(list->items[index], target->iSubItem), target->pszText, target->cchTextMax);
        }
        case LVM_SETITEMTEXTA: {
            const LVITEMA* source = reinterpret_cast<const LVITEMA*>(lParam);
            if (!source || !list->valid(index)) return FALSE;
            setText(list->items[index], source->iSubItem, source->pszText);
            return TRUE;
        }
        case LVM_DELETEITEM:
            if (!list->valid(index)) return FALSE;
            // Later items move down by one, which the mark below follows.
            list->items.erase(list->items.begin() + index);
            // The mark stays on its item.
            if (list->selectionMark == index)
                list->selectionMark = -1;
            else if (list->selectionMark > index)
                --list->selectionMark;
            return TRUE;
        case LVM_DELETEALLITEMS:
            list->items.clear();
            list->selectionMark = -1;
            return TRUE;
        case LVM_GETSELECTIONMARK: return list->selectionMark;
        // No range check: any value is stored as the mark and the previous one is returned.
        case LVM_SETSELECTIONMARK: {
            const int old = list->selectionMark;
            list->selectionMark = static_cast<int>(lParam);
            return old;
        }
        case LVM_SETITEMSTATE: {
            const LVITEMA* source = reinterpret_cast<const LVITEMA*>(lParam);
            if (!source) return FALSE;
            // Index -1 applies the state to every item in turn, each change notified on its own.
            if (index == -1) {
                for (int i = 0; i < static_cast<int>(list->items.size()); ++i)
                    changeState(window, *list, i, source->state, source->stateMask);
                return TRUE;
            }
            if (!list->valid(index)) return FALSE;
            changeState(window, *list, index, source->state, source->stateMask);
            return TRUE;
        }
        // lParam is the mask of state bits to return; an invalid index gives 0.
        case LVM_GETITEMSTATE: return list->valid(index) ? list->items[index].state & static_cast<UINT>(lParam) : 0;
        case LVM_GETNEXTITEM: {
            const UINT flags = static_cast<UINT>(lParam);
            // The search starts after index, so -1 starts at item 0; any flag set other than
            // LVNI_SELECTED has no effect.
            for (int i = index + 1; i < static_cast<int>(list->items.size()); ++i)
                if (!(flags & LVNI_SELECTED) || (list->items[i].state & LVIS_SELECTED)) return i;
            return -1;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = list->extendedStyle;
            // wParam 0 means every bit of the style may change.
            DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD(0);
            list->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return list->extendedStyle;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace Win32StandIn
