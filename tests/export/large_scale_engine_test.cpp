// A scale within the range of a float but beyond the square root of it
// (above about 1.8e19) is a number like any other: the engine reads it from
// the node, mirrored or not, with the node's turn kept, and the document's
// node animation holds it in its key frames. So is the radius of a mesh
// whose vertices lie that far out, in the binary mesh and in the physics
// document.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include <OgreEdgeListBuilder.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>

#include <OgreSubMesh.h>

#include "../platform/scene_builders.h"
#include "EngineVertices.h"
#include "engine_scene_loader.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;

class LargeScaleEngineTest : public testexport::SceneExportTest {
protected:
    INode* MeshNode(const char* name) {
        return MeshNode(name, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    }
    INode* MeshNode(const char* name, const std::vector<Point3>& vertices, const std::string& settings = "") {
        INode* node = scene->CreateNode(name);
        node->SetObjectRef(testscene::MakeMesh(*scene, vertices, {{0, 1, 2, 1, 0}}));
        node->SetUserPropBuffer(("--Tavrel--\r\ntype=entity\r\n" + settings + "--Tavrel--").c_str());
        return node;
    }
};

// Equal within the float's own precision, at any magnitude.
void ExpectNear(const Ogre::Vector3& engine, const Ogre::Vector3& host) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(engine[i], host[i], std::fabs(host[i]) * 1e-5f) << i;
}

