// Makes the export's plan (ExportPlan.h) from the mesh nodes in writing
// order: the first node of each mesh file name builds the file; the first
// mesh that links a skeleton name builds the skeleton, and each later one
// links it where the engine plays it on that skeleton as the host does; each
// file of them is planned with what names it.
#pragma once

#include <map>
#include <vector>

#include "ExportPlan.h"
#include "ExporterBase.h"
#include "MeshAnimations.h"

class INode;

namespace Tavrel {

struct NodeInfo;

class ExportPlanner : public ExporterBase {
public:
    using NodeInfoMap = std::map<INode*, NodeInfo*>;

    ExportPlanner(const ExportSettings& settings, IGameScene* scene, Interface* hostInterface,
                  const KeyedValues& sceneSettings, const NodeInfoMap& nodeInfos);

    // The plan of these mesh nodes; skeletons and files only when meshes
    // are exported.
    ExportPlan Plan(std::vector<MeshNode> meshNodes) const;

private:
    const NodeInfo* FindNodeInfo(IGameNode* node) const;
    void PlanMeshes(ExportPlan& plan) const;
    // A skinned mesh that may link its skeleton: exported, with finite weights.
    struct LinkCandidate {
        IGameNode* node = nullptr;
        IGameSkin* skin = nullptr;
        CStr meshName;
        CStr skeletonName;
    };
    std::vector<LinkCandidate> FindLinkCandidates(const ExportPlan& plan) const;
    // `leftOut`: the skeletons the plan leaves out, with why.
    void PlanSkeletons(ExportPlan& plan, const std::map<CStr, CStr>& leftOut) const;
    // Whether `candidate` plays right on the planned skeleton: noted, and its
    // bones added when it does.
    void ServeCandidate(PlannedSkeleton& shared, const LinkCandidate& candidate,
                        const std::vector<MeshAnimation>& clips, float sampleInterval) const;
    void PlanFiles(ExportPlan& plan) const;
    // Leaves out each mesh one of whose files is past the host's path limit,
    // and gives each such skeleton, with why. A conversion's log is no file
    // of its mesh: one that cannot be written is named as not written.
    std::map<CStr, CStr> LeaveOutOverlongFiles(ExportPlan& plan) const;
    // The text's own path when text output is on, and the binary file and the
    // log its conversion writes when binary output is on; each is `planned`
    // with its path, the log with its own role.
    void AddFilesOfText(const CStr& textPath, const PlannedFile& planned, std::vector<PlannedFile>& files) const;

    const NodeInfoMap& nodeInfos;
};

}  // namespace Tavrel
