/*
 * Builds the object settings dialog over one node's settings record, and decides which of its
 * pages get a tab and which of them save. The members are built in declaration order, so
 * typeChoices exists before generalPage receives it. The constructor lists the pages in pages in
 * the same order as kObjectSettingsPages, so one index means the same page in both arrays;
 * AddPageWindow, ShowPagesForType and SavesPage all depend on that match. The General page calls
 * ShowPagesForType when its type combo changes. SaveSettings saves only the pages that SavesPage
 * picks, then clears the record's defaults.
 */
#include "ObjectSettingsDialog.h"

#include "dialog_ids.h"
#include "inode.h"

namespace Tavrel {

// Entry i must describe pages[i] from the constructor. The first kFirstTypePage entries carry -1
// and always get a tab; every later entry names the type code whose page it is.
const ObjectSettingsPageTemplate kObjectSettingsPages[13] = {
    {110, IDD_OBJECT_GENERAL_PAGE, -1},
    {145, IDD_USER_DATA_PAGE, -1},
    {134, IDD_OBJECT_BILLBOARD_PAGE, kTypeBillboard},
    {135, IDD_OBJECT_BILLBOARD_SET_PAGE, kTypeBillboardSet},
    {136, IDD_OBJECT_ENTITY_PAGE, kTypeEntity},
    {137, IDD_OBJECT_EXTERNAL_PAGE, kTypeExternal},
    {138, IDD_OBJECT_MODEL_INSTANCE_PAGE, kTypeModelInstance},
    {139, IDD_OBJECT_PARTICLE_SYSTEM_PAGE, kTypeParticleSystem},
    {140, IDD_OBJECT_PLANE_PAGE, kTypePlane},
    {141, IDD_OBJECT_SKY_BOX_PAGE, kTypeSkyBox},
    {142, IDD_OBJECT_SKY_DOME_PAGE, kTypeSkyDome},
    {143, IDD_OBJECT_SKY_PLANE_PAGE, kTypeSkyPlane},
    {144, IDD_OBJECT_TERRAIN_PAGE, kTypeTerrain},
};

namespace {
// Built before the pages, which keep a pointer to it.
ObjectTypeChoices BuildTypeChoices(ObjectSettings& record, INode* node) {
    // Returned by value, and it becomes the typeChoices member that the General page receives. The
    // record's type field is passed in for Build to read.
    ObjectTypeChoices choices;
    choices.Build(node, &record.type, true);
    return choices;
}
}  // namespace

ObjectSettingsDialog::ObjectSettingsDialog(ObjectSettings& record, INode* editedNode)
    : SettingsDialog(IDC_OBJECT_TABS),
      typeChoices(BuildTypeChoices(record, editedNode)),
      generalPage(*this, record, typeChoices, editedNode),
      userDataPage(record),
      billboardPage(record),
      billboardSetPage(record),
      entityPage(record, editedNode),
      externalPage(record),
      modelInstancePage(record),
      particleSystemPage(record),
      planePage(record),
      skyBoxPage(record),
      skyDomePage(record),
      skyPlanePage(record),
      terrainPage(record),
      settings(&record),
      node(editedNode) {
    pages = {&generalPage,      &userDataPage,       &billboardPage, &billboardSetPage, &entityPage,
             &externalPage,     &modelInstancePage,  &particleSystemPage, &planePage, &skyBoxPage,
             &skyDomePage,      &skyPlanePage,       &terrainPage};
}

// The destructor body runs before any page member is destroyed, so the tab control is emptied
// while its pages still exist.
ObjectSettingsDialog::~ObjectSettingsDialog() { tabControl.Clear(); }

void ObjectSettingsDialog::ShowPagesForType(int typeCode) {
    // Every type page is hidden first, so a code that no entry matches leaves only the two fixed
    // tabs. For example, kTypeEntity shows index 4 alone.
    for (int i = kFirstTypePage; i < static_cast<int>(pages.size()); ++i) tabControl.HidePage(i);
    for (int i = kFirstTypePage; i < static_cast<int>(pages.size()); ++i)
        if (kObjectSettingsPages[i].typeCode == typeCode) tabControl.ShowPage(i);
}

void ObjectSettingsDialog::ExtendCaption() {
    AppendToCaption(window, " - ", node ? CStr(node->GetName()) : CStr());
}

HWND ObjectSettingsDialog::AddPageWindow(std::size_t index) {
    const ObjectSettingsPageTemplate& page = kObjectSettingsPages[index];
    // The type compared here is the one current when the dialog opens. Later changes of type go
    // through ShowPagesForType.
    const bool hasTab = page.typeCode < 0 || page.typeCode == typeChoices.current;
    return tabControl.AddPage(page.templateId, page.captionId, hasTab);
}

bool ObjectSettingsDialog::SavesPage(std::size_t index) const {
    // Indices below kFirstTypePage are the General and User Data pages, which always save.
    if (index < kFirstTypePage) return true;
    // Only the type page that has a tab saves; the others keep the values
    // they were filled from.
    for (std::size_t i = kFirstTypePage; i < tabControl.pages.size(); ++i)
        if (!tabControl.pages[i].hidden) return i == index;
    // Every type page is hidden, so no type page saves.
    return false;
}

void ObjectSettingsDialog::SaveSettings() {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (SavesPage(i)) pages[i]->SaveControls();
    // Runs after each saving page has written the record, so ClearDefaults sees the final values.
    settings->ClearDefaults();
}

}  // namespace Tavrel
