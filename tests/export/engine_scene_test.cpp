// The engine's own scene loader reads the exported scene document: every
// node's world transform in the engine equals the host's world transform in
// the export's axes, for a hierarchy placed, turned, scaled and mirrored in
// the host, with Y up and with Z up.
#include <gtest/gtest.h>

#include <cmath>

#include <OgreLight.h>
#include <OgreCamera.h>

#include "engine_scene_loader.h"
#include "scene_export_fixture.h"
#include "expected_transforms.h"

namespace {

using testexport::ExpectedWorld;
using testexport::SetLocal;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr double kTolerance = 1e-5;

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegrees)); }

class EngineSceneTest : public testexport::SceneExportTest,
                        public ::testing::WithParamInterface<testexport::AxisCase> {
protected:
    // A hierarchy with turns about each axis and about slanted axes,
    // non-uniform scales on the leaves (the engine's nodes keep scale and
    // rotation apart, so a non-uniform scale above a turned child would be
    // a shear it cannot hold), and mirrors at the top, in the middle and at
    // the leaves.
    void BuildHierarchy() {
        INode* base = scene->CreateNode("Base");
        SetLocal(base, Point3(1, 2, 3), Turn(Point3(1, 0, 0), 30), Point3(1.5f, 1.5f, 1.5f));
        INode* childY = scene->CreateNode("ChildY", base);
        SetLocal(childY, Point3(2, 0, 0), Turn(Point3(0, 1, 0), 45), Point3(1, 2, 3));
        INode* childZ = scene->CreateNode("ChildZ", base);
        SetLocal(childZ, Point3(0, 1, -1), Turn(Point3(0, 0, 1), 60), Point3(0.5f, 0.5f, 0.5f));
        INode* grandchild = scene->CreateNode("Grandchild", childZ);
        SetLocal(grandchild, Point3(1, 1, 1), Turn(Point3(1, 1, 1), 40), Point3(0.5f, 1, 2));

        INode* mirror = scene->CreateNode("Mirror");
        SetLocal(mirror, Point3(-3, 0, 1), Turn(Point3(0, 0, 1), 90), Point3(-2, 2, 2));
        INode* mirrorChild = scene->CreateNode("MirrorChild", mirror);
        SetLocal(mirrorChild, Point3(1, 0.5f, 0), Turn(Point3(1, 0, 0), 20), Point3(1, 1, 1));
        INode* mirrorGrandchild = scene->CreateNode("MirrorGrandchild", mirrorChild);
        SetLocal(mirrorGrandchild, Point3(0, 1, 0), Turn(Point3(0.2f, -0.4f, 1), 75), Point3(1, -1, 2));
        INode* unmirrored = scene->CreateNode("Unmirrored", mirror);
        SetLocal(unmirrored, Point3(0, 0, 2), Turn(Point3(0, 1, 0), -35), Point3(1, 1, -1));
        INode* mirroredChild = scene->CreateNode("MirroredChild", base);
        SetLocal(mirroredChild, Point3(-1, 0, 0.5f), Turn(Point3(1, 0, 1), 15), Point3(1, 1, -1));
        INode* mirroredUnder = scene->CreateNode("MirroredUnder", mirroredChild);
        SetLocal(mirroredUnder, Point3(0.5f, 0.5f, 0), Turn(Point3(0, 1, 0), 10), Point3(2, 1, 1));

        INode* slanted = scene->CreateNode("Slanted");
        SetLocal(slanted, Point3(4, 4, 0), Turn(Point3(0.3f, -0.5f, 0.8f), 110), Point3(2, 0.5f, -1));
    }
};

TEST_P(EngineSceneTest, EveryNodeHasTheHostsWorldTransform) {
    BuildHierarchy();
    if (GetParam().zUp) SetSceneSettings("upAxis=z");
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    int compared = 0;
    for (INode* node : scene->AllNodes()) {
        SCOPED_TRACE(node->GetName());
        ASSERT_TRUE(engine.Manager().hasSceneNode(node->GetName()));
        const Ogre::Affine3& actual = engine.Manager().getSceneNode(node->GetName())->_getFullTransform();
        const Matrix3 expected = ExpectedWorld(node, GetParam().zUp);
        // The engine's matrices act on column vectors, the host's on rows.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(actual[row][column], expected[column][row], kTolerance) << row << "," << column;
        ++compared;
    }
    EXPECT_EQ(compared, 11);
}

INSTANTIATE_TEST_SUITE_P(UpAxes, EngineSceneTest, testexport::kUpAxes, testexport::AxisCaseName);

// The golden documents, as the engine reads them.
TEST(EngineGoldenSceneTest, EngineReadsTheSmallScene) {
    testengine::EngineScene engine(TAVREL_EXPORT_GOLDEN_DIR, "small_scene_y_up.scene");
    Ogre::SceneManager& manager = engine.Manager();
    for (const char* name : {"Ground", "Group", "A", "b", "c renamed", "Spot", "Spot.Target", "Camera",
                             "Camera.Target", "Omni <&> \"1\""})
        EXPECT_TRUE(manager.hasSceneNode(name)) << name;
    EXPECT_EQ(manager.getSceneNode("A")->getParentSceneNode()->getName(), "Group");
    EXPECT_EQ(manager.getAmbientLight(), Ogre::ColourValue(0.2f, 0.2f, 0.2f));

    ASSERT_TRUE(manager.hasLight("Spot"));
    Ogre::Light* spot = manager.getLight("Spot");
    EXPECT_EQ(spot->getType(), Ogre::Light::LT_SPOTLIGHT);
    // The document holds the cone in radians; this engine's loader takes the
    // numbers as degrees.
    EXPECT_NEAR(spot->getSpotlightInnerAngle().valueDegrees(), 0.523599, 1e-5);
    EXPECT_NEAR(spot->getSpotlightOuterAngle().valueDegrees(), 0.785398, 1e-5);
    EXPECT_FLOAT_EQ(spot->getAttenuationRange(), 150);
    EXPECT_EQ(spot->getDiffuseColour(), Ogre::ColourValue(1, 0.5f, 0.25f));
    ASSERT_TRUE(manager.hasLight("Omni <&> \"1\""));
    EXPECT_EQ(manager.getLight("Omni <&> \"1\"")->getType(), Ogre::Light::LT_POINT);

    ASSERT_TRUE(manager.hasCamera("Camera"));
    Ogre::Camera* camera = manager.getCamera("Camera");
    EXPECT_FLOAT_EQ(camera->getNearClipDistance(), 1);
    EXPECT_FLOAT_EQ(camera->getFarClipDistance(), 1000);
}

}  // namespace
