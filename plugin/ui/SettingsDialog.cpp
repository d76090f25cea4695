#include "SettingsDialog.h"

#include "custcont.h"

namespace Tavrel {

void SettingsDialog::BindTabs() {
    HWND tabs = GetDlgItem(window, tabsControlId);
    // Bound again (the dialog shown a second time): no stale pages.
    if (tabControl.window) tabControl.Clear();
    tabControl.window = tabs;
    SetWindowLongPtrA(tabs, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&tabControl));
}

INT_PTR SettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
        case WM_INITDIALOG:
            ExtendCaption();
            CenterWindow(window, GetParent(window));
            BindTabs();
            // Every page is filled now, whether or not its tab is ever opened.
            for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->Attach(AddPageWindow(i));
            handled = true;
            return 0;
        case WM_NOTIFY:
            if (wParam != static_cast<WPARAM>(tabsControlId)) return 0;
            tabControl.HandleNotify(reinterpret_cast<const NMHDR*>(lParam));
            handled = true;
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // The page that refused is shown, with its message told.
                for (std::size_t i = 0; i < pages.size(); ++i) {
                    if (!SavesPage(i) || pages[i]->AcceptsControls()) continue;
                    tabControl.SelectPage(static_cast<int>(i));
                    handled = true;
                    return TRUE;
                }
                SaveSettings();
                return EndWith(1, handled, 1);
            }
            if (LOWORD(wParam) == IDCANCEL) return EndWith(0, handled, 0);
            return 0;
        case WM_DESTROY:
            for (DialogBase* page : pages) page->ReleaseControls();
            handled = true;
            return 0;
        default: return 0;
    }
}

}  // namespace Tavrel
