// Combo boxes and list boxes: their item lists, selections and item data.
// As on Windows, a change the program makes (CB_SETCURSEL, LB_SETCURSEL,
// LB_SETSEL, adding or removing items, the text of a combo's edit) tells the
// parent nothing: CBN_SELCHANGE and LBN_SELCHANGE come only from the user's
// choice, which the scripted user sends.
#include "window_model.h"

#include <algorithm>
#include <cctype>

namespace Win32StandIn {
namespace {

struct Item {
    std::string text;
    LPARAM data = 0;
    bool selected = false;  // multi-selection list boxes
};

// Both combo boxes and list boxes share this state. current is the selected index or -1, and
// insert and remove keep it on the same item.
struct ItemList : ControlState {
    std::vector<Item> items;
    int current = -1;

    // Casting to size_t turns -1 and other negative indexes into huge values, which this check
    // rejects.
    bool valid(WPARAM index) const { return static_cast<std::size_t>(index) < items.size(); }
    int insert(WPARAM at, LPARAM text) {
        // A negative position appends and one past the end is clamped: with 3 items, at = 10 gives
        // index 3. Inserting at or before current moves it down: current 1, insert at 0 gives
        // current 2.
        std::size_t index = static_cast<int>(at) < 0 ? items.size() : std::min<std::size_t>(at, items.size());
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), Item{text ? reinterpret_cast<LPCSTR>(text) : ""});
        if (current >= static_cast<int>(index)) ++current;
        return static_cast<int>(index);
    }
    // Returns the count left, or -1 for a bad index. Removing the current item clears the
    // selection. With 5 items, current 3 and remove 1, current becomes 2 and the call returns 4.
    int remove(WPARAM index) {
        if (!valid(index)) return -1;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        if (current == static_cast<int>(index)) current = -1;
        else if (current > static_cast<int>(index)) --current;
        return static_cast<int>(items.size());
    }
    // Exact text, ignoring case, searching after `start` and wrapping round.
    int find(WPARAM start, LPARAM text) const {
        if (!text || items.empty()) return -1;
        std::string wanted = reinterpret_cast<LPCSTR>(text);
        auto same = [&](const std::string& s) {
            return s.size() == wanted.size() && std::equal(s.begin(), s.end(), wanted.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                   });
        };
        const int count = static_cast<int>(items.size());
        // A start of -1 or one out of range searches from 0. Otherwise the search begins after
        // start and wraps round, so start itself is checked last. With 4 items and start 2, the
        // order is 3, 0, 1, 2.
        const int first = static_cast<int>(start) < 0 || static_cast<int>(start) >= count ? 0 : static_cast<int>(start) + 1;
        for (int k = 0; k < count; ++k) {
            int i = (first + k) % count;
            if (same(items[i].text)) return i;
        }
        return -1;
    }
    // No buffer size is passed. The caller must supply at least text length plus one characters,
    // the length that the get-text-length message reports. The return value leaves out the
    // terminator.
    LRESULT copyText(WPARAM index, LPARAM buffer) const {
        if (!valid(index) || !buffer) return -1;
        const std::string& text = items[index].text;
        std::copy(text.begin(), text.end(), reinterpret_cast<LPSTR>(buffer));
        reinterpret_cast<LPSTR>(buffer)[text.size()] = '\0';
        return static_cast<LRESULT>(text.size());
    }
};

