#pragma once

// A host scene built in code for the mesh and material exporter tests, with
// what the scene exporter hands them: settings, node records in the initial
// pose, the mesh-node list and the used-material map. The scene is Z-up, so
// the exported axes are the host's own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IGame/IGame.h"
#include "MeshExporter.h"
#include "NodeInfo.h"
#include "export_settings.h"
#include "keyed_values.h"
#include "max.h"

// A text of a built mesh (MeshFileRecord), in one piece.
inline std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
}
#include "../platform/scene_builders.h"

namespace Tavrel::Testing {

using testscene::FaceSpec;
using testscene::MakeMesh;

// A unit cube of 12 faces, two per side, with one smoothing group per side
// (1, 2, 4, ...) or every face in group 1; material ids 0 to 5 by side.
TriObject* MakeCube(HostScene& scene, bool groupPerSide);
// A flat grid of n x n quads in the XY plane, one smoothing group, one UV
// channel that follows the vertices.
TriObject* MakeGrid(HostScene& scene, int n);
StdMat* MakeMaterial(HostScene& scene, const char* name, const Color& diffuse);

class MeshExportScene {
public:
    MeshExportScene();
    ~MeshExportScene();

    // A mesh node with its settings text (the node's user-property text).
    INode* AddMeshNode(const char* name, TriObject* mesh, Mtl* material = nullptr, const char* nodeSettings = "");
    // Starts IGame and fills the node records and the mesh-node list, in the
    // order the nodes were added.
    void Prepare();

    MeshExporter MakeExporter() const;
    // Builds every mesh without writing a file.
    std::vector<MeshFileRecord> Build();

    HostScene& host;
    IGameScene* igame = nullptr;
    ExportSettings settings;
    KeyedValues sceneSettings;
    std::map<INode*, NodeInfo*> nodeInfos;
    std::vector<MeshNode> meshNodes;
    // The plan the last exporter made was made from.
    mutable ExportPlan plan;
    MeshExporter::MaterialMap usedMaterials;

private:
    std::vector<INode*> added;
    std::vector<std::unique_ptr<NodeInfo>> records;
};

}  // namespace Tavrel::Testing
