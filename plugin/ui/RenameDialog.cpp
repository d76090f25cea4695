/*
 * Runs the modal Rename dialog. Show starts it with this object as the dialog parameter, and
 * HandleMessage fills the caption and both edits from the fields on init. On OK it copies the
 * edits back and checks the required fields in table order; the first empty one shows its message,
 * takes the focus and keeps the dialog open. Cancel ends with 0 without reading the edits.
 */
#include "RenameDialog.h"

#include "custcont.h"
#include "dialog_ids.h"
#include "interface.h"
#include "messages.h"
#include "plugin_module.h"

namespace Tavrel {

namespace {

// The fields in the order they are checked, with the message of an empty one.
struct RequiredField {
    int control;
    CStr RenameDialog::*text;
    UINT messageId;
};
// Order matters: From is checked before To, so when both are empty only From's message is shown.
const RequiredField kRequiredFields[] = {
    {IDC_RENAME_FROM, &RenameDialog::from, 350},
    {IDC_RENAME_TO, &RenameDialog::to, 351},
};
constexpr UINT kDataEntryErrorCaption = 349;

}  // namespace

int RenameDialog::Show(HWND parent) {
    if (!parent) parent = GetCOREInterface()->GetMAXHWnd();
    return static_cast<int>(DialogBoxParamA(PluginModuleHandle(), MAKEINTRESOURCEA(IDD_RENAME), parent,
                                            DialogProc, reinterpret_cast<LPARAM>(this)));
}

INT_PTR RenameDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
        case WM_INITDIALOG:
            // An empty caption leaves the template's own title.
            if (!caption.isNull()) SetWindowTextA(window, caption.data());
            SetItemText(window, IDC_RENAME_FROM, from);
            SetItemText(window, IDC_RENAME_TO, to);
            CenterWindow(window, GetParent(window));
            handled = true;
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Kept as typed, also when OK is refused.
                GetItemText(window, IDC_RENAME_FROM, from);
                GetItemText(window, IDC_RENAME_TO, to);
                handled = true;
                for (const RequiredField& field : kRequiredFields) {
                    if (!(this->*field.text).isNull()) continue;
                    ShowMessage(LoadResourceString(field.messageId), LoadResourceCaption(kDataEntryErrorCaption),
                                MB_ICONINFORMATION);
                    // Focus goes to the empty edit so the user can fill it in without closing the
                    // dialog.
                    SetFocus(GetDlgItem(window, field.control));
                    return 1;
                }
                // Reached only when no required field is empty; the 1 becomes Show's result.
                return EndWith(1, handled, 1);
            }
            if (LOWORD(wParam) == IDCANCEL) return EndWith(0, handled, 0);
            return 0;
        default: return 0;
    }
}

}  // namespace Tavrel
