// The bones of one skeleton, in the order its file numbers them. A skeleton
// that several meshes link (the node setting "skeletonName") serves the skins
// of them all: it holds the bones of the skin that builds it, in that skin's
// order, then every bone another skin adds, each bound where the first skin
// that holds it binds it. A mesh assigns its vertices to these bones by the
// bone, whatever its own skin's order.
#pragma once

#include <unordered_map>
#include <vector>

#include "IGame/IGameMatrix.h"

class IGameNode;
class IGameScene;
class IGameSkin;
class INode;

namespace Tavrel {

struct SkeletonBone {
    INode* host = nullptr;
    IGameNode* node = nullptr;
    // The skin whose bind pose places the bone, and the node it skins.
    IGameSkin* skin = nullptr;
    IGameNode* skinNode = nullptr;
};

class SkeletonBones {
public:
    // Appends the skin's bones that the skeleton does not hold yet, in the
    // skin's order; gives how many it added.
    int AddSkin(IGameScene* scene, IGameNode* skinNode, IGameSkin* skin);

    int Count() const { return static_cast<int>(bones_.size()); }
    const SkeletonBone& operator[](int k) const { return bones_[static_cast<size_t>(k)]; }
    // The bone's number in the skeleton; -1 when it holds no such bone.
    int IndexOf(INode* host) const;
    int IndexOf(IGameNode* node) const;
    // The bone's parent when that is a bone of the skeleton too.
    IGameNode* ParentBone(IGameNode* bone) const;

private:
    std::vector<SkeletonBone> bones_;
    std::unordered_map<INode*, int> index_;
};

// The frame a skin's bones are bound in: the skin's own initial transform
// with the mesh node's placement (object offset, mirror) taken out, as the
// mesh is written in the node's space.
GMatrix SkinBindFrame(IGameNode* skinNode, IGameSkin* skin, bool zUp);

// Where the skin binds the bone, in the frame of its mesh (SkinBindFrame);
// the frame's own origin when the skin gives no transform for it.
GMatrix BoneBindInMeshFrame(IGameSkin* skin, INode* bone, const GMatrix& frame);

// The first skinned vertex of the skin, and its influence, whose weight is
// not finite; false when every weight is finite.
bool FindNonFiniteWeight(IGameSkin* skin, int& vertex, int& influence);

// The two transforms agree to within float precision of their size.
bool AreSameTransform(const GMatrix& a, const GMatrix& b);

}  // namespace Tavrel
