#include "SceneSettingsDialog.h"

#include "custcont.h"
#include "dialog_ids.h"

namespace Tavrel {

const SettingsPageTemplate kSceneSettingsPages[7] = {
    {128, IDD_SCENE_GENERAL_PAGE},   {145, IDD_USER_DATA_PAGE},   {129, IDD_SCENE_MESHES_PAGE},
    {130, IDD_SCENE_MATERIALS_PAGE}, {131, IDD_SCENE_BITMAPS_PAGE}, {132, IDD_SCENE_SHADOWS_PAGE},
    {133, IDD_SCENE_DIRECTORIES_PAGE},
};

SceneSettingsDialog::SceneSettingsDialog(SceneSettings& record)
    : generalPage(record),
      userDataPage(record),
      meshesPage(record),
      materialsPage(record),
      bitmapsPage(record),
      shadowsPage(record),
      directoriesPage(record),
      settings(&record) {
    pages.reserve(7);
    pages = {&generalPage, &userDataPage, &meshesPage, &materialsPage, &bitmapsPage, &shadowsPage, &directoriesPage};
}

SceneSettingsDialog::~SceneSettingsDialog() { tabControl.Clear(); }

INT_PTR SceneSettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
        case WM_INITDIALOG: {
            CenterWindow(window, GetParent(window));
            HWND tabs = GetDlgItem(window, IDC_SETTINGS_TABS);
            // Bound again (the dialog shown a second time): no stale pages.
            if (tabControl.window) tabControl.Clear();
            tabControl.window = tabs;
            SetWindowLongPtrA(tabs, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&tabControl));
            for (std::size_t i = 0; i < pages.size(); ++i) {
                HWND page = tabControl.AddPage(kSceneSettingsPages[i].templateId, kSceneSettingsPages[i].captionId, true);
                pages[i]->Attach(page);
            }
            handled = true;
            return 0;
        }
        case WM_NOTIFY:
            if (wParam != static_cast<WPARAM>(IDC_SETTINGS_TABS)) return 0;
            tabControl.HandleNotify(reinterpret_cast<const NMHDR*>(lParam));
            handled = true;
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                for (DialogBase* page : pages) page->SaveControls();
                settings->ClearDefaults();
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
