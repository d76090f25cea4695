// Every physics body covers the prop the engine shows: props scaled evenly
// and unevenly, mirrored, behind an object offset and under a scaled parent
// get each shape, and the body's place, sizes and binding offset are
// compared with the entity as the engine's scene loader places its mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <tinyxml.h>

#include "EngineVertices.h"
#include "engine_scene_loader.h"
#include "physics_scene.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testxml::Attribute;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegrees)); }

Ogre::Vector3 VectorAttributes(const TiXmlElement* element) {
    auto value = [element](const char* name) { return std::stof(Attribute(element, name)); };
    return Ogre::Vector3(value("x"), value("y"), value("z"));
}

float FloatAttribute(const TiXmlElement* element, const char* name) { return std::stof(Attribute(element, name)); }

// The prop as the engine shows it: its mesh's vertices where the engine
// places them, the centre of the mesh's box and the node's origin.
struct EngineProp {
    std::vector<Ogre::Vector3> vertices;
    Ogre::Vector3 boxCentre;
    Ogre::Vector3 origin;
};

EngineProp ShownProp(Ogre::Entity* entity) {
    EngineProp prop;
    const Ogre::Affine3& world = entity->getParentSceneNode()->_getFullTransform();
    const Ogre::MeshPtr& mesh = entity->getMesh();
    std::vector<const Ogre::VertexData*> data;
    if (mesh->sharedVertexData) data.push_back(mesh->sharedVertexData);
    for (const Ogre::SubMesh* sub : mesh->getSubMeshes())
        if (!sub->useSharedVertices) data.push_back(sub->vertexData);
    for (const Ogre::VertexData* vertices : data)
        for (const Ogre::Vector3& p : testengine::Positions(vertices)) prop.vertices.push_back(world * p);
    prop.boxCentre = world * mesh->getBounds().getCenter();
    prop.origin = world * Ogre::Vector3::ZERO;
    return prop;
}

// An irregular mesh whose box centre lies off its pivot, so that a radius
// measured from the pivot, a centre left unscaled or a mirror lost shows.
TriObject* Rock(HostScene& scene) {
    return testscene::MakeMesh(scene,
                               {{0.2f, 0.1f, 0}, {2.1f, 0.4f, 0.3f}, {0.5f, 1.7f, 0.2f}, {0.3f, 0.6f, 1.9f},
                                {1.4f, 1.2f, 1.1f}, {1.8f, -0.4f, 1.5f}},
                               {{0, 2, 1, 1, 0}, {0, 1, 3, 2, 0}, {1, 2, 4, 4, 0}, {0, 3, 2, 8, 0},
                                {1, 4, 3, 16, 0}, {2, 3, 4, 32, 0}, {1, 5, 3, 1, 0}});
}

// A ball of radius 0.5 standing on its pivot: an octahedron centred 0.5 up.
TriObject* Ball(HostScene& scene) {
    return testscene::MakeMesh(scene,
                               {{0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}, {0, -0.5f, 0.5f}, {0, 0, 0},
                                {0, 0, 1}},
                               {{0, 2, 5, 1, 0}, {2, 1, 5, 1, 0}, {1, 3, 5, 1, 0}, {3, 0, 5, 1, 0},
                                {2, 0, 4, 1, 0}, {1, 2, 4, 1, 0}, {3, 1, 4, 1, 0}, {0, 3, 4, 1, 0}});
}

const char* const kShapes[] = {"box", "sphere", "capsule", "fullCapsule", "mesh", "none"};

