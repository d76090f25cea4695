// What the skeletons of an export will hold, known before any is built, so
// that the export can tell what replacing a skeleton file already on disk
// would take from the meshes that link it.
#include "IGame/IGame.h"
#include "MeshExporter.h"
#include "NodeInfo.h"
#include "XmlText.h"
#include "node_lookups.h"

namespace Tavrel {

SkeletonNames NamesOfSkeleton(IGameNode* builder, IGameSkin* skin, const SkeletonBones& bones, Interface* host,
                              float sampleInterval) {
    SkeletonNames names;
    for (int k = 0; k < bones.Count(); ++k) {
        const SkeletonBone& bone = bones[k];
        names.bones.push_back(FitForXml(bone.node ? bone.node->GetName() : bone.host->GetName()));
    }
    ClipNotes notes;
    for (const MeshAnimation& clip :
         CollectMeshAnimations(skin->GetMaxModifier(), builder, host, sampleInterval, notes))
        names.animations.push_back(FitForXml(clip.name.str()));
    return names;
}

std::map<CStr, SkeletonNames> MeshExporter::PlannedSkeletonContents(const MeshNodeList& meshNodes) {
    // As BuildMesh plans them: the first mesh of a name that is not left out
    // builds the skeleton, with the bones of every later mesh it serves.
    std::map<CStr, SkeletonNames> planned;
    linkCandidates = FindLinkCandidates(meshNodes);
    for (const LinkCandidate& candidate : linkCandidates) {
        if (planLeftOutMeshes.count(candidate.meshName) || planned.count(candidate.skeletonName)) continue;
        float vertexInterval = 0, skeletonInterval = 0;
        GetAnimationSampleIntervals(FindNodeInfo(candidate.node)->settings, vertexInterval, skeletonInterval);
        const SharedSkeleton& shared =
            PlanSkeleton(candidate.skeletonName, candidate.node, candidate.skin, skeletonInterval);
        planned[candidate.skeletonName] =
            NamesOfSkeleton(candidate.node, candidate.skin, shared.bones, hostInterface, skeletonInterval);
    }
    // Building plans them afresh.
    sharedSkeletons.clear();
    return planned;
}

}  // namespace Tavrel
