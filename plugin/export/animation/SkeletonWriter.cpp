// The skeleton of a skinned mesh: which exported vertex each bone moves, the
// ".skeleton.xml" text with the bones' initial pose and hierarchy, and one
// skeleton animation per note-key pair of the skin.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "BoneMotion.h"
#include "IGame/IGame.h"
#include "InitialPose.h"
#include "KeyTimes.h"
#include "MeshAnimations.h"
#include "MeshExporter.h"
#include "ObjectPlacement.h"
#include "SceneGeometry.h"
#include "SkeletonBones.h"
#include "ScopeExit.h"
#include "TextStream.h"
#include "export_settings.h"
#include "float_lengths.h"
#include "interface.h"
#include "mesh_animation_settings.h"
#include "messages.h"
#include "node_lookups.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

constexpr double kWeightEpsilon = 1.1929093e-05;
constexpr float kMotionEpsilon = 1.1929093e-05f;

void WriteAssignment(TextStream& out, const BoneAssignment& a) {
    out << "\t\t\t\t<vertexboneassignment vertexindex=\"" << a.vertex << "\" boneindex=\"" << a.bone
        << "\" weight=\"" << a.weight << "\" />\n";
}

// The points of the node's mesh with every modifier on, at time 0, in the
// export's axes.
std::vector<Point3> SkinnedPoints(IGameNode* node, bool zUp) {
    std::vector<Point3> points;
    INode* host = node->GetMaxNode();
    ReadMeshVertices(points, host->EvalWorldState(0).obj, 0, zUp, nullptr);
    return points;
}

// Each component of scale over initial; a zero initial component keeps 1.
Point3 ScaleRatio(const Point3& scale, const Point3& initial) {
    auto ratio = [](float s, float i) { return i == 0 ? 1.0f : s / i; };
    return Point3(ratio(scale.x, initial.x), ratio(scale.y, initial.y), ratio(scale.z, initial.z));
}

struct SkeletonKeyframe {
    TimeValue time = 0;
    Point3 translation;
    AngAxis rotation;
    Point3 scale;
};

// The key frame leaves the bone where it was bound. Translations are
// compared relative to the bone's bound distance from its parent, as they
// are computed.
bool IsBindPose(const SkeletonKeyframe& keyframe, const Point3& boundTranslation) {
    const double reach = std::max(1.0, LengthOf(boundTranslation));
    const Point3& d = keyframe.translation;
    const Point3& s = keyframe.scale;
    // A quaternion and its negation turn alike: an angle near a full turn
    // is no turn.
    const float angle = std::fabs(keyframe.rotation.angle);
    const float turn = std::min(angle, std::fabs(6.2831855f - angle));
    return turn < kMotionEpsilon && std::fabs(d.x) < kMotionEpsilon * reach &&
           std::fabs(d.y) < kMotionEpsilon * reach && std::fabs(d.z) < kMotionEpsilon * reach &&
           IsNearZeroVector(s - Point3(1, 1, 1));
}

// A transform of a skin that the skeleton cannot be built with, found while
// the skeleton text was built; the text is then dropped whole.
struct SkinTransformFault {
    // The bone whose own transform it is.
    CStr bone;
    // The key frame's animation and time in it; no animation for the bind pose.
    CStr animation;
    float seconds = 0;
    bool inBindPose = true;
    // The transform is finite but cannot be undone (it flattens space), so
    // what is placed relative to it cannot be.
    bool flat = false;
    // The skin's own transform, which its root bones are bound relative to.
    bool ofSkin = false;
    // The node of the skin whose transform it is; none for the mesh's own.
    IGameNode* skinNode = nullptr;
    // The bone's own bind pose flattens space, and no bone hangs under it:
    // only the vertices it moves cannot be placed.
    bool leaf = false;
};

// The fault of a bone's own bind pose, in the skin of `skinNode`.
SkinTransformFault BindPoseOf(const CStr& bone, IGameNode* skinNode) {
    SkinTransformFault fault;
    fault.bone = bone;
    fault.skinNode = skinNode;
    return fault;
}

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A transform that bones are placed relative to must be finite and undoable;
// the fault is then its owner's, not the fault of the bones under it.
void RequireUsable(const GMatrix& tm, SkinTransformFault owner) {
    if (!IsFiniteTransform(tm)) throw owner;
    owner.flat = true;
    if (!CanBeUndone(tm)) throw owner;
}

