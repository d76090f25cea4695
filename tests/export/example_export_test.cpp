// The example scene of the documentation, loaded from its file and exported:
// its physics bodies, joint and sky reach the physics, bindings and scene
// documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <OgreAnimationState.h>
#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreSkeletonInstance.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include "WorldTriangles.h"
#include "engine_scene_loader.h"
#include "scene_export_fixture.h"
#include "scenefile.h"
#include "message_boxes.h"
#include "xml_test_support.h"

namespace {

using testxml::Attribute;

// Loads the example from its file and exports it into a new folder of its own.
testexport::fs::path ExportExample(const char* folder) {
    Interface* host = GetCOREInterface();
    std::string error;
    EXPECT_TRUE(scenefile::LoadSceneFile(TAVREL_EXAMPLE_SCENE, *host, error)) << error;
    GetIGameInterface()->SetInitialiseFails(false);
    const testexport::fs::path directory = testexport::fs::temp_directory_path() / "tavrel_scene_tests" / folder;
    testexport::fs::remove_all(directory);
    testexport::fs::create_directories(directory);
    Tavrel::TavrelSceneExporter exporter;
    // From the current folder of the tests, as the README's command exports
    // from the checkout's root: every file goes to the export's folders.
    EXPECT_EQ(exporter.DoExport((directory / "tower.scene").string().c_str(), nullptr, host, TRUE, 0), 1);
    return directory;
}

// The example's meshes, the mirrored Spire among them (an instance of
// Tower's object with a mesh name of its own), stand where the host has
// them, and no instance is told of as shown otherwise.
TEST(ExampleExportTest, EveryMeshOfTheExampleIsShownWhereTheHostHasIt) {
    Win32StandIn::ResetMessageBoxes();
    const testexport::fs::path directory = ExportExample("example_placement");
    for (const auto& box : Win32StandIn::RecordedMessageBoxes())
        EXPECT_EQ(box.text.find("These instances share a mesh file"), std::string::npos) << box.text;
    Win32StandIn::ResetMessageBoxes();
    testengine::EngineScene engine(directory.string(), "tower.scene");
    for (const char* name : {"Base", "Tower", "Spire"}) {
        SCOPED_TRACE(name);
        INode* node = GetCOREInterface()->GetINodeByName(name);
        ASSERT_NE(node, nullptr);
        const auto placed = testengine::EngineTriangles(engine.Manager().getEntity(name));
        const auto host = testengine::HostTriangles(node, false);
        ASSERT_EQ(placed.size(), host.size());
        // Submeshes group the faces by material: each triangle the engine
        // places is one of the host's, its corners in any order, facing the
        // host's side.
        for (const auto& triangle : placed) {
            const Ogre::Vector3 side = (triangle[1] - triangle[0]).crossProduct(triangle[2] - triangle[0]);
            const bool found = std::any_of(host.begin(), host.end(), [&](const testengine::HostTriangle& h) {
                return side.dotProduct(h.normal) > 0 && std::all_of(triangle.begin(), triangle.end(), [&](const Ogre::Vector3& corner) {
                    return std::any_of(h.corners.begin(), h.corners.end(),
                                       [&](const Ogre::Vector3& c) { return corner.distance(c) < 1e-3f; });
                });
            });
            EXPECT_TRUE(found) << triangle[0] << " " << triangle[1] << " " << triangle[2];
        }
    }
}

TEST(ExampleExportTest, TheEngineLoadsTheExampleWithItsMeshesMaterialsLightAndCamera) {
    const testexport::fs::path directory = ExportExample("example_engine");
    testengine::EngineScene engine(directory.string(), "tower.scene");
    Ogre::SceneManager& manager = engine.Manager();
    for (const char* entity : {"Base", "Tower", "Spire"}) {
        ASSERT_TRUE(manager.hasEntity(entity)) << entity;
        const Ogre::MeshPtr& mesh = manager.getEntity(entity)->getMesh();
        EXPECT_GT(mesh->getNumSubMeshes(), 0u) << entity;
        for (const Ogre::SubMesh* sub : mesh->getSubMeshes())
            EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(sub->getMaterialName()))
                << entity << " uses " << sub->getMaterialName();
    }
    EXPECT_TRUE(manager.hasLight("Spot01"));
    EXPECT_TRUE(manager.hasCamera("Camera01"));

