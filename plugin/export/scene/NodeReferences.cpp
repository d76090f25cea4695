#include "NodeReferences.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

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

void OrderNamedNodesFirst(std::vector<IGameNode*>& siblings, const std::vector<NodeReference>& references) {
    if (references.empty() || siblings.size() < 2) return;
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::unordered_map<INode*, size_t> indexOf;
    for (size_t i = 0; i < siblings.size(); ++i) indexOf.emplace(siblings[i]->GetMaxNode(), i);
    auto siblingHolding = [&indexOf](INode* node) {
        for (; node; node = node->GetParentNode())
            if (auto found = indexOf.find(node); found != indexOf.end()) return found->second;
        return kNone;
    };

    // named[i]: the siblings that sibling i's subtree names.
    std::vector<std::vector<size_t>> named(siblings.size());
    bool anyAcross = false;
    for (const NodeReference& reference : references) {
        const size_t from = siblingHolding(reference.from);
        const size_t to = siblingHolding(reference.to);
        if (from == kNone || to == kNone || from == to) continue;
        named[from].push_back(to);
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
