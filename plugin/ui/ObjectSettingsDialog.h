// The modal dialog "Tavrel - Object Settings" over one node's settings
// record: General and User Data always, and of the ten type pages and the
// Entity page only the page of the node's current type has a tab. OK saves
// the two fixed pages and that type page, then clears the defaults.
#pragma once

#include "ObjectSettingsTabPages.h"
#include "SettingsDialog.h"
#include "UserDataTabPage.h"

namespace Tavrel {

class ObjectSettingsDialog : public SettingsDialog {
public:
    ObjectSettingsDialog(ObjectSettings& settings, INode* node);
    ~ObjectSettingsDialog() override;
    // Gives the tab to the page of that type code, and takes it from every other type page.
    void ShowPagesForType(int typeCode);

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

private:
    // " - " and the node's name.
    void ExtendCaption() override;
    // The two fixed pages with a tab; a type page with one when it is the current type's.
    HWND AddPageWindow(std::size_t index) override;
    // The two fixed pages, and the first type page that has a tab.
    bool SavesPage(std::size_t index) const override;
    void SaveSettings() override;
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
