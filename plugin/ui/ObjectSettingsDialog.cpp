#include "ObjectSettingsDialog.h"

#include "custcont.h"
#include "dialog_ids.h"
#include "inode.h"

namespace Tavrel {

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
    ObjectTypeChoices choices;
    choices.Build(node, &record.type, true);
    return choices;
}
}  // namespace

ObjectSettingsDialog::ObjectSettingsDialog(ObjectSettings& record, INode* editedNode)
    : typeChoices(BuildTypeChoices(record, editedNode)),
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

ObjectSettingsDialog::~ObjectSettingsDialog() { tabControl.Clear(); }

void ObjectSettingsDialog::ShowPagesForType(int typeCode) {
    for (int i = kFirstTypePage; i < static_cast<int>(pages.size()); ++i) tabControl.HidePage(i);
    for (int i = kFirstTypePage; i < static_cast<int>(pages.size()); ++i)
        if (kObjectSettingsPages[i].typeCode == typeCode) tabControl.ShowPage(i);
}

INT_PTR ObjectSettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
        case WM_INITDIALOG: {
            AppendToCaption(window, " - ", node ? CStr(node->GetName()) : CStr());
            CenterWindow(window, GetParent(window));
            HWND tabs = GetDlgItem(window, IDC_OBJECT_TABS);
            // Bound again (the dialog shown a second time): no stale pages.
            if (tabControl.window) tabControl.Clear();
            tabControl.window = tabs;
            SetWindowLongPtrA(tabs, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&tabControl));
            for (std::size_t i = 0; i < pages.size(); ++i) {
                const ObjectSettingsPageTemplate& page = kObjectSettingsPages[i];
                const bool visible = page.typeCode < 0 || page.typeCode == typeChoices.current;
                pages[i]->Attach(tabControl.AddPage(page.templateId, page.captionId, visible));
            }
            handled = true;
            return 0;
        }
        case WM_NOTIFY:
            if (wParam != static_cast<WPARAM>(IDC_OBJECT_TABS)) return 0;
            tabControl.HandleNotify(reinterpret_cast<const NMHDR*>(lParam));
            handled = true;
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                generalPage.SaveControls();
                userDataPage.SaveControls();
                // Only the type page that has a tab saves; the others keep the
                // values they were filled from.
                for (std::size_t i = kFirstTypePage; i < pages.size(); ++i) {
                    if (tabControl.pages[i].hidden) continue;
                    pages[i]->SaveControls();
                    break;
                }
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
