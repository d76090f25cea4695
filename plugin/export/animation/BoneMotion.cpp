#include "BoneMotion.h"

#include <algorithm>

#include "IGame/IGame.h"
#include "IGame/IGameModifier.h"
#include "SceneGeometry.h"

namespace Tavrel {

BoneMotion::BoneMotion(IGameNode* meshNode, const SkeletonBones& bones) : meshNode_(meshNode), bones_(bones) {}

const KeyTimeList& BoneMotion::KeysOf(IGameNode* node) {
    auto [entry, added] = keys_.try_emplace(node);
    if (added) CollectTransformKeyTimes(entry->second, node);
    return entry->second;
}

std::vector<IGameNode*> BoneMotion::MoversOf(IGameNode* bone) {
    std::vector<IGameNode*> movers;
    // Under its parent bone nothing lies between the two.
    if (bones_.ParentBone(bone)) return movers;
    // A root bone stands in the mesh node's frame: what moves either of the
    // two moves it, but for the ancestors they share, which move both alike.
    std::vector<IGameNode*> meshChain;
    for (IGameNode* n = meshNode_; n; n = n->GetNodeParent()) meshChain.push_back(n);
    IGameNode* shared = nullptr;
    for (IGameNode* n = bone; n; n = n->GetNodeParent()) {
        if (std::find(meshChain.begin(), meshChain.end(), n) != meshChain.end()) {
            shared = n;
            break;
        }
        if (n != bone) movers.push_back(n);
    }
    for (IGameNode* n : meshChain) {
        if (n == shared) break;
        movers.push_back(n);
    }
    return movers;
}

BoneTrackTimes BoneMotion::TrackTimes(IGameNode* bone, TimeValue start, TimeValue end) {
    BoneTrackTimes track;
    ClipKeyTimes(KeysOf(bone), track.times, start, end);
    if (end < start) return track;
    KeyTimeList moved;
    for (IGameNode* mover : MoversOf(bone)) ClipKeyTimes(KeysOf(mover), moved, start, end);
    const bool ownKeysSuffice = track.times.size() >= 2 && std::all_of(moved.begin(), moved.end(), [&](TimeValue t) {
                                    return std::binary_search(track.times.begin(), track.times.end(), t);
                                });
    if (ownKeysSuffice) return track;
    track.fromOwnKeys = false;
    track.times.insert(track.times.end(), moved.begin(), moved.end());
    track.times.push_back(start);
    track.times.push_back(end);
    SortUniqueKeyTimes(track.times);
    return track;
}

WorldTransforms::WorldTransforms(IGameNode* meshNode, const SkeletonBones& bones)
    : meshNode_(meshNode), bones_(bones) {
    for (int k = 0; k < bones.Count(); ++k) {
        IGameNode* bone = bones[k].node;
        if (!bone) continue;
        ++readers_[bone];
        if (IGameNode* parent = bones.ParentBone(bone)) ++readers_[parent];
    }
}

const GMatrix& WorldTransforms::At(IGameNode* bone, TimeValue t) {
    auto [entry, added] = worlds_[bone].try_emplace(t);
    if (added) entry->second = bone->GetWorldTM(t);
    return entry->second;
}

void WorldTransforms::Done(IGameNode* bone) {
    Release(bone);
    if (IGameNode* parent = bones_.ParentBone(bone)) Release(parent);
}

void WorldTransforms::Release(IGameNode* node) {
    auto readers = readers_.find(node);
    if (readers != readers_.end() && --readers->second <= 0) worlds_.erase(node);
}

const GMatrix& WorldTransforms::MeshFrame(TimeValue t) {
    auto [entry, added] = meshFrames_.try_emplace(t);
    if (added) {
        entry->second = meshNode_->GetWorldTM(t);
        FixMirroredMatrix(entry->second);
    }
    return entry->second;
}

}  // namespace Tavrel
