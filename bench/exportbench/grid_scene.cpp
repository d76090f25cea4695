/*
 * Builds the benchmark's host scene in memory and writes it to a scene file. MakeGridScene only
 * sizes the grid. BuildGridScene fills an empty HostScene with the settings property, the mesh, a
 * material and a node. When bones are asked for, it also adds a derived object that carries
 * AddSkin's bone tree, keys, skin and clip notes. The vertex at (c, r) sits at index r × (columns
 * + 1) + c in the mesh, its UV channel and the skin weights alike.
 */
#include "grid_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "max.h"
#include "modifier.h"
#include "notetrack.h"
#include "scenefile.h"

namespace exportbench {

const char* SmoothingName(Smoothing smoothing) {
    return smoothing == Smoothing::OneGroup ? "one smoothing group" : "one smoothing group per face";
}

GridScene MakeGridScene(long triangles, Smoothing smoothing, int bones, int keysPerBone) {
    GridScene grid;
    grid.triangles = triangles;
    grid.smoothing = smoothing;
    grid.bones = bones;
    grid.keysPerBone = keysPerBone;
    // Two triangles per cell, so an odd count loses its last triangle.
    const long cells = triangles / 2;
    // The largest row count up to the square root that divides the cells.
    long rows = static_cast<long>(std::sqrt(static_cast<double>(cells)));
    while (rows > 1 && cells % rows != 0) --rows;
    grid.rows = static_cast<int>(rows);
    grid.columns = static_cast<int>(cells / rows);
    return grid;
}

std::string SceneSettingsText(bool binaryOutput) {
    // Lines are separated by CR LF between the two marker lines; only exportBinaryMesh differs
    // between text and binary output.
    return std::string("--Tavrel--\r\nexportMeshes=true\r\nexportMaterials=true\r\nexportBinaryMesh=") +
           (binaryOutput ? "true" : "false") + "\r\n--Tavrel--";
}

namespace {

// A tenth of a second between keys: the sampled clip's interval too.
constexpr TimeValue kKeyStep = TIME_TICKSPERSEC / 10;
constexpr float kDegree = 0.017453293f;

// A gentle wave, so that neighbouring faces differ in their normals.
float Height(int column, int row) {
    return 0.25f * std::sin(0.3f * static_cast<float>(column)) * std::cos(0.2f * static_cast<float>(row));
}

// The group of face `k` (0 or 1) of cell (column, row): 32 groups laid out so
// that faces within one cell of each other, which are the only ones that
// can share a vertex, never share one.
DWORD FaceGroup(Smoothing smoothing, int column, int row, int k) {
    if (smoothing == Smoothing::OneGroup) return 1;
    // The group bit is k + 2 (column mod 4) + 8 (row mod 4): cell (1, 2), face 1 gets bit 1 + 2 +
    // 16 = 19. Bits run from 0 to 31, and two faces share a bit only when their columns and their
    // rows each differ by a multiple of 4.
    return DWORD(1) << (k + 2 * (column % 4) + 8 * (row % 4));
}

KeyframeControl* Keys(Control* control) { return static_cast<KeyframeControl*>(control); }

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegree)); }

// Where bone k stands in the world, at rest: along the middle of the grid.
Point3 BonePlace(const GridScene& grid, int k) {
    return Point3((float(k) + 0.5f) * float(grid.columns) / float(grid.bones), 0.5f * float(grid.rows), 0.0f);
}

// Bone k's children are 2k + 1 and 2k + 2. A parent always has a lower index, so bones[parent] is
// filled before its child is made.
int ParentBone(int k) { return k == 0 ? -1 : (k - 1) / 2; }

