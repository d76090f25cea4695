// Where a node stands in the scene tree: its ancestors, and the nodes at the
// top of an export.
#pragma once

#include <set>
#include <vector>

#include "box3.h"

class INode;

namespace Tavrel {

// True when `candidate` is one of the node's parents below the scene root.
bool HasAncestor(INode* node, INode* candidate);
// True when one of the node's parents below the scene root is in the set.
bool HasSelectedAncestor(const std::set<INode*>& selected, INode* node);
// Every child of the scene root in child order; with `selectedOnly`, the
// selected nodes without a selected ancestor, in selection order.
void CollectTopLevelNodes(std::vector<INode*>& nodes, bool selectedOnly);
// Half the mean edge length of the box.
float GetAverageHalfExtent(const Box3& box);

}  // namespace Tavrel
