// The plan of meshes that share one skeleton (the node setting
// "skeletonName"). The first mesh that links it builds it, from its node,
// skin and animations; every later mesh of the name links it when the engine
// plays that mesh on it as the host does, and adds the bones its skin needs
// that the skeleton lacks.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ExportNames.h"
#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "node_lookups.h"
#include "ExportPlanner.h"
#include "MeshExporter.h"
#include "vocabulary.h"
#include "NodeInfo.h"
#include "SceneGeometry.h"
#include "export_settings.h"
#include "text_helpers.h"
#include "messages.h"
#include "number_text.h"
#include "resource.h"
#include "interface.h"
#include "windows.h"

namespace Tavrel {

namespace {

float Seconds(TimeValue t) { return static_cast<float>(static_cast<double>(t) / TIME_TICKSPERSEC); }

bool WeightsAreFinite(IGameSkin* skin) {
    int vertex = 0, influence = 0;
    return !FindNonFiniteWeight(skin, vertex, influence);
}

// The frame the engine places a skinned mesh's node in, as the scene
// document writes it.
GMatrix MeshFrame(IGameNode* node, TimeValue t) {
    GMatrix frame = node->GetWorldTM(t);
    FixMirroredMatrix(frame);
    return frame;
}

// The times at which two mesh nodes must stand alike for one skeleton to
// play both: every key of either node or of a node above it, and the ends of
// every animation, sorted.
KeyTimeList FrameTimes(IGameNode* a, IGameNode* b, const std::vector<MeshAnimation>& clips) {
    KeyTimeList times{0};
    for (IGameNode* chain : {a, b})
        for (IGameNode* n = chain; n; n = n->GetNodeParent()) CollectTransformKeyTimes(times, n);
    for (const MeshAnimation& clip : clips) {
        times.push_back(clip.start);
        times.push_back(clip.end);
    }
    SortUniqueKeyTimes(times);
    return times;
}

CStr Quoted(const char* name) { return CStr("\"") + CStr(name) + "\""; }

// The clips the node's mesh holds as vertex animations, as its mesh text
// writes them: its morph clips in morph mode, else its morpher's pose clips.
std::vector<MeshAnimation> VertexClips(IGameNode* node, const KeyedValues& nodeSettings, Interface* host) {
    ClipNotes unused;
    CStr type;
    nodeSettings.Get(Key::kVertexAnimationType, type);
    if (EqualsNoCase(type, Word::VertexAnimationType::kMorph))
        return CollectMeshAnimations(node->GetMaxNode()->GetObjectRef(), node, host, 0, unused);
    IGameMorpher* morpher = FindMorpher(node, node->GetIGameObject());
    if (!morpher) return {};
    return CollectMeshAnimations(morpher->GetMaxModifier(), node, host, 0, unused);
}

}  // namespace

std::vector<ExportPlanner::LinkCandidate> ExportPlanner::FindLinkCandidates(const ExportPlan& plan) const {
    // Exported skinned meshes that the plan keeps, with finite weights: a
    // weight that is not finite leaves its mesh without skeleton, and the
    // skeleton to the next.
    std::vector<LinkCandidate> candidates;
    for (const PlannedMesh& mesh : plan.meshes) {
        if (!mesh.IsBuilt() || mesh.skeleton.isNull()) continue;
        IGameSkin* skin = mesh.builder->GetIGameObject()->GetIGameSkin();
        if (!WeightsAreFinite(skin)) continue;
        candidates.push_back({mesh.builder, skin, mesh.name, mesh.skeleton});
    }
    return candidates;
}

void ExportPlanner::PlanSkeletons(ExportPlan& plan, const std::map<CStr, CStr>& leftOut) const {
    const std::vector<LinkCandidate> candidates = FindLinkCandidates(plan);
    // Each skeleton name's meshes, in building order.
    std::vector<std::pair<CStr, std::vector<const LinkCandidate*>>> names;
    for (const LinkCandidate& candidate : candidates) {
        auto name = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == candidate.skeletonName; });
        if (name == names.end()) name = names.insert(names.end(), {candidate.skeletonName, {}});
        name->second.push_back(&candidate);
    }
    for (const auto& [name, meshes] : names) {
        // The clips a user set up are the skeleton's: it is built by the
        // first of its meshes whose skin's own note track holds clips, else
        // the first whose skin reads clips from another of its node's tracks
        // (a face's morpher), else the first.
        const LinkCandidate* builder = meshes.front();
        int rank = 0;
        float sampleInterval = 0;
        std::vector<MeshAnimation> clips;
        for (const LinkCandidate* candidate : meshes) {
            float vertexInterval = 0, interval = 0;
            GetAnimationSampleIntervals(FindNodeInfo(candidate->node)->settings, vertexInterval, interval);
            ClipNotes unused;
            std::vector<MeshAnimation> own = CollectMeshAnimations(candidate->skin->GetMaxModifier(), candidate->node,
                                                                   hostInterface, interval, unused);
            const bool setUp = std::any_of(own.begin(), own.end(), [](const MeshAnimation& c) { return !c.wholeRange; });
            const int candidateRank =
                !setUp ? 0 : FindNodeAnimationTracks(candidate->node->GetMaxNode())[kSkinAnimationTrack] ? 2 : 1;
            if (candidate == meshes.front() || candidateRank > rank) {
                builder = candidate;
                rank = candidateRank;
                sampleInterval = interval;
                clips = std::move(own);
            }
            if (rank == 2) break;
        }
        PlannedSkeleton shared;
        shared.name = name;
        shared.builder = builder->node;
        shared.builderSkin = builder->skin;
        if (const auto why = leftOut.find(name); why != leftOut.end()) {
            // No mesh links a skeleton that is not written.
            shared.leftOut = why->second;
            plan.AddSkeleton(std::move(shared));
            continue;
        }
        shared.bones.AddSkin(scene, builder->node, builder->skin);
        shared.linked.push_back(builder->meshName);
        for (const LinkCandidate* other : meshes)
            if (other != builder) ServeCandidate(shared, *other, clips, sampleInterval);
        // Linked in building order, the builder where it is built.
        std::vector<CStr> linked;
        for (const LinkCandidate* mesh : meshes)
            if (std::find(shared.linked.begin(), shared.linked.end(), mesh->meshName) != shared.linked.end())
                linked.push_back(mesh->meshName);
        shared.linked = std::move(linked);
        plan.AddSkeleton(std::move(shared));
    }
    // A skeleton left out that no kept mesh would build is still the plan's:
    // its files are listed as left out.
    for (const PlannedMesh& mesh : plan.meshes) {
        const auto why = leftOut.find(mesh.skeleton);
        if (why == leftOut.end() || plan.SkeletonNamed(mesh.skeleton)) continue;
        PlannedSkeleton skeleton;
        skeleton.name = mesh.skeleton;
        skeleton.builder = mesh.builder;
        skeleton.leftOut = why->second;
        plan.AddSkeleton(std::move(skeleton));
    }
}

