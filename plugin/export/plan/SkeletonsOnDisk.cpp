// A skeleton file that an earlier export wrote may be linked by meshes that
// this export does not write (the rest of a character when one mesh is
// exported alone, another character of the same rig): they assign their
// vertices to its bones by number and play its animations by name. An
// export that would replace it with one lacking any of them is refused
// before anything is written, as it cannot tell which meshes it would break.
#include <algorithm>
#include <optional>

#include "ExportPlan.h"
#include "IGame/IGame.h"
#include "MeshAnimations.h"
#include "NodeInfo.h"
#include "XmlText.h"
#include "node_lookups.h"
#include "OutputPlan.h"
#include "SkeletonOnDisk.h"
#include "TavrelSceneExporter.h"
#include "messages.h"
#include "resource.h"
#include "windows.h"

namespace Tavrel {

namespace {

CStr QuotedList(const std::vector<std::string>& names) {
    CStr list;
    for (size_t i = 0; i < names.size(); ++i) list += CStr(i ? ", \"" : "\"") + names[i].c_str() + "\"";
    return list;
}

// What the new skeleton lacks of the one on disk, said as the warning says
// it; empty when it keeps every bone at its number and every animation.
CStr LackedNames(const SkeletonNames& onDisk, const SkeletonNames& planned) {
    std::vector<std::string> bones, animations;
    for (size_t b = 0; b < onDisk.bones.size(); ++b)
        if (b >= planned.bones.size() || planned.bones[b] != onDisk.bones[b]) bones.push_back(onDisk.bones[b]);
    for (const std::string& animation : onDisk.animations)
        if (std::find(planned.animations.begin(), planned.animations.end(), animation) == planned.animations.end())
            animations.push_back(animation);
    CStr bonesText, animationsText;
    if (!bones.empty()) bonesText.printf(LoadResourceString(IDS_SKELETON_ON_DISK_BONES), QuotedList(bones).data());
    if (!animations.empty())
        animationsText.printf(LoadResourceString(IDS_SKELETON_ON_DISK_ANIMATIONS), QuotedList(animations).data());
    if (bonesText.isNull() || animationsText.isNull()) return bonesText + animationsText;
    CStr both;
    both.printf(LoadResourceString(IDS_SKELETON_ON_DISK_BOTH), bonesText.data(), animationsText.data());
    return both;
}

}  // namespace

bool TavrelSceneExporter::CheckSkeletonsOnDisk(const OutputPlan& files) {
    for (const PlannedFile& file : files.Files()) {
        if (file.role != IDS_ROLE_SKELETON_FILE) continue;
        if (GetFileAttributesA(file.path.data()) == INVALID_FILE_ATTRIBUTES) continue;
        // A skeleton no mesh of this export builds is not replaced.
        const PlannedSkeleton* skeleton = plan.SkeletonNamed(file.skeletonName);
        if (!skeleton || !skeleton->leftOut.isNull() || !skeleton->builderSkin) continue;
        const std::optional<SkeletonNames> onDisk = ReadSkeletonNames(file.path.str());
        if (!onDisk) continue;
        const CStr lacked = LackedNames(*onDisk, NamesOfSkeleton(*skeleton));
        if (lacked.isNull()) continue;
        CStr text;
        text.printf(CStr(LoadResourceString(IDS_SKELETON_ON_DISK_REFUSED)).data(), file.path.data(), lacked.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

SkeletonNames TavrelSceneExporter::NamesOfSkeleton(const PlannedSkeleton& skeleton) {
    SkeletonNames names;
    for (int k = 0; k < skeleton.bones.Count(); ++k) {
        const SkeletonBone& bone = skeleton.bones[k];
        names.bones.push_back(FitForXml(bone.node ? bone.node->GetName() : bone.host->GetName()));
    }
    float vertexInterval = 0, skeletonInterval = 0;
    GetAnimationSampleIntervals(nodeInfos.at(skeleton.builder->GetMaxNode())->settings, vertexInterval,
                                skeletonInterval);
    ClipNotes notes;
    for (const MeshAnimation& clip : CollectMeshAnimations(skeleton.builderSkin->GetMaxModifier(), skeleton.builder,
                                                           hostInterface, skeletonInterval, notes))
        names.animations.push_back(FitForXml(clip.name.str()));
    return names;
}

}  // namespace Tavrel
