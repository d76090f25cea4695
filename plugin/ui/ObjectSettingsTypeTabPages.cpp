// The pages of the object types with settings of their own: each a table of
// controls, the billboard's colour and the billboard set's vectors besides.
#include "ObjectSettingsKeywords.h"
#include "ObjectSettingsTabPages.h"

#include "dialog_ids.h"
#include "string_list.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

using Binding = ControlBinding<ObjectSettings>;

// Each drop-down maps a list position to an ObjectSettings keyword through its keyword list. The
// two vectors are not in this table because each one spans three edits and goes through LoadVector
// and SaveVector.
const Binding kBillboardSetBindings[] = {
    {BindingRule::Keywords, IDC_BILLBOARD_SET_TYPE, &ObjectSettings::billboardSetType, &BillboardTypeKeywords},
    {BindingRule::Keywords, IDC_BILLBOARD_ORIGIN, &ObjectSettings::origin, &BillboardOriginKeywords},
    {BindingRule::Keywords, IDC_BILLBOARD_ROTATION, &ObjectSettings::rotationType, &BillboardRotationKeywords},
};
// External objects bind two plain text edits: the item type and the file.
const Binding kExternalBindings[] = {
    {BindingRule::Text, IDC_ITEM_TYPE, &ObjectSettings::itemType, nullptr},
    {BindingRule::Text, IDC_OBJECT_FILE, &ObjectSettings::file, nullptr},
};
// The model instance page has a single text edit, for the model name.
const Binding kModelInstanceBindings[] = {
    {BindingRule::Text, IDC_INSTANCE_MODEL_NAME, &ObjectSettings::modelName, nullptr},
};
// Shared by the particle system and terrain pages, since the terrain page inherits the particle
// system page's load and save.
const Binding kFileBindings[] = {
    {BindingRule::Text, IDC_OBJECT_FILE, &ObjectSettings::file, nullptr},
};
// The three sky pages share the enable and draw-first checks. The dome adds a curvature edit and
// the plane adds scale and bow edits.
const Binding kSkyBoxBindings[] = {
    {BindingRule::CheckDefaultOn, IDC_SKY_ENABLE, &ObjectSettings::enable, nullptr},
    {BindingRule::CheckDefaultOn, IDC_SKY_DRAW_FIRST, &ObjectSettings::drawFirst, nullptr},
};
const Binding kSkyDomeBindings[] = {
    {BindingRule::CheckDefaultOn, IDC_SKY_ENABLE, &ObjectSettings::enable, nullptr},
    {BindingRule::CheckDefaultOn, IDC_SKY_DRAW_FIRST, &ObjectSettings::drawFirst, nullptr},
    {BindingRule::Text, IDC_SKY_CURVATURE, &ObjectSettings::curvature, nullptr},
};
const Binding kSkyPlaneBindings[] = {
    {BindingRule::CheckDefaultOn, IDC_SKY_ENABLE, &ObjectSettings::enable, nullptr},
    {BindingRule::CheckDefaultOn, IDC_SKY_DRAW_FIRST, &ObjectSettings::drawFirst, nullptr},
    {BindingRule::Text, IDC_SKY_SCALE, &ObjectSettings::scale, nullptr},
    {BindingRule::Text, IDC_SKY_BOW, &ObjectSettings::bow, nullptr},
};

// The plane's buffers are sub-records, bound one by one.
void LoadPlane(HWND page, ObjectSettings& s, UntouchedValues& untouched) {
    // The plane has no binding table because its buffer settings are sub-record fields. The last
    // argument of LoadCheck is false only for the static check.
    LoadCheck(page, IDC_OBJECT_STATIC, s.isStatic, false);
    LoadCheck(page, IDC_PLANE_NORMALS, s.normals, true);
    // Both usage lists use BufferUsageKeywords, but each has its own control and sub-record field.
    // The untouched record filled here is read by SavePlane.
    LoadKeywordList(page, IDC_VERTEX_BUFFER_USAGE, BufferUsageKeywords, s.vertexBuffer.usage, &untouched);
    LoadCheck(page, IDC_VERTEX_BUFFER_SHADOW, s.vertexBuffer.useShadow, true);
    LoadKeywordList(page, IDC_INDEX_BUFFER_USAGE, BufferUsageKeywords, s.indexBuffer.usage, &untouched);
    LoadCheck(page, IDC_INDEX_BUFFER_SHADOW, s.indexBuffer.useShadow, true);
}

// Must match LoadPlane control for control, because the untouched notes taken on load are looked
// up here by control id.
void SavePlane(HWND page, ObjectSettings& s, const UntouchedValues& untouched) {
    SaveCheck(page, IDC_OBJECT_STATIC, s.isStatic);
    SaveCheck(page, IDC_PLANE_NORMALS, s.normals);
    SaveKeywordList(page, IDC_VERTEX_BUFFER_USAGE, BufferUsageKeywords, s.vertexBuffer.usage, untouched);
    SaveCheck(page, IDC_VERTEX_BUFFER_SHADOW, s.vertexBuffer.useShadow);
    SaveKeywordList(page, IDC_INDEX_BUFFER_USAGE, BufferUsageKeywords, s.indexBuffer.usage, untouched);
    SaveCheck(page, IDC_INDEX_BUFFER_SHADOW, s.indexBuffer.useShadow);
}