    // The skinned walker: the engine finds its skeleton beside the mesh, with
    // its bones and both animations, and plays them.
    ASSERT_TRUE(manager.hasEntity("Walker"));
    Ogre::Entity* walker = manager.getEntity("Walker");
    ASSERT_TRUE(walker->hasSkeleton());
    EXPECT_EQ(walker->getMesh()->getSkeletonName(), "Walker.skeleton");
    EXPECT_EQ(walker->getSkeleton()->getNumBones(), 7);
    for (const char* animation : {"walk", "look"}) {
        ASSERT_TRUE(walker->getAllAnimationStates()->hasAnimationState(animation)) << animation;
        EXPECT_GT(walker->getAnimationState(animation)->getLength(), 0.7f) << animation;
    }
    Ogre::SkeletonInstance* skeleton = walker->getSkeleton();
    const Ogre::Vector3 rest = skeleton->getBone("Walker Arm")->_getDerivedPosition();
    Ogre::AnimationState* walk = walker->getAnimationState("walk");
    walk->setEnabled(true);
    walk->setTimePosition(0.5f);
    skeleton->setAnimationState(*walker->getAllAnimationStates());
    // Half way through the walk the hips have swayed and carry the arm along.
    EXPECT_GT(skeleton->getBone("Walker Arm")->_getDerivedPosition().distance(rest), 1.0f);
}

// Every target the document names is one the engine's nodes track.
TEST(ExampleExportTest, TheEngineTracksEveryTargetOfTheExample) {
    const testexport::fs::path directory = ExportExample("example_tracking");
    TiXmlDocument scene;
    ASSERT_TRUE(scene.LoadFile((directory / "tower.scene").string().c_str()));
    std::vector<std::pair<std::string, std::string>> tracking;
    std::vector<const TiXmlElement*> open = {scene.RootElement()->FirstChildElement("nodes")};
    while (!open.empty()) {
        const TiXmlElement* parent = open.back();
        open.pop_back();
        for (const TiXmlElement* node = parent->FirstChildElement("node"); node; node = node->NextSiblingElement("node")) {
            if (const TiXmlElement* target = node->FirstChildElement("trackTarget"))
                tracking.emplace_back(Attribute(node, "name"), Attribute(target, "nodeName"));
            open.push_back(node);
        }
    }
    ASSERT_FALSE(tracking.empty());
    testengine::EngineScene engine(directory.string(), "tower.scene");
    for (const auto& [tracker, target] : tracking) {
        SCOPED_TRACE(tracker);
        const Ogre::SceneNode* tracked = engine.Manager().getSceneNode(tracker)->getAutoTrackTarget();
        ASSERT_NE(tracked, nullptr);
        EXPECT_EQ(tracked->getName(), target);
    }
}

