// Meshes that share one skeleton (the node setting "skeletonName"). The first
// mesh that links it builds it, from its node, skin and animations; every
// later mesh of the name links it when the engine plays that mesh on it as the
// host does, and adds the bones its skin needs that the skeleton lacks.
#include <algorithm>
#include <cmath>
#include <set>

#include "ExportNames.h"
#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "MeshExporter.h"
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

}  // namespace

std::vector<MeshExporter::LinkCandidate> MeshExporter::FindLinkCandidates(const MeshNodeList& meshNodes) const {
    // As BuildMesh picks them: prepared mesh nodes, each mesh name once,
    // skinned with finite weights.
    std::vector<LinkCandidate> candidates;
    std::set<CStr> meshes;
    for (const auto& [node, object] : meshNodes) {
        const NodeInfo* info = FindNodeInfo(node);
        if (!info || !dynamic_cast<IGameMesh*>(object)) continue;
        const CStr meshName = GetMeshName(node, info->settings);
        if (!IsMeshExported(meshName, sceneSettings) || !meshes.insert(meshName).second) continue;
        if (!IsSkinned(object, info->settings) || !WeightsAreFinite(object->GetIGameSkin())) continue;
        candidates.push_back({node, object->GetIGameSkin(), meshName, SkeletonName(meshName, info->settings)});
    }
    return candidates;
}

MeshExporter::SharedSkeleton& MeshExporter::PlanSkeleton(const CStr& name, IGameNode* node, IGameSkin* skin,
                                                         float sampleInterval) {
    SharedSkeleton& shared = sharedSkeletons[name] = SharedSkeleton();
    shared.bones.AddSkin(scene, node, skin);
    ClipNotes unused;
    const std::vector<MeshAnimation> clips =
        CollectMeshAnimations(skin->GetMaxModifier(), node, hostInterface, sampleInterval, unused);
    const auto self = std::find_if(linkCandidates.begin(), linkCandidates.end(),
                                   [&](const LinkCandidate& c) { return c.node == node; });
    if (self == linkCandidates.end()) return shared;
    for (auto later = std::next(self); later != linkCandidates.end(); ++later)
        if (later->skeletonName == name) ServeCandidate(shared, name, *later, clips, sampleInterval);
    return shared;
}

void MeshExporter::ServeCandidate(SharedSkeleton& shared, const CStr& name, const LinkCandidate& candidate,
                                  const std::vector<MeshAnimation>& clips, float sampleInterval) {
    IGameNode* builder = shared.bones[0].skinNode;
    const CStr link = GetSkeletonFileName(name, false);
    const CStr meshFile = GetMeshFileName(candidate.meshName, false);
    auto note = [&](UINT id, const CStr& a, const CStr& b, const CStr& c = CStr(), const CStr& d = CStr()) {
        CStr line;
        line.printf(LoadResourceString(id), meshFile.data(), candidate.node->GetName(), link.data(), a.data(),
                    b.data(), c.data(), d.data());
        shared.notes.push_back({name, candidate.meshName, line});
    };

    // The skeleton's root bones move relative to the builder's node: they
    // place the mesh only where its own node stands there too.
    for (TimeValue t : FrameTimes(builder, candidate.node, clips)) {
        if (AreSameTransform(MeshFrame(builder, t), MeshFrame(candidate.node, t))) continue;
        shared.unserved.insert(candidate.node);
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
        shared.unserved.insert(candidate.node);
        note(IDS_SHARED_SKELETON_BOUND_ELSEWHERE, CStr(bone->GetName()), CStr(b.skinNode->GetName()));
        return;
    }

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
        LeftOutClip mine;
        mine.clip = clip.name;
        mine.start = clip.start;
        mine.end = clip.end;
        missing.push_back(mine);
    }
    missing.insert(missing.end(), leftOut.begin(), leftOut.end());
    std::sort(missing.begin(), missing.end(),
              [](const LeftOutClip& a, const LeftOutClip& b) { return a.start < b.start; });
    for (const LeftOutClip& clip : missing) {
        const bool held = std::any_of(clips.begin(), clips.end(), [&](const MeshAnimation& c) {
            return c.name == clip.clip && c.start == clip.start && c.end == clip.end;
        });
        if (!held)
            note(IDS_SHARED_SKELETON_CLIP_NOT_HELD, clip.clip, FloatToString(Seconds(clip.start)),
                 FloatToString(Seconds(clip.end)), CStr(builder->GetName()));
    }
}

void MeshExporter::WarnOfSharedSkeletons() {
    CStr list;
    for (const auto& [name, shared] : sharedSkeletons) {
        if (refusedSkeletons.count(name) || !exportedSkeletons.count(name)) continue;
        for (const SkeletonNote& note : shared.notes)
            if (!refusedMeshes.count(note.mesh)) list += note.line;
    }
    if (list.isNull()) return;
    CStr text;
    text.printf(LoadResourceString(IDS_SHARED_SKELETONS), list.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

}  // namespace Tavrel
