// The Meshes page: mesh files, level of detail, and the meshes not exported.
#include "SceneSettingsKeywords.h"
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"
#include "lod_values.h"
#include "messages.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// In the order the page saves them; the LOD distance spinner and the ignore
// list follow.
const ControlBinding<SceneSettings> kBindings[] = {
    {BindingRule::CheckDefaultOff, IDC_EXPORT_VERTEX_COLORS, &SceneSettings::exportVertexColors, nullptr},
    {BindingRule::Keywords, IDC_VERTEX_COLOR_FORMAT, &SceneSettings::vertexColorFormat, &VertexColorFormatKeywords},
    {BindingRule::CheckDefaultOn, IDC_EXPORT_TEXT_MESH, &SceneSettings::exportTextMesh, nullptr},
    {BindingRule::CheckDefaultOn, IDC_EXPORT_BINARY_MESH, &SceneSettings::exportBinaryMesh, nullptr},
    {BindingRule::Keywords, IDC_ENDIAN, &SceneSettings::endian, &EndianKeywords},
    {BindingRule::CheckDefaultOn, IDC_GENERATE_TANGENTS, &SceneSettings::generateTangents, nullptr},
    {BindingRule::CheckDefaultOff, IDC_GENERATE_EDGE_LISTS, &SceneSettings::generateEdgeLists, nullptr},
    {BindingRule::CheckDefaultOn, IDC_SORT_BONE_ASSIGNMENTS, &SceneSettings::sortBoneAssignments, nullptr},
    {BindingRule::CheckDefaultOff, IDC_GENERATE_LOD, &SceneSettings::generateLod, nullptr},
    {BindingRule::Text, IDC_NUM_LOD_LEVELS, &SceneSettings::numLodLevels, nullptr},
    {BindingRule::Text, IDC_LOD_REDUCTION_AMOUNT, &SceneSettings::lodReductionAmount, nullptr},
    {BindingRule::Keywords, IDC_LOD_REDUCTION_TYPE, &SceneSettings::lodReductionType, &LodReductionTypeKeywords},
};

constexpr IgnoreListControls kIgnoredMeshes{IDC_MESHES_ALL, IDC_MESHES_SOME, IDC_MESHES_IGNORED};

constexpr UINT kDataEntryErrorCaption = 349;

// The LOD distance spinner goes below 0, so that a distance typed below 0
// reaches the check on OK instead of turning into 0 without a word.
constexpr float kLowestLodDistance = -100000.0f;

// Tells the user why the field's text cannot be stored, and puts the focus there.
bool Refuse(HWND page, int control, UINT message, const CStr& text, LodFault fault) {
    const CStr why = LodFaultText(fault);
    const CStr format(LoadResourceString(message));
    CStr shown;
    shown.printf(format.data(), text.data(), why.data(), kMostLodLevels);
    ShowMessage(shown.data(), LoadResourceCaption(kDataEntryErrorCaption), MB_ICONINFORMATION);
    SetFocus(GetDlgItem(page, control));
    return false;
}

}  // namespace

void SceneSettingsMeshesTabPage::LoadControls() {
    LoadBindings(window, kBindings, *settings, untouched);
    lodDistanceSpinner = LoadSpinner(window, IDC_LOD_DISTANCE_SPINNER, IDC_LOD_DISTANCE, settings->lodDistance,
                                     kLowestLodDistance);
    // A distance not set shows as 0, and stays not set (the export's default
    // applies) until the user changes it.
    if (settings->lodDistance.isNull()) untouched.Remember(IDC_LOD_DISTANCE);
    LoadIgnoreList(window, kIgnoredMeshes, settings->exportMeshes, settings->exportMesh);
}

bool SceneSettingsMeshesTabPage::AcceptsControls() {
    // An empty field is not set: the export's default applies.
    CStr count;
    GetItemText(window, IDC_NUM_LOD_LEVELS, count);
    if (const LodFault fault = LodCountFault(count); !Trimmed(count).isNull() && fault != LodFault::None)
        return Refuse(window, IDC_NUM_LOD_LEVELS, IDS_LOD_COUNT_REFUSED, count, fault);

    if (lodDistanceSpinner && !untouched.Untouched(IDC_LOD_DISTANCE)) {
        const CStr distance = FloatToString(lodDistanceSpinner->GetFVal());
        if (const LodFault fault = LodDistanceFault(distance); fault != LodFault::None)
            return Refuse(window, IDC_LOD_DISTANCE, IDS_LOD_DISTANCE_REFUSED, distance, fault);
    }

    CStr reduction, type = settings->lodReductionType;
    GetItemText(window, IDC_LOD_REDUCTION_AMOUNT, reduction);
    SaveKeywordList(window, IDC_LOD_REDUCTION_TYPE, LodReductionTypeKeywords, type, untouched);
    const bool byVertexCount = EqualsNoCase(type, Word::LodReduction::kVertex);
    if (const LodFault fault = LodReductionFault(reduction, byVertexCount);
        !Trimmed(reduction).isNull() && fault != LodFault::None)
        return Refuse(window, IDC_LOD_REDUCTION_AMOUNT, IDS_LOD_REDUCTION_REFUSED, reduction, fault);
    return true;
}

void SceneSettingsMeshesTabPage::SaveControls() {
    SaveBindings(window, kBindings, *settings, untouched);
    if (!untouched.Untouched(IDC_LOD_DISTANCE)) SaveSpinner(lodDistanceSpinner, settings->lodDistance);
    SaveIgnoreList(window, kIgnoredMeshes, settings->exportMeshes, settings->exportMesh);
}

INT_PTR SceneSettingsMeshesTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == CC_SPINNER_CHANGE && LOWORD(wParam) == IDC_LOD_DISTANCE_SPINNER)
        untouched.NoteCommand(MAKEWPARAM(IDC_LOD_DISTANCE, EN_CHANGE));
    return SceneSettingsTabPage::HandleMessage(message, wParam, lParam, handled);
}

void SceneSettingsMeshesTabPage::ReleaseControls() { ReleaseSpinner(lodDistanceSpinner); }

}  // namespace Tavrel
