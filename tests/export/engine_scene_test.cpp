// The engine's own scene loader reads the exported scene document: every
// node's world transform in the engine equals the host's world transform in
// the export's axes, for a hierarchy placed, turned, scaled and mirrored in
// the host, with Y up and with Z up; target cameras and lights track their
// targets in any order of the nodes; what hangs under a skin's bones is
// written where the host has it; names that begin with a dot or name a
// device give files the engine finds; lights reach as far as the host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubMesh.h>

#include "SkinnedCharacter.h"
#include "engine_scene_loader.h"
#include "expected_transforms.h"
#include "modifier.h"
#include "native_path.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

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

// ---- target cameras and lights -------------------------------------------

// Where a tracker (a target camera or spot light, or a node whose look-at
// constraint aims it) and its target stand among the host's nodes.
struct TrackingCase {
    const char* name;
    enum Tracker { Camera, Spot, Constrained } tracker;
    bool trackerFirst;         // the tracker comes before its target in the host's order
    const char* trackerParent; // null: top level
    const char* targetParent;  // null: top level; the tracker's parent's name: beside it
    const char* targetSettings;
    const char* writtenTargetName;
};
void PrintTo(const TrackingCase& c, std::ostream* os) { *os << c.name; }

class EngineTrackingTest : public testexport::SceneExportTest,
                           public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(EngineTrackingTest, TheEngineTracksTheTargetWhereverTheHostKeepsIt) {
    const TrackingCase& c = GetParam();
    std::map<std::string, INode*> parents;
    for (const char* name : {c.trackerParent, c.targetParent})
        if (name && !parents.count(name)) {
            INode* parent = scene->CreateNode(name);
            SetLocal(parent, Point3(-2, 3, 1), Turn(Point3(0, 0, 1), 40), Point3(1, 1, 1));
            parents[name] = parent;
        }
    auto parentOf = [&](const char* name) { return name ? parents[name] : nullptr; };
    INode* tracker = nullptr;
    INode* target = nullptr;
    auto makeTracker = [&] {
        tracker = scene->CreateNode("Tracker", parentOf(c.trackerParent));
        SetLocal(tracker, Point3(1, -10, 5), Quat(), Point3(1, 1, 1));
        if (c.tracker == TrackingCase::Camera) tracker->SetObjectRef(scene->Create<GenCamera>());
        if (c.tracker == TrackingCase::Spot) tracker->SetObjectRef(scene->Create<GenLight>(TSPOT_LIGHT));
    };
    auto makeTarget = [&] {
        target = scene->CreateNode("Tracker.Target", parentOf(c.targetParent));
        SetLocal(target, Point3(4, 2, -1), Quat(), Point3(1, 1, 1));
        target->SetUserPropBuffer(c.targetSettings);
    };
    if (c.trackerFirst) {
        makeTracker();
        makeTarget();
    } else {
        makeTarget();
        makeTracker();
    }
    if (c.tracker == TrackingCase::Constrained) {
        auto* constraint = new LookAtConstraint;
        constraint->targets.push_back(target);
        constraint->axis = 2;
        constraint->flip = TRUE;
        tracker->GetTMController()->SetRotationController(constraint);
    } else {
        tracker->SetTarget(target);
    }
    ASSERT_EQ(Export(), 1);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ASSERT_TRUE(manager.hasSceneNode(c.writtenTargetName));
    Ogre::SceneNode* tracking = manager.getSceneNode("Tracker");
    Ogre::SceneNode* tracked = manager.getSceneNode(c.writtenTargetName);
    ASSERT_EQ(tracking->getAutoTrackTarget(), tracked);
    // Once the engine has aimed it, the tracker's local direction points at
    // the target: a camera looks and a light shines at it.
    tracking->_autoTrack();
    const Ogre::Vector3 toTarget =
        (tracked->_getDerivedPosition() - tracking->_getDerivedPosition()).normalisedCopy();
    const Ogre::Vector3 along =
        tracking->_getDerivedOrientation() * tracking->getAutoTrackLocalDirection().normalisedCopy();
    EXPECT_GT(along.dotProduct(toTarget), 1 - 1e-5f) << along << " vs " << toTarget;
    if (c.tracker == TrackingCase::Spot) {
        const Ogre::Vector3 shines = manager.getLight("Tracker")->getDerivedDirection().normalisedCopy();
        EXPECT_GT(shines.dotProduct(toTarget), 1 - 1e-5f) << shines << " vs " << toTarget;
    }
    if (c.tracker == TrackingCase::Camera) {
        const Ogre::Vector3 looks = manager.getCamera("Tracker")->getDerivedDirection().normalisedCopy();
        EXPECT_GT(looks.dotProduct(toTarget), 1 - 1e-5f) << looks << " vs " << toTarget;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, EngineTrackingTest,
    ::testing::Values(
        TrackingCase{"CameraBeforeItsTarget", TrackingCase::Camera, true, nullptr, nullptr, "", "Tracker.Target"},
        TrackingCase{"CameraAfterItsTarget", TrackingCase::Camera, false, nullptr, nullptr, "", "Tracker.Target"},
        TrackingCase{"CameraUnderANode", TrackingCase::Camera, true, "Rig", nullptr, "", "Tracker.Target"},
        TrackingCase{"TargetUnderANode", TrackingCase::Camera, true, nullptr, "Rig", "", "Tracker.Target"},
        // The host's children are written last first.
        TrackingCase{"CameraAndTargetUnderOneNode", TrackingCase::Camera, false, "Rig", "Rig", "", "Tracker.Target"},
        TrackingCase{"CameraAndTargetUnderTwoNodes", TrackingCase::Camera, true, "Rig", "Dolly", "",
                     "Tracker.Target"},
        TrackingCase{"SpotBeforeItsTarget", TrackingCase::Spot, true, nullptr, nullptr, "", "Tracker.Target"},
        TrackingCase{"SpotUnderANode", TrackingCase::Spot, true, "Rig", nullptr, "", "Tracker.Target"},
        TrackingCase{"TargetRenamedBySettings", TrackingCase::Camera, true, nullptr, nullptr, "name=Aim", "Aim"},
        TrackingCase{"ConstrainedNodeBeforeItsTarget", TrackingCase::Constrained, true, nullptr, nullptr, "",
                     "Tracker.Target"}),
    [](const ::testing::TestParamInfo<TrackingCase>& info) { return std::string(info.param.name); });

// ---- which nodes are written beside a skin's bones -------------------------

// The element with its attributes, and its children in an order of their
// own: two documents that differ only in the order of elements compare equal.
std::string OrderFreeText(const TiXmlElement& element) {
    std::string text = "<" + element.ValueStr();
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        text += " " + std::string(a->Name()) + "=\"" + a->ValueStr() + "\"";
    text += ">";
    std::vector<std::string> children;
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        children.push_back(OrderFreeText(*child));
    std::sort(children.begin(), children.end());
    for (const std::string& child : children) text += child;
    if (element.GetText()) text += element.GetText();
    return text + "</" + element.ValueStr() + ">";
}

TriObject* Triangle(HostScene& scene) {
    return testscene::MakeMesh(scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}});
}