bool IsFinite(const Point3& translation, const AngAxis& rotation, const Point3& scale) {
    return IsFinite(translation) && std::isfinite(rotation.angle) && IsFinite(rotation.axis) && IsFinite(scale);
}

// 0 for every axis that `axes` names (x, y, z in any case), in the host's
// axes, then in the export's.
Point3 TranslationMask(const CStr& axes, bool zUp) {
    CStr lower = axes;
    const std::string text = lower.toLower().str();
    auto kept = [&](char axis) { return text.find(axis) == std::string::npos ? 1.0f : 0.0f; };
    Point3 mask(kept('x'), kept('y'), kept('z'));
    if (!zUp) std::swap(mask.y, mask.z);
    return mask;
}

// A bone's track as the export's messages name it.
CStr BoneTrackName(INode* bone) {
    return CStr("the bone \"") + CStr(bone ? bone->GetName() : "") + "\"";
}

// The skeleton's bones that move skinned vertex i of the skin, each once
// with the sum of its weights. A bone is the skeleton's by name, whatever its
// place in the skin's own list. Weights whose sum no float holds (two of
// 3e38) are given as their shares of it, which the engine's own sum then
// holds: it divides each weight by the sum.
std::vector<std::pair<int, float>> VertexWeights(IGameSkin* skin, int i, int count, const SkeletonBones& skeleton) {
    std::vector<std::pair<int, double>> weights;
    double total = 0, magnitude = 0;
    for (int j = 0; j < count; ++j) {
        const int bone = skeleton.IndexOf(skin->GetBone(i, j));
        const double weight = skin->GetWeight(i, j);
        if (bone < 0 || std::fabs(weight) < kWeightEpsilon) continue;
        total += weight;
        magnitude += std::fabs(weight);
        const auto same = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == bone; });
        if (same == weights.end()) weights.emplace_back(bone, weight);
        else same->second += weight;
    }
    const bool shares = magnitude > std::numeric_limits<float>::max() && total != 0;
    std::vector<std::pair<int, float>> out;
    out.reserve(weights.size());
    for (const auto& [bone, weight] : weights)
        out.emplace_back(bone, static_cast<float>(shares ? weight / total : weight));
    return out;
}

}  // namespace

