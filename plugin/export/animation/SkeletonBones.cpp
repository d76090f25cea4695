#include "SkeletonBones.h"

#include <algorithm>
#include <cmath>

#include "IGame/IGame.h"
#include "IGame/IGameModifier.h"
#include "ObjectPlacement.h"

namespace Tavrel {

int SkeletonBones::AddSkin(IGameScene* scene, IGameNode* skinNode, IGameSkin* skin) {
    int added = 0;
    for (int k = 0; k < skin->GetTotalBoneCount(); ++k) {
        INode* host = skin->GetBone(k);
        if (!host || !index_.emplace(host, Count()).second) continue;
        bones_.push_back({host, scene->GetIGameNode(host), skin, skinNode});
        ++added;
    }
    return added;
}

int SkeletonBones::IndexOf(INode* host) const {
    const auto found = index_.find(host);
    return found == index_.end() ? -1 : found->second;
}

int SkeletonBones::IndexOf(IGameNode* node) const { return node ? IndexOf(node->GetMaxNode()) : -1; }

IGameNode* SkeletonBones::ParentBone(IGameNode* bone) const {
    IGameNode* parent = bone ? bone->GetNodeParent() : nullptr;
    return IndexOf(parent) >= 0 ? parent : nullptr;
}

GMatrix SkinBindFrame(IGameNode* skinNode, IGameSkin* skin, bool zUp) {
    GMatrix frame;
    skin->GetInitSkinTM(frame);
    // The mesh is written as its node holds it, through the node's object
    // offset and, for a mirrored node, the mirror that the scene document
    // takes out of the node's transform. Root bones are bound in that same
    // space: the skin's transform with the placement taken out. So a
    // mirrored skin's bones stay unmirrored, and bend as the host bends them.
    const ObjectPlacement placement = ObjectPlacement::InExportAxes(skinNode, zUp);
    if (!placement.IsIdentity()) frame = GMatrix(placement.Transform()).Inverse() * frame;
    return frame;
}

GMatrix BoneBindInMeshFrame(IGameSkin* skin, INode* bone, const GMatrix& frame) {
    GMatrix bind;
    if (!skin->GetInitBoneTM(bone, bind)) bind = GMatrix();
    return bind * frame.Inverse();
}

bool FindNonFiniteWeight(IGameSkin* skin, int& vertex, int& influence) {
    for (vertex = 0; vertex < skin->GetNumOfSkinnedVerts(); ++vertex)
        for (influence = 0; influence < skin->GetNumberOfBones(vertex); ++influence)
            if (!std::isfinite(skin->GetWeight(vertex, influence))) return true;
    return false;
}

bool AreSameTransform(const GMatrix& a, const GMatrix& b) {
    // Axes compared to the larger of their lengths, the origin to its
    // distance from the frame's.
    for (int row = 0; row < 4; ++row) {
        double reach = 1;
        for (int c = 0; c < 3; ++c) reach = std::max({reach, std::fabs(double(a[row][c])), std::fabs(double(b[row][c]))});
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(double(a[row][c]) - double(b[row][c])) <= 1e-5 * reach)) return false;
    }
    return true;
}

}  // namespace Tavrel
