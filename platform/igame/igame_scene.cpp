/*
 * Builds the scene-wide view: one scene and one conversion manager, a map from host nodes to their
 * views, the top-level list, and a material cache. InitialiseIGame must succeed before material
 * lookups, because MaterialFor returns null until then. ReleaseIGame and each new InitialiseIGame
 * drop every node and material, so views obtained earlier are no longer valid.
 */
#include "IGame/IGame.h"

#include "interface.h"

Matrix3 IGameConversionManager::Basis() const {
    // The rows are where the host's x, y and z axes go.
    switch (system_) {
    // Host z becomes y, and host y becomes -z.
    case IGAME_OGL: return Matrix3(Point3(1, 0, 0), Point3(0, 0, -1), Point3(0, 1, 0), Point3());
    // Host z becomes y, and host y becomes +z.
    case IGAME_D3D: return Matrix3(Point3(1, 0, 0), Point3(0, 0, 1), Point3(0, 1, 0), Point3());
    case IGAME_MAX: break;
    }
    // The host system uses the identity, so nothing is converted.
    return Matrix3();
}

// Row-vector product: under OGL, host (0, 0, 1) becomes (0, 1, 0).
Point3 IGameConversionManager::ToSystem(const Point3& host) const { return host * Basis(); }

Matrix3 IGameConversionManager::ToSystem(const Matrix3& host) const {
    // A transform of host points, expressed for converted points:
    // p' -> p' * inverse(B) * M * B.
    Matrix3 b = Basis();
    // With an identity basis, the host matrix comes back unchanged.
    return Inverse(b) * host * b;
}

IGameConversionManager* GetConversionManager() {
    static IGameConversionManager manager;
    return &manager;
}

IGameScene* GetIGameInterface() {
    static IGameScene scene;
    return &scene;
}

IGameScene::IGameScene() = default;
IGameScene::~IGameScene() = default;

bool IGameScene::InitialiseIGame(bool selectedOnly) {
    ++initialiseCount_;
    nodes_.clear();
    topLevel_.clear();
    materials_.clear();
    initialised_ = false;
    // State is cleared before the failure check, so a failed call leaves nothing from the previous
    // scene.
    if (initialiseFails_) return false;
    INode* root = GetCOREInterface()->GetRootNode();
    // The root itself is never added, only its subtree.
    for (int i = 0; i < root->NumberOfChildren(); ++i) Add(root->GetChildNode(i), nullptr, !selectedOnly);
    initialised_ = true;
    return true;
}

void IGameScene::Add(INode* node, IGameNode* parent, bool include) {
    // Once a node is included, its whole subtree is included too.
    include = include || node->Selected();
    IGameNode* added = nullptr;
    if (include) {
        // An included node's children are all included: a node whose parent
        // is not stands at the top.
        added = (nodes_[node] = std::make_unique<IGameNode>(node, this)).get();
        (parent ? parent->children_ : topLevel_).push_back(added);
    }
    // Unselected nodes are still walked, so a selected node under an unselected parent becomes
    // top-level.
    for (int i = 0; i < node->NumberOfChildren(); ++i) Add(node->GetChildNode(i), added, include);
}

void IGameScene::ReleaseIGame() {
    ++releaseCount_;
    nodes_.clear();
    topLevel_.clear();
    materials_.clear();
    initialised_ = false;
}

IGameNode* IGameScene::GetIGameNode(INode* node) {
    auto it = nodes_.find(node);
    return it == nodes_.end() ? nullptr : it->second.get();
}

IGameNode* IGameScene::GetIGameNode(ULONG nodeId) {
    // This is a linear scan over all collected nodes.
    for (auto& [node, igame] : nodes_)
        if (node->GetHandle() == nodeId) return igame.get();
    return nullptr;
}

IGameNode* IGameScene::GetTopLevelNode(int index) {
    return index >= 0 && index < GetTopLevelNodeCount() ? topLevel_[static_cast<size_t>(index)] : nullptr;
}

TimeValue IGameScene::GetSceneStartTime() { return GetCOREInterface()->GetAnimRange().Start(); }
TimeValue IGameScene::GetSceneEndTime() { return GetCOREInterface()->GetAnimRange().End(); }
int IGameScene::GetSceneTicks() { return GetTicksPerFrame(); }
// The static frame times ticks per frame: frame 2 at 160 ticks per frame gives 320.
TimeValue IGameScene::StaticTime() { return staticFrame_ * GetTicksPerFrame(); }

IGameMaterial* IGameScene::MaterialFor(Mtl* mtl) {
    if (!mtl || !initialised_) return nullptr;
    // operator[] inserts an empty slot, so each host material gets exactly one view for the life
    // of the scene.
    auto& slot = materials_[mtl];
    if (!slot) slot = std::make_unique<IGameMaterial>(mtl, this);
    return slot.get();
}
