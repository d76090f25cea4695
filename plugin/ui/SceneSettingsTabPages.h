// The six pages of the scene settings dialog besides the user data page.
// Each fills its controls from the record when it is bound to its window and
// copies them back on OK; three hold host controls that they release.
#pragma once

#include "SettingsTabPage.h"
#include "scene_settings.h"

namespace Tavrel {

using SceneSettingsTabPage = SettingsTabPage<SceneSettings>;

class SceneSettingsGeneralTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void ReleaseControls() override;
    void SaveControls() override;

    ISpinnerControl* nearSpinner = nullptr;
    ISpinnerControl* farSpinner = nullptr;

protected:
    void LoadControls() override;
};

class SceneSettingsMeshesTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void ReleaseControls() override;
    void SaveControls() override;
    // The level-of-detail values must be ones the export can use.
    bool AcceptsControls() override;

    ISpinnerControl* lodDistanceSpinner = nullptr;

protected:
    void LoadControls() override;
};

class SceneSettingsMaterialsTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class SceneSettingsBitmapsTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void SaveControls() override;
    // The two Add... buttons open the rename dialog.
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

protected:
    void LoadControls() override;
};

class SceneSettingsShadowsTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void ReleaseControls() override;
    void SaveControls() override;

    IColorSwatch* colorSwatch = nullptr;

protected:
    void LoadControls() override;
};

class SceneSettingsDirectoriesTabPage : public SceneSettingsTabPage {
public:
    using SceneSettingsTabPage::SceneSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

// The ignore lists of the meshes and materials pages: "All" or "Some" and
// the names, one per line.
struct IgnoreListControls {
    int allRadio;
    int someRadio;
    int namesEdit;
};
void LoadIgnoreList(HWND page, const IgnoreListControls& controls, const CStr& flag, const StringPairList& names);
void SaveIgnoreList(HWND page, const IgnoreListControls& controls, CStr& flag, StringPairList& names);

}  // namespace Tavrel
