/*
 * Ties a Win32 dialog to a DialogBase object. DoModal builds a modal dialog from a template in the
 * plug-in's module and passes this in the WM_INITDIALOG parameter, while Attach subclasses an
 * existing window by swapping its user data and window procedure. DialogProc finds the object
 * through GWLP_USERDATA and forwards each message to HandleMessage, handing unhandled ones of an
 * attached window to the saved procedure. The static helpers read and write control text through
 * ANSI calls.
 */
#include "DialogBase.h"

#include "interface.h"
#include "plugin_module.h"
#include "vocabulary.h"

#include <vector>

namespace Tavrel {

INT_PTR DialogBase::DoModal(int templateId, HWND parent) {
    // A null parent falls back to the application's main window.
    if (!parent) parent = GetCOREInterface()->GetMAXHWnd();
    // This blocks until the dialog ends, so the object must outlive the call.
    return DialogBoxParamA(PluginModuleHandle(), MAKEINTRESOURCEA(static_cast<UINT>(templateId)), parent, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void DialogBase::Attach(HWND target) {
    window = target;
    // Both old values are saved before being overwritten, so DialogProc can hand messages back.
    previousUserData = GetWindowLongPtrA(target, GWLP_USERDATA);
    previousWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(target, GWLP_WNDPROC));
    // User data is set before the procedure, so the first message through DialogProc already finds
    // the object.
    SetWindowLongPtrA(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogBase::DialogProc));
}

INT_PTR DialogBase::DialogProc(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogBase* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<DialogBase*>(lParam);
        // Messages before WM_INITDIALOG find no object in the user data and get 0.
        if (!dialog) return 0;
        dialog->window = target;
        SetWindowLongPtrA(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    } else {
        dialog = reinterpret_cast<DialogBase*>(GetWindowLongPtrA(target, GWLP_USERDATA));
        if (!dialog) return 0;
    }
    bool handled = false;
    INT_PTR result = dialog->HandleMessage(message, wParam, lParam, handled);
    // With no saved procedure, the result of HandleMessage stands even for unhandled messages.
    if (handled || !dialog->previousWindowProc) return result;

    // Give the message to the window as it was before Attach, then take it
    // over again.
    SetWindowLongPtrA(target, GWLP_USERDATA, dialog->previousUserData);
    SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialog->previousWindowProc));
    // CallWindowProcA is needed because the saved value may be a handle rather than a callable
    // pointer.
    result = CallWindowProcA(dialog->previousWindowProc, target, message, wParam, lParam);
    SetWindowLongPtrA(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogBase::DialogProc));
    return result;
}

const CStr& DialogBase::GetCheckText(HWND dialog, int controlId) {
    // Any state other than unchecked, indeterminate included, reads as Word::kTrue.
    return IsDlgButtonChecked(dialog, controlId) != BST_UNCHECKED ? Word::kTrue : Word::kFalse;
}

void DialogBase::GetItemText(HWND dialog, int controlId, CStr& text) {
    HWND control = GetDlgItem(dialog, controlId);
    const int length = GetWindowTextLengthA(control);
    // One extra byte holds the terminator; an empty control gives a one-byte buffer and empty
    // text.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(control, buffer.data(), length + 1);
    text = buffer.data();
}

void DialogBase::SetItemText(HWND dialog, int controlId, const CStr& text) {
    SetDlgItemTextA(dialog, controlId, text.data());
}

void DialogBase::AppendToCaption(HWND dialog, const CStr& first, const CStr& second) {
    // The current caption is read, then first and second are appended in that order.
    const int length = GetWindowTextLengthA(dialog);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(dialog, buffer.data(), length + 1);
    CStr caption(buffer.data());
    caption += first;
    caption += second;
    SetWindowTextA(dialog, caption.data());
}

}  // namespace Tavrel
