// Planes, segments, the mirror fix, relative transforms and mesh measures.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/scene_builders.h"
#include "IGame/IGame.h"
#include "MeshExporter.h"
#include "interface.h"
#include "SceneGeometry.h"
#include "xml_test_support.h"

namespace {

using testscene::MakeMesh;

// The coordinate system is set to IGAME_MAX so values come back as the host holds them. IGame
// starts on the first ObjectOf call, and a node made after that is not found. That is why each
// test creates all its nodes before its first ObjectOf, and TearDown releases IGame if it started.
class SceneGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &GetCOREInterface()->NewScene();
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
    }
    void TearDown() override {
        if (igame) igame->ReleaseIGame();
    }
    // IGame's object for the node, with its data read.
    IGameObject* ObjectOf(INode* node) {
        if (!igame) {
            igame = GetIGameInterface();
            EXPECT_TRUE(igame->InitialiseIGame(false));
        }
        IGameNode* gameNode = igame->GetIGameNode(node);
        EXPECT_NE(gameNode, nullptr) << "nodes are made before IGame starts";
        // A missing node gives null, and the geometry calls receive that null as it is.
        if (!gameNode) return nullptr;
        IGameObject* object = gameNode->GetIGameObject();
        // The object's data is read here, before any geometry call looks at it.
        object->InitializeData();
        return object;
    }
    INode* MeshNode(const char* name, std::initializer_list<Point3> verts,
                    std::initializer_list<testscene::FaceSpec> faces) {
        INode* node = scene->CreateNode(name);
        node->SetObjectRef(MakeMesh(*scene, verts, faces));
        return node;
    }

    HostScene* scene = nullptr;
    IGameScene* igame = nullptr;
};

