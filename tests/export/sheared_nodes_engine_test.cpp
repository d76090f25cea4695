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
    // One line for the parent to scale, with each sheared node it names and
    // the distance it gives.
    const std::regex line("\n3 nodes turned under \"Stretched\", which is scaled unevenly, shown up to ([0-9.]+) off: "
                          "(.*); scale \"Stretched\" evenly and give the nodes under it the scale they need, or reset "
                          "the scale of \"Stretched\" into its geometry");
    std::smatch group;
    ASSERT_TRUE(std::regex_search(text, group, line)) << text;
    // All three are named, and none is left to count.
    const std::string list = group[2];
    EXPECT_EQ(list.find(" more"), std::string::npos) << list;
    std::map<std::string, float> named;
    const std::regex each("\"([^\"]+)\" ([0-9.]+) off");
    for (std::sregex_iterator m(list.begin(), list.end(), each), end; m != end; ++m)
        named[(*m)[1]] = std::stof((*m)[2]);
    float farthest = 0;
    for (const auto& [name, off] : named) farthest = std::max(farthest, off);
    EXPECT_FLOAT_EQ(std::stof(group[1]), farthest);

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

// A level of props turned under one stretched group, copies of one crate
// that share its mesh file: one line says how many the group shears and
// names the first few, and one line how many show the first one's geometry,
// however many there are.
TEST_F(ShearedNodesEngineTest, ALevelUnderOneStretchedGroupIsOneLine) {
    INode* stretched = Node("Stretched");
    SetLocal(stretched, Point3(0, 0, 0), Quat(), Point3(3, 1, 1));
    constexpr int kProps = 2000;
    for (int i = 0; i < kProps; ++i) {
        INode* prop = Crate(("Prop " + std::to_string(i)).c_str(), stretched, Turn(Point3(0, 0, 1), 10.0f + i % 60));
        prop->SetUserPropBuffer("--Tavrel--\r\nmeshName=crate\r\n--Tavrel--");
    }
    Crate("Upright", stretched, Quat());
    // A second stretched group gets a line of its own.
    INode* wide = Node("Wide");
    SetLocal(wide, Point3(0, 50, 0), Quat(), Point3(1, 1, 4));
    Crate("Leaning", wide, Turn(Point3(1, 0, 0), 30));
    Win32StandIn::ResetMessageBoxes();
    ASSERT_EQ(Export(), 1);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 2u);
    const std::string copies = Win32StandIn::RecordedMessageBoxes()[0].text;
    // Children are written from the host's last to its first.
    EXPECT_NE(copies.find("\ncrate.mesh holds the geometry of \"Prop 1999\"; \"Prop 1998\", \"Prop 1997\", \"Prop 1996\" "
                          "and 1996 more name it too and show that geometry, not their own\n\n"),
              std::string::npos)
        << copies.substr(0, 600);
    EXPECT_EQ(std::count(copies.begin(), copies.end(), '\n'), 3) << copies.substr(0, 600);
    const std::string text = Win32StandIn::RecordedMessageBoxes()[1].text;
    const std::regex line("\n2000 nodes turned under \"Stretched\", which is scaled unevenly, shown up to [0-9.]+ off: "
                          "\"Prop 1999\" [0-9.]+ off, \"Prop 1998\" [0-9.]+ off, \"Prop 1997\" [0-9.]+ off and 1997 more; ");
    EXPECT_TRUE(std::regex_search(text, line)) << text.substr(0, 600);
    const std::regex wideLine("\n1 node turned under \"Wide\", which is scaled unevenly, shown up to ([0-9.]+) off: "
                              "\"Leaning\" ([0-9.]+) off; scale \"Wide\" evenly");
    std::smatch wideMatch;
    ASSERT_TRUE(std::regex_search(text, wideMatch, wideLine)) << text.substr(0, 600);
    EXPECT_EQ(wideMatch[1], wideMatch[2]);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text.substr(0, 600);
    EXPECT_EQ(text.find("Upright"), std::string::npos);
    Win32StandIn::ResetMessageBoxes();
}

}  // namespace
