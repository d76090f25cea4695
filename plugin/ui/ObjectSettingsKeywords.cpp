/*
 * Maps the positions of the object settings combos to the keywords stored in a settings record and
 * to the resource strings they show. Object types and vertex animation types are looked up by code
 * through arrays indexed in parallel; a code out of range gives kNotSet and the Default string.
 * Every other combo uses a KeywordList whose entries pair a caption string ID with a keyword
 * pointer, and an entry's index is its position in the combo. Entries that point at kNotSet leave
 * the setting unset.
 */
#include "ObjectSettingsKeywords.h"

#include "vocabulary.h"

#include <iterator>

namespace Tavrel {
namespace {

// One shared unset value. Entries point at it to store nothing.
const CStr kNotSet;
namespace W = Word;

// Indexed by object type code, with code 0 unset. The caption of code n is kDefaultStringId + n,
// so code 4 gives kEntity and string 279, and this order must follow the string table.
const CStr* const kObjectTypes[] = {
    &kNotSet,          &W::ObjectType::kIgnore,   &W::ObjectType::kEmpty,    &W::ObjectType::kModelInstance,
    &W::ObjectType::kEntity, &W::ObjectType::kLight, &W::ObjectType::kCamera, &W::ObjectType::kExternal,
    &W::ObjectType::kTerrain, &W::ObjectType::kSkyBox, &W::ObjectType::kSkyDome, &W::ObjectType::kSkyPlane,
    &W::ObjectType::kParticleSystem, &W::ObjectType::kBillboardSet, &W::ObjectType::kBillboard,
    &W::ObjectType::kPlane,
};
constexpr UINT kDefaultStringId = 275;

// Pose and skeleton + pose both store "pose"; skeleton alone stores nothing.
const CStr* const kVertexAnimationTypes[] = {&kNotSet, &W::VertexAnimationType::kPose,
                                             &W::VertexAnimationType::kMorphOnly, &kNotSet,
                                             &W::VertexAnimationType::kPose, &W::VertexAnimationType::kMorph};
// Indexed by the same code as kVertexAnimationTypes, so the two arrays must keep the same length,
// six each.
constexpr UINT kVertexAnimationTypeStrings[] = {kDefaultStringId, 341, 335, 342, 339, 340};

// Position 0 leaves visibility unset.
const KeywordEntry kVisibilities[] = {
    {275, &kNotSet}, {291, &W::Visibility::kVisible}, {292, &W::Visibility::kHidden},
    {293, &W::Visibility::kTreeVisible}, {294, &W::Visibility::kTreeHidden},
};
// There is no unset entry. Position 7 is kMain, which the General page selects by index when the
// stored queue word is absent or unknown.
const KeywordEntry kRenderQueues[] = {
    {295, &W::RenderQueue::kBackground}, {296, &W::RenderQueue::kSkiesEarly}, {297, &W::RenderQueue::kQueue1},
    {298, &W::RenderQueue::kQueue2},     {299, &W::RenderQueue::kWorldGeometry1}, {300, &W::RenderQueue::kQueue3},
    {301, &W::RenderQueue::kQueue4},     {302, &W::RenderQueue::kMain},   {303, &W::RenderQueue::kQueue6},
    {304, &W::RenderQueue::kQueue7},     {305, &W::RenderQueue::kWorldGeometry2}, {306, &W::RenderQueue::kQueue8},
    {307, &W::RenderQueue::kQueue9},     {308, &W::RenderQueue::kSkiesLate}, {309, &W::RenderQueue::kOverlay},
    {310, &W::RenderQueue::kMax},
};
const KeywordEntry kChildSortings[] = {
    {160, &kNotSet}, {311, &W::ChildSorting::kName}, {312, &W::ChildSorting::kId},
    {313, &W::ChildSorting::kIdNumber}, {314, &W::ChildSorting::kChildOrder},
};
// This list has no kNotSet entry, so none of its positions leaves the setting unset. The same
// holds for the origin, rotation and buffer usage lists.
const KeywordEntry kBillboardTypes[] = {
    {315, &W::BillboardSetType::kPoint}, {316, &W::BillboardSetType::kOrientedCommon},
    {317, &W::BillboardSetType::kOrientedSelf}, {318, &W::BillboardSetType::kPerpendicularCommon},
    {319, &W::BillboardSetType::kPerpendicularSelf},
};
const KeywordEntry kBillboardOrigins[] = {
    {320, &W::BillboardOrigin::kCenter},      {321, &W::BillboardOrigin::kTopLeft},
    {322, &W::BillboardOrigin::kTopCenter},   {323, &W::BillboardOrigin::kTopRight},
    {324, &W::BillboardOrigin::kCenterRight}, {325, &W::BillboardOrigin::kBottomRight},
    {326, &W::BillboardOrigin::kBottomCenter}, {327, &W::BillboardOrigin::kBottomLeft},
    {328, &W::BillboardOrigin::kCenterLeft},
};
const KeywordEntry kBillboardRotations[] = {
    {260, &W::BillboardRotation::kVertex}, {329, &W::BillboardRotation::kTexCoord},
};
const KeywordEntry kBufferUsages[] = {
    {330, &W::BufferUsage::kStatic}, {331, &W::BufferUsage::kDynamic}, {332, &W::BufferUsage::kWriteOnly},
    {333, &W::BufferUsage::kStaticWriteOnly}, {334, &W::BufferUsage::kDynamicWriteOnly},
};
// Positions: 0 unset, 1 true, 2 false.
const KeywordEntry kGenerateLods[] = {{344, &kNotSet}, {345, &W::kTrue}, {346, &W::kFalse}};
// Positions 0 unset, 1 percent and 2 vertex are the ones the Entity page sets by hand in
// LoadControls.
const KeywordEntry kLodReductions[] = {
    {344, &kNotSet}, {261, &W::LodReduction::kPercent}, {260, &W::LodReduction::kVertex},
};

}  // namespace

const CStr& ObjectTypeKeyword(int typeCode) {
    // A code outside the array gives the unset keyword, so callers may pass any int.
    if (typeCode < 0 || typeCode >= static_cast<int>(std::size(kObjectTypes))) return kNotSet;
    return *kObjectTypes[typeCode];
}

UINT ObjectTypeStringId(int typeCode) {
    // A code outside the range falls back to the Default caption instead of an unrelated string
    // ID.
    if (typeCode < 0 || typeCode >= static_cast<int>(std::size(kObjectTypes))) return kDefaultStringId;
    return kDefaultStringId + static_cast<UINT>(typeCode);
}

const CStr& VertexAnimationTypeKeyword(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kVertexAnimationTypes))) return kNotSet;
    return *kVertexAnimationTypes[code];
}

UINT VertexAnimationTypeStringId(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kVertexAnimationTypeStrings))) return kDefaultStringId;
    return kVertexAnimationTypeStrings[code];
}

// Pairs each array with its own element count, so a list's length cannot drift from its array.
#define TAVREL_LIST(entries) {entries, std::size(entries)}
const KeywordList VisibilityKeywords = TAVREL_LIST(kVisibilities);
const KeywordList RenderQueueKeywords = TAVREL_LIST(kRenderQueues);
const KeywordList ChildSortingKeywords = TAVREL_LIST(kChildSortings);
const KeywordList BillboardTypeKeywords = TAVREL_LIST(kBillboardTypes);
const KeywordList BillboardOriginKeywords = TAVREL_LIST(kBillboardOrigins);
const KeywordList BillboardRotationKeywords = TAVREL_LIST(kBillboardRotations);
const KeywordList BufferUsageKeywords = TAVREL_LIST(kBufferUsages);
const KeywordList GenerateLodKeywords = TAVREL_LIST(kGenerateLods);
const KeywordList EntityLodReductionKeywords = TAVREL_LIST(kLodReductions);
#undef TAVREL_LIST

}  // namespace Tavrel
