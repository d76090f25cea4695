/*
 * Answers tree questions about the host's scene: whether a node lies under another node or under a
 * selected one, which nodes an export starts from, and a box's mean half extent.
 * CollectTopLevelNodes drops each selected node that has a selected ancestor, so a selected
 * subtree is walked once, from its top.
 */
#include "node_lookups_tree.h"

#include "inode.h"
#include "interface.h"

namespace Tavrel {

namespace {

// Walks the parents from the node's parent up to, not including, the root.
template <class Match>
bool AnyAncestor(INode* node, Match match) {
    // The root never counts as an ancestor, so a child of the root has none; a null node gives
    // false.
    for (INode* parent = node ? node->GetParentNode() : nullptr; parent && !parent->IsRootNode();
         parent = parent->GetParentNode())
        if (match(parent)) return true;
    return false;
}

}  // namespace

bool HasAncestor(INode* node, INode* candidate) {
    return AnyAncestor(node, [candidate](INode* parent) { return parent == candidate; });
}

bool HasSelectedAncestor(const std::set<INode*>& selected, INode* node) {
    return AnyAncestor(node, [&selected](INode* parent) { return selected.count(parent) != 0; });
}

void CollectTopLevelNodes(std::vector<INode*>& nodes, bool selectedOnly) {
    nodes.clear();
    Interface* host = GetCOREInterface();
    if (!selectedOnly) {
        INode* root = host->GetRootNode();
        for (int i = 0; i < root->NumberOfChildren(); ++i) nodes.push_back(root->GetChildNode(i));
        return;
    }
    std::set<INode*> selected;
    for (int i = 0; i < host->GetSelNodeCount(); ++i) selected.insert(host->GetSelNode(i));
    // The host's selection is walked a second time, not the set, so the result keeps selection
    // order rather than pointer order.
    for (int i = 0; i < host->GetSelNodeCount(); ++i) {
        INode* node = host->GetSelNode(i);
        if (!HasSelectedAncestor(selected, node)) nodes.push_back(node);
    }
}

float GetAverageHalfExtent(const Box3& box) {
    // A box 2 by 4 by 6 gives (2 + 4 + 6) / 3 * 0.5 = 2.
    return ((box.pmax.x - box.pmin.x) + (box.pmax.y - box.pmin.y) + (box.pmax.z - box.pmin.z)) / 3.0f * 0.5f;
}

}  // namespace Tavrel