// The bones, their keys, the skin and its two clips, on `object`.
void AddSkin(const GridScene& grid, HostScene& scene, INode* node, IDerivedObject* object) {
    std::vector<INode*> bones;
    for (int k = 0; k < grid.bones; ++k) {
        const int parent = ParentBone(k);
        INode* bone = scene.CreateNode(("bone " + std::to_string(k)).c_str(), parent < 0 ? nullptr : bones[parent]);
        // The default position is stored as the offset from the parent's rest place.
        const Point3 local = BonePlace(grid, k) - (parent < 0 ? Point3(0, 0, 0) : BonePlace(grid, parent));
        Control* tm = bone->GetTMController();
        Keys(tm->GetPositionController())->SetDefault(PointValue(local));
        for (int i = 0; i < grid.keysPerBone; ++i) {
            const TimeValue t = kKeyStep * i;
            const float phase = 0.1f * float(i) + 0.7f * float(k);
            Keys(tm->GetRotationController())
                ->AddKey(t, Turn(Point3(0.2f, 0.3f, 1.0f), 20.0f * std::sin(phase)) *
                                Turn(Point3(1, 0, 0), 5.0f * std::cos(phase)));
            // Only the root gets position keys: a small sway along y around its rest offset.
            if (k == 0)
                Keys(tm->GetPositionController())
                    ->AddKey(t, PointValue(local + Point3(0, 0.5f * std::sin(0.05f * float(i)), 0)));
        }
        bones.push_back(bone);
    }

    auto* skin = new SkinModifier;
    skin->skinInitTM = node->GetObjectTM(0);
    for (INode* bone : bones) skin->AddBone(bone, bone->GetNodeTM(0));
    const int columns = grid.columns;
    skin->weights.reserve(size_t(columns + 1) * size_t(grid.rows + 1));
    for (int r = 0; r <= grid.rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            // With 250 columns and 8 bones, column 0 falls in band 0 and column 250 in band 250 ×
            // 8 / 251 = 7. Band 7's second bone wraps to bone 0 through the modulo.
            const int band = int(long(c) * grid.bones / (columns + 1));
            skin->weights.push_back({{band, 0.75f}, {(band + 1) % grid.bones, 0.25f}});
        }
    }
    object->AddModifier(skin);

    // With 10 keys per bone, last is 9 steps and middle is 4. Fewer than 2 keys still give a
    // one-step range, with middle at 0.
    const TimeValue last = kKeyStep * std::max(grid.keysPerBone - 1, 1);
    const TimeValue middle = kKeyStep * (std::max(grid.keysPerBone - 1, 1) / 2);
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, "animationName=keyed");
    notes->AddNote(middle, "end of keyed");
    // The sampled clip starts one tick after the keyed clip ends, so the two clips share no time.
    notes->AddNote(middle + 1, "animationName=sampled\r\nsampleInterval=0.1");
    notes->AddNote(last, "end of sampled");
    skin->AddNoteTrack(notes);
    scene.animRange = Interval(0, last);
}

}  // namespace

TriObject* BuildGridMesh(const GridScene& grid, HostScene& scene) {
    TriObject* tri = scene.Create<TriObject>();
    Mesh& mesh = tri->mesh;
    const int columns = grid.columns, rows = grid.rows;
    mesh.verts.reserve(size_t(columns + 1) * size_t(rows + 1));
    MeshMap& uv = mesh.Map(1);
    uv.tv.reserve(mesh.verts.capacity());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            mesh.verts.emplace_back(float(c), float(r), Height(c, r));
            // UVs span 0 to 1 across the grid: u = c / columns and v = r / rows.
            uv.tv.emplace_back(float(c) / float(columns), float(r) / float(rows), 0.0f);
        }
    }
    mesh.faces.reserve(size_t(grid.triangles));
    uv.tf.reserve(size_t(grid.triangles));
    const auto at = [columns](int c, int r) { return DWORD(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Each cell splits along its diagonal from (c, r) to (c + 1, r + 1), and both
            // triangles list their corners in the same turning order.
            const DWORD corners[2][3] = {{at(c, r), at(c + 1, r), at(c + 1, r + 1)},
                                         {at(c, r), at(c + 1, r + 1), at(c, r + 1)}};
            for (int k = 0; k < 2; ++k) {
                Face face;
                face.setVerts(corners[k][0], corners[k][1], corners[k][2]);
                face.setSmGroup(FaceGroup(grid.smoothing, c, r, k));
                face.setMatID(0);
                mesh.faces.push_back(face);
                // The map's vertices follow the mesh's one for one.
                uv.tf.push_back(TVFace(corners[k][0], corners[k][1], corners[k][2]));
            }
        }
    }
    return tri;
}

void BuildGridScene(const GridScene& grid, HostScene& scene) {
    scene.SetProperty(1, 6, SceneSettingsText(true).c_str());
    TriObject* tri = BuildGridMesh(grid, scene);
    StdMat* material = scene.Create<StdMat>();
    material->SetName("Ground");
    INode* node = scene.CreateNode("grid");
    node->SetMtl(material);
    // Without bones the node refers to the mesh itself; with bones the mesh sits under a derived
    // object that carries the skin.
    if (grid.bones <= 0) {
        node->SetObjectRef(tri);
        return;
    }
    auto* derived = scene.Create<IDerivedObject>(tri);
    node->SetObjectRef(derived);
    AddSkin(grid, scene, node, derived);
}

bool WriteGridScene(const GridScene& grid, const std::string& path, std::string& error) {
    HostScene scene;
    BuildGridScene(grid, scene);
    return scenefile::WriteSceneFile(path, scene, error);
}

}  // namespace exportbench
