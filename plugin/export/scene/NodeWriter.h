// What the node writer shares with the other writers of the scene: look-at
// targets, export axes, the rotation of sky nodes, the box of a mesh in the
// export's axes, and how a node's children are ordered.
#pragma once

#include <vector>

#include "box3.h"
#include "point3.h"
#include "quat.h"
#include "strclass.h"

class IGameNode;
class IGameObject;

namespace Tavrel {

class TavrelSceneExporter;

// The node that the node's look-at constraint targets first, or none.
IGameNode* GetLookAtTargetNode(IGameNode* node, TavrelSceneExporter& exporter);
// The export direction of host axis 0, 1 or 2; (0, 0, 0) for another index.
Point3 GetExportAxis(int axis, const TavrelSceneExporter& exporter);
// The rotation of a sky node: its world rotation, turned upright for Z up.
Quat GetSkyRotation(IGameNode* node, const TavrelSceneExporter& exporter);
// The box of the object's host mesh as the node holds it (object offset and
// mirror), turned into Y up for a Y-up export; an empty box for an object
// that is not a mesh.
Box3 GetExportMeshBoundingBox(IGameNode* node, IGameObject* object, const TavrelSceneExporter& exporter);

// One child while a node's children are ordered.
struct ChildSortEntry {
    IGameNode* node = nullptr;
    CStr name;
    CStr idText;
    int idNumber = 0;
    int childOrder = 0;
};

enum class ChildSorting { None, Name, Id, IdNumber, ChildOrder };

// The sorting a "childSorting" value asks for; None for any other value.
ChildSorting ParseChildSorting(const CStr& value);
// Orders the children (given in the host's order) for writing: ascending by
// the key, equal keys in the host's order; without a sorting the last child
// comes first.
void SortChildren(std::vector<ChildSortEntry>& children, ChildSorting sorting);

}  // namespace Tavrel
