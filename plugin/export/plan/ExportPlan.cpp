/*
 * Records the meshes and skeletons an export plans to build, in vectors indexed by name. Meshes
 * are also indexed by their builder. The name lookups return pointers into those vectors. Marking
 * a mesh or skeleton as left out stores only its first reason. LeftOutFiles turns those reasons
 * into the planned files that will not be written, and Summarize flattens the plan into name-based
 * entries for reading without exporting.
 */
#include "ExportPlan.h"

#include <algorithm>

#include "IGame/IGame.h"
#include "messages.h"

namespace Tavrel {

// Each index stores the position the mesh is about to take, which is read before push_back.
void ExportPlan::AddMesh(PlannedMesh mesh) {
    meshIndex_.emplace(mesh.name, meshes.size());
    builtBy_.emplace(mesh.builder, meshes.size());
    meshes.push_back(std::move(mesh));
}

void ExportPlan::AddSkeleton(PlannedSkeleton skeleton) {
    skeletonIndex_.emplace(skeleton.name, skeletons.size());
    skeletons.push_back(std::move(skeleton));
}

const PlannedMesh* ExportPlan::MeshNamed(const CStr& name) const {
    const auto found = meshIndex_.find(name);
    return found == meshIndex_.end() ? nullptr : &meshes[found->second];
}

// The non-const overload reuses the const lookup. The cast is sound because this object is itself
// non-const.
PlannedMesh* ExportPlan::MeshNamed(const CStr& name) {
    return const_cast<PlannedMesh*>(static_cast<const ExportPlan&>(*this).MeshNamed(name));
}

const PlannedSkeleton* ExportPlan::SkeletonNamed(const CStr& name) const {
    const auto found = skeletonIndex_.find(name);
    return found == skeletonIndex_.end() ? nullptr : &skeletons[found->second];
}

PlannedSkeleton* ExportPlan::SkeletonNamed(const CStr& name) {
    return const_cast<PlannedSkeleton*>(static_cast<const ExportPlan&>(*this).SkeletonNamed(name));
}

// True only if the mesh names a skeleton, that skeleton is planned and not left out, and the
// skeleton's linked list holds the mesh's name.
bool ExportPlan::LinksSkeleton(const PlannedMesh& mesh) const {
    const PlannedSkeleton* skeleton = mesh.skeleton.isNull() ? nullptr : SkeletonNamed(mesh.skeleton);
    return skeleton && skeleton->leftOut.isNull() &&
           std::find(skeleton->linked.begin(), skeleton->linked.end(), mesh.name) != skeleton->linked.end();
}

// An unknown name is ignored, and a second reason does not replace the first. For example, leaving
// out "Box" for "a" and then for "b" keeps "a".
void ExportPlan::LeaveOutMesh(const CStr& name, const CStr& why) {
    if (PlannedMesh* mesh = MeshNamed(name); mesh && mesh->leftOut.isNull()) mesh->leftOut = why;
}

void ExportPlan::LeaveOutSkeleton(const CStr& name, const CStr& why) {
    if (PlannedSkeleton* skeleton = SkeletonNamed(name); skeleton && skeleton->leftOut.isNull())
        skeleton->leftOut = why;
}

bool ExportPlan::IsMeshLeftOut(const CStr& name) const {
    const PlannedMesh* mesh = MeshNamed(name);
    return mesh && !mesh->leftOut.isNull();
}

// A file's reason comes from its mesh when it names a planned mesh; otherwise it comes from its
// skeleton. Files whose reason is empty are skipped.
std::vector<UnwrittenFile> ExportPlan::LeftOutFiles() const {
    std::vector<UnwrittenFile> files;
    for (const PlannedFile& file : meshFiles) {
        const PlannedMesh* mesh = file.meshName.isNull() ? nullptr : MeshNamed(file.meshName);
        const PlannedSkeleton* skeleton = file.skeletonName.isNull() ? nullptr : SkeletonNamed(file.skeletonName);
        const CStr& why = mesh ? mesh->leftOut : skeleton ? skeleton->leftOut : CStr();
        if (!why.isNull()) files.push_back({file.path, why});
    }
    return files;
}

// Nodes and builders are reduced to their names. Each mesh entry also records whether it links its
// skeleton.
PlanSummary Summarize(const ExportPlan& plan) {
    PlanSummary summary;
    for (const PlannedMesh& mesh : plan.meshes) {
        PlanSummary::Mesh entry{mesh.name, CStr(mesh.builder->GetName()), mesh.skeleton, mesh.leftOut, {},
                                plan.LinksSkeleton(mesh)};
        for (IGameNode* sharer : mesh.sharers) entry.sharers.push_back(CStr(sharer->GetName()));
        summary.meshes.push_back(std::move(entry));
    }
    for (const PlannedSkeleton& skeleton : plan.skeletons)
        summary.skeletons.push_back({skeleton.name, CStr(skeleton.builder->GetName()), skeleton.leftOut,
                                     skeleton.linked,
                                     std::vector<CStr>(skeleton.unserved.begin(), skeleton.unserved.end())});
    for (const PlannedFile& file : plan.meshFiles)
        summary.files.push_back({file.path, CStr(LoadResourceString(file.role)), file.source});
    return summary;
}

}  // namespace Tavrel
