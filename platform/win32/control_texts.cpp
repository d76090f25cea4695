/*
 * Reads what controls display by sending them their own query messages, the way outside code
 * would. Single texts come from dialog items, tabs and list-view cells. ListItemTexts picks a
 * message set by the control's class name compared in lower case, then collects one string per
 * item. Every result is a std::string, so callers never manage buffers.
 */
#include "control_texts.h"

#include "commctrl.h"
#include "window_model.h"
#include "winuser.h"

#include <cctype>

namespace Win32StandIn {

std::string DialogItemText(HWND dialog, int control) {
    const HWND item = GetDlgItem(dialog, control);
    // One byte more than the reported length leaves room for the terminator GetWindowTextA writes.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    // Cut back to the count of characters actually copied, dropping the terminator and any unused
    // space.
    text.resize(static_cast<std::size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string TabItemText(HWND tabControl, int index) {
    // Zero-filled, so a tab the control does not answer for reads as an empty string; cchTextMax
    // gives the control the 256-byte limit, terminator included.
    char text[256] = {};
    TCITEMA item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabControl, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::string ListViewItemText(HWND listView, int row, int column) {
    // Same fixed buffer as TabItemText; a row or column the list view does not answer for yields
    // an empty string.
    char text[256] = {};
    LVITEMA item;
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(listView, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

namespace {

std::string lowerClassName(HWND control) {
    // A handle with no window object gives an empty class name, which matches no kind, so
    // ListItemTexts returns no items.
    const Window* window = FindWindowObject(control);
    std::string lower = window ? window->className : "";
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The items of a combo box or list box through its own count, length and
// text messages.
std::vector<std::string> stringItems(HWND control, UINT count, UINT length, UINT get) {
    std::vector<std::string> items;
    const LRESULT n = SendMessageA(control, count, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT size = SendMessageA(control, length, static_cast<WPARAM>(i), 0);
        // A negative length reply is treated as 0, so the buffer always holds at least the
        // terminator.
        std::string text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
        SendMessageA(control, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        // Trimmed at the first NUL, because the text message may write fewer characters than the
        // length reply promised.
        text.resize(std::char_traits<char>::length(text.c_str()));
        items.push_back(text);
    }
    return items;
}

}  // namespace

std::vector<std::string> ListItemTexts(HWND control) {
    const std::string kind = lowerClassName(control);
    if (kind == "combobox") return stringItems(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
    if (kind == "listbox") return stringItems(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    std::vector<std::string> items;
    if (kind == "syslistview32") {
        const int rows = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < rows; ++i) items.push_back(ListViewItemText(control, i));
    } else if (kind == "systabcontrol32") {
        const int tabs = static_cast<int>(SendMessageA(control, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < tabs; ++i) items.push_back(TabItemText(control, i));
    }
    return items;
}

}  // namespace Win32StandIn
