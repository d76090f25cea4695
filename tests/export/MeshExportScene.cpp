/*
 * Builds test meshes (a cube and a grid) and a host scene that holds what the mesh exporter needs.
 * Nodes made by AddMeshNode are remembered in added. Prepare then starts IGame and, for each node
 * in turn, parses its settings text, reads its initial-pose vertices and normals, and files the
 * record. Records are owned by records and looked up through nodeInfos, while meshNodes lists the
 * IGame nodes in the order they were added. Nodes must be added before Prepare, and Prepare must
 * run before MakeExporter or Build.
 */
#include "MeshExportScene.h"

#include "ExportPlanner.h"

#include "InitialPose.h"
#include "VertexNormalTable.h"

namespace Tavrel::Testing {

TriObject* MakeCube(HostScene& scene, bool groupPerSide) {
    // Corners: bit 0 is x, bit 1 is y, bit 2 is z. Each side as two faces,
    // wound counter-clockwise seen from outside.
    std::vector<Point3> corners;
    // Corner i takes x from bit 0, y from bit 1 and z from bit 2, so corner 6 is (0, 1, 1).
    for (int i = 0; i < 8; ++i) corners.emplace_back(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
    const DWORD sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<FaceSpec> faces;
    for (DWORD s = 0; s < 6; ++s) {
        // With one group per side, side s gets smoothing group bit s (1, 2, 4, up to 32); without
        // it, every face is in group 1. The material id is always s.
        const DWORD group = groupPerSide ? (1u << s) : 1u;
        const DWORD* q = sides[s];
        // Each quad is split along its q[0]–q[2] diagonal into two triangles that keep its
        // winding.
        faces.push_back({q[0], q[1], q[2], group, s});
        faces.push_back({q[0], q[2], q[3], group, s});
    }
    return MakeMesh(scene, corners, faces);
}

TriObject* MakeGrid(HostScene& scene, int n) {
    std::vector<Point3> verts;
    // The vertices are (n + 1) squared, stored row by row, so vertex (x, y) has index y * (n + 1)
    // + x.
    verts.reserve(size_t(n + 1) * size_t(n + 1));
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) verts.emplace_back(float(x), float(y), 0.0f);
    TriObject* tri = MakeMesh(scene, verts, testscene::GridFaces(n));
    MeshMap& uv = tri->mesh.Map(1);
    // Map channel 1 gets one coordinate per vertex, in the same order, scaled into 0 to 1; with n
    // = 4, vertex (2, 4) gets (0.5, 1).
    for (const Point3& p : verts) uv.tv.emplace_back(p.x / float(n), p.y / float(n), 0.0f);
    return tri;
}

StdMat* MakeMaterial(HostScene& scene, const char* name, const Color& diffuse) {
    StdMat* material = scene.Create<StdMat>();
    material->SetName(name);
    material->diffuse = diffuse;
    return material;
}

MeshExportScene::MeshExportScene() : host(GetCOREInterface()->NewScene()) {
    settings.zUp = true;
    settings.exportBinaryMesh = false;
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
}

MeshExportScene::~MeshExportScene() {
    // igame is only set by Prepare, so a scene that was never prepared has nothing to release.
    if (igame) igame->ReleaseIGame();
}

INode* MeshExportScene::AddMeshNode(const char* name, TriObject* mesh, Mtl* material, const char* nodeSettings) {
    INode* node = host.CreateNode(name);
    node->SetObjectRef(mesh);
    if (material) node->SetMtl(material);
    node->SetUserPropBuffer(nodeSettings);
    added.push_back(node);
    return node;
}

void MeshExportScene::Prepare() {
    igame = GetIGameInterface();
    // IGame is initialised before any GetIGameNode call below.
    igame->SetInitialiseFails(false);
    igame->InitialiseIGame();
    for (INode* node : added) {
        auto info = std::make_unique<NodeInfo>();
        CStr text;
        node->GetUserPropBuffer(text);
        info->settings.Parse(text);
        // The initial pose of a plain mesh is the mesh itself; a deformed one
        // is read as the pre-pass reads it.
        if (auto* tri = dynamic_cast<TriObject*>(node->GetObjectRef())) {
            // The nodes are visited in the order they were added, and meshNodes follows that
            // order. A plain TriObject takes its vertices straight from the mesh, with normals
            // computed from the same mesh.
            info->initialPoseVertices = tri->mesh.verts;
            ComputeVertexNormals(info->normalTable, tri->mesh);
        } else {
            GetInitialPoseMesh(node, settings.zUp, info->initialPoseVertices, info->normalTable);
        }
        // The map keeps a raw pointer. Moving the unique_ptr into records does not move the
        // NodeInfo, so the pointer stays valid as long as the scene does.
        nodeInfos[node] = info.get();
        records.push_back(std::move(info));
        IGameNode* gameNode = igame->GetIGameNode(node);
        meshNodes.push_back({gameNode});
    }
}

MeshExporter MeshExportScene::MakeExporter() const {
    // The plan is stored in the mutable member, which lets this const method keep the last plan
    // where tests can inspect it.
    plan = ExportPlanner(settings, igame, GetCOREInterface(), sceneSettings, nodeInfos).Plan(meshNodes);
    return MeshExporter(settings, igame, GetCOREInterface(), sceneSettings, nodeInfos, plan);
}

std::vector<MeshFileRecord> MeshExportScene::Build() {
    std::vector<MeshFileRecord> built;
    MeshExporter exporter = MakeExporter();
    // The materials the meshes use are gathered into the usedMaterials member.
    exporter.BuildMeshes(built, usedMaterials);
    return built;
}

}  // namespace Tavrel::Testing
