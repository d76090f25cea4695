// The Meshes page: mesh files, level of detail, and the meshes not exported.
#include "SceneSettingsKeywords.h"
#include "SceneSettingsTabPages.h"

#include "LodFields.h"
#include "dialog_ids.h"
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

}  // namespace

void SceneSettingsMeshesTabPage::LoadControls() {
    LoadBindings(window, kBindings, *settings, untouched);
    // The spinner returned is kept in lodDistanceSpinner, since AcceptsControls and SaveControls
    // read the distance through it and ReleaseControls releases it when the dialog is destroyed.
    lodDistanceSpinner = LoadSpinner(window, IDC_LOD_DISTANCE_SPINNER, IDC_LOD_DISTANCE, settings->lodDistance,
                                     untouched, kLowestLodDistance);
    LoadIgnoreList(window, kIgnoredMeshes, settings->exportMeshes, settings->exportMesh);
}

// OK calls this before any page is saved, so every value here comes from the controls as they
// stand, and nothing is written to the record.
bool SceneSettingsMeshesTabPage::AcceptsControls() {
    LodFieldTexts texts;
    GetItemText(window, IDC_NUM_LOD_LEVELS, texts.count);
    texts.distance = SpinnerText(lodDistanceSpinner, IDC_LOD_DISTANCE, settings->lodDistance, untouched);
    GetItemText(window, IDC_LOD_REDUCTION_AMOUNT, texts.reduction);
    // The check works on a copy of the stored reduction type, which SaveKeywordList overwrites
    // from the drop-down; the record keeps its value if OK is refused.
    CStr type = settings->lodReductionType;
    SaveKeywordList(window, IDC_LOD_REDUCTION_TYPE, LodReductionTypeKeywords, type, untouched);
    // The type is compared ignoring case; only the vertex keyword sets byVertexCount.
    texts.byVertexCount = EqualsNoCase(type, Word::LodReduction::kVertex);
    return AcceptsLodFields(window, texts);
}

void SceneSettingsMeshesTabPage::SaveControls() {
    SaveBindings(window, kBindings, *settings, untouched);
    // The spinner's value is written after the table and before the ignore list, the order the
    // table's comment gives.
    SaveSpinner(lodDistanceSpinner, IDC_LOD_DISTANCE, settings->lodDistance, untouched);
    SaveIgnoreList(window, kIgnoredMeshes, settings->exportMeshes, settings->exportMesh);
}

// Releases the spinner LoadControls obtained; the dialog's WM_DESTROY calls this for each page.
void SceneSettingsMeshesTabPage::ReleaseControls() { ReleaseSpinner(lodDistanceSpinner); }

}  // namespace Tavrel