int FindNearestVertex(IGameMesh* mesh, const Point3& point, float& distance) {
    // Squares in double: finite vertices far out have a finite distance.
    double best = std::numeric_limits<double>::infinity();
    int nearest = -1;
    for (int k = 0; k < mesh->GetNumberOfVerts(); ++k) {
        const double d = SquaredDistanceOf(mesh->GetVertex(k, true), point);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    distance = ClampToFloat(std::sqrt(best));
    return nearest;
}

void MeshExporter::AddBoneAssignment(BoneAssignmentList& list, int vertex, int bone, float weight) {
    for (BoneAssignment& a : list)
        if (a.vertex == vertex && a.bone == bone) {
            a.weight += weight;
            return;
        }
    list.push_back({vertex, bone, weight});
}

void MeshExporter::WriteBoneAssignments(IGameNode* node, TextStream& out, IGameSkin* skin, IGameMesh* mesh,
                                        const VertexMap& vertexMap) {
    if (!skin || !linkedBones) return;
    const SkeletonBones& skeleton = *linkedBones;
    const int skinned = skin->GetNumOfSkinnedVerts();
    const int meshVertices = mesh->GetNumberOfVerts();
    // Skinned vertex i is mesh vertex i when the counts agree; otherwise the
    // mesh vertex nearest to where the skin puts it.
    std::vector<int> meshVertexOf(static_cast<size_t>(std::max(skinned, 0)));
    if (skinned == meshVertices) {
        for (int i = 0; i < skinned; ++i) meshVertexOf[static_cast<size_t>(i)] = i;
    } else {
        const std::vector<Point3> points = SkinnedPoints(node, settings.zUp);
        for (int i = 0; i < skinned; ++i) {
            float distance = 0;
            meshVertexOf[static_cast<size_t>(i)] =
                i < static_cast<int>(points.size()) ? FindNearestVertex(mesh, points[static_cast<size_t>(i)], distance)
                                                    : -1;
        }
    }

    struct Record {
        BoneAssignmentList assignments;
        bool handled = false;
    };
    std::vector<Record> records(static_cast<size_t>(std::max(meshVertices, 0)));
    // The engine ties a vertex without assignments to a bone; the host
    // leaves it with the mesh. Such vertices are told to the user.
    const ScopeExit noteUnweighted([&] {
        for (size_t c = 0; c < records.size() && c < vertexMap.size() && c < unweightedVertices.size(); ++c)
            if (!vertexMap[c].empty() && records[c].assignments.empty()) unweightedVertices[c] = true;
    });
    BoneAssignmentList sorted;
    if (skinned == 0) return;
    out << "\t\t\t<boneassignments>\n";
    for (int i = 0; i < skinned; ++i) {
        const int c = meshVertexOf[static_cast<size_t>(i)];
        // A skinned vertex that matches no mesh vertex, or one beyond the
        // initial pose, moves nothing.
        if (c < 0 || c >= static_cast<int>(records.size()) || c >= static_cast<int>(vertexMap.size())) continue;
        Record& record = records[static_cast<size_t>(c)];
        const std::vector<int>& exported = vertexMap[static_cast<size_t>(c)];
        const int bones = skin->GetNumberOfBones(i);
        if (record.handled || exported.empty() || bones <= 0) continue;
        for (const auto& [bone, weight] : VertexWeights(skin, i, bones, skeleton))
            for (int e : exported) AddBoneAssignment(record.assignments, e, bone, weight);
        for (const BoneAssignment& a : record.assignments) {
            if (settings.sortBoneAssignments) sorted.push_back(a);
            else WriteAssignment(out, a);
        }
        record.handled = true;
    }
    if (settings.sortBoneAssignments) {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const BoneAssignment& a, const BoneAssignment& b) { return a.vertex < b.vertex; });
        for (const BoneAssignment& a : sorted) WriteAssignment(out, a);
    }
    out << "\t\t\t</boneassignments>\n";
}

