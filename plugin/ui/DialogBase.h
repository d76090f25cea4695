// The base of every settings dialog and tab page: modal display through one
// shared dialog procedure that binds the object to its window, a virtual
// message handler, subclassing of a window that already exists, and the small
// control operations all dialogs use.
#pragma once

#include "strclass.h"
#include "windows.h"

namespace Tavrel {

class DialogBase {
public:
    DialogBase() = default;
    // Frees nothing: the window belongs to the system, the record to the caller.
    virtual ~DialogBase() = default;
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // DialogBoxParamA with the plug-in module and this object; a null parent
    // is the host's main window. Returns what the dialog passed to EndDialog
    // (1 for OK, 0 for Cancel in every dialog of the plug-in).
    virtual INT_PTR DoModal(int templateId, HWND parent);
    // Takes over a window that exists: keeps its user data and window
    // procedure, then makes this object its user data and DialogProc its
    // window procedure. Pages override it to fill their controls as well.
    virtual void Attach(HWND window);
    // Pages that hold host custom controls release them here (WM_DESTROY of
    // the owning dialog).
    virtual void ReleaseControls() {}
    // Pages copy their controls into their settings record here (OK).
    virtual void SaveControls() {}
    // OK, before any page is saved: a page whose controls hold a value it
    // cannot store tells the user why and returns false, and the dialog
    // stays open.
    virtual bool AcceptsControls() { return true; }
    // `handled` comes in false; a class sets it for a message it has fully
    // dealt with, and the result is then the procedure's result.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

    // The dialog procedure of every modal dialog and, after Attach, the
    // window procedure of every page window.
    static INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // "true" when the button is in any checked state (indeterminate too),
    // else "false": shared texts, stored directly as settings values.
    static const CStr& GetCheckText(HWND dialog, int controlId);
    static void GetItemText(HWND dialog, int controlId, CStr& text);
    static void SetItemText(HWND dialog, int controlId, const CStr& text);
    // The window text becomes its current text followed by `first` and `second`.
    static void AppendToCaption(HWND dialog, const CStr& first, const CStr& second);

    HWND window = nullptr;
    LONG_PTR previousUserData = 0;
    WNDPROC previousWindowProc = nullptr;

protected:
    // Ends the dialog with `result` (1 for OK, 0 for Cancel), marks the
    // message handled and gives `answer` as its result.
    INT_PTR EndWith(INT_PTR result, bool& handled, INT_PTR answer) {
        handled = true;
        EndDialog(window, result);
        return answer;
    }
};

}  // namespace Tavrel
