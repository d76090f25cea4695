// A node turned under a parent scaled unevenly is sheared by the host, which
// the engine's scene nodes cannot show: the export names each such mesh node
// with how far off the engine shows it, and no other. Each prop's vertices,
// as the engine's scene loader places them, are compared with the host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include "EngineVertices.h"
#include "engine_scene_loader.h"
#include "message_boxes.h"
#include "physics_scene.h"

namespace {

using testexport::SetLocal;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegrees)); }

class ShearedNodesEngineTest : public testexport::PhysicsSceneTest {
protected:
    // A crate of 1 by 2 by 0.5 under `parent`, turned and placed.
    INode* Crate(const char* name, INode* parent, const Quat& turn) {
        INode* node = Node(name, "", parent);
        node->SetObjectRef(Box(Point3(0, 0, 0), Point3(1, 2, 0.5f)));
        SetLocal(node, Point3(1, 2, 3), turn, Point3(1, 1, 1));
        return node;
    }

    // How far the engine shows the node's vertices from where the host
    // has them, at most (a Y-up export: the export's (x, y, z) is the
    // host's (x, -z, y)).
    float FarthestOff(testengine::EngineScene& engine, INode* node) {
        Ogre::Entity* entity = engine.Manager().getEntity(node->GetName());
        const Ogre::Affine3& world = entity->getParentSceneNode()->_getFullTransform();
        const Matrix3 host = node->GetObjectTM(0);
        float farthest = 0;
        for (const Ogre::SubMesh* sub : entity->getMesh()->getSubMeshes())
            for (const Ogre::Vector3& m : testengine::Positions(sub->useSharedVertices ? entity->getMesh()->sharedVertexData
                                                                                        : sub->vertexData)) {
                const Point3 h = Point3(m.x, -m.z, m.y) * host;
                farthest = std::max(farthest, (world * m).distance(Ogre::Vector3(h.x, h.z, -h.y)));
            }
        return farthest;
    }
};

TEST_F(ShearedNodesEngineTest, ATurnedPropUnderAParentScaledUnevenlyIsNamedWithHowFarOffTheEngineShowsIt) {
    INode* stretched = Node("Stretched");
    SetLocal(stretched, Point3(5, 0, 0), Turn(Point3(0, 0, 1), 20), Point3(2, 1, 0.5f));
    // A helper turned under it is sheared too, and so is what it holds: the
    // line names the parent scaled unevenly, not the helper.
    INode* holder = Node("Holder", "", stretched);
    SetLocal(holder, Point3(0, 1, 0), Turn(Point3(1, 0, 0), 35), Point3(1, 1, 1));
    INode* even = Node("Even");
    SetLocal(even, Point3(-5, 0, 0), Turn(Point3(1, 1, 0), 30), Point3(2, 2, 2));
    struct Prop {
        INode* node;
        bool sheared;
    } const props[] = {
        {Crate("Leaning", stretched, Turn(Point3(0.3f, 1, 0.2f), 40)), true},
        {Crate("Tilted", stretched, Turn(Point3(1, 0, 0), 25)), true},
        {Crate("Held", holder, Quat()), true},
        // Not turned under the uneven parent, or turned under an even one:
        // the engine shows them as the host does.
        {Crate("Upright", stretched, Quat()), false},
        {Crate("TurnedInEven", even, Turn(Point3(0.3f, 1, 0.2f), 40)), false},
        {Crate("TurnedAtTop", nullptr, Turn(Point3(0.3f, 1, 0.2f), 40)), false},
    };
    Win32StandIn::ResetMessageBoxes();
    ASSERT_EQ(Export(), 1);

    std::string text;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) text += box.text;
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u) << text;
    EXPECT_EQ(text.substr(0, text.find(':')), "The engine cannot show these nodes as the host does");
    // Each named node's line with the distance it gives.
    std::map<std::string, float> named;
    const std::regex line("\n\"([^\"]+)\" is shown up to ([0-9.]+) off: the host shears it, as it is turned under "
                          "\"Stretched\", which is scaled unevenly; scale \"Stretched\" evenly and give the node "
                          "itself the scale it needs, or reset the scale of \"Stretched\" into its geometry");
    for (std::sregex_iterator m(text.begin(), text.end(), line), end; m != end; ++m)
        named[(*m)[1]] = std::stof((*m)[2]);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    for (const Prop& prop : props) {
        SCOPED_TRACE(prop.node->GetName());
        const float off = FarthestOff(engine, prop.node);
        ASSERT_EQ(named.count(prop.node->GetName()), prop.sheared ? 1u : 0u) << text;
        if (prop.sheared) {
            EXPECT_GT(off, 0.1f);
            EXPECT_NEAR(named[prop.node->GetName()], off, 2e-3f);
        } else {
            EXPECT_LT(off, 1e-4f);
        }
    }
    Win32StandIn::ResetMessageBoxes();
}

}  // namespace