// The example's target spot light shines from where the host's light stands
// at its target, and its hotspot (30 degrees) takes in the tower.
TEST(ExampleExportTest, TheSpotLightLightsTheTowerFromWhereTheHostsLightStands) {
    const testexport::fs::path directory = ExportExample("example_spot");
    testengine::EngineScene engine(directory.string(), "tower.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ASSERT_TRUE(manager.hasLight("Spot01"));
    Ogre::Light* spot = manager.getLight("Spot01");
    // The host's (100, -100, 120) in the export's Y-up axes.
    const Ogre::Vector3 at = spot->getDerivedPosition();
    EXPECT_LT(at.distance(Ogre::Vector3(100, 120, 100)), 1e-3f) << at;
    const Ogre::Vector3 shines = spot->getDerivedDirection().normalisedCopy();
    const Ogre::Vector3 toTarget = (manager.getSceneNode("Spot01.Target")->_getDerivedPosition() - at).normalisedCopy();
    // Within 1e-4 radians: the sine of the angle, and the same side.
    EXPECT_LT(shines.crossProduct(toTarget).length(), 1e-4f) << shines << " vs " << toTarget;
    EXPECT_GT(shines.dotProduct(toTarget), 0) << shines << " vs " << toTarget;
    const Ogre::Vector3 toTower = (manager.getSceneNode("Tower")->_getDerivedPosition() - at).normalisedCopy();
    EXPECT_GT(shines.dotProduct(toTower), std::cos(Ogre::Degree(15).valueRadians())) << shines << " vs " << toTower;
}

// The example's target camera: the engine's camera, as the document places it
// and again once its node has followed its tracking target, sees the middle of
// the tower straight ahead.
TEST(ExampleExportTest, TheCameraLooksAtTheTower) {
    const testexport::fs::path directory = ExportExample("example_camera");
    testengine::EngineScene engine(directory.string(), "tower.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ASSERT_TRUE(manager.hasCamera("Camera01"));
    Ogre::Camera* camera = manager.getCamera("Camera01");
    Ogre::SceneNode* node = camera->getParentSceneNode();
    ASSERT_NE(node, nullptr);
    const Ogre::Vector3 tower = manager.getEntity("Tower")->getWorldBoundingBox(true).getCenter();
    // The host's (0, -250, 80) in the export's Y-up axes.
    EXPECT_LT(camera->getDerivedPosition().distance(Ogre::Vector3(0, 80, 250)), 1e-3f) << camera->getDerivedPosition();

    auto expectTowerAhead = [&](const char* when) {
        const Ogre::Vector3 inView = camera->getViewMatrix(true) * tower;
        EXPECT_LT(inView.z, 0) << when << ": the tower at " << inView << " in the camera's view";
        EXPECT_TRUE(camera->isVisible(tower)) << when;
        const Ogre::Vector3 toTower = (tower - camera->getDerivedPosition()).normalisedCopy();
        EXPECT_GT(camera->getDerivedDirection().dotProduct(toTower), std::cos(Ogre::Degree(2).valueRadians()))
            << when << ": looks along " << camera->getDerivedDirection() << ", the tower is along " << toTower;
    };
    expectTowerAhead("as loaded");
    if (node->getAutoTrackTarget()) {
        node->_autoTrack();
        node->_update(true, false);
        expectTowerAhead("tracking its target");
    }
}

TEST(ExampleExportTest, TheExampleWritesItsPhysicsAndBindingsDocuments) {
    const testexport::fs::path directory = ExportExample("example");

    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((directory / "tower.scene.physics.opal").string().c_str()));
    const TiXmlElement* root = physics.RootElement();
    std::vector<std::string> solids;
    for (const TiXmlElement* solid = root->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid"))
        solids.push_back(Attribute(solid->FirstChildElement("Name"), "value"));
    EXPECT_EQ(solids, (std::vector<std::string>{"Base", "Tower"}));
    const TiXmlElement* joint = root->FirstChildElement("Joint");
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(Attribute(joint->FirstChildElement("Name"), "value"), "Hinge01");
    EXPECT_EQ(Attribute(joint->FirstChildElement("References"), "solid0"), "Base");
    EXPECT_EQ(Attribute(joint->FirstChildElement("References"), "solid1"), "Tower");
    EXPECT_NE(joint->FirstChildElement("Axis")->FirstChildElement("LimitsEnabled"), nullptr);

    TiXmlDocument bindings;
    ASSERT_TRUE(bindings.LoadFile((directory / "tower.scene.bindings").string().c_str()));
    int count = 0;
    for (const TiXmlElement* b = bindings.RootElement()->FirstChildElement("physicsGraphicsBinding"); b;
         b = b->NextSiblingElement("physicsGraphicsBinding"))
        ++count;
    EXPECT_EQ(count, 2);

    TiXmlDocument scene;
    ASSERT_TRUE(scene.LoadFile((directory / "tower.scene").string().c_str()));
    const TiXmlElement* sky = scene.RootElement()->FirstChildElement("environment")->FirstChildElement("skyBox");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(Attribute(sky, "material"), "Building");
}

}  // namespace