class PhysicsBodiesEngineTest : public testexport::PhysicsSceneTest,
                                public ::testing::WithParamInterface<testexport::AxisCase> {
protected:
    bool ZUp() const { return GetParam().zUp; }
    // The host's object Z axis, along which capsules stand, in the export's axes.
    Ogre::Vector3 ObjectZ() const { return ZUp() ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y; }

    // One prop of every shape for each way of placing it.
    void BuildProps() {
        INode* frame = Node("Frame");
        SetLocal(frame, Point3(-20, 5, 2), Turn(Point3(0.3f, 1, 0.2f), 40), Point3(2, 2, 2));
        struct Placing {
            const char* name;
            bool underFrame;
            Point3 position;
            Quat rotation;
            Point3 scale;
            bool objectOffset;
            bool ball;
        } const placings[] = {
            {"Crate", false, Point3(10, 0, 0), Quat(), Point3(2, 2, 2), false, false},
            {"BallOnPivot", false, Point3(0, 10, 0), Quat(), Point3(1, 1, 1), false, true},
            {"BigBall", false, Point3(0, -10, 0), Turn(Point3(1, 0, 1), 30), Point3(3, 3, 3), false, true},
            {"Stretched", false, Point3(4, 6, 1), Turn(Point3(0.2f, 0.5f, 1), 35), Point3(1.5f, 0.5f, 2.5f), false,
             false},
            {"Mirrored", false, Point3(-6, 3, 2), Turn(Point3(1, -0.4f, 0.3f), 70), Point3(-1.2f, 1, 0.8f), false,
             false},
            {"Offset", false, Point3(7, -7, 3), Turn(Point3(0, 1, 0), -25), Point3(1.3f, 1.3f, 0.6f), true, false},
            {"Child", true, Point3(3, -2, 1), Turn(Point3(1, 0, 0), 50), Point3(0.5f, 1.5f, 1), false, false},
        };
        for (const Placing& p : placings)
            for (const char* shape : kShapes) {
                const std::string name = std::string(p.name) + "." + shape;
                INode* node = Node(name.c_str(), (std::string("physicsShape=") + shape).c_str(),
                                   p.underFrame ? frame : nullptr);
                node->SetObjectRef(p.ball ? Ball(*scene) : Rock(*scene));
                SetLocal(node, p.position, p.rotation, p.scale);
                if (p.objectOffset) {
                    node->SetObjOffsetPos(Point3(1, -2, 0.5f));
                    node->SetObjOffsetRot(Turn(Point3(1, 2, -1), 40));
                    node->SetObjOffsetScale(ScaleValue(Point3(1.2f, 0.8f, 1.1f)));
                }
            }
    }

    void Export() {
        SetSceneSettings(ZUp() ? "physicsExportType=opal\r\nupAxis=z" : "physicsExportType=opal");
        ASSERT_EQ(SceneExportTest::Export(), 1);
    }
};

// A body's place: its translation and rotation.
struct BodyPlace {
    Ogre::Vector3 at;
    Ogre::Quaternion turn;
};

BodyPlace PlaceOf(const TiXmlElement* solid) {
    const TiXmlElement* translate = solid->FirstChildElement("Offset")->FirstChildElement("Transform");
    const TiXmlElement* rotate = translate->NextSiblingElement("Transform");
    return {VectorAttributes(translate),
            Ogre::Quaternion(Ogre::Degree(FloatAttribute(rotate, "angle")), VectorAttributes(rotate))};
}

