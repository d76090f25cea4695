#include "BoneMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "IGame/IGame.h"
#include "IGame/IGameModifier.h"
#include "ObjectPlacement.h"
#include "SceneGeometry.h"
#include "control.h"
#include "float_lengths.h"
#include "inode.h"

namespace Tavrel {

namespace {

// A transform in the host's axes as the export's axes see it, as IGame gives
// the host's transforms.
GMatrix InExportAxes(const Matrix3& host, bool zUp) {
    const Matrix3& axes = HostToExportAxesMatrix(zUp);
    return GMatrix(Inverse(axes) * host * axes);
}

BonePose PoseOf(const GMatrix& local) { return {local.Translation(), RotationOf(local), ScaleOf(local)}; }

// The node's transform relative to its parent node as its position,
// rotation and scale controllers give it, in the host's axes: the turn and
// move, and apart from them the scale along the node's own axes. False for a
// transform of other parts, or a scale along axes of its own.
bool OwnParts(INode* node, TimeValue t, Matrix3& turnAndMove, Point3& scale) {
    Control* transform = node->GetTMController();
    Control* position = transform ? transform->GetPositionController() : nullptr;
    Control* rotation = transform ? transform->GetRotationController() : nullptr;
    Control* scaling = transform ? transform->GetScaleController() : nullptr;
    if (!position || !rotation || !scaling) return false;
    Interval valid = FOREVER;
    Point3 p;
    Quat q;
    ScaleValue s;
    position->GetValue(t, &p, valid);
    rotation->GetValue(t, &q, valid);
    scaling->GetValue(t, &s, valid);
    if (!s.q.IsIdentity()) return false;
    q.MakeMatrix(turnAndMove);
    turnAndMove.SetTrans(p);
    scale = s.s;
    return true;
}

}  // namespace

bool IsFiniteTransform(const GMatrix& m) {
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m[row][c])) return false;
    return true;
}

// A determinant of 0 is told apart first, as the inverse of a matrix that
// has none is whatever the platform makes of it. The engine undoes a bone's
// bind pose in floats, squaring its axes: an axis whose square is no normal
// float (one 1e-30 long) flattens space for it as one of length 0 does.
bool CanBeUndone(const GMatrix& m) {
    const float determinant = m.Determinant();
    if (determinant == 0 || !std::isfinite(determinant) || !IsFiniteTransform(m.Inverse())) return false;
    for (int row = 0; row < 3; ++row) {
        const double length = LengthOf(Point3(m[row][0], m[row][1], m[row][2]));
        if (!(length * length >= std::numeric_limits<float>::min())) return false;
    }
    return true;
}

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

WorldTransforms::WorldTransforms(IGameNode* meshNode, const SkeletonBones& bones, bool zUp)
    : meshNode_(meshNode), bones_(bones), zUp_(zUp) {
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

std::optional<BonePose> WorldTransforms::LocalPose(IGameNode* bone, TimeValue t) {
    IGameNode* parent = bones_.ParentBone(bone);
    const GMatrix& frame = parent ? At(parent, t) : MeshFrame(t);
    const GMatrix& world = At(bone, t);
    const GMatrix local = world * frame.Inverse();
    const bool flatFrame = !CanBeUndone(frame);
    if (!flatFrame && CanBeUndone(local)) return PoseOf(local);
    // The engine scales a bone along its own axes before it turns and moves
    // it, and passes its parent's scale on to it: the bone's own scale,
    // kept apart, and the rest of its transform, which can be taken apart,
    // give its pose. Under a flattened parent bone the rest is the bone's own
    // turn and move; under the mesh's frame, those then the bone's parent
    // node's world seen from the frame.
    INode* host = bone->GetMaxNode();
    Matrix3 turnAndMove;
    Point3 ownScale;
    // Without them, a bone under a flattened parent bone cannot be placed;
    // one that flattens space itself keeps what the inverse gives.
    const std::optional<BonePose> inverted = flatFrame ? std::nullopt : std::optional<BonePose>(PoseOf(local));
    if (!host || !OwnParts(host, t, turnAndMove, ownScale)) return inverted;
    GMatrix rest = InExportAxes(turnAndMove, zUp_);
    if (!flatFrame) rest = rest * InExportAxes(host->GetParentTM(t), zUp_) * frame.Inverse();
    const GMatrix scaling = InExportAxes(ScaleMatrix(ownScale), zUp_);
    // Nor where the parts do not give the transform the host shows (a
    // constraint places the bone).
    if (!CanBeUndone(rest) || !AreSameTransform(scaling * rest * frame, world)) return inverted;
    BonePose pose = PoseOf(rest);
    pose.scale = Point3(scaling[0][0], scaling[1][1], scaling[2][2]) * pose.scale;
    return pose;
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
