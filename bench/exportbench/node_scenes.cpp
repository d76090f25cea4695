/*
 * Builds scenes for the node benchmarks: groups of target cameras, a wide group of plain markers
 * or cameras, and a row of box meshes. AddTargetCamera creates the camera node and then its target
 * node under the same parent, so the target always comes right after its camera in creation order.
 */
#include "node_scenes.h"

#include <array>
#include <string>

#include "grid_scene.h"
#include "max.h"

namespace exportbench {

namespace {

// A target camera named `name` under `parent`, and its target after it.
void AddTargetCamera(HostScene& scene, const std::string& name, INode* parent) {
    INode* camera = scene.CreateNode((name + ".Camera").c_str(), parent);
    camera->SetObjectRef(scene.Create<GenCamera>());
    // The target is a sibling of the camera under `parent`, not its child.
    camera->SetTarget(scene.CreateNode((name + ".Camera.Target").c_str(), parent));
}

// A unit box at `x`: its eight corners and twelve faces, all of smoothing
// group 1.
TriObject* Box(HostScene& scene, float x) {
    TriObject* tri = scene.Create<TriObject>();
    Mesh& mesh = tri->mesh;
    for (int corner = 0; corner < 8; ++corner)
        mesh.verts.emplace_back(x + float(corner & 1), float((corner >> 1) & 1), float((corner >> 2) & 1));
    // Two triangles for each side, wound outwards.
    const DWORD sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& side : sides) {
        // Each side's four corners are split into two triangles along the diagonal from its first
        // to its third corner: {0, 2, 3, 1} gives (0, 2, 3) and (0, 3, 1).
        for (const auto& corners : {std::array<DWORD, 3>{side[0], side[1], side[2]},
                                    std::array<DWORD, 3>{side[0], side[2], side[3]}}) {
            Face face;
            face.setVerts(corners[0], corners[1], corners[2]);
            face.setSmGroup(1);
            face.setMatID(0);
            mesh.faces.push_back(face);
        }
    }
    return tri;
}

}  // namespace

void BuildTargetGroups(long groups, HostScene& scene) {
    for (long i = 0; i < groups; ++i) {
        const std::string name = "Group" + std::to_string(i);
        AddTargetCamera(scene, name, scene.CreateNode(name.c_str()));
    }
}

const char* WideShapeName(WideShape shape) {
    return shape == WideShape::PlainChildren ? "plain children" : "target cameras and their targets";
}

void BuildWideGroup(long children, WideShape shape, HostScene& scene) {
    INode* group = scene.CreateNode("Props");
    if (shape == WideShape::PlainChildren) {
        for (long i = 0; i < children; ++i) scene.CreateNode(("Marker" + std::to_string(i)).c_str(), group);
        return;
    }
    // Each camera adds two nodes, so an odd count loses one: 7 children give 3 cameras and 6 nodes
    // under "Props".
    for (long i = 0; i < children / 2; ++i) AddTargetCamera(scene, "Prop" + std::to_string(i), group);
}

void BuildMeshFolder(long meshes, HostScene& scene) {
    scene.SetProperty(1, 6, SceneSettingsText(true).c_str());
    StdMat* material = scene.Create<StdMat>();
    material->SetName("Wood");
    for (long i = 0; i < meshes; ++i) {
        INode* node = scene.CreateNode(("Crate" + std::to_string(i)).c_str());
        // Boxes are one unit wide and start 1.5 units apart, which leaves gaps of 0.5.
        node->SetObjectRef(Box(scene, 1.5f * float(i)));
        node->SetMtl(material);
    }
}

}  // namespace exportbench
