// What one export shares and writes, decided once, after the nodes are
// prepared and before the first document is built: which node builds each
// mesh file and which later nodes show it; which mesh builds each skeleton,
// which meshes link it and why the others do not; every file of the meshes
// and skeletons, with what names it; and what is left out, and why. Every
// stage reads this record and none decides again: the scene writer gives an
// entity to each mesh node it holds (none to a mesh it leaves out), the mesh
// exporter builds what it names from the nodes it names, the checks and the
// warnings speak of the files it lists.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "OutputPlan.h"
#include "SkeletonBones.h"
#include "WriteFailure.h"
#include "strclass.h"

class IGameNode;
class IGameObject;
class IGameSkin;

namespace Tavrel {

// A node whose entity shows a mesh file. Its IGame object is asked of the
// node when it is needed: the scene pass gives back the copies of meshes
// without a skin.
struct MeshNode {
    IGameNode* node = nullptr;
};

struct PlannedMesh {
    CStr name;
    // The node whose geometry, materials and settings the file holds.
    IGameNode* builder = nullptr;
    // Every later node whose entity shows the file, in writing order.
    std::vector<IGameNode*> sharers;
    // Not built when the scene's settings leave its name out; its entities
    // are written all the same.
    bool exported = true;
    // The skeleton its skin links, when its skin has bones; the mesh links
    // it only where the skeleton's plan serves it.
    CStr skeleton;
    // Why the plan leaves its files out; empty when they are written.
    CStr leftOut;
    // Whether the export builds it: a file of it is meant to be written.
    bool IsBuilt() const { return exported && leftOut.isNull(); }
};

// A line of the warning of shared skeletons about one mesh.
struct SkeletonNote {
    CStr mesh;
    CStr line;
};

struct PlannedSkeleton {
    CStr name;
    // The mesh node whose node, skin and clips build the skeleton.
    IGameNode* builder = nullptr;
    IGameSkin* builderSkin = nullptr;
    // Its bones: the builder's skin's, then those each mesh it serves adds.
    SkeletonBones bones;
    // The meshes of the name that link it, builder first, in building order.
    std::vector<CStr> linked;
    // The meshes of the name written without it.
    std::set<CStr> unserved;
    std::vector<SkeletonNote> notes;
    CStr leftOut;
};

class ExportPlan {
public:
    // Every node written as an entity, in writing order.
    std::vector<MeshNode> meshNodes;
    // Each mesh file once, in building order (the order of its builder).
    std::vector<PlannedMesh> meshes;
    std::vector<PlannedSkeleton> skeletons;
    // The files of the meshes and skeletons, in building order, each with
    // what names it: left-out ones too, so the checks see every name.
    std::vector<PlannedFile> meshFiles;

    void AddMesh(PlannedMesh mesh);
    void AddSkeleton(PlannedSkeleton skeleton);
    const PlannedMesh* MeshNamed(const CStr& name) const;
    PlannedMesh* MeshNamed(const CStr& name);
    const PlannedSkeleton* SkeletonNamed(const CStr& name) const;
    PlannedSkeleton* SkeletonNamed(const CStr& name);
    // The mesh whose file the node builds; none for a node that shares
    // another's file.
    // Whether the mesh links its skeleton, as the skeleton's plan decided.
    bool LinksSkeleton(const PlannedMesh& mesh) const;

    // Left out with its files, and every mesh that would link the skeleton
    // links none.
    void LeaveOutMesh(const CStr& name, const CStr& why);
    void LeaveOutSkeleton(const CStr& name, const CStr& why);
    bool IsMeshLeftOut(const CStr& name) const;
    // Every planned file of a left-out mesh or skeleton, with why.
    std::vector<UnwrittenFile> LeftOutFiles() const;

private:
    std::map<CStr, size_t> meshIndex_;
    std::map<CStr, size_t> skeletonIndex_;
    std::map<IGameNode*, size_t> builtBy_;
};

// What a plan holds in names, for a reader that outlives the export's nodes
// (tests, reports): each mesh with its builder and sharers, each skeleton
// with its builder and the meshes linked and not, every planned file.
struct PlanSummary {
    struct Mesh {
        CStr name, builder, skeleton, leftOut;
        std::vector<CStr> sharers;
        bool linked = false;
    };
    struct Skeleton {
        CStr name, builder, leftOut;
        std::vector<CStr> linked, unserved;
    };
    struct File {
        CStr path, role, source;
    };
    std::vector<Mesh> meshes;
    std::vector<Skeleton> skeletons;
    std::vector<File> files;
};
PlanSummary Summarize(const ExportPlan& plan);

}  // namespace Tavrel