class EngineBoneChildrenTest : public testexport::SceneExportTest {};

// A skinned body whose bones hang under a non-bone rig node, a prop under the
// hand bone with a gem under it, and a marker under the spine bone: with the
// skinned mesh first and with the bones first in the host's order.
TEST_F(EngineBoneChildrenTest, BonesAreNoNodesAndWhatHangsUnderThemIsWrittenWhereTheHostHasIt) {
    struct Case {
        const char* name;
        bool skinnedMeshFirst;
    };
    const Case cases[] = {{"skinned mesh first", true}, {"bones first", false}};
    std::vector<std::string> documents;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        testexport::SkinnedCharacter character = testexport::BuildSkinnedCharacter(*scene, false);
        INode* rig = scene->CreateNode("Rig");
        SetLocal(rig, Point3(0.5f, -1, 0.25f), Turn(Point3(0, 0, 1), 15), Point3(1, 1, 1));
        rig->AttachChild(character.hips);
        INode* sword = scene->CreateNode("Sword", character.hand);
        SetLocal(sword, Point3(0.5f, 0.25f, -0.1f), Turn(Point3(1, 0.5f, 0), 35), Point3(1, 1, 1));
        sword->SetObjectRef(Triangle(*scene));
        INode* gem = scene->CreateNode("Gem", sword);
        SetLocal(gem, Point3(0, 0.3f, 0), Turn(Point3(0, 1, 0), -20), Point3(0.5f, 0.5f, 0.5f));
        INode* marker = scene->CreateNode("Marker", character.spine);
        SetLocal(marker, Point3(-0.4f, 0, 0.2f), Quat(), Point3(1, 1, 1));
        // The body was made first; the rig goes last or first.
        if (!c.skinnedMeshFirst) scene->GetRootNode()->AttachChild(character.body);
        ASSERT_EQ(Export(), 1);

        {
            testengine::EngineScene engine(directory.string(), "Level.scene");
            Ogre::SceneManager& manager = engine.Manager();
            for (INode* bone : character.skin->bones)
                EXPECT_FALSE(manager.hasSceneNode(bone->GetName())) << bone->GetName();
            const std::pair<INode*, const char*> written[] = {
                {character.body, nullptr}, {rig, nullptr}, {sword, "Rig"}, {gem, "Sword"}, {marker, "Rig"}};
            for (const auto& [node, parent] : written) {
                SCOPED_TRACE(node->GetName());
                ASSERT_TRUE(manager.hasSceneNode(node->GetName()));
                Ogre::SceneNode* engineNode = manager.getSceneNode(node->GetName());
                EXPECT_EQ(engineNode->getParentSceneNode()->getName(),
                          parent ? parent : manager.getRootSceneNode()->getName());
                const Ogre::Affine3& actual = engineNode->_getFullTransform();
                const Matrix3 expected = ExpectedWorld(node, false);
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 4; ++column)
                        EXPECT_NEAR(actual[row][column], expected[column][row], kTolerance) << row << "," << column;
            }
            EXPECT_TRUE(manager.hasEntity("Sword"));
        }
        documents.push_back(OrderFreeText(*LoadScene()));
    }
    EXPECT_EQ(documents[0], documents[1]);
}

