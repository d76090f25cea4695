// The pages of the object settings dialog besides the user data page: the
// General page, the ten pages of object types with settings of their own,
// and the Entity page of meshes.
#pragma once

#include "ListControl.h"
#include "SettingsTabPage.h"
#include "mesh_animation_settings.h"
#include "node_lookups.h"
#include "object_settings.h"

class INode;

namespace Tavrel {

class ObjectSettingsDialog;

// Unlike the scene settings pages, an object settings page stays open on a
// close request, as the user data page does.
class ObjectSettingsTabPage : public SettingsTabPage<ObjectSettings> {
public:
    using SettingsTabPage::SettingsTabPage;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};

class ObjectSettingsGeneralTabPage : public ObjectSettingsTabPage {
public:
    ObjectSettingsGeneralTabPage(ObjectSettingsDialog& owner, ObjectSettings& settings,
                                 const ObjectTypeChoices& dialogTypes, INode* node)
        : ObjectSettingsTabPage(settings), owner(&owner), dialogTypes(&dialogTypes), node(node) {}
    void SaveControls() override;
    // A new choice of type moves the type page's tab.
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // The type code the Type combo stands for; sets the "(Default: ...)" label.
    int UpdateTypeLabel();

    ObjectSettingsDialog* owner;
    const ObjectTypeChoices* dialogTypes;
    ObjectTypeChoices defaultType;  // the node's type by its class alone
    INode* node;

protected:
    void LoadControls() override;
};

// The pages of one object type each: a table of controls, a few with more.
class ObjectSettingsBillboardTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void ReleaseControls() override;
    void SaveControls() override;
    IColorSwatch* colorSwatch = nullptr;

protected:
    void LoadControls() override;
};

class ObjectSettingsBillboardSetTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsExternalTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsModelInstanceTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

// Particle systems and terrains both name a file.
class ObjectSettingsParticleSystemTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsTerrainTabPage : public ObjectSettingsParticleSystemTabPage {
public:
    using ObjectSettingsParticleSystemTabPage::ObjectSettingsParticleSystemTabPage;
};

class ObjectSettingsPlaneTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsSkyBoxTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsSkyDomeTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsSkyPlaneTabPage : public ObjectSettingsTabPage {
public:
    using ObjectSettingsTabPage::ObjectSettingsTabPage;
    void SaveControls() override;

protected:
    void LoadControls() override;
};

class ObjectSettingsEntityTabPage : public ObjectSettingsTabPage {
public:
    ObjectSettingsEntityTabPage(ObjectSettings& settings, INode* node) : ObjectSettingsTabPage(settings), node(node) {}
    void ReleaseControls() override;
    // The level-of-detail values must be ones the export can use, as on the
    // scene's Meshes page.
    bool AcceptsControls() override;
    // The settings, then every listed animation into its note key.
    void SaveControls() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    int UpdateAnimationTypeLabel();
    void UpdateAnimationRow(int row);
    void UpdateSamplingEdits();

    INode* node;
    ISpinnerControl* lodDistanceSpinner = nullptr;
    VertexAnimationTypeChoices animationTypes;
    VertexAnimationTypeChoices defaultAnimationType;
    ListControl animationList;
    NoteTrackAnimations animations;

protected:
    void LoadControls() override;

private:
    void EditSelectedAnimation();
};

}  // namespace Tavrel
