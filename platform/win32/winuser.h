// USER32 as the plug-in uses it: message boxes, string resources, and the
// windows, dialogs and controls of its settings dialogs.
#pragma once

#include "windef.h"
#include "window_messages.h"

// Message box buttons (low nibble), icons, default button.
enum : UINT {
    MB_OK = 0x00000000,
    MB_OKCANCEL = 0x00000001,
    MB_ABORTRETRYIGNORE = 0x00000002,
    MB_YESNOCANCEL = 0x00000003,
    MB_YESNO = 0x00000004,
    MB_RETRYCANCEL = 0x00000005,
    MB_TYPEMASK = 0x0000000F,

    MB_ICONHAND = 0x00000010,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONQUESTION = 0x00000020,
    MB_ICONEXCLAMATION = 0x00000030,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x00000040,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_ICONMASK = 0x000000F0,

    MB_DEFBUTTON1 = 0x00000000,
    MB_DEFBUTTON2 = 0x00000100,
    MB_DEFBUTTON3 = 0x00000200,
    MB_DEFMASK = 0x00000F00,

    MB_APPLMODAL = 0x00000000,
    MB_SYSTEMMODAL = 0x00001000,
    MB_TASKMODAL = 0x00002000,
};

// The buttons a message box reports.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Shows a modal box and returns the button pressed. Here every box is
// recorded and answered by the stand-in's responder (message_boxes.h).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Copies string `id` of the module's string table into `buffer`, cut to
// `bufferMax` - 1 characters and always terminated; returns the number of
// characters copied. A module or id without a string gives an empty buffer
// and 0. A null buffer or a `bufferMax` below 1 copies nothing and gives 0.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);

// ---- windows ------------------------------------------------------------
// Windows are objects in memory with real message dispatch: a message sent to
// a window runs its window procedure, which a caller may replace
// (subclassing). A handle stays invalid once its window is destroyed; handles
// are never reused.

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpszClassName = nullptr;
};
// Registers a window class (names compare ignoring case); 0 when a class of
// that name exists already.
WORD RegisterClassA(const WNDCLASSA* windowClass);

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, UINT_PTR id, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY to the window, then to its children (depth first), then
// WM_NCDESTROY, and frees them. FALSE for a handle that names no window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stand-in: windows have no message queue, so a posted message is delivered
// at once. FALSE for a handle that names no window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The system's processing of a message: window text, WM_CLOSE destroys.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
// The 32-bit fields only (style, extended style, id); a pointer-sized index
// gives 0 and ERROR_INVALID_INDEX.
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);

// Named values a window carries for whoever set them.
BOOL SetPropA(HWND window, LPCSTR name, HANDLE value);
HANDLE GetPropA(HWND window, LPCSTR name);
HANDLE RemovePropA(HWND window, LPCSTR name);

HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR buffer, int bufferMax);
int GetWindowTextLengthA(HWND window);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferMax);

BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button from `first` to `last`.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible when the window and all its parents are.
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// Positions: a child's in its parent's client coordinates, a top-level
// window's in screen coordinates. The stand-in's windows have no frame, so a
// window's client area is its whole rectangle.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);

// ---- dialogs ------------------------------------------------------------
// Dialogs are made from the templates of the module given as instance
// (module_resources.h). A modal dialog runs the scripted user
// (scripted_user.h) until it ends.

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure, LPARAM initParam);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
// The window procedure of dialog windows: runs the dialog procedure
// (DWLP_DLGPROC) and does the system's processing of what it left alone
// (WM_CLOSE becomes IDCANCEL). A dialog procedure must not call it.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
