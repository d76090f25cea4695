// The Shadows page: technique, self shadowing, colour and shadow textures.
#include "SceneSettingsKeywords.h"
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"

namespace Tavrel {

namespace {

// Keyword rows map a drop-down position to the keyword at that position in the given list; text
// rows copy the edit's text.
const ControlBinding<SceneSettings> kBindings[] = {
    {BindingRule::Keywords, IDC_SHADOW_TECHNIQUE, &SceneSettings::shadowTechnique, &ShadowTechniqueKeywords},
    {BindingRule::CheckDefaultOn, IDC_SELF_SHADOW, &SceneSettings::selfShadow, nullptr},
    {BindingRule::Text, IDC_SHADOW_TEXTURE_SIZE, &SceneSettings::shadowTextureSize, nullptr},
    {BindingRule::Text, IDC_SHADOW_TEXTURE_COUNT, &SceneSettings::shadowTextureCount, nullptr},
    {BindingRule::Keywords, IDC_SHADOW_CAMERA_TYPE, &SceneSettings::shadowCameraType, &ShadowCameraTypeKeywords},
    {BindingRule::Text, IDC_SHADOW_PLANE, &SceneSettings::shadowPlane, nullptr},
};

}  // namespace

void SceneSettingsShadowsTabPage::LoadControls() {
    LoadBindings(window, kBindings, *settings, untouched);
    // The swatch is kept so SaveControls can read the colour back and ReleaseControls can free it
    // on WM_DESTROY.
    colorSwatch = LoadSwatch(window, IDC_SHADOW_COLOR, settings->shadowColor);
}

void SceneSettingsShadowsTabPage::SaveControls() {
    SaveBindings(window, kBindings, *settings, untouched);
    // shadowColor comes from the swatch, not from a table row, and is written after the table is
    // saved.
    SaveSwatch(colorSwatch, settings->shadowColor);
}

void SceneSettingsShadowsTabPage::ReleaseControls() {
    ReleaseSwatch(colorSwatch);
}

}  // namespace Tavrel