// ---- names that begin with a dot or name a device ------------------------

struct DottedNameCase {
    const char* name;
    const char* nodeName;
    const char* nodeSettings;
    const char* sceneSettings;
    bool skinned;
    const char* meshFile;
    const char* skeletonFile;   // null: no skeleton
    const char* materialScript; // the file the material script is written to
};
void PrintTo(const DottedNameCase& c, std::ostream* os) { *os << c.name; }

class EngineDottedNameTest : public testexport::SceneExportTest,
                             public ::testing::WithParamInterface<DottedNameCase> {};

TEST_P(EngineDottedNameTest, TheEngineFindsEveryFileTheEntityNames) {
    const DottedNameCase& c = GetParam();
    SetSceneSettings(c.sceneSettings);
    INode* node = scene->CreateNode(c.nodeName);
    node->SetUserPropBuffer(c.nodeSettings);
    auto* material = scene->Create<StdMat>();
    material->SetName("Stone");
    node->SetMtl(material);
    if (c.skinned)
        testscene::SkinToOneBone(*scene, node, Triangle(*scene), scene->CreateNode("Bone"));
    else
        node->SetObjectRef(Triangle(*scene));
    ASSERT_EQ(Export(), 1);
    for (const auto& entry : testexport::fs::recursive_directory_iterator(directory)) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        EXPECT_EQ(Win32StandIn::DeviceNamedBy(entry.path().filename().string()), "") << entry.path();
    }
    EXPECT_TRUE(testexport::fs::exists(directory / c.meshFile));
    if (c.skeletonFile) {
        EXPECT_TRUE(testexport::fs::exists(directory / c.skeletonFile));
    }
    EXPECT_TRUE(testexport::fs::exists(directory / c.materialScript));

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ASSERT_TRUE(manager.hasEntity(c.nodeName));
    Ogre::Entity* entity = manager.getEntity(c.nodeName);
    const Ogre::MeshPtr& mesh = entity->getMesh();
    EXPECT_EQ(mesh->getName(), c.meshFile);
    // The host's triangle, in Y-up axes, with its material from the script.
    ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
    EXPECT_EQ(mesh->getBounds().getMinimum(), Ogre::Vector3(0, 0, -1));
    EXPECT_EQ(mesh->getBounds().getMaximum(), Ogre::Vector3(1, 0, 0));
    EXPECT_EQ(mesh->getSubMesh(0)->getMaterialName(), "Stone");
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Stone"));
    if (c.skeletonFile) {
        ASSERT_TRUE(entity->hasSkeleton());
        EXPECT_EQ(mesh->getSkeletonName(), c.skeletonFile);
        EXPECT_TRUE(entity->getSkeleton()->hasBone("Bone"));
    } else {
        EXPECT_FALSE(entity->hasSkeleton());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, EngineDottedNameTest,
    ::testing::Values(
        DottedNameCase{"NodeNameWithALeadingDot", ".Triangle", "", "", false, "_Triangle.mesh", nullptr,
                       "Level.material"},
        DottedNameCase{"NodeNameOfAPathUpwards", "../../shared/triangle", "", "", false,
                       "_._.._shared_triangle.mesh", nullptr, "Level.material"},
        DottedNameCase{"MeshNameWithALeadingDot", "Triangle", "meshName=.hidden", "", false, "_hidden.mesh", nullptr,
                       "Level.material"},
        DottedNameCase{"SkinnedNodeNameWithALeadingDot", ".Walker", "", "", true, "_Walker.mesh",
                       "_Walker.skeleton", "Level.material"},
        DottedNameCase{"SkeletonNameWithALeadingDot", "Walker", "skeletonName=.rig", "", true, "Walker.mesh",
                       "_rig.skeleton", "Level.material"},
        DottedNameCase{"MaterialScriptWithALeadingDot", "Triangle", "", "materialFileName=.shared.material", false,
                       "Triangle.mesh", nullptr, "_shared.material"}),
    [](const ::testing::TestParamInfo<DottedNameCase>& info) { return std::string(info.param.name); });

