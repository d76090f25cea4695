// What the engine shows is what the host shows: a generated scene of turned,
// scaled, mirrored and offset meshes under each other, with lights and
// cameras, is exported and loaded by the engine's own scene loader; every
// vertex the engine places, every face's side, and every light's and
// camera's direction are compared with the host's world, computed from the
// host's own transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include "../platform/scene_builders.h"
#include "WorldTriangles.h"
#include "engine_scene_loader.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testengine::EngineTriangles;
using testengine::HostTriangle;
using testengine::HostTriangles;
using testengine::ToExport;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Directions agree within this angle, in radians.
constexpr double kAngleTolerance = 1e-4;

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegrees)); }

// The angle between two directions, from the sine so that small angles keep
// their precision.
double AngleBetween(Ogre::Vector3 a, Ogre::Vector3 b) {
    a.normalise();
    b.normalise();
    return std::atan2(static_cast<double>(a.crossProduct(b).length()), static_cast<double>(a.dotProduct(b)));
}

// Where a host camera or light looks: down its node's -Z axis.
Ogre::Vector3 HostViewDirection(INode* node, bool zUp) { return ToExport(-node->GetNodeTM(0).GetRow(2), zUp); }

// The "x", "y" and "z" attributes of an element.
Ogre::Vector3 VectorAttributes(const TiXmlElement* element) {
    auto value = [element](const char* name) { return std::stof(testxml::Attribute(element, name)); };
    return Ogre::Vector3(value("x"), value("y"), value("z"));
}

