#include "NodeReferences.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "IGame/IGame.h"
#include "NodeWriter.h"
#include "inode.h"

namespace Tavrel {

INode* GetNamedTarget(IGameNode* node, TavrelSceneExporter& exporter) {
    if (IGameNode* lookAt = GetLookAtTargetNode(node, exporter)) return lookAt->GetMaxNode();
    IGameObject* object = node->GetIGameObject();
    const int type = object ? object->GetIGameType() : IGameObject::IGAME_UNKNOWN;
    if (type != IGameObject::IGAME_LIGHT && type != IGameObject::IGAME_CAMERA) return nullptr;
    return node->GetMaxNode()->GetTarget();
}

namespace {

// The tree the export writes, in preorder (every subtree a run of indices);
// index 0 stands for the top, above the nodes written first.
struct WrittenTree {
    std::vector<INode*> host{nullptr};
    std::vector<size_t> parent{0};
    std::vector<size_t> depth{0};
    std::vector<std::vector<size_t>> children{1};
    std::unordered_map<INode*, size_t> indexOf;
    // Nodes off the tree, with their nearest ancestor on it (0: none).
    std::unordered_map<INode*, size_t> outside;

    explicit WrittenTree(const std::vector<IGameNode*>& topLevel) {
        std::vector<std::pair<IGameNode*, size_t>> pending;
        for (auto node = topLevel.rbegin(); node != topLevel.rend(); ++node) pending.emplace_back(*node, 0);
        while (!pending.empty()) {
            const auto [node, under] = pending.back();
            pending.pop_back();
            const size_t index = host.size();
            host.push_back(node->GetMaxNode());
            parent.push_back(under);
            depth.push_back(depth[under] + 1);
            children.emplace_back();
            children[under].push_back(index);
            indexOf.emplace(host.back(), index);
            for (int i = node->GetChildCount(); i-- > 0;)
                if (IGameNode* child = node->GetNodeChild(i)) pending.emplace_back(child, index);
        }
    }

    // The node itself when it is written, else its nearest written ancestor,
    // which holds it as far as the order goes; 0 when there is none. Each
    // node off the tree is walked over once.
    size_t Holding(INode* node) {
        std::vector<INode*> walked;
        size_t found = 0;
        for (; node; node = node->GetParentNode()) {
            if (auto on = indexOf.find(node); on != indexOf.end()) {
                found = on->second;
                break;
            }
            if (auto off = outside.find(node); off != outside.end()) {
                found = off->second;
                break;
            }
            walked.push_back(node);
        }
        for (INode* off : walked) outside.emplace(off, found);
        return found;
    }
};

}  // namespace

SiblingReferences GroupBySiblings(const std::vector<IGameNode*>& topLevel,
                                  const std::vector<NodeReference>& references) {
    SiblingReferences ties;
    if (references.empty()) return ties;
    WrittenTree tree(topLevel);
    const size_t count = tree.host.size();

    // Each reference, as the two written nodes that hold its ends, is looked
    // at when the later of them is finished in a walk of the tree.
    struct Query {
        size_t partner;
        size_t reference;
    };
    std::vector<std::vector<Query>> queries(count);
    std::vector<size_t> fromEnd(references.size(), 0);
    for (size_t r = 0; r < references.size(); ++r) {
        const size_t from = tree.Holding(references[r].from);
        const size_t to = tree.Holding(references[r].to);
        if (!from || !to || from == to) continue;
        fromEnd[r] = from;
        queries[from].push_back({to, r});
        queries[to].push_back({from, r});
    }

    // Offline common ancestors: a finished subtree stays a set of its own,
    // named by its top node, until its parent finishes, so the set of a
    // finished node is the highest finished node above it: the child of the
    // common ancestor.
    std::vector<size_t> set(count);
    std::iota(set.begin(), set.end(), size_t(0));
    auto find = [&set](size_t i) {
        while (set[i] != i) i = set[i] = set[set[i]];
        return i;
    };
    std::vector<char> finished(count, 0);
    std::vector<size_t> path{0};  // from the top down to the node being walked
    auto finish = [&](size_t node) {
        for (const Query& query : queries[node]) {
            if (!finished[query.partner]) continue;  // looked at when the partner finishes
            const size_t partnerSide = find(query.partner);
            const size_t common = tree.parent[partnerSide];
            if (common == node) continue;  // one end holds the other
            const size_t ownSide = path[tree.depth[common] + 1];
            const bool fromHere = fromEnd[query.reference] == node;
            ties[tree.host[common]].emplace_back(tree.host[fromHere ? ownSide : partnerSide],
                                                 tree.host[fromHere ? partnerSide : ownSide]);
        }
        finished[node] = 1;
        for (size_t child : tree.children[node]) set[find(child)] = node;
    };
    for (size_t i = 1; i < count; ++i) {
        while (path.back() != tree.parent[i]) {
            finish(path.back());
            path.pop_back();
        }
        path.push_back(i);
    }
    for (; path.size() > 1; path.pop_back()) finish(path.back());
    return ties;
}

void OrderNamedNodesFirst(std::vector<IGameNode*>& siblings, INode* parent, const SiblingReferences& ties) {
    const auto tied = ties.find(parent);
    if (tied == ties.end() || siblings.size() < 2) return;
    std::unordered_map<INode*, size_t> indexOf;
    for (size_t i = 0; i < siblings.size(); ++i) indexOf.emplace(siblings[i]->GetMaxNode(), i);

    // named[i]: the siblings that sibling i's subtree names.
    std::vector<std::vector<size_t>> named(siblings.size());
    bool anyAcross = false;
    for (const auto& [fromSide, toSide] : tied->second) {
        const auto from = indexOf.find(fromSide), to = indexOf.find(toSide);
        if (from == indexOf.end() || to == indexOf.end() || from->second == to->second) continue;
        named[from->second].push_back(to->second);
        anyAcross = true;
    }
    if (!anyAcross) return;

    enum class Mark { None, Placing, Placed };
    std::vector<Mark> marks(siblings.size(), Mark::None);
    std::vector<IGameNode*> ordered;
    ordered.reserve(siblings.size());
    std::function<void(size_t)> place = [&](size_t i) {
        marks[i] = Mark::Placing;
        std::vector<size_t>& first = named[i];
        std::sort(first.begin(), first.end());
        for (size_t j : first)
            if (marks[j] == Mark::None) place(j);
        marks[i] = Mark::Placed;
        ordered.push_back(siblings[i]);
    };
    for (size_t i = 0; i < siblings.size(); ++i)
        if (marks[i] == Mark::None) place(i);
    siblings.swap(ordered);
}

}  // namespace Tavrel