void ExportPlanner::ServeCandidate(PlannedSkeleton& shared, const LinkCandidate& candidate,
                                   const std::vector<MeshAnimation>& clips, float sampleInterval) const {
    IGameNode* builder = shared.builder;
    const CStr link = GetSkeletonFileName(shared.name, false);
    const CStr meshFile = GetMeshFileName(candidate.meshName, false);
    auto note = [&](UINT id, const CStr& a, const CStr& b, const CStr& c = CStr(), const CStr& d = CStr(),
                    const CStr& e = CStr(), const CStr& f = CStr()) {
        CStr line;
        line.printf(LoadResourceString(id), meshFile.data(), candidate.node->GetName(), link.data(), a.data(),
                    b.data(), c.data(), d.data(), e.data(), f.data());
        shared.notes.push_back({candidate.meshName, line});
    };

    // The engine takes no skeleton with two bones of one name: a bone of
    // another rig under a name the skeleton holds cannot be added, and the
    // mesh would move with the other rig's bone.
    std::map<std::string, const SkeletonBone*> heldNames;
    for (int k = 0; k < shared.bones.Count(); ++k) heldNames.emplace(shared.bones[k].host->GetName(), &shared.bones[k]);
    for (int k = 0; k < candidate.skin->GetTotalBoneCount(); ++k) {
        INode* bone = candidate.skin->GetBone(k);
        const auto held = bone ? heldNames.find(bone->GetName()) : heldNames.end();
        if (held == heldNames.end() || held->second->host == bone) continue;
        shared.unserved.insert(candidate.meshName);
        note(IDS_SHARED_SKELETON_OTHER_BONE, CStr(bone->GetName()), CStr(held->second->skinNode->GetName()));
        return;
    }

    // The skeleton's root bones move relative to the builder's node: they
    // place the mesh only where its own node stands there too.
    for (TimeValue t : FrameTimes(builder, candidate.node, clips)) {
        if (AreSameTransform(MeshFrame(builder, t), MeshFrame(candidate.node, t))) continue;
        shared.unserved.insert(candidate.meshName);
        note(IDS_SHARED_SKELETON_PLACED_ELSEWHERE, FloatToString(Seconds(t)), CStr(builder->GetName()));
        return;
    }
    // Each bone the two share must be bound alike, each in its mesh's frame.
    const GMatrix frame = SkinBindFrame(candidate.node, candidate.skin, settings.zUp);
    std::map<IGameSkin*, GMatrix> heldFrames;
    for (int k = 0; k < candidate.skin->GetTotalBoneCount(); ++k) {
        INode* bone = candidate.skin->GetBone(k);
        const int held = shared.bones.IndexOf(bone);
        if (held < 0) continue;
        const SkeletonBone& b = shared.bones[held];
        auto [heldFrame, added] = heldFrames.try_emplace(b.skin);
        if (added) heldFrame->second = SkinBindFrame(b.skinNode, b.skin, settings.zUp);
        if (AreSameTransform(BoneBindInMeshFrame(candidate.skin, bone, frame),
                             BoneBindInMeshFrame(b.skin, bone, heldFrame->second)))
            continue;
        shared.unserved.insert(candidate.meshName);
        note(IDS_SHARED_SKELETON_BOUND_ELSEWHERE, CStr(bone->GetName()), CStr(b.skinNode->GetName()));
        return;
    }

    shared.linked.push_back(candidate.meshName);
    const int before = shared.bones.Count();
    if (shared.bones.AddSkin(scene, candidate.node, candidate.skin) > 0) {
        CStr added;
        for (int k = before; k < shared.bones.Count(); ++k)
            added += (k == before ? CStr() : CStr(", ")) + Quoted(shared.bones[k].host->GetName());
        note(IDS_SHARED_SKELETON_BONES_ADDED, added, CStr(builder->GetName()));
    }

    // The skeleton holds the builder's animations: each other one the mesh's
    // note track sets is named, with where it lies.
    ClipNotes notes;
    const std::vector<MeshAnimation> own = CollectMeshAnimations(candidate.skin->GetMaxModifier(), candidate.node,
                                                                 hostInterface, sampleInterval, notes);
    const std::vector<LeftOutClip>& leftOut = notes.leftOut;
    std::vector<LeftOutClip> missing;
    for (const MeshAnimation& clip : own) {
        // A clip nobody set up is missed by nobody.
        if (clip.wholeRange) continue;
        LeftOutClip mine;
        mine.clip = clip.name;
        mine.start = clip.start;
        mine.end = clip.end;
        missing.push_back(mine);
    }
    missing.insert(missing.end(), leftOut.begin(), leftOut.end());
    std::sort(missing.begin(), missing.end(),
              [](const LeftOutClip& a, const LeftOutClip& b) { return a.start < b.start; });
    // A clip its own vertex animations hold, the mesh plays whatever the
    // skeleton holds.
    const std::vector<MeshAnimation> vertexClips = VertexClips(candidate.node, FindNodeInfo(candidate.node)->settings, hostInterface);
    for (const LeftOutClip& clip : missing) {
        auto same = [&](const MeshAnimation& c) { return c.name == clip.clip && c.start == clip.start && c.end == clip.end; };
        const bool held = std::any_of(clips.begin(), clips.end(), same) ||
                          std::any_of(vertexClips.begin(), vertexClips.end(), same);
        if (held) continue;
        // A clip of its name over another span is the one it plays.
        const auto named = std::find_if(clips.begin(), clips.end(), [&](const MeshAnimation& c) { return c.name == clip.clip; });
        if (named != clips.end())
            note(IDS_SHARED_SKELETON_CLIP_OTHER_SPAN, clip.clip, FloatToString(Seconds(named->start)),
                 FloatToString(Seconds(named->end)), FloatToString(Seconds(clip.start)),
                 FloatToString(Seconds(clip.end)), CStr(builder->GetName()));
        else
            note(IDS_SHARED_SKELETON_CLIP_NOT_HELD, clip.clip, FloatToString(Seconds(clip.start)),
                 FloatToString(Seconds(clip.end)), CStr(builder->GetName()));
    }
}

}  // namespace Tavrel
