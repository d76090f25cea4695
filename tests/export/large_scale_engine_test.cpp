// A scale within the range of a float but beyond the square root of it
// (above about 1.8e19) is a number like any other: the engine reads it from
// the node, mirrored or not, with the node's turn kept, and the document's
// node animation holds it in its key frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <OgreSceneNode.h>

#include "../platform/scene_builders.h"
#include "engine_scene_loader.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;

class LargeScaleEngineTest : public testexport::SceneExportTest {
protected:
    INode* MeshNode(const char* name) {
        INode* node = scene->CreateNode(name);
        node->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
        node->SetUserPropBuffer("--Tavrel--\r\ntype=entity\r\n--Tavrel--");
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

}  // namespace
