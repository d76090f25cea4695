// The modal dialog "Tavrel - Scene Settings": one tab control with seven
// pages over one scene settings record. OK saves every page into the record
// and clears the values that equal their defaults; Cancel leaves it alone.
#pragma once

#include <vector>

#include "DialogBase.h"
#include "SceneSettingsTabPages.h"
#include "TabControl.h"
#include "UserDataTabPage.h"

namespace Tavrel {

class SceneSettingsDialog : public DialogBase {
public:
    explicit SceneSettingsDialog(SceneSettings& settings);
    ~SceneSettingsDialog() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    TabControl tabControl;
    std::vector<DialogBase*> pages;  // in tab order
    SceneSettingsGeneralTabPage generalPage;
    UserDataTabPage userDataPage;
    SceneSettingsMeshesTabPage meshesPage;
    SceneSettingsMaterialsTabPage materialsPage;
    SceneSettingsBitmapsTabPage bitmapsPage;
    SceneSettingsShadowsTabPage shadowsPage;
    SceneSettingsDirectoriesTabPage directoriesPage;
    SceneSettings* settings;
};

// The pages in tab order: caption string and template.
struct SettingsPageTemplate {
    int captionId;
    int templateId;
};
extern const SettingsPageTemplate kSceneSettingsPages[7];

}  // namespace Tavrel