// The combo's type is held in the style's two low bits, so the style is masked before it is
// compared.
bool isDropDownList(HWND combo) { return (GetWindowLongA(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST; }

// Multiple and extended selection both count as multi-select here.
bool isMultiSelect(HWND list) { return (GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// The item messages that combo boxes and list boxes share, each under its
// own number, and what both answer for a missing item.
struct ItemMessages {
    UINT add, insert, remove, reset, count, current, getText, getTextLength, getData, setData, findExact;
};
// Aggregate initialisation is positional, so the order here must follow the field order of
// ItemMessages.
constexpr ItemMessages kComboMessages{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                      CB_GETCOUNT,     CB_GETCURSEL,    CB_GETLBTEXT,    CB_GETLBTEXTLEN,
                                      CB_GETITEMDATA,  CB_SETITEMDATA,  CB_FINDSTRINGEXACT};
constexpr ItemMessages kListMessages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                     LB_GETCOUNT,    LB_GETCURSEL,    LB_GETTEXT,      LB_GETTEXTLEN,
                                     LB_GETITEMDATA, LB_SETITEMDATA,  LB_FINDSTRINGEXACT};
constexpr LRESULT kNoItem = -1;  // CB_ERR and LB_ERR

// Answers a shared item message; false for any other message.
bool itemMessage(ItemList& list, const ItemMessages& m, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The add message passes -1 so that insert appends at the end.
    if (message == m.add) result = list.insert(static_cast<WPARAM>(-1), lParam);
    else if (message == m.insert) result = list.insert(wParam, lParam);
    else if (message == m.remove) result = list.remove(wParam);
    else if (message == m.reset) {
        // Resetting also clears the selection, so current never points past an empty list.
        list.items.clear();
        list.current = -1;
        result = 0;
    } else if (message == m.count) result = static_cast<LRESULT>(list.items.size());
    else if (message == m.current) result = list.current;
    else if (message == m.getText) result = list.copyText(wParam, lParam);
    else if (message == m.getTextLength) result = list.valid(wParam) ? static_cast<LRESULT>(list.items[wParam].text.size()) : kNoItem;
    else if (message == m.getData) result = list.valid(wParam) ? list.items[wParam].data : kNoItem;
    else if (message == m.setData) {
        if (!list.valid(wParam)) {
            result = kNoItem;
        } else {
            list.items[wParam].data = lParam;
            // A successful set returns TRUE and a bad index returns kNoItem, matching the other
            // item messages.
            result = TRUE;
        }
    } else if (message == m.findExact) result = list.find(wParam, lParam);
    else return false;
    return true;
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // State exists only after WM_CREATE. Until then, every message goes to DefWindowProcA.
    if (message == WM_CREATE) return CreateControlState<ItemList>(window);
    ItemList* list = ControlOf<ItemList>(window);
    if (!list) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    if (itemMessage(*list, kComboMessages, message, wParam, lParam, result)) return result;
    switch (message) {
        case CB_SETCURSEL:
            // Any invalid index, -1 included, clears the selection and returns CB_ERR.
            if (!list->valid(wParam)) {
                list->current = -1;
                return CB_ERR;
            }
            list->current = static_cast<int>(wParam);
            // Only combos with their own text take the item's text. It goes to DefWindowProcA
            // directly rather than through this procedure.
            if (!isDropDownList(window)) DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(list->items[wParam].text.c_str()));
            return list->current;
        // A drop-down list shows its selected item as its text.
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            // A drop-down list keeps no text of its own: its text is the current item's, or empty
            // when nothing is selected.
            if (isDropDownList(window)) {
                std::string text = list->current >= 0 ? list->items[list->current].text : "";
                return message == WM_GETTEXTLENGTH ? static_cast<LRESULT>(text.size())
                                                   : CopyText(text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
            }
            return DefWindowProcA(window, message, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return CreateControlState<ItemList>(window);
    ItemList* list = ControlOf<ItemList>(window);
    if (!list) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    if (itemMessage(*list, kListMessages, message, wParam, lParam, result)) return result;
    switch (message) {
        case LB_SETCURSEL:
            // Single-selection only. Every flag is cleared first, so afterwards at most the
            // current item is flagged.
            if (isMultiSelect(window)) return LB_ERR;
            for (Item& item : list->items) item.selected = false;
            if (!list->valid(wParam)) {
                list->current = -1;
                // -1 clears the selection and returns 0, while any other invalid index returns
                // LB_ERR.
                return static_cast<int>(wParam) == -1 ? 0 : LB_ERR;
            }
            list->current = static_cast<int>(wParam);
            list->items[wParam].selected = true;
            return list->current;
        case LB_SETSEL: {
            // wParam: select or not; lParam: the item, -1 for all.
            if (!isMultiSelect(window)) return LB_ERR;
            const int index = static_cast<int>(lParam);
            // -1 changes every item and leaves current as it was. A single item becomes current
            // even when it is being deselected.
            if (index == -1) {
                for (Item& item : list->items) item.selected = wParam != 0;
                return 0;
            }
            if (!list->valid(static_cast<WPARAM>(index))) return LB_ERR;
            list->items[index].selected = wParam != 0;
            list->current = index;
            return 0;
        }
        // Works in either mode. In single-selection it reflects the flag that LB_SETCURSEL sets.
        case LB_GETSEL: return list->valid(wParam) ? (list->items[wParam].selected ? 1 : 0) : LB_ERR;
        case LB_GETSELCOUNT:
            if (!isMultiSelect(window)) return LB_ERR;
            return std::count_if(list->items.begin(), list->items.end(), [](const Item& i) { return i.selected; });
        case LB_GETSELITEMS: {
            if (!isMultiSelect(window)) return LB_ERR;
            // lParam must point to at least wParam ints. Indexes are filled in ascending order and
            // the count is returned. Items 1, 4 and 6 selected with wParam 2 give [1, 4] and
            // return 2.
            int* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            for (std::size_t i = 0; i < list->items.size() && n < static_cast<int>(wParam); ++i)
                if (list->items[i].selected) out[n++] = static_cast<int>(i);
            return n;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace Win32StandIn
