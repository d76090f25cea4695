// What moves a skin bone as the engine stores it, and when. The engine keeps
// each bone relative to its parent bone, and a root bone relative to the
// skinned mesh's node; a bone's track must follow every node whose motion
// changes that relative transform, not only the bone's own keys, or the bone
// stays in its bind pose while the host moves it.
#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "IGame/IGameMatrix.h"
#include "KeyTimes.h"

class IGameNode;
class IGameSkin;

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
    BoneMotion(IGameNode* meshNode, IGameSkin* skin);

    // The bone's own key times within [start, end] when nothing else that
    // moves it keys another time there; otherwise those together with the
    // key times there of the nodes that move it (the nodes up to its parent
    // bone; for a root bone its ancestors and the mesh node's, up to the
    // ancestor they share) and the animation's start and end.
    BoneTrackTimes TrackTimes(IGameNode* bone, TimeValue start, TimeValue end);

private:
    const KeyTimeList& KeysOf(IGameNode* node);
    // The nodes other than the bone whose keys move it as the engine stores it.
    std::vector<IGameNode*> MoversOf(IGameNode* bone);

    IGameNode* meshNode_;
    IGameSkin* skin_;
    std::unordered_map<IGameNode*, KeyTimeList> keys_;
};

// World transforms of nodes at times, each asked of the host once: a bone's
// transform serves its own key frame and its children's, the mesh node's
// every root bone's.
class WorldTransforms {
public:
    explicit WorldTransforms(IGameNode* meshNode) : meshNode_(meshNode) {}

    const GMatrix& At(IGameNode* node, TimeValue t);
    // The frame the engine places the skinned mesh's node in: its world
    // transform, mirror-fixed as the scene document writes it.
    const GMatrix& MeshFrame(TimeValue t);

private:
    IGameNode* meshNode_;
    std::map<std::pair<IGameNode*, TimeValue>, GMatrix> worlds_;
    std::map<TimeValue, GMatrix> meshFrames_;
};

}  // namespace Tavrel
