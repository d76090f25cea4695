// What moves a skin bone as the engine stores it, and when. The engine keeps
// each bone relative to its parent bone, and a root bone relative to the
// skinned mesh's node; a bone's track must follow every node whose motion
// changes that relative transform, not only the bone's own keys, or the bone
// stays in its bind pose while the host moves it.
#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "IGame/IGameMatrix.h"
#include "KeyTimes.h"
#include "SkeletonBones.h"

class IGameNode;
class IGameScene;

namespace Tavrel {

// The times of one bone's track in an animation at key times.
struct BoneTrackTimes {
    KeyTimeList times;
    // The bone's own keys give the times, as they always have: nothing else
    // that moves it keys a time of its own within the animation.
    bool fromOwnKeys = true;
};

class BoneMotion {
public:
    BoneMotion(IGameNode* meshNode, const SkeletonBones& bones);

    // The bone's own key times within [start, end] when there are at least
    // two and nothing else that moves it keys another time there; otherwise
    // those together with the
    // key times there of the nodes that move it (the nodes up to its parent
    // bone; for a root bone its ancestors and the mesh node's, up to the
    // ancestor they share) and the animation's start and end.
    BoneTrackTimes TrackTimes(IGameNode* bone, TimeValue start, TimeValue end);

private:
    const KeyTimeList& KeysOf(IGameNode* node);
    // The nodes other than the bone whose keys move it as the engine stores it.
    std::vector<IGameNode*> MoversOf(IGameNode* bone);

    IGameNode* meshNode_;
    const SkeletonBones& bones_;
    std::unordered_map<IGameNode*, KeyTimeList> keys_;
};

bool IsFiniteTransform(const GMatrix& m);
// Whether what is placed relative to the transform can be taken back out of
// it: its inverse is finite and no axis of it is flattened to nothing.
bool CanBeUndone(const GMatrix& m);

// A bone's transform in the frame the engine keeps it in, taken apart as
// the engine composes it: scaled, then turned, then moved.
struct BonePose {
    Point3 translation;
    Quat rotation;
    Point3 scale;
};

// World transforms of the skeleton's bones at times, each asked of the host
// once: a bone's transform serves its own key frame and its child bones',
// the mesh node's every root bone's. A bone's transforms are let go once it
// and each of its child bones are done, so a long sampled animation keeps
// only the transforms still to be used.
class WorldTransforms {
public:
    WorldTransforms(IGameNode* meshNode, const SkeletonBones& bones, bool zUp);

    const GMatrix& At(IGameNode* bone, TimeValue t);
    // The bone's pose at t relative to its parent bone, or for a root bone
    // to the mesh's frame. Where that frame or the bone flattens space (a
    // scale of 0), no inverse gives the pose: it is then the bone's own in
    // the host, which the engine composes with its parent's as the host
    // does; none when a bone under a flattened parent bone has no own pose
    // that gives where the host shows it.
    std::optional<BonePose> LocalPose(IGameNode* bone, TimeValue t);
    // The frame the engine places the skinned mesh's node in: its world
    // transform, mirror-fixed as the scene document writes it.
    const GMatrix& MeshFrame(TimeValue t);
    // The bone's key frames are made: neither it nor its parent bone
    // needs its transforms any more.
    void Done(IGameNode* bone);

private:
    void Release(IGameNode* node);

    IGameNode* meshNode_;
    const SkeletonBones& bones_;
    bool zUp_;
    // Per node, the bones still to be done that read its transforms: the
    // bone itself and its child bones.
    std::unordered_map<IGameNode*, int> readers_;
    std::unordered_map<IGameNode*, std::map<TimeValue, GMatrix>> worlds_;
    std::map<TimeValue, GMatrix> meshFrames_;
};

}  // namespace Tavrel