void MeshExporter::WriteSkeleton(TextStream& out, IGameNode* node, IGameSkin* skin, const SkeletonBones& bones,
                                 float sampleInterval) {
    const int boneCount = bones.Count();
    std::vector<GMatrix> boneMatrices(static_cast<size_t>(boneCount));
    out.SetShowPoint(true);
    out << "<?xml version=\"1.0\"?>\n"
        << "<skeleton>\n"
        << "\t<bones>\n";
    // Root bones are bound relative to their skin's own frame: one that
    // cannot be undone places none of them.
    std::map<IGameSkin*, GMatrix> frames;
    auto frameOf = [&](const SkeletonBone& b) -> const GMatrix& {
        auto [entry, added] = frames.try_emplace(b.skin);
        if (added) {
            entry->second = SkinBindFrame(b.skinNode, b.skin, settings.zUp);
            SkinTransformFault fault;
            fault.ofSkin = true;
            fault.skinNode = b.skinNode;
            RequireUsable(entry->second, fault);
        }
        return entry->second;
    };
    std::vector<bool> hasChildren(static_cast<size_t>(boneCount), false);
    for (int k = 0; k < boneCount; ++k)
        if (IGameNode* parent = bones.ParentBone(bones[k].node))
            hasChildren[static_cast<size_t>(bones.IndexOf(parent))] = true;
    for (int k = 0; k < boneCount; ++k) {
        const SkeletonBone& b = bones[k];
        const GMatrix& frame = frameOf(b);
        const CStr name(b.node ? b.node->GetName() : b.host->GetName());
        GMatrix boneTM;
        if (b.skin->GetInitBoneTM(b.host, boneTM)) {
            // The engine undoes every bone's bind pose to skin by it, a bone
            // without children too.
            SkinTransformFault own = BindPoseOf(name, b.skinNode);
            own.leaf = !hasChildren[static_cast<size_t>(k)];
            RequireUsable(boneTM, own);
        } else {
            boneTM = GMatrix();
        }
        // A bone under a parent bone is bound relative to it, in the frame
        // of the bone's own skin when another skin places the parent.
        GMatrix parentTM = frame;
        if (IGameNode* parent = bones.ParentBone(b.node)) {
            const SkeletonBone& p = bones[bones.IndexOf(parent)];
            if (p.skin->GetInitBoneTM(p.host, parentTM)) {
                RequireUsable(parentTM, BindPoseOf(CStr(parent->GetName()), p.skinNode));
                if (p.skin != b.skin) parentTM = parentTM * frameOf(p).Inverse() * frame;
            } else {
                parentTM = p.skin == b.skin ? frame : frameOf(p).Inverse() * frame;
            }
        }
        const GMatrix local = boneTM * parentTM.Inverse();
        boneMatrices[static_cast<size_t>(k)] = local;

        const Point3 position = local.Translation() * settings.scale;
        const AngAxis rotation(RotationOf(local));
        const Point3 scale = ScaleOf(local);
        if (!IsFinite(position, rotation, scale)) throw BindPoseOf(name, b.skinNode);
        out << "\t\t<bone id=\"" << k << "\" name=\"" << XmlEscapedName(name) << "\">\n";
        out << "\t\t\t<position x=\"" << position.x << "\" y=\"" << position.y << "\" z=\"" << position.z
            << "\" />\n";
        out << "\t\t\t<rotation angle=\"" << -rotation.angle << "\">\n";
        out << "\t\t\t\t<axis x=\"" << rotation.axis.x << "\" y=\"" << rotation.axis.y << "\" z=\""
            << rotation.axis.z << "\" />\n";
        out << "\t\t\t</rotation>\n";
        out << "\t\t\t<scale x=\"" << scale.x << "\" y=\"" << scale.y << "\" z=\"" << scale.z << "\" />\n";
        out << "\t\t</bone>\n";
    }
    out << "\t</bones>\n"
        << "\t<bonehierarchy>\n";
    for (int k = 0; k < boneCount; ++k) {
        INode* host = bones[k].host;
        INode* parent = host->GetParentNode();
        if (parent && !parent->IsRootNode() && bones.IndexOf(parent) >= 0)
            out << "\t\t<boneparent bone=\"" << XmlEscapedName(CStr(host->GetName())) << "\" parent=\""
                << XmlEscapedName(CStr(parent->GetName())) << "\" />\n";
    }
    out << "\t</bonehierarchy>\n";
    WriteSkeletonAnimations(out, node, skin, bones, sampleInterval, boneMatrices);
    out << "</skeleton>\n";
    out.SetShowPoint(false);
}

bool MeshExporter::BuildSkeleton(TextStream& out, IGameNode* node, IGameSkin* skin, const SkeletonBones& bones,
                                 float sampleInterval, const CStr& skeletonLinkName) {
    const ClipNotes::Mark clipsBefore = clipNotes.Here();
    builtSkeletonClips.clear();
    try {
        WriteSkeleton(out, node, skin, bones, sampleInterval);
        skeletonClips[skeletonLinkName] = builtSkeletonClips;
        return true;
    } catch (const SkinTransformFault& fault) {
        out.Clear();
        out.SetShowPoint(false);
        // No clip of a skeleton that is not written is left out of it.
        clipNotes.Rollback(clipsBefore);
        CStr what(LoadResourceString(IDS_SKELETON_BIND_POSE));
        if (!fault.inBindPose)
            what.printf(LoadResourceString(IDS_SKELETON_KEY_FRAME), FloatToString(fault.seconds).data(),
                        fault.animation.data());
        RefuseSkeleton(fault.skinNode ? fault.skinNode : node, fault.bone, what, skeletonLinkName,
                       fault.ofSkin ? IDS_SKELETON_SKIN_TRANSFORM
                       : fault.flat ? (fault.leaf ? IDS_SKELETON_LEAF_FLATTENS_SPACE : IDS_SKELETON_FLATTENS_SPACE)
                                    : IDS_SKELETON_NOT_FINITE,
                       IDS_SKELETON_NOT_WRITTEN);
        return false;
    }
}

bool MeshExporter::SkinWeightsAreFinite(IGameNode* node, IGameSkin* skin, const CStr& skeletonLinkName) {
    int i = 0, j = 0;
    if (!FindNonFiniteWeight(skin, i, j)) return true;
    INode* bone = skin->GetBone(i, j);
    CStr what;
    what.printf(LoadResourceString(IDS_SKELETON_WEIGHT), i);
    RefuseSkeleton(node, CStr(bone ? bone->GetName() : ""), what, skeletonLinkName, IDS_SKELETON_NOT_FINITE,
                   IDS_SKELETON_NOT_LINKED);
    return false;
}