// x and y start at -5 so the test sees them being written. The expected counts are distinct
// coordinates minus one: five x values give 4 and four y values give 3.
TEST_F(SceneGeometryTest, GridSegmentsCountDistinctCoordinates) {
    // 5 x 4 vertices of a 4 x 3 grid; the last column is 0.0005 off and
    // still counts as one column with its neighbour at 4.
    std::vector<Point3> verts;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) verts.push_back(Point3(x + (x == 4 && y == 2 ? 0.0005f : 0.0f), y, 0));
    INode* grid = scene->CreateNode("Grid");
    // The vertices are set directly with no faces; segment counting looks only at vertex
    // coordinates.
    TriObject* tri = scene->Create<TriObject>();
    tri->mesh.verts = verts;
    grid->SetObjectRef(tri);
    int x = -5, y = -5;
    ASSERT_TRUE(Tavrel::GetPlaneSegments(ObjectOf(grid), x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
}

// x values of 0 and 0.001 count as two, so the tolerance is finer than 0.001. The line has one
// distinct y value, so the call fails, yet x is still written as 2 and y as 0.
TEST_F(SceneGeometryTest, GridSegmentsNeedTwoDistinctValuesOnEachAxis) {
    INode* apart = MeshNode("Apart", {{0, 0, 0}, {0.001f, 0, 0}, {0, 1, 0}}, {});
    INode* line = MeshNode("Line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {});
    int x = 0, y = 0;
    EXPECT_TRUE(Tavrel::GetPlaneSegments(ObjectOf(apart), x, y));
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(Tavrel::GetPlaneSegments(ObjectOf(line), x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
}

// The cases fit y = segments / 2 - 1 in integer division: 32 gives 15, 4 gives 1, and 3 and 2 give
// 0. The call fails exactly where y is 0, and x still holds the segment count.
TEST_F(SceneGeometryTest, SphereSegmentsFollowTheSegmentCount) {
    struct Case {
        int segments, x, y;
        bool ok;
    } cases[] = {{32, 32, 15, true}, {4, 4, 1, true}, {3, 3, 0, false}, {2, 2, 0, false}};
    std::vector<INode*> spheres;
    for (const Case& c : cases) {
        auto* sphere = scene->Create<SphereObject>();
        // Parameter 1 of the sphere's block holds the segment count these cases vary.
        sphere->GetParamBlock()->SetValue(1, 0, c.segments);
        spheres.push_back(scene->CreateNode("Sphere"));
        spheres.back()->SetObjectRef(sphere);
    }
    INode* box = MeshNode("Box", {{0, 0, 0}}, {});
    for (size_t i = 0; i < spheres.size(); ++i) {
        const Case& c = cases[i];
        int x = -1, y = -1;
        EXPECT_EQ(Tavrel::GetSphereSegments(ObjectOf(spheres[i]), x, y), c.ok) << c.segments;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // The box is not a sphere. The call fails and both outputs are set to 0 instead of being left
    // at 7.
    int x = 7, y = 7;
    EXPECT_FALSE(Tavrel::GetSphereSegments(ObjectOf(box), x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(SceneGeometryTest, FirstFacePlaneInObjectAndWorldSpace) {
    // In object space the face lies on z = 0, giving normal z = 1 and d = 0. Moving the node to z
    // = 5 changes only d in world space.
    INode* node = MeshNode("Floor", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}});
    testscene::SetPosition(node, Point3(0, 0, 5));
    Tavrel::PlaneValues object, world;
    ASSERT_TRUE(Tavrel::GetFirstFacePlane(ObjectOf(node), false, object));
    ASSERT_TRUE(Tavrel::GetFirstFacePlane(ObjectOf(node), true, world));
    EXPECT_FLOAT_EQ(object.z, 1);
    EXPECT_FLOAT_EQ(object.d, 0);
    EXPECT_FLOAT_EQ(world.z, 1);
    EXPECT_FLOAT_EQ(world.d, -5);  // n . p + d = 0 for p on z = 5

    TiXmlElement element("shadowCameraSetup");
    // The cross product of these edges has a negative zero, written as such.
    Tavrel::SetPlaneAttributes(&element, world);
    // planeY is written as "-0", not "0", so the sign of zero is kept through to the attribute
    // text.
    EXPECT_EQ(testxml::Print(element), "<shadowCameraSetup planeX=\"0\" planeY=\"-0\" planeZ=\"1\" planeD=\"-5\" />");
}

// Faces whose edges' cross product, or its square, a float cannot hold: far
// out, large, at the edge of the float range and tiny. Each spans its plane.
TEST_F(SceneGeometryTest, FirstFacePlaneOfFacesFarOutLargeOrTiny) {
    // In the "large" case the corners sit on the three axes, so the unit normal is (1, 1, 1)
    // divided by sqrt(3). The "at the edge" case lists its corners in reverse order, so the normal
    // and the sign of d flip.
    const float third = 1 / std::sqrt(3.0f);
    struct Case {
        const char* name;
        std::initializer_list<Point3> corners;
        float x, y, z, d;
    } cases[] = {
        {"far out", {{1e10f, 0, 5}, {2e10f, 0, 5}, {1e10f, 1e10f, 5}}, 0, 0, 1, -5},
        {"large", {{1e20f, 0, 0}, {0, 1e20f, 0}, {0, 0, 1e20f}}, third, third, third, -1e20f * third},
        {"at the edge", {{0, 0, 3e38f}, {0, 3e38f, 0}, {3e38f, 0, 0}}, -third, -third, -third, 3e38f * third},
        {"tiny", {{0, 0, 0}, {1e-25f, 0, 0}, {0, 1e-25f, 0}}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INode* node = MeshNode(c.name, c.corners, {{0, 1, 2, 1, 0}});
        Tavrel::PlaneValues plane;
        EXPECT_TRUE(Tavrel::GetFirstFacePlane(ObjectOf(node), false, plane));
        EXPECT_NEAR(plane.x, c.x, 1e-6f);
        EXPECT_NEAR(plane.y, c.y, 1e-6f);
        EXPECT_NEAR(plane.z, c.z, 1e-6f);
        // The tolerance scales with |d|, so where d is 0 ("tiny") the value must be exactly 0. For
        // "far out", d = -5 allows 5e-6.
        EXPECT_NEAR(plane.d, c.d, std::fabs(c.d) * 1e-6f);
        // Each case makes a new node, so IGame is released and restarted by the next ObjectOf; a
        // node made while IGame runs would not be found.
        igame->ReleaseIGame();
        igame = nullptr;
    }
}

TEST_F(SceneGeometryTest, NoPlaneFromMissingBadOrDegenerateFaces) {
    // Each node fails in its own way: no faces, an index of 7 with only two vertices, three points
    // on a line, one repeated point, and a helper with no mesh at all.
    INode* empty = MeshNode("Empty", {{0, 0, 0}}, {});
    INode* outside = MeshNode("Outside", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 7, 1, 0}});
    INode* collinear = MeshNode("Collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2, 1, 0}});
    INode* point = MeshNode("Point", {{1, 1, 1}}, {{0, 0, 0, 1, 0}});
    INode* helper = scene->CreateNode("Helper");
    for (INode* node : {empty, outside, collinear, point, helper}) {
        // The fields are preset to 9 to show that a failed call leaves the plane unwritten.
        Tavrel::PlaneValues plane{9, 9, 9, 9};
        EXPECT_FALSE(Tavrel::GetFirstFacePlane(ObjectOf(node), true, plane)) << node->GetName();
        EXPECT_EQ(plane.x, 9);
        EXPECT_EQ(plane.d, 9);
    }
}

TEST_F(SceneGeometryTest, MirrorFixNegatesTheXAxisOfMirroredMatrices) {
    // The scale (1, 1, -2) gives determinant -2. Negating row 0 makes x = -1 and the determinant
    // 2, while row 2 and the translation stay as they were.
    GMatrix mirrored(ScaleMatrix(Point3(1, 1, -2)) * TransMatrix(Point3(3, 4, 5)));
    Tavrel::FixMirroredMatrix(mirrored);
    EXPECT_GT(mirrored.Determinant(), 0);
    EXPECT_EQ(mirrored.GetRow(0).x, -1);
    EXPECT_EQ(mirrored.GetRow(2).z, -2);
    EXPECT_EQ(mirrored.Translation(), Point3(3, 4, 5));

    // A flat matrix has determinant 0 and a rotation has a positive one; neither is changed, so
    // only a negative determinant triggers the fix.
    GMatrix flat(ScaleMatrix(Point3(1, 0, 1)));
    GMatrix before = flat;
    Tavrel::FixMirroredMatrix(flat);
    EXPECT_EQ(flat, before);

    GMatrix proper(RotateZMatrix(0.5f));
    before = proper;
    Tavrel::FixMirroredMatrix(proper);
    EXPECT_EQ(proper, before);
}

TEST_F(SceneGeometryTest, MeshMeasures) {
    INode* node = MeshNode("Body", {{3, 4, 10}, {-1, 0, -2}, {0, 0, 1}}, {});
    INode* none = MeshNode("None", {}, {});
    IGameMesh* mesh = Tavrel::AsMesh(ObjectOf(node));
    ASSERT_NE(mesh, nullptr);
    // The cases fit the largest vertex length with each coordinate multiplied by the matching
    // factor. With (1, 1, 0), vertex (3, 4, 10) counts as (3, 4, 0), giving 5; with (1, 1, 1) it
    // gives sqrt(125). Height is the z range, 10 - (-2) = 12.
    EXPECT_FLOAT_EQ(Tavrel::GetMeshRadius(mesh, Point3(1, 1, 0)), 5);
    EXPECT_FLOAT_EQ(Tavrel::GetMeshRadius(mesh, Point3(1, 1, 1)), std::sqrt(125.0f));
    EXPECT_FLOAT_EQ(Tavrel::GetMeshHeight(mesh), 12);
    Box3 box;
    ASSERT_TRUE(Tavrel::GetMeshBoundingBox(mesh, box));
    EXPECT_EQ(box.pmin, Point3(-1, 0, -2));
    EXPECT_EQ(box.pmax, Point3(3, 4, 10));

    // A mesh with no vertices gives radius and height 0.
    IGameMesh* empty = Tavrel::AsMesh(ObjectOf(none));
    EXPECT_EQ(Tavrel::GetMeshRadius(empty, Point3(1, 1, 1)), 0);
    EXPECT_EQ(Tavrel::GetMeshHeight(empty), 0);
}

// A skinned vertex is matched to the mesh vertex nearest to it, also where
// the distances' squares are beyond a float.
TEST_F(SceneGeometryTest, NearestVertexFarOut) {
    INode* node = MeshNode("Far", {{1e20f, 0, 0}, {0, 2e20f, 0}, {-3e38f, 0, 0}, {0, 0, 0}}, {});
    IGameMesh* mesh = Tavrel::AsMesh(ObjectOf(node));
    ASSERT_NE(mesh, nullptr);
    // Squared distances such as (3e19)² and (1e38)² are beyond a float, yet the nearest index is
    // still found. The distance returned is the plain distance, not its square.
    struct Case {
        Point3 point;
        int nearest;
        float distance;
    } cases[] = {
        {{1.1e20f, 0, 0}, 0, 1e19f},
        {{0, 2e20f, 3e19f}, 1, 3e19f},
        {{-2e38f, 0, 0}, 2, 1e38f},
        {{0, 0, 5}, 3, 5},
    };
    for (const Case& c : cases) {
        float distance = 0;
        EXPECT_EQ(Tavrel::FindNearestVertex(mesh, c.point, distance), c.nearest) << c.nearest;
        EXPECT_NEAR(distance, c.distance, c.distance * 1e-6f) << c.nearest;
    }
}

TEST_F(SceneGeometryTest, TextureTilingOfTheFirstMap) {
    auto* material = scene->Create<StdMat>();
    auto* bitmap = scene->Create<BitmapTex>();
    bitmap->GetUVGen()->uScale = 2;
    bitmap->GetUVGen()->vScale = 3;
    material->SetSubTexmap(ID_DI, bitmap);
    INode* node = MeshNode("Tiled", {{0, 0, 0}}, {});
    node->SetMtl(material);
    // The plain material, with no map, is made before ObjectOf starts IGame, so MaterialFor can
    // find it. ObjectOf is called only to start IGame for the node's material.
    auto* plain = scene->Create<StdMat>();
    ObjectOf(node);
    float u = 0, v = 0;
    ASSERT_TRUE(Tavrel::GetTextureTiling(igame->GetIGameNode(node)->GetNodeMaterial(), u, v));
    EXPECT_EQ(u, 2);
    EXPECT_EQ(v, 3);
    // No material, or a material with no map, makes the call fail.
    EXPECT_FALSE(Tavrel::GetTextureTiling(nullptr, u, v));
    EXPECT_FALSE(Tavrel::GetTextureTiling(igame->MaterialFor(plain), u, v));
}

}  // namespace
