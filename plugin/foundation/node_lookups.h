// The questions the exporter and the dialogs ask of the host's scene: a
// node's settings, the scene file's document properties, a node's modifier
// of given classes, the note tracks that hold a node's mesh animations, the
// top of the export, and the object and vertex animation types a node may be
// given. They read the scene, never change it.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "IGame/IGameProperty.h"
#include "keyed_values.h"
#include "max.h"

namespace Tavrel {

// Object export type codes, as the dialogs store them by the "type" word.
enum ObjectTypeCode {
    kTypeDefault = 0, kTypeIgnore = 1, kTypeEmpty = 2, kTypeModelInstance = 3, kTypeEntity = 4,
    kTypeLight = 5, kTypeCamera = 6, kTypeExternal = 7, kTypeTerrain = 8, kTypeSkyBox = 9,
    kTypeSkyDome = 10, kTypeSkyPlane = 11, kTypeParticleSystem = 12, kTypeBillboardSet = 13,
    kTypeBillboard = 14, kTypePlane = 15,
};

// Vertex animation type codes.
enum VertexAnimationCode {
    kVertexAnimationNone = 0, kVertexAnimationPose = 1, kVertexAnimationMorph = 2,
    kVertexAnimationSkeleton = 3, kVertexAnimationSkeletonPose = 4, kVertexAnimationSkeletonMorph = 5,
};

// The modifier classes that deform a mesh for its animations.
constexpr Class_ID kSkinModifierClasses[] = {Class_ID(0x0095C723, 0x00015666), Class_ID(0x68477BB4, 0x28CF6B86)};
constexpr Class_ID kPhysiqueModifierClass(0x00000100, 0x00000000);
constexpr Class_ID kMorpherModifierClass(0x17BB6854, 0xA5CBA2A3);

// Adds the settings lines of the node's whole user-property text, not only
// its marked block; nothing for no node.
void LoadNodeSettings(INode* node, KeyedValues& values);

// The text of a summary-information property of the current scene file;
// empty when absent or not a narrow text.
CStr GetSceneFileProperty(PROPID id);
// The comments property, which holds the scene settings.
CStr GetSceneSettingsText();

// A modifier of a node and its place in the node's stack as the host lists
// it: 1 at the top, counting every modifier along the chain of derived objects.
struct StackModifier {
    Modifier* modifier = nullptr;
    int position = 0;
};
// Every modifier, along the node's chain of derived objects (each object's
// modifiers from index 0), whose class is one of `classes`, from the top.
std::vector<StackModifier> FindModifiers(INode* node, const Class_ID* classes, int count);
// The first of FindModifiers; none when there is none.
Modifier* FindModifier(INode* node, const Class_ID* classes, int count);

// The morpher a node's poses and pose clips come from, when its modifiers
// hold more than one: the first along the chain from the top of the stack,
// the last one the host applies, as FindModifier finds a skin. The Entity
// page lists its clips, and the mesh writer writes its targets as poses.
Modifier* FindNodeMorpher(INode* node);

// Where a node's mesh animations are kept, in the order the Entity page
// lists them.
enum NodeAnimationTrackSlot {
    kMorpherAnimationTrack = 0, kPhysiqueAnimationTrack = 1, kSkinAnimationTrack = 2, kObjectAnimationTrack = 3,
};
using NodeAnimationTracks = std::array<NoteTrack*, 4>;

// What may hold a node's mesh-animation note tracks, with the slot it
// fills: its morpher, Physique and skin (as FindNodeMorpher and FindModifier
// find them), then every object along the chain from the node's object
// reference to its base object.
struct NoteTrackOwner {
    Animatable* owner = nullptr;
    NodeAnimationTrackSlot slot = kObjectAnimationTrack;
};
std::vector<NoteTrackOwner> FindNoteTrackOwners(INode* node);

// The first animation note track of the node's morpher, Physique, skin and
// object (none where absent). The object's tracks are its own, beneath any
// modifiers: the first object along the chain from the node's object
// reference to its base object that has an animation track gives it.
NodeAnimationTracks FindNodeAnimationTracks(INode* node);
// The note track an animation kind of the node reads: the first animation
// track of `own` (the kind's own modifier or object reference) where it has
// one, else the first of FindNodeAnimationTracks that there is. The Entity
// page lists the latter, so a kind never exports clips it does not show.
NoteTrack* FindNodeAnimationTrack(INode* node, Animatable* own);

// Whether `candidate` is one of the node's parents below the scene root.
bool HasAncestor(INode* node, INode* candidate);
// Whether one of the node's parents below the scene root is in `nodes`.
bool HasSelectedAncestor(const std::set<INode*>& nodes, INode* node);
// The nodes an export starts from: the root's children, or the selected
// nodes without a selected ancestor, in selection order.
void CollectTopLevelNodes(std::vector<INode*>& nodes, bool selectedOnly);

// The node that a property of a second-kind parameter block holds; none for
// any other property.
INode* GetPropertyNode(IGameProperty* property);

// Half the mean edge length of the box.
float GetAverageHalfExtent(const Box3& box);

// A sample interval in seconds from `intervalKey`, else 1 / `rateKey`; false,
// with `interval` untouched, when neither gives a positive interval.
bool ReadSampleInterval(const KeyedValues& values, const CStr& intervalKey, const CStr& rateKey, float& interval);
// The vertex and the skeleton sample interval, in seconds (0 when not set).
void GetAnimationSampleIntervals(const KeyedValues& values, float& vertexInterval, float& skeletonInterval);

struct ObjectTypeChoices {
    int current = kTypeDefault;
    std::vector<int> allowed;  // in the order the dialog offers them
    CStr typeText;
    // `word` is the type word the user chose, or none to take the node's
    // stored one; with `useText` off only the node's class decides.
    void Build(INode* node, const CStr* word, bool useText);
};

struct VertexAnimationTypeChoices {
    int current = kVertexAnimationNone;
    std::vector<int> allowed;
    bool hasSkin = false;
    bool hasMorpher = false;
    void Build(INode* node, const CStr* word, bool useText);
};

}  // namespace Tavrel
