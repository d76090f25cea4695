// The Materials page: the default material's name and the materials not exported.
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"

namespace Tavrel {

namespace {
const ControlBinding<SceneSettings> kBindings[] = {
    {BindingRule::Text, IDC_NO_MATERIAL_NAME, &SceneSettings::noMaterialName, nullptr},
};
// The materials list's "All" and "Some" radio buttons and its names edit; exportMaterials is
// passed as the flag and exportMaterial as the names.
constexpr IgnoreListControls kIgnoredMaterials{IDC_MATERIALS_ALL, IDC_MATERIALS_SOME, IDC_MATERIALS_IGNORED};
}  // namespace

void SceneSettingsMaterialsTabPage::LoadControls() {
    LoadBindings(window, kBindings, *settings, untouched);
    LoadIgnoreList(window, kIgnoredMaterials, settings->exportMaterials, settings->exportMaterial);
}

void SceneSettingsMaterialsTabPage::SaveControls() {
    // Bindings are saved before the ignore list, the same order LoadControls fills them in.
    SaveBindings(window, kBindings, *settings, untouched);
    SaveIgnoreList(window, kIgnoredMaterials, settings->exportMaterials, settings->exportMaterial);
}

}  // namespace Tavrel
