/*
 * Builds the two kinds of level into a host scene: props that are instances of a fixed set of grid
 * objects, and ground tiles that each get a grid mesh of their own. Both functions first write the
 * scene's settings text and create one shared material. They then create nodes in index order and
 * lay them out row by row on a near-square of `side` columns.
 */
#include "level_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "grid_scene.h"
#include "max.h"

namespace exportbench {

void BuildLevel(long props, long triangles, HostScene& scene) {
    scene.SetProperty(1, 6,
                      "--Tavrel--\r\nexportMeshes=true\r\nexportMaterials=true\r\nexportBinaryMesh=true\r\n"
                      "physicsExportType=opal\r\n--Tavrel--");
    StdMat* material = scene.Create<StdMat>();
    material->SetName("Rock");
    // The objects are built once, before any prop, so that every prop only references one of these
    // kLevelObjects meshes and the mesh count stays the same whatever `props` is.
    std::vector<TriObject*> objects;
    for (int k = 0; k < kLevelObjects; ++k)
        objects.push_back(BuildGridMesh(MakeGridScene(triangles, Smoothing::OneGroup), scene));

    // Columns per row, the ceiling of the square root of the count: 10 props give ceil(3.16) = 4,
    // so prop 9 sits at column 9 % 4 = 1, row 9 / 4 = 2, that is x 30, y 60.
    const long side = std::lround(std::ceil(std::sqrt(double(props))));
    for (long i = 0; i < props; ++i) {
        // Props cycle through the objects, so prop 23 uses object 3 and gets meshName=Rock3; every
        // prop of one object names the same mesh.
        const int k = int(i % kLevelObjects);
        INode* node = scene.CreateNode(("Prop" + std::to_string(i)).c_str());
        node->SetObjectRef(objects[size_t(k)]);
        node->SetMtl(material);
        std::string settings = "--Tavrel--\r\nmeshName=Rock" + std::to_string(k);
        // Props 0, 3, 6 and so on get the box shape.
        if (i % 3 == 0) settings += "\r\nphysicsShape=box";
        node->SetUserPropBuffer((settings + "\r\n--Tavrel--").c_str());
        Control* tm = node->GetTMController();
        const float f = float(i);
        static_cast<KeyframeControl*>(tm->GetPositionController())
            ->SetDefault(PointValue(Point3(30.0f * float(i % side), 30.0f * float(i / side), 0)));
        static_cast<KeyframeControl*>(tm->GetRotationController())
            ->SetDefault(Quat(AngAxis(Point3(0, 0, 1), 0.37f * f)));
        // Scale runs 0.8 to 1.2 in steps of 0.05 and repeats every nine props.
        const float size = 0.8f + 0.05f * float(i % 9);
        static_cast<KeyframeControl*>(tm->GetScaleController())->SetDefault(PointValue(Point3(size, size, size)));
    }
}

void BuildTileLevel(long tiles, int cells, TileOutput output, HostScene& scene) {
    // NoMeshes turns mesh export off; only Binary turns binary output on, so TextOnly exports
    // meshes without binary.
    const char* meshes = output == TileOutput::NoMeshes ? "false" : "true";
    const char* binary = output == TileOutput::Binary ? "true" : "false";
    scene.SetProperty(1, 6,
                      (std::string("--Tavrel--\r\nexportMeshes=") + meshes + "\r\nexportMaterials=true\r\n" +
                       "exportBinaryMesh=" + binary + "\r\n--Tavrel--")
                          .c_str());
    StdMat* material = scene.Create<StdMat>();
    material->SetName("Ground");
    const GridScene grid = MakeGridScene(2L * cells * cells, Smoothing::OneGroup);
    const long side = std::lround(std::ceil(std::sqrt(double(tiles))));
    for (long i = 0; i < tiles; ++i) {
        // Each tile its own object, named after its node: a mesh file of its own.
        INode* node = scene.CreateNode(("Tile" + std::to_string(i)).c_str());
        node->SetObjectRef(BuildGridMesh(grid, scene));
        node->SetMtl(material);
        // Tiles are spaced `cells` units apart.
        static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController())
            ->SetDefault(PointValue(Point3(float(cells) * float(i % side), float(cells) * float(i / side), 0)));
    }
}

}  // namespace exportbench
