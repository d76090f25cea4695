// Buttons (push buttons, check boxes, radio buttons, group boxes), edits and
// statics: what they do with the messages that dialogs and users send.
#include "window_model.h"

namespace Win32StandIn {
namespace {

struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
};

DWORD buttonType(HWND button) { return static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK; }

bool isRadio(HWND button) {
    DWORD type = buttonType(button);
    return ControlOf<ButtonState>(button) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The siblings of an automatic radio button that form its group: from the
// nearest one at or before it that starts a group (WS_GROUP) to the next one
// that starts another.
std::vector<HWND> radioGroup(HWND button) {
    std::vector<HWND> group;
    Window* parent = FindWindowObject(GetParent(button));
    if (!parent) return {button};
    const std::vector<HWND>& siblings = parent->children;
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != button) ++at;
    std::size_t first = at;
    while (first > 0 && !(GetWindowLongA(siblings[first], GWL_STYLE) & WS_GROUP)) --first;
    for (std::size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (GetWindowLongA(siblings[i], GWL_STYLE) & WS_GROUP)) break;
        if (isRadio(siblings[i])) group.push_back(siblings[i]);
    }
    return group;
}

// A user's click: automatic buttons change their own state first, then the
// parent hears BN_CLICKED.
void click(HWND button, ButtonState& state) {
    if (!IsWindowEnabled(button)) return;
    switch (buttonType(button)) {
        case BS_AUTOCHECKBOX: state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
        case BS_AUTO3STATE: state.check = (state.check + 1) % 3; break;
        case BS_AUTORADIOBUTTON:
            for (HWND other : radioGroup(button))
                if (other != button) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
            state.check = BST_CHECKED;
            break;
        case BS_GROUPBOX: return;
        default: break;
    }
    NotifyParent(button, BN_CLICKED);
}

}  // namespace

LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return CreateControlState<ButtonState>(window);
    ButtonState* state = ControlOf<ButtonState>(window);
    if (!state) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case BM_GETCHECK: return state->check;
        case BM_SETCHECK: {
            DWORD type = buttonType(window);
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX) return 0;
            UINT wanted = static_cast<UINT>(wParam);
            // Only three-state buttons know the indeterminate state.
            if (wanted == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) wanted = BST_CHECKED;
            state->check = wanted > BST_INDETERMINATE ? BST_CHECKED : wanted;
            return 0;
        }
        case BM_GETSTATE: return state->check;
        case BM_CLICK: click(window, *state); return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

namespace {
struct EditState : ControlState {
    int limit = 0;  // 0: no limit of its own
};
}  // namespace

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return CreateControlState<EditState>(window);
        case EM_LIMITTEXT:
            if (EditState* state = ControlOf<EditState>(window)) state->limit = static_cast<int>(wParam);
            return 0;
        case EM_SETREADONLY: {
            LONG style = GetWindowLongA(window, GWL_STYLE);
            SetWindowLongA(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~static_cast<LONG>(ES_READONLY)));
            return TRUE;
        }
        case EM_SETSEL: return 0;
        case WM_SETTEXT: {
            EditState* state = ControlOf<EditState>(window);
            std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            if (state && state->limit > 0 && static_cast<int>(text.size()) > state->limit) text.resize(state->limit);
            const LRESULT result = DefWindowProcA(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
            // As on Windows, a single-line edit tells its parent of every
            // text set (SetDlgItemText, SetWindowText), the program's as
            // much as the user's, same text or not: EN_UPDATE, then
            // EN_CHANGE. A multi-line edit stays silent for WM_SETTEXT.
            if (!(GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE)) {
                NotifyParent(window, EN_UPDATE);
                NotifyParent(window, EN_CHANGE);
            }
            return result;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace Win32StandIn
