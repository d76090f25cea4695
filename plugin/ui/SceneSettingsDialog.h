// The modal dialog "Tavrel - Scene Settings": one tab control with seven
// pages over one scene settings record. OK saves every page into the record
// and clears the values that equal their defaults; Cancel leaves it alone.
#pragma once

#include "SceneSettingsTabPages.h"
#include "SettingsDialog.h"
#include "UserDataTabPage.h"

namespace Tavrel {

class SceneSettingsDialog : public SettingsDialog {
public:
    explicit SceneSettingsDialog(SceneSettings& settings);
    ~SceneSettingsDialog() override;

    SceneSettingsGeneralTabPage generalPage;
    UserDataTabPage userDataPage;
    SceneSettingsMeshesTabPage meshesPage;
    SceneSettingsMaterialsTabPage materialsPage;
    SceneSettingsBitmapsTabPage bitmapsPage;
    SceneSettingsShadowsTabPage shadowsPage;
    SceneSettingsDirectoriesTabPage directoriesPage;
    SceneSettings* settings;

private:
    HWND AddPageWindow(std::size_t index) override;
    void SaveSettings() override;
};

// The pages in tab order: caption string and template.
struct SettingsPageTemplate {
    int captionId;
    int templateId;
};
extern const SettingsPageTemplate kSceneSettingsPages[7];

}  // namespace Tavrel
