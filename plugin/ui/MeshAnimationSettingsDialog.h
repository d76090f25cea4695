// The dialogs behind the Entity page's "Edit...": one mesh animation's
// settings, and the two small dialogs that add a line to its bone lists.
// They change the animation's record in memory only; the Entity page stores
// it when the object settings dialog is confirmed.
#pragma once

#include <vector>

#include "DialogBase.h"
#include "mesh_animation_settings.h"

namespace Tavrel {

class MeshAnimationSettingsDialog : public DialogBase {
public:
    // `takenNames`: the names of the other animations of its note track,
    // which OK refuses: the engine takes no skeleton or mesh with two
    // animations of one name.
    explicit MeshAnimationSettingsDialog(MeshAnimationSettings& settings, std::vector<CStr> takenNames = {})
        : settings(&settings), takenNames(std::move(takenNames)) {}
    void SaveControls() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // The Time Scale position: 3 "Normalize", 1 a scale, 2 a length, 0 none.
    static int FindTimeScaleChoice(const CStr& scale, const CStr& length);

    MeshAnimationSettings* settings;
    std::vector<CStr> takenNames;

private:
    // OK with the name typed: true when it is refused (a message shown).
    bool RefuseName(const CStr& name);
    void FillControls();
    void UpdateScaleEdit();
    void UpdateSamplingEdit();
    void AddRemovedTranslation();
    void AddBone();
};

// What the two bone dialogs share: centred over the animation dialog, a
// bone name that OK refuses to leave empty, and Cancel.
class BoneLineDialog : public DialogBase {
public:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) final;

    CStr bone;

protected:
    // WM_INITDIALOG: the dialog's own controls from its fields.
    virtual void ShowChoices() {}
    // OK: the dialog's own controls into its fields.
    virtual void ReadChoices() = 0;
    // OK with a bone: true when the choices are refused (a message shown).
    virtual bool RefuseChoices() { return false; }
};

class RemoveBoneTranslationsDialog : public BoneLineDialog {
public:
    CStr axes;  // the checked letters among x, y, z

private:
    void ReadChoices() override;
    bool RefuseChoices() override;
};

class IncludeExcludeBoneAnimationDialog : public BoneLineDialog {
public:
    bool include = false;
    bool tree = true;

private:
    void ShowChoices() override;
    void ReadChoices() override;
};

}  // namespace Tavrel
