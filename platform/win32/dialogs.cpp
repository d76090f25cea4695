// Dialogs from a module's templates: creation with their controls, the
// dialog window procedure with the system's default processing, modal and
// modeless dialogs, EndDialog.
#include "module_registry.h"
#include "scripted_user.h"
#include "window_model.h"

#include "errhandlingapi.h"

namespace Win32StandIn {
namespace {

const DialogTemplate* findTemplate(HINSTANCE instance, LPCSTR name) {
    // Only numeric template names are looked up; a string name always gives null and so
    // ERROR_RESOURCE_NAME_NOT_FOUND.
    if (!IS_INTRESOURCE(name)) return nullptr;  // the plug-in names its templates by number
    const RegisteredModule* module = FindRegisteredModule(instance);
    if (!module) return nullptr;
    auto it = module->dialogs.find(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
    return it == module->dialogs.end() ? nullptr : it->second;
}

HWND createDialog(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM initParam) {
    const DialogTemplate* dialog = findTemplate(instance, name);
    if (!dialog) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Created without WS_VISIBLE, so WM_INITDIALOG runs before the dialog is shown; the template's
    // own visibility is applied afterwards.
    HWND window = CreateWindowExA(0, kDialogClass, dialog->caption, dialog->style & ~static_cast<DWORD>(WS_VISIBLE),
                                  dialog->x, dialog->y, dialog->width, dialog->height, parent, 0, instance, nullptr);
    if (!window) return nullptr;
    // Set before any control exists, so messages sent while controls are created and at
    // WM_INITDIALOG reach the procedure.
    SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    HWND firstTabStop = nullptr;
    for (std::size_t i = 0; i < dialog->itemCount; ++i) {
        const DialogItemTemplate& item = dialog->items[i];
        // WS_CHILD is forced on so each control belongs to the dialog whatever the template's
        // style says.
        HWND control = CreateWindowExA(0, item.className, item.text, item.style | WS_CHILD, item.x, item.y, item.width,
                                       item.height, window, static_cast<UINT_PTR>(item.id), instance, nullptr);
        if (!control) {
            // A control that cannot be created aborts the whole dialog, with
            // ERROR_CANNOT_FIND_WND_CLASS as the error.
            DestroyWindow(window);
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        if (!firstTabStop && (item.style & WS_TABSTOP)) firstTabStop = control;
    }
    // Focus goes to the first tab stop only when WM_INITDIALOG returns nonzero and that control
    // still exists.
    if (SendMessageA(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam) && firstTabStop &&
        IsWindow(firstTabStop))
        SetFocus(firstTabStop);
    // The procedure may destroy the dialog during WM_INITDIALOG; the IsWindow checks then make the
    // call return null.
    if (IsWindow(window) && (dialog->style & WS_VISIBLE)) ShowWindow(window, SW_SHOWNORMAL);
    return IsWindow(window) ? window : nullptr;
}

// The system's processing of what a dialog procedure left alone.
LRESULT dialogDefaults(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Closing acts like clicking Cancel, so a procedure's IDCANCEL handling also covers
            // the close box.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        // Returning TRUE makes createDialog set focus on the first tab stop.
        case WM_INITDIALOG: return TRUE;
        default: return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowObject(dialog);
    if (!window) return 0;
    DLGPROC procedure = reinterpret_cast<DLGPROC>(window->dialogLongs[1]);
    // With no procedure, every message counts as unhandled and gets the default processing.
    INT_PTR handled = procedure ? procedure(dialog, message, wParam, lParam) : FALSE;
    if (!handled) return dialogDefaults(dialog, message, wParam, lParam);
    // WM_INITDIALOG answers with the procedure's own result; every other
    // message with the result the procedure left in DWLP_MSGRESULT.
    if (message == WM_INITDIALOG) return handled;
    // Looked up again because the procedure may have destroyed the dialog; a gone window answers
    // 0.
    window = FindWindowObject(dialog);
    return window ? window->dialogLongs[0] : 0;
}

}  // namespace Win32StandIn

using namespace Win32StandIn;

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogWindowProc(dialog, message, wParam, lParam);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure, LPARAM initParam) {
    return createDialog(instance, templateName, parent, procedure, initParam);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure, LPARAM initParam) {
    HWND dialog = createDialog(instance, templateName, parent, procedure, initParam);
    // -1 also covers a template that cannot be found.
    if (!dialog) return -1;
    // Shown even when the template lacks WS_VISIBLE.
    ShowWindow(dialog, SW_SHOWNORMAL);
    // The owner is re-enabled only if this call disabled it, so an owner that was already disabled
    // stays that way.
    const bool ownerWasEnabled = IsWindow(parent) && IsWindowEnabled(parent);
    if (ownerWasEnabled) EnableWindow(parent, FALSE);
    RunModalLoop(dialog);
    if (ownerWasEnabled) EnableWindow(parent, TRUE);
    Window* window = FindWindowObject(dialog, false);
    // -1 when the loop ended without EndDialog or the window is already gone.
    INT_PTR result = window && window->ended ? window->endResult : -1;
    if (window) DestroyWindow(dialog);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* window = FindWindowObject(dialog, false);
    if (!window) return FALSE;
    // Only marks the window: the modal path reads ended and endResult after RunModalLoop, and the
    // window is not destroyed here.
    window->ended = true;
    window->endResult = result;
    return TRUE;
}