TEST_F(LargeScaleEngineTest, TheEngineReadsScalesBeyondTheSquareRootOfTheFloatRange) {
    const Quat turn(AngAxis(Point3(0, 0, 1), 0.5f));
    SetLocal(MeshNode("Giant"), Point3(10, 0, 0), turn, Point3(1e20f, 2e19f, 3e38f));
    SetLocal(MeshNode("Reference"), Point3(10, 0, 0), turn, Point3(1, 2, 3));
    // Mirrored: the export keeps the scale positive and turns the node instead.
    SetLocal(MeshNode("Giant.Mirrored"), Point3(0, 0, 0), Quat(), Point3(-3e19f, 3e19f, 3e19f));
    INode* grower = MeshNode("Grower 01");
    auto* scale = static_cast<KeyframeControl*>(grower->GetTMController()->GetScaleController());
    scale->AddKey(0, PointValue(Point3(1, 1, 1)));
    scale->AddKey(4800, PointValue(Point3(5e19f, 5e19f, 5e19f)));
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    // The scene's axes are Y up: the host's (x, y, z) is the engine's (x, z, -y).
    Ogre::SceneNode* giant = manager.getSceneNode("Giant");
    ExpectNear(giant->getScale(), Ogre::Vector3(1e20f, 3e38f, 2e19f));
    EXPECT_TRUE(giant->getOrientation().equals(manager.getSceneNode("Reference")->getOrientation(),
                                               Ogre::Radian(1e-5f)));
    ExpectNear(giant->getPosition(), Ogre::Vector3(10, 0, 0));
    ExpectNear(manager.getSceneNode("Giant.Mirrored")->getScale(), Ogre::Vector3(3e19f, 3e19f, 3e19f));

    // The engine's scene loader leaves node animations to the program: their
    // key frames as the document holds them.
    const TiXmlElement* keyframe = nullptr;
    for (const TiXmlElement* node = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node"))
        if (testxml::Attribute(node, "name") == "Grower 01")
            keyframe = node->FirstChildElement("animations")->FirstChildElement("animation")->FirstChildElement("keyframe");
    ASSERT_NE(keyframe, nullptr);
    const TiXmlElement* last = keyframe->NextSiblingElement("keyframe");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(testxml::Attribute(keyframe->FirstChildElement("scale"), "x"), "1");
    for (const char* axis : {"x", "y", "z"})
        EXPECT_EQ(testxml::Attribute(last->FirstChildElement("scale"), axis), "5e+19") << axis;
}

// The physics document's shape of the body named `name`, or none.
const TiXmlElement* ShapeOf(const TiXmlElement* physics, const std::string& name) {
    for (const TiXmlElement* solid = physics->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid"))
        if (testxml::Attribute(solid->FirstChildElement("Name"), "value") == name)
            return solid->FirstChildElement("Shape");
    return nullptr;
}

float NumberAttribute(const TiXmlElement* element, const char* name) {
    return element ? std::stof(testxml::Attribute(element, name)) : std::nanf("");
}

// The unit normal of the face of corners a, b, c (turning counter-clockwise
// about it) in the engine's axes, taken in double.
Ogre::Vector3 EngineFaceNormal(const Point3& a, const Point3& b, const Point3& c) {
    const double u[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double v[3] = {double(c.x) - b.x, double(c.y) - b.y, double(c.z) - b.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The scene's axes are Y up: the host's (x, y, z) is the engine's (x, z, -y).
    return Ogre::Vector3(float(n[0] / length), float(n[2] / length), float(-n[1] / length));
}

// The unit vector from a to b in the engine's axes, taken in double.
Ogre::Vector3 EngineDirection(const Point3& a, const Point3& b) {
    const double d[3] = {double(b.x) - a.x, double(b.z) - a.z, double(a.y) - b.y};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return Ogre::Vector3(float(d[0] / length), float(d[1] / length), float(d[2] / length));
}

// Meshes whose vertices lie beyond the square root of the float range, the
// farthest one on each axis in turn: the engine reads a bounding radius of
// the farthest vertex's distance from the binary mesh, and the face's own
// unit normal at each vertex and in its edge list (its edges' cross product
// overflows a float from about 1e19 on, its square from 1e10), and its unit
// tangents, with every position as written; and the physics
// document's sphere and capsules have the radius (and a capsule the length)
// of the vertices about the centre of their box, where the body sits. A
// radius past the largest float bounds the mesh with the largest float; the
// physics document's, measured from the centre, stays within it.
TEST_F(LargeScaleEngineTest, MeshesFarOutHaveTheRadiusOfTheirFarthestVertex) {
    struct Case {
        const char* name;
        std::vector<Point3> vertices;
        // The binary mesh's radius about the origin; the sphere's about the
        // box centre; the capsule's radius about the Z axis through it and
        // the full capsule's length along it.
        float radius, sphere, capsuleRadius, capsuleLength;
    } cases[] = {
        // Centred at (5e19, -1e20, 2.5e19).
        {"Far.01", {{1e20f, 0, 0}, {0, -2e20f, 0}, {0, 0, 5e19f}}, 2e20f, std::sqrt(131.25f) * 1e19f,
         std::sqrt(125.0f) * 1e19f, 5e19f},
        // Centred at (1.5e19, 2e19, 0).
        {"Far 02", {{3e19f, 4e19f, 0}, {0, 0, 1e20f}, {0, 0, -1e20f}}, 1e20f, std::sqrt(106.25f) * 1e19f, 2.5e19f,
         2e20f},
        // Centred at (0.5e38, 1e38, -1.5e38).
        {"Farthest", {{1e38f, 0, 0}, {0, 0, -3e38f}, {0, 2e38f, 0}}, 3e38f, std::sqrt(3.5f) * 1e38f,
         std::sqrt(1.25f) * 1e38f, 3e38f},
        // Its extents stay within a float, which the engine's own boxes need;
        // from its centre (1.5e38, 1.5e38, 0) it reaches 2.1e38.
        {"Beyond", {{3e38f, 3e38f, 0}, {0, 0, 0}, {0, 3e38f, 0}}, FLT_MAX, std::sqrt(4.5f) * 1e38f,
         std::sqrt(4.5f) * 1e38f, 0},
    };
    SetSceneSettings("physicsExportType=opal\r\ngenerateEdgeLists=true\r\ngenerateTangents=true");
    for (const Case& c : cases)
        for (INode* node :
             {MeshNode(c.name, c.vertices, "exportPhysics=true\r\nphysicsShape=sphere\r\n"),
              MeshNode((c.name + std::string(" pill")).c_str(), c.vertices,
                       "exportPhysics=true\r\nphysicsShape=fullCapsule\r\n")}) {
            // u runs along the first edge, v along the third.
            MeshMap& uv = static_cast<TriObject*>(node->GetObjectRef())->mesh.Map(1);
            uv.tv = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};
            uv.tf = {TVFace(0, 1, 2)};
        }
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ogre::Vector3 normal = EngineFaceNormal(c.vertices[0], c.vertices[1], c.vertices[2]);
        const Ogre::Vector3 tangent = EngineDirection(c.vertices[0], c.vertices[1]);
        for (const std::string& node : {std::string(c.name), c.name + std::string(" pill")}) {
            SCOPED_TRACE(node);
            auto* entity = static_cast<Ogre::Entity*>(engine.Manager().getSceneNode(node)->getAttachedObject(0));
            const Ogre::MeshPtr& mesh = entity->getMesh();
            EXPECT_NEAR(mesh->getBoundingSphereRadius(), c.radius, c.radius * 1e-6f);
            const Ogre::SubMesh* sub = mesh->getSubMesh(0);
            const std::vector<Ogre::Vector3> normals =
                testengine::Vectors(sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData, Ogre::VES_NORMAL);
            EXPECT_EQ(normals.size(), 3u);
            for (const Ogre::Vector3& n : normals) EXPECT_TRUE(n.positionEquals(normal, 1e-6f)) << n << " " << normal;
            for (const Ogre::Vector3& t : testengine::Vectors(sub->vertexData, Ogre::VES_TANGENT))
                EXPECT_TRUE(t.positionEquals(tangent, 1e-6f)) << t << " " << tangent;
            // Scaled for the tangents and back: every position as written.
            const std::vector<Ogre::Vector3> positions = testengine::Positions(sub->vertexData);
            ASSERT_EQ(positions.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                const Point3& v = c.vertices[i];
                EXPECT_EQ(positions[i], Ogre::Vector3(v.x, v.z, -v.y)) << i;
            }
            // The shadows' face plane: any finite positive multiple of the face's.
            ASSERT_TRUE(mesh->isEdgeListBuilt());
            ASSERT_EQ(mesh->getEdgeList()->triangleFaceNormals.size(), 1u);
            const Ogre::Vector4& plane = mesh->getEdgeList()->triangleFaceNormals[0];
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(plane[i])) << plane;
            const double length = std::sqrt(double(plane.x) * plane.x + double(plane.y) * plane.y + double(plane.z) * plane.z);
            EXPECT_TRUE(Ogre::Vector3(float(plane.x / length), float(plane.y / length), float(plane.z / length))
                            .positionEquals(normal, 1e-6f))
                << plane;
            // Through the face's corners.
            for (const Point3& v : c.vertices) {
                const double at = (double(plane.x) * v.x + double(plane.y) * v.z - double(plane.z) * v.y + plane.w) / length;
                EXPECT_NEAR(at, 0.0, std::fabs(double(c.radius)) * 1e-6) << plane;
            }
        }
        const TiXmlElement* sphere = ShapeOf(physics.RootElement(), c.name);
        const TiXmlElement* capsule = ShapeOf(physics.RootElement(), c.name + std::string(" pill"));
        ASSERT_NE(sphere, nullptr);
        ASSERT_NE(capsule, nullptr);
        EXPECT_NEAR(NumberAttribute(sphere->FirstChildElement("Dimensions"), "radius"), c.sphere, c.sphere * 1e-5f);
        const TiXmlElement* dimensions = capsule->FirstChildElement("Dimensions");
        EXPECT_NEAR(NumberAttribute(dimensions, "radius"), c.capsuleRadius, c.capsuleRadius * 1e-5f);
        EXPECT_NEAR(NumberAttribute(dimensions, "length"), c.capsuleLength, c.capsuleLength * 1e-5f);
    }
}

// A far-out hill of 200 faces with two generated levels of detail and edge
// lists: the engine reads an edge list for every level, each with fewer
// faces than the level before, and every face of every level has a finite
// shadow plane, a positive multiple of its own (the engine's, taken in
// float, overflows from the first level to the last).
TEST_F(LargeScaleEngineTest, EveryLevelOfDetailOfAFarOutMeshHasFiniteFacePlanes) {
    constexpr int n = 10;
    constexpr float spacing = 1e16f;
    std::vector<Point3> vertices;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            vertices.emplace_back(spacing * float(x + 1), spacing * float(y + 1),
                                  spacing * float(10 + (x * 7 + y * 3) % 5));
    const std::vector<testscene::FaceSpec> faces = testscene::GridFaces(n);
    INode* node = scene->CreateNode("Far Hill");
    node->SetObjectRef(testscene::MakeMesh(*scene, vertices, faces));
    node->SetUserPropBuffer("--Tavrel--\r\ntype=entity\r\ngenerateLod=true\r\nnumLodLevels=2\r\nlodDistance=100\r\n"
                            "lodPercentReduction=25\r\n--Tavrel--");
    SetSceneSettings("generateEdgeLists=true");
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    auto* entity = static_cast<Ogre::Entity*>(engine.Manager().getSceneNode("Far Hill")->getAttachedObject(0));
    const Ogre::MeshPtr& mesh = entity->getMesh();
    ASSERT_TRUE(mesh->isEdgeListBuilt());
    ASSERT_EQ(mesh->getNumLodLevels(), 3u);
    size_t previous = faces.size() + 1;
    for (unsigned short level = 0; level < mesh->getNumLodLevels(); ++level) {
        SCOPED_TRACE(level);
        const Ogre::EdgeData* edges = mesh->getEdgeList(level);
        ASSERT_NE(edges, nullptr);
        ASSERT_EQ(edges->triangleFaceNormals.size(), edges->triangles.size());
        EXPECT_LT(edges->triangles.size(), previous);
        EXPECT_GT(edges->triangles.size(), 0u);
        previous = edges->triangles.size();
        size_t faced = 0;  // faces with an area
        for (size_t t = 0; t < edges->triangles.size(); ++t) {
            const Ogre::EdgeData::Triangle& triangle = edges->triangles[t];
            const std::vector<Ogre::Vector3> positions =
                testengine::Positions(edges->edgeGroups.at(triangle.vertexSet).vertexData);
            const Ogre::Vector3 &a = positions.at(triangle.vertIndex[0]), &b = positions.at(triangle.vertIndex[1]),
                                &c = positions.at(triangle.vertIndex[2]);
            const Ogre::Vector4& plane = edges->triangleFaceNormals[t];
            ASSERT_TRUE(std::isfinite(plane.x) && std::isfinite(plane.y) && std::isfinite(plane.z) &&
                        std::isfinite(plane.w))
                << "face " << t << ": " << plane;
            // The face's unit normal, taken in double.
            const double u[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
            const double v[3] = {double(c.x) - b.x, double(c.y) - b.y, double(c.z) - b.z};
            const double normal[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double normalLength = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            // A face a level collapsed to a line faces no light either way.
            if (normalLength == 0) continue;
            ++faced;
            const double length = std::sqrt(double(plane.x) * plane.x + double(plane.y) * plane.y + double(plane.z) * plane.z);
            ASSERT_GT(length, 0.0) << "face " << t;
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(plane[i] / length, normal[i] / normalLength, 1e-5) << "face " << t;
            // Through the face's corners.
            for (const Ogre::Vector3& corner : {a, b, c}) {
                const double side = (plane.x * double(corner.x) + plane.y * double(corner.y) +
                                     plane.z * double(corner.z) + plane.w) / length;
                EXPECT_NEAR(side, 0.0, 1e-5 * corner.length()) << "face " << t;
            }
        }
        EXPECT_GT(faced, edges->triangles.size() / 2);
    }
}

// A mesh squashed flat by its node's object offset: its normals are turned
// by the offset's inverse, which stretches them beyond the square root of
// the float range before they are made unit again.
TEST_F(LargeScaleEngineTest, NormalsOfAMeshSquashedByItsOffsetAreUnit) {
    struct Case {
        const char* name;
        std::vector<Point3> vertices;
        Point3 offsetScale;
        // In the engine's axes: the host's (x, y, z) is the engine's (x, z, -y).
        Ogre::Vector3 normal;
    } cases[] = {
        {"Sheet 01", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1e-20f, 1, 1}, Ogre::Vector3::UNIT_X},
        {"Wall", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {1, 1e-20f, 1}, Ogre::Vector3::NEGATIVE_UNIT_Z},
    };
    for (const Case& c : cases) MeshNode(c.name, c.vertices)->SetObjOffsetScale(ScaleValue(c.offsetScale));
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* entity = static_cast<Ogre::Entity*>(engine.Manager().getSceneNode(c.name)->getAttachedObject(0));
        const Ogre::MeshPtr& mesh = entity->getMesh();
        const Ogre::SubMesh* sub = mesh->getSubMesh(0);
        const std::vector<Ogre::Vector3> normals =
            testengine::Vectors(sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData, Ogre::VES_NORMAL);
        EXPECT_EQ(normals.size(), 3u);
        for (const Ogre::Vector3& n : normals) EXPECT_TRUE(n.positionEquals(c.normal, 1e-6f)) << n;
    }
}

}  // namespace
