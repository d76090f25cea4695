// Meshes are exported in their initial pose: the shape before skinning and
// morphing act on it. These functions switch modifiers off for a moment (and
// one class for a whole export), remember and restore their enabled states,
// and read a mesh's vertices in the export's axes.
#pragma once

#include <vector>

#include "NodeInfo.h"
#include "maxtypes.h"

class INode;
class Object;

namespace Tavrel {

struct VertexNormalTable;

constexpr Class_ID kMorpherClassId(0x17BB6854, 0xA5CBA2A3);
constexpr Class_ID kSkinClassId(0x68477BB4, 0x28CF6B86);
constexpr Class_ID kSkin2ClassId(0x0095C723, 0x00015666);
constexpr Class_ID kPhysiqueClassId(0x00000100, 0x00000000);
// Off from a node's pre-pass to the end of the export.
constexpr Class_ID kExportWideDisabledClassId(0x000C4D31, 0x00000000);

// Switched off while the initial pose is read.
constexpr Class_ID kInitialPoseClasses[] = {kMorpherClassId, kSkinClassId, kSkin2ClassId, kPhysiqueClassId};
// Switched off while the unskinned (still morphed) shape is read.
constexpr Class_ID kSkinningClasses[] = {kSkinClassId, kSkin2ClassId, kPhysiqueClassId};
constexpr Class_ID kExportWideClasses[] = {kExportWideDisabledClassId};

// Each of these looks only at `objectRef` itself, and only when it is a
// derived object: a node's modifier stack is its object reference's.

// The enabled state of every modifier, by index.
void SaveModifierStates(Object* objectRef, ModifierStates& states);
// Puts back as many remembered states as there are modifiers and states.
void RestoreModifierStates(Object* objectRef, const ModifierStates& states);
// Disables every modifier of one of the classes, in stack order, appending
// its enabled state to `states` when given.
void DisableModifiers(Object* objectRef, const Class_ID* classes, int count, ModifierStates* states);
// Gives the modifiers of the classes, in stack order, the states that
// DisableModifiers remembered.
void RestoreDisabledModifiers(Object* objectRef, const Class_ID* classes, int count, const ModifierStates& states);

// The node's mesh at time 0 with skin, Physique and morpher off (Physique in
// its own initial pose), and its normal table.
void GetInitialPoseMesh(INode* node, bool zUp, std::vector<Point3>& vertices, VertexNormalTable& table);
// The vertices alone of the same.
void GetInitialPoseVertices(INode* node, bool zUp, std::vector<Point3>& vertices);
// The node's mesh at time 0 as its skin and Physique deform it, with the
// morpher off (poses stay differences from the initial pose), and its normal
// table: where the host shows a skinned mesh, in the node's object space.
void GetSkinnedPoseMesh(INode* node, bool zUp, std::vector<Point3>& vertices, VertexNormalTable& table);
// The node's mesh at `t` with skinning off and the morpher left on.
void GetUnskinnedVertices(INode* node, TimeValue t, bool zUp, std::vector<Point3>& vertices);
// The vertices (and, when `table` is given, the normal table) of an
// evaluated object that converts to a triangle mesh; Y up unless `zUp`. An
// object that does not convert leaves both untouched.
void ReadMeshVertices(std::vector<Point3>& vertices, Object* object, TimeValue t, bool zUp,
                      VertexNormalTable* table);

}  // namespace Tavrel
