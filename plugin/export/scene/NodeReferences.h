// The nodes that elements of the scene document name: the engine's scene
// loader looks a named node up when it meets the name, so a node must be
// written before any element that names it.
#pragma once

#include <unordered_map>
#include <utility>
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

// For every node that is written with children, the pairs of its children
// whose subtrees are tied by a reference: the child whose subtree names and
// the child whose subtree is named. The nodes written at the top are under
// the null parent.
using SiblingReferences = std::unordered_map<INode*, std::vector<std::pair<INode*, INode*>>>;

// Groups the references once by the siblings they tie, over the tree of
// nodes the export writes from `topLevel` down, in time linear in the nodes
// and the references. A reference to a node outside that tree, or to a node
// on the same path from the top, ties no siblings.
SiblingReferences GroupBySiblings(const std::vector<IGameNode*>& topLevel,
                                  const std::vector<NodeReference>& references);

// Moves every sibling whose subtree holds a node that another sibling's
// subtree names ahead of the first sibling that names it; the rest keep
// their order. Where two subtrees name each other, the given order decides.
// `parent` is the node the siblings are written under (null at the top) and
// `ties` what GroupBySiblings found.
void OrderNamedNodesFirst(std::vector<IGameNode*>& siblings, INode* parent, const SiblingReferences& ties);

}  // namespace Tavrel
