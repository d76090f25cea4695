/*
 * Defines the drop-down keyword lists of the scene settings pages. Each entry pairs a display
 * string id with the keyword its position stands for, and each list wraps its table with the entry
 * count. FindScaleUnitIndex and IsStandardSceneManager look up text in these lists for the General
 * page.
 */
#include "SceneSettingsKeywords.h"

#include "scene_settings.h"
#include "vocabulary.h"

#include <iterator>

namespace Tavrel {
namespace {

// The empty keyword of the not-set rows; a list that starts with it maps position 0 to no value.
const CStr kNotSet;

namespace W = Word;

const KeywordEntry kScaleUnits[] = {
    {254, &kNotSet},          {181, &W::ScaleUnit::kActive}, {250, &W::ScaleUnit::kMeters},
    {251, &W::ScaleUnit::kKilometers}, {252, &W::ScaleUnit::kFeet}, {253, &W::ScaleUnit::kMiles},
};
const KeywordEntry kSceneManagers[] = {
    {180, &kNotSet},
    {255, &W::SceneManager::kExteriorClose},
    {256, &W::SceneManager::kExteriorFar},
    {257, &W::SceneManager::kExteriorRealFar},
};
const KeywordEntry kFogModes[] = {
    {160, &kNotSet}, {370, &W::FogMode::kLinear}, {371, &W::FogMode::kExp}, {372, &W::FogMode::kExp2},
};
// This list has no not-set row, so position 0 is a real keyword; the same holds for the reduction
// and camera lists.
const KeywordEntry kVertexColorFormats[] = {
    {258, &W::VertexColorFormat::kDirect3D},
    {259, &W::VertexColorFormat::kOpenGL},
};
const KeywordEntry kEndians[] = {
    {262, &kNotSet}, {263, &W::ByteOrder::kLittle}, {264, &W::ByteOrder::kBig},
};
// The display order is by table position, not by string id: percent comes before vertex.
const KeywordEntry kLodReductionTypes[] = {
    {261, &W::LodReduction::kPercent},
    {260, &W::LodReduction::kVertex},
};
const KeywordEntry kShadowTechniques[] = {
    {160, &kNotSet},
    {265, &W::ShadowTechnique::kStencilModulative},
    {266, &W::ShadowTechnique::kStencilAdditive},
    {267, &W::ShadowTechnique::kTextureModulative},
    {268, &W::ShadowTechnique::kTextureAdditive},
    {269, &W::ShadowTechnique::kTextureModulativeIntegrated},
    {270, &W::ShadowTechnique::kTextureAdditiveIntegrated},
};
const KeywordEntry kShadowCameraTypes[] = {
    {271, &W::ShadowCamera::kUniform},
    {272, &W::ShadowCamera::kUniformFocused},
    {273, &W::ShadowCamera::kLispsm},
    {274, &W::ShadowCamera::kPlaneOptimal},
};

}  // namespace

const KeywordList ScaleUnitKeywords{kScaleUnits, std::size(kScaleUnits)};
const KeywordList SceneManagerKeywords{kSceneManagers, std::size(kSceneManagers)};
const KeywordList FogModeKeywords{kFogModes, std::size(kFogModes)};
const KeywordList VertexColorFormatKeywords{kVertexColorFormats, std::size(kVertexColorFormats)};
const KeywordList EndianKeywords{kEndians, std::size(kEndians)};
const KeywordList LodReductionTypeKeywords{kLodReductionTypes, std::size(kLodReductionTypes)};
const KeywordList ShadowTechniqueKeywords{kShadowTechniques, std::size(kShadowTechniques)};
const KeywordList ShadowCameraTypeKeywords{kShadowCameraTypes, std::size(kShadowCameraTypes)};

int FindScaleUnitIndex(const CStr& scale) {
    int position = FindKeyword(ScaleUnitKeywords, SplitScaleUnit(scale));
    // A unit that is not found gives 0, the not-set row, instead of a negative position.
    return position < 0 ? 0 : position;
}

bool IsStandardSceneManager(const CStr& text) {
    // An empty text counts as standard; any other text counts only if it is one of this list's
    // keywords.
    return text.isNull() || FindKeyword(SceneManagerKeywords, text) >= 0;
}

}  // namespace Tavrel