// A name that the host's platform reads as a device, in any case, with an
// extension or a blank before it, would give a file that is the device and
// keeps nothing; its files get a '_' before the name.
INSTANTIATE_TEST_SUITE_P(
    DeviceNames, EngineDottedNameTest,
    ::testing::Values(
        DottedNameCase{"NodeNamedNul", "NUL", "", "", false, "_NUL.mesh", nullptr, "Level.material"},
        DottedNameCase{"NodeNamedConInLowerCase", "con", "", "", false, "_con.mesh", nullptr, "Level.material"},
        DottedNameCase{"NodeNamedCom1InMixedCase", "Com1", "", "", false, "_Com1.mesh", nullptr, "Level.material"},
        DottedNameCase{"NodeNamedLpt1WithAnExtension", "lpt1.x", "", "", false, "_lpt1.x.mesh", nullptr,
                       "Level.material"},
        DottedNameCase{"NodeNamedAuxWithABlankAndAnExtension", "Aux .v2", "", "", false, "_Aux .v2.mesh", nullptr,
                       "Level.material"},
        DottedNameCase{"MeshNamedPrn", "Triangle", "meshName=prn", "", false, "_prn.mesh", nullptr,
                       "Level.material"},
        DottedNameCase{"SkinnedNodeNamedLpt9", "LPT9", "", "", true, "_LPT9.mesh", "_LPT9.skeleton",
                       "Level.material"},
        DottedNameCase{"SkeletonNamedAuxWithAnExtension", "Walker", "skeletonName=aux.rig", "", true, "Walker.mesh",
                       "_aux.rig.skeleton", "Level.material"},
        // Names that only begin like a device are files.
        DottedNameCase{"NodeNamedCom10", "COM10", "", "", false, "COM10.mesh", nullptr, "Level.material"},
        DottedNameCase{"NodeNamedNulBox", "Nul-box.v2", "", "", false, "Nul-box.v2.mesh", nullptr,
                       "Level.material"}),
    [](const ::testing::TestParamInfo<DottedNameCase>& info) { return std::string(info.param.name); });

// ---- how far lights reach --------------------------------------------------

struct LightReachCase {
    const char* name;
    int type;
    bool fadesOut;      // the host light's far attenuation is on
    float fadeEnd;
    const char* sceneSettings;
    bool hasAttenuation;  // the document holds a lightAttenuation element
    float range;          // the engine's range
};
void PrintTo(const LightReachCase& c, std::ostream* os) { *os << c.name; }

class EngineLightReachTest : public testexport::SceneExportTest,
                             public ::testing::WithParamInterface<LightReachCase> {};

TEST_P(EngineLightReachTest, TheEngineLightReachesAsFarAsTheHostLight) {
    const LightReachCase& c = GetParam();
    SetSceneSettings(c.sceneSettings);
    INode* node = scene->CreateNode("Lamp");
    auto* light = scene->Create<GenLight>(c.type);
    light->state.useAtten = c.fadesOut;
    light->state.attenEnd = c.fadeEnd;
    node->SetObjectRef(light);
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* lightElement =
        LoadScene()->FirstChildElement("nodes")->FirstChildElement("node")->FirstChildElement("light");
    ASSERT_NE(lightElement, nullptr);
    EXPECT_EQ(lightElement->FirstChildElement("lightAttenuation") != nullptr, c.hasAttenuation);

    testengine::EngineScene engine(directory.string(), "Level.scene");
    ASSERT_TRUE(engine.Manager().hasLight("Lamp"));
    const Ogre::Light* lamp = engine.Manager().getLight("Lamp");
    EXPECT_FLOAT_EQ(lamp->getAttenuationRange(), c.range);
    // Full strength everywhere within the range: 1 / (constant + linear d +
    // quadratic d^2) is 1 at every distance.
    EXPECT_EQ(lamp->getAttenuationConstant(), 1);
    EXPECT_EQ(lamp->getAttenuationLinear(), 0);
    EXPECT_EQ(lamp->getAttenuationQuadric(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lights, EngineLightReachTest,
    ::testing::Values(
        // The engine's own default range: the whole scene.
        LightReachCase{"OmniThatDoesNotFade", OMNI_LIGHT, false, 200, "", false, 100000},
        LightReachCase{"SpotThatDoesNotFade", TSPOT_LIGHT, false, 200, "scale=0.01", false, 100000},
        LightReachCase{"DirectionalThatDoesNotFade", DIR_LIGHT, false, 200, "", false, 100000},
        LightReachCase{"OmniThatFadesOut", OMNI_LIGHT, true, 150, "", true, 150},
        LightReachCase{"ScaledSpotThatFadesOut", FSPOT_LIGHT, true, 200, "scale=0.01", true, 2}),
    [](const ::testing::TestParamInfo<LightReachCase>& info) { return std::string(info.param.name); });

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
