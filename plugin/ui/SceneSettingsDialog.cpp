/*
 * Builds the scene settings dialog over one SceneSettings record. Every page is constructed on
 * that record and listed in pages in tab order, and AddPageWindow creates the tab for a position
 * from kSceneSettingsPages. SaveSettings has each page save, then clears the defaulted values.
 */
#include "SceneSettingsDialog.h"

#include "dialog_ids.h"

namespace Tavrel {

const SettingsPageTemplate kSceneSettingsPages[7] = {
    {128, IDD_SCENE_GENERAL_PAGE},   {145, IDD_USER_DATA_PAGE},   {129, IDD_SCENE_MESHES_PAGE},
    {130, IDD_SCENE_MATERIALS_PAGE}, {131, IDD_SCENE_BITMAPS_PAGE}, {132, IDD_SCENE_SHADOWS_PAGE},
    {133, IDD_SCENE_DIRECTORIES_PAGE},
};

SceneSettingsDialog::SceneSettingsDialog(SceneSettings& record)
    : SettingsDialog(IDC_SETTINGS_TABS),
      generalPage(record),
      userDataPage(record),
      meshesPage(record),
      materialsPage(record),
      bitmapsPage(record),
      shadowsPage(record),
      directoriesPage(record),
      settings(&record) {
    pages.reserve(7);
    // Must follow the order of kSceneSettingsPages, since AddPageWindow picks a template and
    // caption by the same index.
    pages = {&generalPage, &userDataPage, &meshesPage, &materialsPage, &bitmapsPage, &shadowsPage, &directoriesPage};
}

SceneSettingsDialog::~SceneSettingsDialog() { tabControl.Clear(); }

HWND SceneSettingsDialog::AddPageWindow(std::size_t index) {
    return tabControl.AddPage(kSceneSettingsPages[index].templateId, kSceneSettingsPages[index].captionId, true);
}

void SceneSettingsDialog::SaveSettings() {
    for (DialogBase* page : pages) page->SaveControls();
    // Runs after every page has saved, so values that any page has just set to their defaults are
    // cleared too.
    settings->ClearDefaults();
}

}  // namespace Tavrel