class EnginePlacementTest : public testexport::SceneExportTest,
                            public ::testing::WithParamInterface<testexport::AxisCase> {
protected:
    bool ZUp() const { return GetParam().zUp; }

    // An irregular mesh, so that a mirror or a turn cannot map it onto itself.
    TriObject* AsymmetricMesh(float stretch) {
        return testscene::MakeMesh(*scene,
                                   {{0, 0, 0}, {2 * stretch, 0.3f, 0.1f}, {0.4f, 1.5f, -0.2f}, {0.2f, 0.5f, 1.2f},
                                    {1.1f, 0.9f, 0.8f * stretch}},
                                   {{0, 2, 1, 1, 0}, {0, 1, 3, 2, 0}, {1, 2, 4, 4, 0}, {0, 3, 2, 8, 0},
                                    {1, 4, 3, 16, 0}, {2, 3, 4, 32, 0}});
    }

    INode* MeshNode(const std::string& name, INode* parent) {
        INode* node = scene->CreateNode(name.c_str(), parent);
        node->SetObjectRef(AsymmetricMesh(1.0f + 0.1f * static_cast<float>(meshNodes.size() % 5)));
        meshNodes.push_back(node);
        return node;
    }

    // A tree five levels deep under each of two roots, the second of them
    // mirrored: turns about slanted axes, uniform scales on inner nodes (the
    // engine's nodes keep scale and rotation apart, so a non-uniform scale
    // above a turned child would be a shear), non-uniform ones on the
    // leaves; mirrors at the roots, in the middle and at leaves, also under
    // mirrors; object offsets on every third node.
    void BuildTree() {
        int counter = 0;
        std::function<void(INode*, int, const std::string&)> grow = [&](INode* parent, int depth,
                                                                        const std::string& name) {
            const int i = counter++;
            INode* node = MeshNode(name, parent);
            const float f = static_cast<float>(i);
            const Point3 axis(std::sin(f * 1.3f), std::cos(f * 0.7f), 0.5f + 0.1f * static_cast<float>(i % 3));
            const float size = 0.8f + 0.1f * static_cast<float>(i % 4);
            Point3 scale(size, size, size);
            const bool leaf = depth == 4;
            if (leaf) scale = Point3(size, 1.3f * size, 0.7f * size);
            const bool mirrored = (depth == 0 && name == "B") || (depth == 2 && i % 2 == 0) || (leaf && i % 3 == 0);
            if (mirrored) scale[i % 3] = -scale[i % 3];
            SetLocal(node, Point3(3 - f * 0.37f, 1.5f + f * 0.11f, 0.25f * static_cast<float>(i % 5)),
                     Turn(axis, 25.0f + 13.0f * f), scale);
            if (i % 3 == 1) {
                node->SetObjOffsetPos(Point3(1.5f, -2, 0.5f + 0.1f * f));
                node->SetObjOffsetRot(Turn(Point3(1, 2, -1), 40.0f + f));
                node->SetObjOffsetScale(ScaleValue(Point3(1.2f, 0.8f, 1.1f)));
            }
            if (leaf) return;
            for (int c = 0; c < 2; ++c) grow(node, depth + 1, name + std::to_string(c));
        };
        grow(nullptr, 0, "A");
        grow(nullptr, 0, "B");
    }

    // A node whose rotation aims its -Z axis at `target`, as the host's
    // target lights and cameras do.
    void AimAt(INode* node, INode* target) {
        auto* lookAt = new LookAtRotationControl;
        lookAt->flip = TRUE;
        node->GetTMController()->SetRotationController(lookAt);
        node->SetTarget(target);
    }

    // A target spot and a directional light, a free and an orthographic
    // target camera; the free ones under turned parents.
    void BuildLightsAndCameras() {
        // Each target comes first: the engine's loader finds only targets it
        // has already read.
        INode* spotTarget = scene->CreateNode("Spot.Target");
        SetLocal(spotTarget, Point3(-2, 3, 1), Quat(), Point3(1, 1, 1));
        INode* spot = scene->CreateNode("Spot");
        spot->SetObjectRef(scene->Create<GenLight>(TSPOT_LIGHT));
        SetLocal(spot, Point3(10, -12, 8), Quat(), Point3(1, 1, 1));
        AimAt(spot, spotTarget);

        // A mirrored rig: the mirror fix leaves a view's -Z axis as it is.
        INode* rig = scene->CreateNode("Rig");
        SetLocal(rig, Point3(1, 2, 3), Turn(Point3(0.3f, 1, 0.2f), 70), Point3(-2, 2, 2));
        INode* sun = scene->CreateNode("Sun", rig);
        sun->SetObjectRef(scene->Create<GenLight>(DIR_LIGHT));
        SetLocal(sun, Point3(0, 0, 5), Turn(Point3(1, -0.5f, 0.25f), 35), Point3(1, 1, 1));

        INode* freeCamera = scene->CreateNode("FreeCamera", rig);
        freeCamera->SetObjectRef(scene->Create<GenCamera>());
        SetLocal(freeCamera, Point3(4, -1, 2), Turn(Point3(-0.2f, 0.4f, 1), 120), Point3(1, 1, 1));

        INode* planTarget = scene->CreateNode("PlanCamera.Target");
        SetLocal(planTarget, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
        INode* plan = scene->CreateNode("PlanCamera");
        auto* ortho = scene->Create<GenCamera>();
        ortho->state.isOrtho = TRUE;
        plan->SetObjectRef(ortho);
        SetLocal(plan, Point3(-6, 5, 20), Quat(), Point3(1, 1, 1));
        AimAt(plan, planTarget);
    }

    // Every light and camera of BuildLightsAndCameras looks where the host's
    // does, and each camera keeps its projection.
    void ExpectViewsAsTheHostsAre(Ogre::SceneManager& manager) {
        ASSERT_TRUE(manager.hasLight("Spot") && manager.hasLight("Sun"));
        EXPECT_EQ(manager.getLight("Spot")->getType(), Ogre::Light::LT_SPOTLIGHT);
        EXPECT_EQ(manager.getLight("Sun")->getType(), Ogre::Light::LT_DIRECTIONAL);
        for (const char* name : {"Spot", "Sun"}) {
            SCOPED_TRACE(name);
            EXPECT_LT(AngleBetween(manager.getLight(name)->getDerivedDirection(),
                                   HostViewDirection(scene->FindNode(name), ZUp())),
                      kAngleTolerance);
        }
        ASSERT_TRUE(manager.hasCamera("FreeCamera") && manager.hasCamera("PlanCamera"));
        for (const char* name : {"FreeCamera", "PlanCamera"}) {
            SCOPED_TRACE(name);
            EXPECT_LT(AngleBetween(manager.getCamera(name)->getDerivedDirection(),
                                   HostViewDirection(scene->FindNode(name), ZUp())),
                      kAngleTolerance);
        }
        EXPECT_EQ(manager.getCamera("FreeCamera")->getProjectionType(), Ogre::PT_PERSPECTIVE);
        EXPECT_EQ(manager.getCamera("PlanCamera")->getProjectionType(), Ogre::PT_ORTHOGRAPHIC);
    }

    void Export(DWORD options = 0) {
        if (ZUp()) SetSceneSettings("upAxis=z");
        ASSERT_EQ(SceneExportTest::Export("Level.SCENE", options), 1);
    }

    std::vector<INode*> meshNodes;
};

TEST_P(EnginePlacementTest, EveryVertexFaceLightAndCameraIsWhereTheHostHasIt) {
    BuildTree();
    BuildLightsAndCameras();
    Export();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    ExpectViewsAsTheHostsAre(engine.Manager());

    // The scene's size: the tolerance is relative to it.
    float size = 0;
    for (INode* node : meshNodes)
        for (const HostTriangle& t : HostTriangles(node, ZUp()))
            for (const Ogre::Vector3& p : t.corners) size = std::max(size, p.length());
    const float tolerance = 1e-4f * size;

    int mirrored = 0, offset = 0;
    for (INode* node : meshNodes) {
        SCOPED_TRACE(node->GetName());
        ASSERT_TRUE(engine.Manager().hasEntity(node->GetName()));
        const auto placed = EngineTriangles(engine.Manager().getEntity(node->GetName()));
        const auto host = HostTriangles(node, ZUp());
        ASSERT_EQ(placed.size(), host.size());
        for (size_t f = 0; f < host.size(); ++f) {
            SCOPED_TRACE("face " + std::to_string(f));
            for (const Ogre::Vector3& corner : placed[f]) {
                const auto nearest = std::min_element(
                    host[f].corners.begin(), host[f].corners.end(),
                    [&](const Ogre::Vector3& a, const Ogre::Vector3& b) { return corner.distance(a) < corner.distance(b); });
                EXPECT_LT(corner.distance(*nearest), tolerance) << corner << " vs " << *nearest;
            }
            const Ogre::Vector3 side = (placed[f][1] - placed[f][0]).crossProduct(placed[f][2] - placed[f][0]);
            EXPECT_LT(AngleBetween(side, host[f].normal), 1e-3) << side << " vs " << host[f].normal;
        }
        if (node->GetNodeTM(0).Determinant() < 0) ++mirrored;
        if (node->GetObjOffsetPos() != Point3()) ++offset;
    }
    EXPECT_EQ(meshNodes.size(), 62u);
    EXPECT_GE(mirrored, 10);
    EXPECT_GE(offset, 10);
}

TEST_P(EnginePlacementTest, LightsAndCamerasLookWhereTheHostsDo) {
    BuildLightsAndCameras();
    Export();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ExpectViewsAsTheHostsAre(manager);

    // The targets, as the engine tracks them, keep the light and the camera
    // pointing at what the host aims them at.
    for (const char* name : {"Spot", "PlanCamera"}) {
        SCOPED_TRACE(name);
        Ogre::SceneNode* node = manager.getSceneNode(name);
        ASSERT_NE(node->getAutoTrackTarget(), nullptr);
        node->_autoTrack();
        manager.getRootSceneNode()->_update(true, false);
        const Ogre::Vector3 towards = ToExport(scene->FindNode((std::string(name) + ".Target").c_str())->GetNodeTM(0).GetTrans() -
                                                   scene->FindNode(name)->GetNodeTM(0).GetTrans(),
                                               ZUp());
        const Ogre::Vector3 looks = std::string(name) == "Spot" ? manager.getLight(name)->getDerivedDirection()
                                                                : manager.getCamera(name)->getDerivedDirection();
        EXPECT_LT(AngleBetween(looks, towards), kAngleTolerance);
    }
}

// Export Selected of a child whose parent stays out: the child is written at
// the top of the document, so it carries its world transform.
TEST_P(EnginePlacementTest, ASelectedChildOfAnUnselectedParentKeepsItsWorldPlace) {
    INode* parent = MeshNode("Parent", nullptr);
    SetLocal(parent, Point3(100, 0, 0), Turn(Point3(0, 0, 1), 30), Point3(2, 2, 2));
    INode* child = MeshNode("Child", parent);
    SetLocal(child, Point3(5, 0, 0), Turn(Point3(1, 0, 0), 20), Point3(1, 1, 1));
    scene->Select(child);
    Export(SCENE_EXPORT_SELECTED);
    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();

    EXPECT_FALSE(manager.hasSceneNode("Parent"));
    ASSERT_TRUE(manager.hasSceneNode("Child"));
    const Ogre::Vector3 at = manager.getSceneNode("Child")->_getDerivedPosition();
    const Ogre::Vector3 host = ToExport(child->GetNodeTM(0).GetTrans(), ZUp());
    EXPECT_LT(at.distance(host), 1e-4f * host.length()) << at << " vs " << host;
    // The host's Z axis, turned as the host turns the child.
    EXPECT_LT(AngleBetween(manager.getSceneNode("Child")->_getDerivedOrientation() * ToExport(Point3(0, 0, 1), ZUp()),
                           ToExport(child->GetNodeTM(0).GetRow(2), ZUp())),
              kAngleTolerance);
}

// A sky box's own axes (X, Y up, Z) are the node's X, Z and -Y, for a node
// turned any way: the document's rotation as the engine's quaternion.
TEST_P(EnginePlacementTest, ASkyStandsUpAlongItsNodesZAxis) {
    INode* sky = MeshNode("Sky", nullptr);
    sky->SetUserPropBuffer("type=skyBox");
    SetLocal(sky, Point3(0, 0, 0), Turn(Point3(0.4f, -1, 0.3f), 65), Point3(1, 1, 1));
    Export();
    const TiXmlElement* element = LoadScene()->FirstChildElement("environment")->FirstChildElement("skyBox");
    ASSERT_NE(element, nullptr);
    const TiXmlElement* rotation = element->FirstChildElement("rotation");
    ASSERT_NE(rotation, nullptr);
    auto value = [rotation](const char* name) { return std::stof(testxml::Attribute(rotation, name)); };
    const Ogre::Quaternion orientation(value("qw"), value("qx"), value("qy"), value("qz"));
    const Matrix3 host = sky->GetNodeTM(0);
    EXPECT_LT(AngleBetween(orientation * Ogre::Vector3::UNIT_X, ToExport(host.GetRow(0), ZUp())), kAngleTolerance);
    EXPECT_LT(AngleBetween(orientation * Ogre::Vector3::UNIT_Y, ToExport(host.GetRow(2), ZUp())), kAngleTolerance);
    EXPECT_LT(AngleBetween(orientation * Ogre::Vector3::UNIT_Z, ToExport(-host.GetRow(1), ZUp())), kAngleTolerance);
}

// A plane's normal and distance, which the engine takes in its node's frame,
// describe the host's plane of the mesh: behind an object offset, and
// mirrored, under a turned parent. (The host's corners are brought into the
// frame of the node as the engine places it.)
TEST_P(EnginePlacementTest, APlaneDescribesTheHostsPlaneOfItsMesh) {
    INode* parent = scene->CreateNode("Frame");
    SetLocal(parent, Point3(2, -1, 3), Turn(Point3(1, 1, 0), 35), Point3(1.5f, 1.5f, 1.5f));
    for (const char* name : {"Floor", "Mirrored"}) {
        INode* plane = scene->CreateNode(name, parent);
        plane->SetUserPropBuffer("type=plane");
        plane->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}},
                                                {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}));
        const bool mirrored = std::string(name) == "Mirrored";
        SetLocal(plane, Point3(1, 2, 0.5f), Turn(Point3(0, 1, 0), 20), Point3(mirrored ? -1.0f : 1.0f, 1, 1));
        plane->SetObjOffsetPos(Point3(0, 0, 2));
        plane->SetObjOffsetRot(Turn(Point3(1, 0, 0), 60));
    }
    Export();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    const TiXmlElement* frame = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
    ASSERT_NE(frame, nullptr);
    int checked = 0;
    for (const TiXmlElement* node = frame->FirstChildElement("node"); node; node = node->NextSiblingElement("node")) {
        const std::string name = testxml::Attribute(node, "name");
        SCOPED_TRACE(name);
        const TiXmlElement* plane = node->FirstChildElement("plane");
        ASSERT_NE(plane, nullptr);
        const Ogre::Vector3 normal = VectorAttributes(plane->FirstChildElement("normal"));
        const float distance = std::stof(testxml::Attribute(plane, "distance"));
        const Ogre::Affine3 toNode = engine.Manager().getSceneNode(name)->_getFullTransform().inverse();
        const HostTriangle host = HostTriangles(scene->FindNode(name.c_str()), ZUp()).at(0);
        std::array<Ogre::Vector3, 3> corners;
        for (int c = 0; c < 3; ++c) {
            corners[c] = toNode * host.corners[c];
            EXPECT_LT(std::fabs(normal.dotProduct(corners[c]) + distance), 1e-4f) << corners[c];
        }
        // The side it faces, as the host shows it: the host's normal in the
        // node's frame.
        const Ogre::Vector3 side = toNode.linear().inverse().transpose() * host.normal;
        EXPECT_LT(AngleBetween(normal, side), kAngleTolerance) << normal << " vs " << side;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// A box from `lo` to `hi` in the object's own space.
TriObject* BoxMesh(HostScene& scene, const Point3& lo, const Point3& hi) {
    return testscene::MakeMesh(
        scene,
        {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
        {{0, 2, 1, 1, 0}, {0, 3, 2, 1, 0}, {4, 5, 6, 2, 0}, {4, 6, 7, 2, 0}, {0, 1, 5, 4, 0}, {0, 5, 4, 4, 0},
         {1, 2, 6, 8, 0}, {1, 6, 5, 8, 0}, {2, 3, 7, 16, 0}, {2, 7, 6, 16, 0}, {3, 0, 4, 32, 0}, {3, 4, 7, 32, 0}});
}

// Every box body of the physics document covers exactly the box of its
// entity's mesh as the engine places the entity: off-centre boxes, turned,
// under a turned parent, and behind an object offset.
TEST_P(EnginePlacementTest, EveryBoxBodyCoversItsEntity) {
    struct Body {
        const char* name;
        const char* parent;
        Point3 position;
        Quat rotation;
        Point3 lo, hi;
        bool offset;
    } bodies[] = {
        {"Crate", nullptr, Point3(50, 0, 6), Quat(), Point3(-1, -3, 0), Point3(1, 3, 2), false},
        {"Turned", nullptr, Point3(-4, 8, 1), Turn(Point3(0.2f, 0.5f, 1), 30), Point3(0, 1, 2), Point3(3, 2, 5), false},
        {"Beam", "Turned", Point3(2, -3, 4), Turn(Point3(1, 0, 0), 50), Point3(-2, 0, 1), Point3(1, 1, 1.5f), false},
        {"Pivoted", nullptr, Point3(7, 7, 0), Turn(Point3(0, 1, 0), -20), Point3(-1, -1, -1), Point3(1, 2, 1), true},
    };
    for (const Body& b : bodies) {
        INode* node = scene->CreateNode(b.name, b.parent ? scene->FindNode(b.parent) : nullptr);
        node->SetObjectRef(BoxMesh(*scene, b.lo, b.hi));
        node->SetUserPropBuffer("physicsShape=box");
        SetLocal(node, b.position, b.rotation, Point3(1, 1, 1));
        if (b.offset) {
            node->SetObjOffsetPos(Point3(3, 0, -2));
            node->SetObjOffsetRot(Turn(Point3(0, 0, 1), 90));
        }
    }
    SetSceneSettings(ZUp() ? "physicsExportType=opal\r\nupAxis=z" : "physicsExportType=opal");
    ASSERT_EQ(SceneExportTest::Export(), 1);
    testengine::EngineScene engine(directory.string(), "Level.scene");

    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
    int checked = 0;
    for (const TiXmlElement* solid = physics.RootElement()->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid")) {
        const std::string name = testxml::Attribute(solid->FirstChildElement("Name"), "value");
        SCOPED_TRACE(name);
        const TiXmlElement* translate = solid->FirstChildElement("Offset")->FirstChildElement("Transform");
        const TiXmlElement* rotate = translate->NextSiblingElement("Transform");
        const Ogre::Vector3 centre = VectorAttributes(translate);
        const Ogre::Quaternion turn(Ogre::Degree(std::stof(testxml::Attribute(rotate, "angle"))),
                                    VectorAttributes(rotate));
        const Ogre::Vector3 half = VectorAttributes(solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")) * 0.5f;

        Ogre::Entity* entity = engine.Manager().getEntity(name);
        const Ogre::Affine3& world = entity->getParentSceneNode()->_getFullTransform();
        const Ogre::AxisAlignedBox& box = entity->getMesh()->getBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Ogre::Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const Ogre::Vector3 body = centre + turn * (sign * half);
            const Ogre::Vector3 entityCorner = world * (box.getCenter() + sign * box.getHalfSize());
            EXPECT_LT(body.distance(entityCorner), 1e-3f) << corner << ": " << body << " vs " << entityCorner;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

INSTANTIATE_TEST_SUITE_P(UpAxes, EnginePlacementTest, testexport::kUpAxes, testexport::AxisCaseName);

}  // namespace
