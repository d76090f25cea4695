/*
 * Builds the export's plan from its mesh nodes in stages that each read what the one before wrote.
 * PlanMeshes groups the nodes by mesh name, and the first node of a name builds that file. When
 * meshes are exported, PlanFiles lists each exported mesh's files and each skeleton's files.
 * LeaveOutOverlongFiles then reads that list: it leaves out a mesh whose file is past the path
 * limit and collects each such skeleton, with why, for PlanSkeletons. TavrelSceneExporter stores
 * the result, or summarises it for a plan-only call.
 */
#include "ExportPlanner.h"

#include <optional>
#include <set>

#include "ExportNames.h"
#include "IGame/IGame.h"
#include "NodeInfo.h"
#include "TavrelSceneExporter.h"
#include "export_settings.h"
#include "messages.h"
#include "interface.h"
#include "path_helpers.h"
#include "resource.h"
#include "vocabulary.h"

namespace Tavrel {

ExportPlanner::ExportPlanner(const ExportSettings& settings, IGameScene* scene, Interface* hostInterface,
                             const KeyedValues& sceneSettings, const NodeInfoMap& nodeInfos)
    : ExporterBase(settings, scene, hostInterface, sceneSettings), nodeInfos(nodeInfos) {}

const NodeInfo* ExportPlanner::FindNodeInfo(IGameNode* node) const {
    auto found = nodeInfos.find(node->GetMaxNode());
    return found == nodeInfos.end() ? nullptr : found->second;
}

ExportPlan ExportPlanner::Plan(std::vector<MeshNode> meshNodes) const {
    ExportPlan plan;
    plan.meshNodes = std::move(meshNodes);
    PlanMeshes(plan);
    // Without mesh export the plan keeps its entities and meshes, but meshFiles and skeletons stay
    // empty.
    if (!settings.exportMeshes) return plan;
    PlanFiles(plan);
    // PlanFiles must fill meshFiles first, because the length check reads it; overlong skeletons
    // are handed on here rather than left out.
    PlanSkeletons(plan, LeaveOutOverlongFiles(plan));
    return plan;
}

void ExportPlanner::PlanMeshes(ExportPlan& plan) const {
    // The first node of a file name decides what the file holds; the next
    // ones are instances of its object, or shown with its geometry.
    for (const MeshNode& entry : plan.meshNodes) {
        const NodeInfo* info = FindNodeInfo(entry.node);
        IGameObject* object = entry.node->GetIGameObject();
        // A node with no NodeInfo, or whose object is not an IGameMesh, gets no PlannedMesh and
        // shares none.
        if (!info || !dynamic_cast<IGameMesh*>(object)) continue;
        const CStr meshName = GetMeshName(entry.node, info->settings);
        // A later node of a known name only shares: its own settings, such as its skeleton name,
        // are never read.
        if (PlannedMesh* mesh = plan.MeshNamed(meshName)) {
            mesh->sharers.push_back(entry.node);
            continue;
        }
        PlannedMesh mesh;
        mesh.name = meshName;
        mesh.builder = entry.node;
        mesh.exported = IsMeshExported(meshName, sceneSettings);
        if (IsSkinned(object, info->settings)) mesh.skeleton = GetSkeletonName(meshName, info->settings);
        plan.AddMesh(std::move(mesh));
    }
}

void ExportPlanner::AddFilesOfText(const CStr& textPath, const PlannedFile& planned,
                                   std::vector<PlannedFile>& files) const {
    // A text that is not kept is written beside its path, never over it.
    auto add = [&](const CStr& path, UINT role) {
        PlannedFile file = planned;
        file.path = path;
        file.role = role;
        files.push_back(std::move(file));
    };
    // With both outputs on, a text path T gives T, RemoveFileExtension(T) and the log; with binary
    // alone, T itself is not planned.
    if (settings.exportTextMesh) add(textPath, planned.role);
    if (!settings.exportBinaryMesh) return;
    const CStr binary = RemoveFileExtension(textPath);
    add(binary, planned.role);
    // The log always takes the conversion-log role, whatever role `planned` carries.
    add(GetConversionLogPath(binary, settings.logPath), IDS_ROLE_CONVERSION_LOG);
}

void ExportPlanner::PlanFiles(ExportPlan& plan) const {
    std::set<CStr> skeletons;
    for (const PlannedMesh& planned : plan.meshes) {
        // A mesh the scene's settings leave out gets no files, so it is never checked for length
        // or collisions.
        if (!planned.exported) continue;
        // The lookup is not checked because PlanMeshes only plans builders that have a NodeInfo.
        const KeyedValues& nodeSettings = FindNodeInfo(planned.builder)->settings;
        const CStr node(planned.builder->GetName());
        PlannedFile mesh;
        mesh.role = IDS_ROLE_MESH_FILE;
        mesh.source = NamedByNode(Key::kMeshName, nodeSettings.Has(Key::kMeshName), node);
        mesh.meshName = planned.name;
        AddFilesOfText(settings.meshPath + GetMeshFileName(planned.name, true), mesh, plan.meshFiles);
        // A skeleton name's files are planned once, at the first exported mesh that names it.
        if (planned.skeleton.isNull() || !skeletons.insert(planned.skeleton).second) continue;
        PlannedFile skeleton;
        skeleton.role = IDS_ROLE_SKELETON_FILE;
        skeleton.source =
            nodeSettings.Has(Key::kSkeletonName) ? NamedByNode(Key::kSkeletonName, true, node) : mesh.source;
        skeleton.skeletonName = planned.skeleton;
        AddFilesOfText(settings.meshPath + GetSkeletonFileName(planned.skeleton, true), skeleton, plan.meshFiles);
    }
}

std::map<CStr, CStr> ExportPlanner::LeaveOutOverlongFiles(ExportPlan& plan) const {
    std::map<CStr, CStr> skeletons;
    for (const PlannedFile& file : plan.meshFiles) {
        // Conversion logs are not length-checked here.
        if (file.role == IDS_ROLE_CONVERSION_LOG) continue;
        const int length = GetFullPathLength(file.path);
        if (length <= kLongestFilePath) continue;
        CStr why;
        why.printf(LoadResourceString(IDS_PLANNED_PATH_TOO_LONG), file.path.data(), length, kLongestFilePath);
        if (!file.meshName.isNull())
            plan.LeaveOutMesh(file.meshName, why);
        else
            skeletons.emplace(file.skeletonName, why);
    }
    return skeletons;
}

void TavrelSceneExporter::PlanExport() {
    PrepareWritingOrder();
    std::vector<MeshNode> meshNodes;
    for (IGameNode* node : topNodes) CollectMeshNodes(node, meshNodes);
    plan = ExportPlanner(settings, scene, hostInterface, sceneSettings, nodeInfos).Plan(std::move(meshNodes));
}

std::optional<PlanSummary> TavrelSceneExporter::PlanOnly(const char* name, Interface* i, DWORD exportOptions) {
    TakeExportCall(name, i, TRUE, exportOptions);
    std::optional<PlanSummary> summary;
    // The plan is made only after both checks pass; EndExport runs either way, and a failed check
    // returns no summary.
    if (CheckExportFileName() && BeginExport()) {
        PlanExport();
        summary = Summarize(plan);
    }
    EndExport();
    return summary;
}

}  // namespace Tavrel
