// The dialogs behind the Entity page's "Edit...": one mesh animation's
// settings, and the two small dialogs that add a line to its bone lists.
// They change the animation's record in memory only; the Entity page stores
// it when the object settings dialog is confirmed.
#pragma once

#include "DialogBase.h"
#include "mesh_animation_settings.h"

namespace Tavrel {

class MeshAnimationSettingsDialog : public DialogBase {
public:
    explicit MeshAnimationSettingsDialog(MeshAnimationSettings& settings) : settings(&settings) {}
    void SaveControls() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // The Time Scale position: 3 "Normalize", 1 a scale, 2 a length, 0 none.
    static int FindTimeScaleChoice(const CStr& scale, const CStr& length);

    MeshAnimationSettings* settings;

private:
    void FillControls();
    void UpdateScaleEdit();
    void UpdateSamplingEdit();
    void AddRemovedTranslation();
    void AddBone();
};

class RemoveBoneTranslationsDialog : public DialogBase {
public:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    CStr bone;
    CStr axes;  // the checked letters among x, y, z
};

class IncludeExcludeBoneAnimationDialog : public DialogBase {
public:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    CStr bone;
    bool include = false;
    bool tree = true;
};

}  // namespace Tavrel
