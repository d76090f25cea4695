// The modal dialog "Tavrel - Object Settings" over one node's settings
// record: General and User Data always, and of the ten type pages and the
// Entity page only the page of the node's current type has a tab. OK saves
// the two fixed pages and that type page, then clears the defaults.
#pragma once

#include <vector>

#include "DialogBase.h"
#include "ObjectSettingsTabPages.h"
#include "TabControl.h"
#include "UserDataTabPage.h"

namespace Tavrel {

class ObjectSettingsDialog : public DialogBase {
public:
    ObjectSettingsDialog(ObjectSettings& settings, INode* node);
    ~ObjectSettingsDialog() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Gives the tab to the page of that type code, and takes it from every other type page.
    void ShowPagesForType(int typeCode);

    TabControl tabControl;
    std::vector<DialogBase*> pages;  // in page order
    ObjectTypeChoices typeChoices;
    ObjectSettingsGeneralTabPage generalPage;
    UserDataTabPage userDataPage;
    ObjectSettingsBillboardTabPage billboardPage;
    ObjectSettingsBillboardSetTabPage billboardSetPage;
    ObjectSettingsEntityTabPage entityPage;
    ObjectSettingsExternalTabPage externalPage;
    ObjectSettingsModelInstanceTabPage modelInstancePage;
    ObjectSettingsParticleSystemTabPage particleSystemPage;
    ObjectSettingsPlaneTabPage planePage;
    ObjectSettingsSkyBoxTabPage skyBoxPage;
    ObjectSettingsSkyDomeTabPage skyDomePage;
    ObjectSettingsSkyPlaneTabPage skyPlanePage;
    ObjectSettingsTerrainTabPage terrainPage;
    ObjectSettings* settings;
    INode* node;
};

// The pages in page order: caption string, template and the object type
// whose page it is (-1: always shown).
struct ObjectSettingsPageTemplate {
    int captionId;
    int templateId;
    int typeCode;
};
extern const ObjectSettingsPageTemplate kObjectSettingsPages[13];
constexpr int kFirstTypePage = 2;

}  // namespace Tavrel
