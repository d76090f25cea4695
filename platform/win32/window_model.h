// The stand-in's windows (internal): every window the plug-in or the host
// creates, its class, its place in the tree and the fields that the window
// calls read and write. Controls keep their own state in `control`.
#pragma once

#include "winuser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Win32StandIn {

// What a built-in control keeps beyond the fields every window has.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;  // in creation order
    int id = 0;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;  // in the parent's client coordinates (screen for a top-level window)
    LONG_PTR userData = 0;
    LONG_PTR dialogLongs[3] = {0, 0, 0};  // DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER
    std::map<std::string, HANDLE> properties;
    std::unique_ptr<ControlState> control;
    bool destroying = false;
    // A dialog that EndDialog ended, and the result it passed.
    bool ended = false;
    INT_PTR endResult = 0;
};

// The window of a handle, or null for a handle that names none (or one being
// destroyed, when `evenWhileDestroying` is false).
Window* FindWindowObject(HWND handle, bool evenWhileDestroying = true);

// The control state of the window when it is of type T, else null.
template <class T>
T* ControlOf(HWND handle) {
    Window* window = FindWindowObject(handle);
    return window ? dynamic_cast<T*>(window->control.get()) : nullptr;
}

// A control's answer to WM_CREATE: its state made.
template <class State>
LRESULT CreateControlState(HWND handle) {
    FindWindowObject(handle)->control = std::make_unique<State>();
    return 0;
}

// Sends WM_COMMAND with the control's id and `code` to its parent.
void NotifyParent(HWND control, WORD code);
// Sends WM_NOTIFY with `header` (filled with the control's handle, id and
// `code`) to the control's parent; returns the parent's answer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR& header);

// Copies `text` into a caller's buffer of `bufferMax` characters, cut and
// terminated; returns the characters copied.
int CopyText(const std::string& text, LPSTR buffer, int bufferMax);

// The built-in control classes: their names and window procedures.
struct BuiltInClass {
    const char* name;
    WNDPROC procedure;
};
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The class name of dialog windows.
constexpr const char* kDialogClass = "#32770";

// What a user's click on tab `index` does: TCN_SELCHANGING to the parent,
// and unless the parent refuses, the new selection and TCN_SELCHANGE. False
// when there is no such tab or the parent refused.
bool UserSelectsTab(HWND tabControl, int index);

// Every window that exists, in creation order (for checks that none leaked).
std::vector<HWND> AllWindows();

}  // namespace Win32StandIn