// A vector over three edits: at most three comma-separated parts, trimmed.
void LoadVector(HWND page, const int (&edits)[3], const CStr& value) {
    // Example: "1, 2" loads as "1", "2" and an empty third edit. A fourth part or later is
    // ignored.
    const StringList parts = SplitToList(value, ',');
    for (std::size_t i = 0; i < 3; ++i) LoadText(page, edits[i], i < parts.size() ? Trimmed(parts[i]) : CStr());
}

// Always three fields; an empty edit gives "0".
void SaveVector(HWND page, const int (&edits)[3], CStr& value) {
    // Example: edits "1", "" and "3" give "1,0,3".
    CStr joined;
    for (std::size_t i = 0; i < 3; ++i) {
        CStr text;
        SaveText(page, edits[i], text);
        if (i > 0) joined += ",";
        joined += text.isNull() ? CStr("0") : text;
    }
    value = joined;
}

// Control ids in x, y, z order; LoadVector and SaveVector index them 0 to 2 to match the
// comma-separated parts.
constexpr int kCommonDirection[3] = {IDC_COMMON_DIRECTION_X, IDC_COMMON_DIRECTION_Y, IDC_COMMON_DIRECTION_Z};
constexpr int kCommonUpVector[3] = {IDC_COMMON_UP_X, IDC_COMMON_UP_Y, IDC_COMMON_UP_Z};

}  // namespace

void ObjectSettingsBillboardTabPage::LoadControls() {
    // The swatch handle is kept for SaveControls and is released in ReleaseControls.
    colorSwatch = LoadSwatch(window, IDC_BILLBOARD_COLOR, settings->diffuseColor);
}

// Reads the colour from the swatch created in LoadControls, so it needs LoadControls to have run
// first.
void ObjectSettingsBillboardTabPage::SaveControls() { SaveSwatch(colorSwatch, settings->diffuseColor); }

void ObjectSettingsBillboardTabPage::ReleaseControls() {
    ReleaseSwatch(colorSwatch);
}

void ObjectSettingsBillboardSetTabPage::LoadControls() {
    LoadBindings(window, kBillboardSetBindings, *settings, untouched);
    LoadVector(window, kCommonDirection, settings->commonDirection);
    LoadVector(window, kCommonUpVector, settings->commonUpVector);
}

void ObjectSettingsBillboardSetTabPage::SaveControls() {
    SaveBindings(window, kBillboardSetBindings, *settings, untouched);
    // A vector is always rewritten with three parts. Example: a stored "1" loads as "1", "", ""
    // and saves as "1,0,0".
    SaveVector(window, kCommonDirection, settings->commonDirection);
    SaveVector(window, kCommonUpVector, settings->commonUpVector);
}

void ObjectSettingsExternalTabPage::LoadControls() { LoadBindings(window, kExternalBindings, *settings, untouched); }
void ObjectSettingsExternalTabPage::SaveControls() { SaveBindings(window, kExternalBindings, *settings, untouched); }

void ObjectSettingsModelInstanceTabPage::LoadControls() {
    LoadBindings(window, kModelInstanceBindings, *settings, untouched);
}
void ObjectSettingsModelInstanceTabPage::SaveControls() {
    SaveBindings(window, kModelInstanceBindings, *settings, untouched);
}

// The terrain page uses this pair through inheritance.
void ObjectSettingsParticleSystemTabPage::LoadControls() { LoadBindings(window, kFileBindings, *settings, untouched); }
void ObjectSettingsParticleSystemTabPage::SaveControls() { SaveBindings(window, kFileBindings, *settings, untouched); }

void ObjectSettingsPlaneTabPage::LoadControls() { LoadPlane(window, *settings, untouched); }
void ObjectSettingsPlaneTabPage::SaveControls() { SavePlane(window, *settings, untouched); }

void ObjectSettingsSkyBoxTabPage::LoadControls() { LoadBindings(window, kSkyBoxBindings, *settings, untouched); }
void ObjectSettingsSkyBoxTabPage::SaveControls() { SaveBindings(window, kSkyBoxBindings, *settings, untouched); }

void ObjectSettingsSkyDomeTabPage::LoadControls() { LoadBindings(window, kSkyDomeBindings, *settings, untouched); }
void ObjectSettingsSkyDomeTabPage::SaveControls() { SaveBindings(window, kSkyDomeBindings, *settings, untouched); }

void ObjectSettingsSkyPlaneTabPage::LoadControls() { LoadBindings(window, kSkyPlaneBindings, *settings, untouched); }
void ObjectSettingsSkyPlaneTabPage::SaveControls() { SaveBindings(window, kSkyPlaneBindings, *settings, untouched); }

}  // namespace Tavrel