TEST_P(PhysicsBodiesEngineTest, EveryBodyCoversThePropTheEngineShows) {
    BuildProps();
    Export();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    TiXmlDocument physics, bindings;
    ASSERT_TRUE(physics.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
    ASSERT_TRUE(bindings.LoadFile((directory / "Level.scene.bindings").string().c_str()));
    constexpr float kTolerance = 1e-4f;

    int checked = 0;
    for (const TiXmlElement* solid = physics.RootElement()->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid")) {
        const std::string name = Attribute(solid->FirstChildElement("Name"), "value");
        SCOPED_TRACE(name);
        const std::string shapeWord = name.substr(name.find('.') + 1);
        const EngineProp prop = ShownProp(engine.Manager().getEntity(name));
        const BodyPlace body = PlaceOf(solid);
        const TiXmlElement* shape = solid->FirstChildElement("Shape");
        const TiXmlElement* dimensions = shape ? shape->FirstChildElement("Dimensions") : nullptr;
        ASSERT_EQ(dimensions == nullptr, shapeWord == "none");

        // A body of a simple shape sits at the centre of the prop's box; a
        // mesh body at the node, its vertices where the engine's are.
        EXPECT_LT(body.at.distance(shapeWord == "mesh" ? prop.origin : prop.boxCentre), kTolerance)
            << body.at << " vs " << prop.boxCentre;
        if (shapeWord == "box") {
            // Each corner of the body is a corner of the prop's box.
            const Ogre::Vector3 half = VectorAttributes(dimensions) * 0.5f;
            const Ogre::AxisAlignedBox& box = engine.Manager().getEntity(name)->getMesh()->getBounds();
            const Ogre::Affine3& world = engine.Manager().getEntity(name)->getParentSceneNode()->_getFullTransform();
            for (int corner = 0; corner < 8; ++corner) {
                const Ogre::Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                const Ogre::Vector3 bodyCorner = body.at + body.turn * (sign * half);
                const Ogre::Vector3 propCorner = world * (box.getCenter() + sign * box.getHalfSize());
                EXPECT_LT(bodyCorner.distance(propCorner), kTolerance) << corner << ": " << bodyCorner << " vs "
                                                                       << propCorner;
            }
        } else if (shapeWord == "sphere") {
            // The ball about the box centre that reaches the prop's farthest vertex.
            float farthest = 0;
            for (const Ogre::Vector3& v : prop.vertices) farthest = std::max(farthest, v.distance(prop.boxCentre));
            EXPECT_NEAR(FloatAttribute(dimensions, "radius"), farthest, kTolerance);
        } else if (shapeWord == "capsule" || shapeWord == "fullCapsule") {
            // Along the node's Z axis through the box centre: as wide as the
            // farthest vertex from that axis, as long as the prop along it.
            const Ogre::Vector3 axis = body.turn * ObjectZ();
            float radius = 0, low = 0, high = 0;
            for (const Ogre::Vector3& v : prop.vertices) {
                const Ogre::Vector3 d = v - prop.boxCentre;
                const float along = d.dotProduct(axis);
                radius = std::max(radius, (d - along * axis).length());
                low = std::min(low, along);
                high = std::max(high, along);
            }
            EXPECT_NEAR(low + high, 0, kTolerance);
            EXPECT_NEAR(FloatAttribute(dimensions, "radius"), radius, kTolerance);
            const float ends = shapeWord == "capsule" ? 2 * radius : 0;
            EXPECT_NEAR(FloatAttribute(dimensions, "length"), std::max(0.0f, high - low - ends), kTolerance);
        } else if (shapeWord == "mesh") {
            // Every vertex of the body is a vertex the engine shows, and the other way round.
            std::vector<Ogre::Vector3> bodyVertices;
            for (const TiXmlElement* v = dimensions->FirstChildElement("Vertices")->FirstChildElement("Vertex"); v;
                 v = v->NextSiblingElement("Vertex"))
                bodyVertices.push_back(body.at + body.turn * VectorAttributes(v));
            auto nearest = [](const Ogre::Vector3& p, const std::vector<Ogre::Vector3>& among) {
                float best = INFINITY;
                for (const Ogre::Vector3& q : among) best = std::min(best, p.distance(q));
                return best;
            };
            for (const Ogre::Vector3& v : bodyVertices) EXPECT_LT(nearest(v, prop.vertices), kTolerance) << v;
            for (const Ogre::Vector3& v : prop.vertices) EXPECT_LT(nearest(v, bodyVertices), kTolerance) << v;
        }

        // The binding's offset takes the graphics from the body back to the node.
        const TiXmlElement* binding = bindings.RootElement()->FirstChildElement("physicsGraphicsBinding");
        while (binding && Attribute(binding, "physics") != name)
            binding = binding->NextSiblingElement("physicsGraphicsBinding");
        ASSERT_NE(binding, nullptr);
        const TiXmlElement* offset = binding->FirstChildElement("offset");
        ASSERT_EQ(offset == nullptr, shapeWord == "mesh");
        if (offset) {
            const Ogre::Vector3 graphics = body.at + body.turn * VectorAttributes(offset->FirstChildElement("translation"));
            EXPECT_LT(graphics.distance(prop.origin), kTolerance) << graphics << " vs " << prop.origin;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 7 * 6);
}

// A barrel of radius 0.4 and height 1 standing on its pivot: a prism of 16
// sides, flat at both ends.
TriObject* Barrel(HostScene& scene) {
    constexpr DWORD kSides = 16;
    std::vector<Point3> vertices;
    for (int z = 0; z <= 1; ++z)
        for (DWORD i = 0; i < kSides; ++i) {
            const float a = 2 * 3.14159265f * float(i) / float(kSides);
            vertices.emplace_back(0.4f * std::cos(a), 0.4f * std::sin(a), float(z));
        }
    std::vector<testscene::FaceSpec> faces;
    for (DWORD i = 0; i < kSides; ++i) {
        const DWORD j = (i + 1) % kSides;
        faces.push_back({i, j, kSides + j, 1, 0});
        faces.push_back({i, kSides + j, kSides + i, 1, 0});
    }
    for (DWORD i = 1; i + 1 < kSides; ++i) {
        faces.push_back({0, i + 1, i, 2, 0});
        faces.push_back({kSides, kSides + i, kSides + i + 1, 4, 0});
    }
    return testscene::MakeMesh(scene, vertices, faces);
}

// How far the engine's vertices of the prop reach out of the body's capsule:
// a ball of its radius swept along its middle, which stands along the
// object's Z axis through the body's place.
float FarthestOutOfCapsule(const EngineProp& prop, const BodyPlace& body, const Ogre::Vector3& axis, float radius,
                           float length) {
    float farthest = -radius;
    for (const Ogre::Vector3& v : prop.vertices) {
        const Ogre::Vector3 d = v - body.at;
        const float along = std::clamp(d.dotProduct(axis), -length / 2, length / 2);
        farthest = std::max(farthest, (d - along * axis).length() - radius);
    }
    return farthest;
}

TEST_P(PhysicsBodiesEngineTest, AFullCapsuleHoldsABarrelWhoseRimsStickOutOfACapsule) {
    for (const char* shape : {"capsule", "fullCapsule"}) {
        INode* node = Node(shape, (std::string("physicsShape=") + shape).c_str());
        node->SetObjectRef(Barrel(*scene));
        SetLocal(node, Point3(2, 3, 0), Turn(Point3(1, 0.5f, 0), 30), Point3(1, 1, 1));
    }
    Export();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
    // What each shape measures, and how far the barrel's rims reach out of
    // it: none out of the full capsule; out of the capsule, whose half-balls
    // end at the barrel's ends, by (sqrt(2) - 1) times the radius.
    struct Expected {
        const char* shape;
        float length;
        float outside;
    } const cases[] = {{"capsule", 0.2f, 0.4f * (std::sqrt(2.0f) - 1)}, {"fullCapsule", 1.0f, 0}};
    int checked = 0;
    for (const TiXmlElement* solid = physics.RootElement()->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid")) {
        const std::string name = Attribute(solid->FirstChildElement("Name"), "value");
        SCOPED_TRACE(name);
        const Expected& expected = name == "capsule" ? cases[0] : cases[1];
        const TiXmlElement* dimensions = solid->FirstChildElement("Shape")->FirstChildElement("Dimensions");
        const float radius = FloatAttribute(dimensions, "radius"), length = FloatAttribute(dimensions, "length");
        EXPECT_NEAR(radius, 0.4f, 1e-4f);
        EXPECT_NEAR(length, expected.length, 1e-4f);
        const BodyPlace body = PlaceOf(solid);
        const EngineProp prop = ShownProp(engine.Manager().getEntity(name));
        EXPECT_NEAR(FarthestOutOfCapsule(prop, body, body.turn * ObjectZ(), radius, length), expected.outside, 1e-3f);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(UpAxes, PhysicsBodiesEngineTest, testexport::kUpAxes, testexport::AxisCaseName);

}  // namespace
