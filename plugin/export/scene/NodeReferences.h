// The nodes that elements of the scene document name: the engine's scene
// loader looks a named node up when it meets the name, so a node must be
// written before any element that names it.
#pragma once

#include <vector>

class IGameNode;
class INode;

namespace Tavrel {

class TavrelSceneExporter;

// A node whose element names another node, and the node it names.
struct NodeReference {
    INode* from = nullptr;
    INode* to = nullptr;
};

// The node that the node's target element names: the first target of its
// look-at constraint, else the own target of a light or camera; null when
// it has none.
INode* GetNamedTarget(IGameNode* node, TavrelSceneExporter& exporter);

// Moves every sibling whose subtree holds a node that another sibling's
// subtree names ahead of the first sibling that names it; the rest keep
// their order. Where two subtrees name each other, the given order decides.
void OrderNamedNodesFirst(std::vector<IGameNode*>& siblings, const std::vector<NodeReference>& references);

}  // namespace Tavrel
