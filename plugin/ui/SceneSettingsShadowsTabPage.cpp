// The Shadows page: technique, self shadowing, colour and shadow textures.
#include "SceneSettingsKeywords.h"
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"
#include "text_helpers.h"

#include <algorithm>

namespace Tavrel {

namespace {

const ControlBinding<SceneSettings> kBindings[] = {
    {BindingRule::Keywords, IDC_SHADOW_TECHNIQUE, &SceneSettings::shadowTechnique, &ShadowTechniqueKeywords},
    {BindingRule::CheckDefaultOn, IDC_SELF_SHADOW, &SceneSettings::selfShadow, nullptr},
    {BindingRule::Text, IDC_SHADOW_TEXTURE_SIZE, &SceneSettings::shadowTextureSize, nullptr},
    {BindingRule::Text, IDC_SHADOW_TEXTURE_COUNT, &SceneSettings::shadowTextureCount, nullptr},
    {BindingRule::Keywords, IDC_SHADOW_CAMERA_TYPE, &SceneSettings::shadowCameraType, &ShadowCameraTypeKeywords},
    {BindingRule::Text, IDC_SHADOW_PLANE, &SceneSettings::shadowPlane, nullptr},
};

// A colour component as a byte: times 255 and rounded; components outside
// 0..1 are held at the ends first.
BYTE ComponentByte(float component) {
    return static_cast<BYTE>(static_cast<int>(std::clamp(component, 0.0f, 1.0f) * 255.0f + 0.5f) & 0xFF);
}

}  // namespace

void SceneSettingsShadowsTabPage::LoadControls() {
    LoadBindings(window, kBindings, *settings, untouched);
    colorSwatch = GetIColorSwatch(GetDlgItem(window, IDC_SHADOW_COLOR));
    const std::array<float, 3> color = ParseVector3(settings->shadowColor);
    if (colorSwatch)
        colorSwatch->SetColor(RGB(ComponentByte(color[0]), ComponentByte(color[1]), ComponentByte(color[2])), FALSE);
}

void SceneSettingsShadowsTabPage::SaveControls() {
    SaveBindings(window, kBindings, *settings, untouched);
    if (!colorSwatch) return;
    const COLORREF rgb = colorSwatch->GetColor();
    const Color color(GetRValue(rgb) / 255.0f, GetGValue(rgb) / 255.0f, GetBValue(rgb) / 255.0f);
    settings->shadowColor = Vector3ToString(color.r, color.g, color.b);
}

void SceneSettingsShadowsTabPage::ReleaseControls() {
    ReleaseIColorSwatch(colorSwatch);
    colorSwatch = nullptr;
}

}  // namespace Tavrel
