#include "grid_scene.h"

#include <cmath>
#include <vector>

#include "max.h"
#include "scenefile.h"

namespace exportbench {

const char* SmoothingName(Smoothing smoothing) {
    return smoothing == Smoothing::OneGroup ? "one smoothing group" : "one smoothing group per face";
}

GridScene MakeGridScene(long triangles, Smoothing smoothing) {
    GridScene grid;
    grid.triangles = triangles;
    grid.smoothing = smoothing;
    const long cells = triangles / 2;
    // The largest row count up to the square root that divides the cells.
    long rows = static_cast<long>(std::sqrt(static_cast<double>(cells)));
    while (rows > 1 && cells % rows != 0) --rows;
    grid.rows = static_cast<int>(rows);
    grid.columns = static_cast<int>(cells / rows);
    return grid;
}

std::string SceneSettingsText(bool binaryOutput) {
    return std::string("--Tavrel--\r\nexportMeshes=true\r\nexportMaterials=true\r\nexportBinaryMesh=") +
           (binaryOutput ? "true" : "false") + "\r\n--Tavrel--";
}

namespace {

// A gentle wave, so that neighbouring faces differ in their normals.
float Height(int column, int row) {
    return 0.25f * std::sin(0.3f * static_cast<float>(column)) * std::cos(0.2f * static_cast<float>(row));
}

// The group of face `k` (0 or 1) of cell (column, row): 32 groups laid out so
// that faces within one cell of each other, which are the only ones that
// can share a vertex, never share one.
DWORD FaceGroup(Smoothing smoothing, int column, int row, int k) {
    if (smoothing == Smoothing::OneGroup) return 1;
    return DWORD(1) << (k + 2 * (column % 4) + 8 * (row % 4));
}

}  // namespace

bool WriteGridScene(const GridScene& grid, const std::string& path, std::string& error) {
    HostScene scene;
    scene.SetProperty(1, 6, SceneSettingsText(true).c_str());

    TriObject* tri = scene.Create<TriObject>();
    Mesh& mesh = tri->mesh;
    const int columns = grid.columns, rows = grid.rows;
    mesh.verts.reserve(size_t(columns + 1) * size_t(rows + 1));
    MeshMap& uv = mesh.Map(1);
    uv.tv.reserve(mesh.verts.capacity());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            mesh.verts.emplace_back(float(c), float(r), Height(c, r));
            uv.tv.emplace_back(float(c) / float(columns), float(r) / float(rows), 0.0f);
        }
    }
    mesh.faces.reserve(size_t(grid.triangles));
    const auto at = [columns](int c, int r) { return DWORD(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const DWORD corners[2][3] = {{at(c, r), at(c + 1, r), at(c + 1, r + 1)},
                                         {at(c, r), at(c + 1, r + 1), at(c, r + 1)}};
            for (int k = 0; k < 2; ++k) {
                Face face;
                face.setVerts(corners[k][0], corners[k][1], corners[k][2]);
                face.setSmGroup(FaceGroup(grid.smoothing, c, r, k));
                face.setMatID(0);
                mesh.faces.push_back(face);
            }
        }
    }

    StdMat* material = scene.Create<StdMat>();
    material->SetName("Ground");
    INode* node = scene.CreateNode("grid");
    node->SetObjectRef(tri);
    node->SetMtl(material);
    return scenefile::WriteSceneFile(path, scene, error);
}

}  // namespace exportbench