bool MeshExporter::IsBoneAnimationIncluded(const BoneAnimationRules& rules, INode* bone) {
    bool included = true;
    for (const BoneAnimationRule& rule : rules)
        if (rule.bone == bone || (rule.tree && HasAncestor(bone, rule.bone))) included = rule.include;
    return included;
}

void MeshExporter::WriteSkeletonAnimations(TextStream& out, IGameNode* node, IGameSkin* skin,
                                           const SkeletonBones& bones, float sampleInterval,
                                           const std::vector<GMatrix>& boneMatrices) {
    out << "\t<animations>\n";
    BoneMotion motion(node, bones);
    for (const MeshAnimation& animation :
         CollectMeshAnimations(skin->GetMaxModifier(), node, hostInterface, sampleInterval, clipNotes)) {
        WorldTransforms worlds(node, bones, settings.zUp);
        // The bone rules of the animation's settings, for bones the scene has.
        BoneAnimationRules rules;
        if (!animation.noteText.isNull()) {
            MeshAnimationSettingsSerializer serializer;
            serializer.LoadFromText(animation.noteText);
            for (const BoneEntry& entry : serializer.settings.bones)
                if (INode* bone = hostInterface->GetINodeByName(entry.bone))
                    rules.push_back({bone, ParseBool(entry.include), ParseBool(entry.tree)});
        }

        if (animation.sampleInterval > 0) {
            int tracks = 0;
            CStr firstTrack;
            for (int k = 0; k < bones.Count(); ++k) {
                INode* bone = bones[k].host;
                if (!IsBoneAnimationIncluded(rules, bone)) continue;
                if (tracks++ == 0) firstTrack = BoneTrackName(bone);
            }
            CheckKeyFrameCount(animation, node, SampleCount(animation.sampleInterval, animation.start, animation.end),
                               tracks, firstTrack);
        }

        builtSkeletonClips.push_back({animation.name, animation.LengthSeconds()});
        out << "\t\t<animation name=\"" << XmlEscapedName(animation.name) << "\" length=\"" << animation.LengthSeconds()
            << "\">\n"
            << "\t\t\t<tracks>\n";
        // Every track's times before any bone is sampled: a track longer
        // than the engine numbers stops the export with nothing sampled.
        const int boneCount = std::min(bones.Count(), static_cast<int>(boneMatrices.size()));
        std::vector<std::optional<BoneTrackTimes>> tracks(static_cast<size_t>(std::max(boneCount, 0)));
        for (int k = 0; k < boneCount; ++k) {
            INode* host = bones[k].host;
            IGameNode* bone = bones[k].node;
            if (!bone || !IsBoneAnimationIncluded(rules, host)) continue;
            BoneTrackTimes track;
            if (animation.IsInstant()) {
                // Every bone holds its pose at the instant, whatever its keys.
                track.times = {animation.start};
            } else if (animation.sampleInterval > 0) {
                track.times = SampleTimes(animation, animation.sampleInterval);
            } else {
                track = motion.TrackTimes(bone, animation.start, animation.end);
                if (track.times.empty() || (track.fromOwnKeys && track.times.size() < 2)) continue;
                EndKeyTimesAt(track.times, animation.end);
                CheckKeyFrameCount(animation, node, static_cast<std::int64_t>(track.times.size()), 1,
                                   BoneTrackName(host));
            }
            tracks[static_cast<size_t>(k)] = std::move(track);
        }

        for (int k = 0; k < boneCount; ++k) {
            INode* host = bones[k].host;
            IGameNode* bone = bones[k].node;
            if (!bone) continue;
            const ScopeExit done([&] { worlds.Done(bone); });
            if (!tracks[static_cast<size_t>(k)]) continue;
            const BoneTrackTimes& track = *tracks[static_cast<size_t>(k)];
            const KeyTimeList& times = track.times;

            // Translation axes the animation, or else the bone itself, removes.
            Point3 mask(1, 1, 1);
            CStr axes;
            CStr key;
            key.printf(KeyFormat::kRemoveBoneTranslation.data(), host->GetName());
            KeyedValues boneSettings;
            if (animation.settings.Get(key, axes)) {
                mask = TranslationMask(axes, settings.zUp);
            } else {
                LoadNodeSettings(host, boneSettings);
                if (boneSettings.Get(Key::kRemoveBoneTranslation, axes)) mask = TranslationMask(axes, settings.zUp);
            }

            const GMatrix& initial = boneMatrices[static_cast<size_t>(k)];
            const Point3 initialTranslation = initial.Translation();
            const Quat initialRotation = RotationOf(initial);
            const Point3 initialScale = ScaleOf(initial);
            IGameNode* parent = bone->GetNodeParent();
            const bool parentIsBone = bones.IndexOf(parent) >= 0;
            std::vector<SkeletonKeyframe> keyframes;
            for (size_t n = 0; n < times.size(); ++n) {
                const TimeValue t = times[n];
                const TimeValue sampled = animation.copyFirstKeyToLast && n + 1 == times.size() ? times.front() : t;
                const GMatrix& parentTM = parentIsBone ? worlds.At(parent, sampled) : worlds.MeshFrame(sampled);
                const std::optional<BonePose> local = worlds.LocalPose(bone, sampled);
                SkeletonKeyframe keyframe;
                keyframe.time = t;
                if (local) {
                    keyframe.translation = (local->translation - initialTranslation) * mask * settings.scale;
                    keyframe.rotation = AngAxis(local->rotation * Inverse(initialRotation));
                    keyframe.scale = ScaleRatio(local->scale, initialScale);
                }
                if (!local || !IsFinite(keyframe.translation, keyframe.rotation, keyframe.scale)) {
                    SkinTransformFault where{CStr(bone->GetName()), animation.name, animation.KeyTime(t), false};
                    // Under a parent bone that flattens space at this time,
                    // the fault is the parent's (a bone without a pose has one).
                    if (parentIsBone && !CanBeUndone(parentTM)) {
                        where.bone = parent->GetName();
                        where.flat = true;
                    }
                    throw where;
                }
                // Every sample is kept: a bone held at scale 0 is no bone at
                // rest, and its track keeps it there.
                keyframes.push_back(keyframe);
            }
            // Times that other nodes' keys brought in give a track only where
            // the bone leaves its bind pose; its own keys give one as always;
            // at an instant every bone holds its pose.
            if (animation.IsInstant() ? keyframes.empty()
                : track.fromOwnKeys   ? keyframes.size() <= 1
                                      : std::all_of(keyframes.begin(), keyframes.end(), [&](const SkeletonKeyframe& kf) {
                                            return IsBindPose(kf, initialTranslation * settings.scale);
                                        }))
                continue;

            out << "\t\t\t\t<track bone=\"" << XmlEscapedName(CStr(bone->GetName())) << "\">\n"
                << "\t\t\t\t\t<keyframes>\n";
            for (const SkeletonKeyframe& kf : keyframes) {
                out << "\t\t\t\t\t\t<keyframe time=\"" << animation.KeyTime(kf.time) << "\">\n";
                out << "\t\t\t\t\t\t\t<translate x=\"" << kf.translation.x << "\" y=\"" << kf.translation.y
                    << "\" z=\"" << kf.translation.z << "\" />\n";
                out << "\t\t\t\t\t\t\t<rotate angle=\"" << -kf.rotation.angle << "\">\n";
                out << "\t\t\t\t\t\t\t\t<axis x=\"" << kf.rotation.axis.x << "\" y=\"" << kf.rotation.axis.y
                    << "\" z=\"" << kf.rotation.axis.z << "\" />\n";
                out << "\t\t\t\t\t\t\t</rotate>\n";
                out << "\t\t\t\t\t\t\t<scale x=\"" << kf.scale.x << "\" y=\"" << kf.scale.y << "\" z=\""
                    << kf.scale.z << "\" />\n";
                out << "\t\t\t\t\t\t</keyframe>\n";
            }
            out << "\t\t\t\t\t</keyframes>\n"
                << "\t\t\t\t</track>\n";
        }
        out << "\t\t\t</tracks>\n"
            << "\t\t</animation>\n";
    }
    out << "\t</animations>\n";
}

}  // namespace Tavrel
