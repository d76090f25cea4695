// Skin bones that carry an object, read by the engine: a node that is some
// skin's bone and carries a mesh, a light or a camera is written with it, at
// the host's world transform, like any node under a bone; a skinned mesh
// whose own node is one of its bones gets its entity and skeleton, and the
// engine skins it where the host does at every key time and at the clip's
// end. A bone whose settings ask for a physics body gets it where any node's
// body would be. Bones that carry nothing (no object, a bone object whatever
// type its settings name, a helper) stay out, and what hangs under them is
// written where the host has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreSkeletonInstance.h>

#include <tinyxml.h>

#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "engine_scene_loader.h"
#include "expected_transforms.h"
#include "message_boxes.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::LimbLayout;
using testexport::PositionOf;
using testexport::RotationOf;
using testexport::SetLocal;
using testexport::Turn;

constexpr double kTolerance = 1e-5;
const Point3 kUp(0, 0, 1);
const Point3 kSide(0, 1, 0);

// What the engine must show of a case's scene.
struct Shown {
    // Nodes written with their objects, where the host has them.
    std::vector<INode*> written;
    // Bones that carry nothing: no scene nodes.
    std::vector<INode*> absent;
    // The skinned mesh the engine must skin as the host does, its bones,
    // its clip (from tick 0) and the host times to compare at.
    INode* skinned = nullptr;
    std::vector<std::string> bones;
    std::string clip;
    std::vector<TimeValue> times;
};

struct BoneNodeCase {
    const char* name;
    std::function<Shown(HostScene&)> build;
};
void PrintTo(const BoneNodeCase& c, std::ostream* os) { *os << c.name; }

// Cuts the clip `name` from 0 to `end` out of the skin's timeline.
void AddClip(SkinModifier* skin, const char* name, TimeValue end) {
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, (std::string("animationName=") + name).c_str());
    notes->AddNote(end, "end");
    skin->AddNoteTrack(notes);
}

TriObject* Blade(HostScene& scene) {
    return testscene::MakeMesh(scene, {{0, -0.05f, 0}, {0.8f, 0, 0}, {0, 0.05f, 0.02f}}, {{0, 1, 2, 1, 0}});
}

// The limb's own node is its Upper bone; Lower, its child, is keyed before
// the clip's end, so the end is no key time.
Shown OwnRootBone(HostScene& scene, const LimbLayout& layout, bool meshNodeMoves) {
    LimbLayout own = layout;
    own.meshIsUpper = true;
    testexport::SkinnedLimb l = testexport::BuildSkinnedLimb(scene, own);
    RotationOf(l.lower)->AddKey(1200, Quat());
    RotationOf(l.lower)->AddKey(3600, Turn(kSide, 50) * Turn(kUp, 30));
    std::vector<TimeValue> times{0, 1200, 3600, 4800};
    if (meshNodeMoves) {
        PositionOf(l.limb)->AddKey(2400, PointValue(Point3(1, 2, 0.5f)));
        PositionOf(l.limb)->AddKey(4800, PointValue(Point3(2, 3, 1)));
        RotationOf(l.limb)->AddKey(2400, Turn(kUp, 20));
        RotationOf(l.limb)->AddKey(4800, Turn(kUp, 20) * Turn(Point3(1, 0, 0), 40));
        times = {0, 1200, 2400, 3600, 4800};
    }
    AddClip(l.skin, "swing", 4800);
    return {{l.limb}, {l.lower}, l.limb, {"Limb", "Lower"}, "swing", times};
}

// The character with a sword in its hand, a lamp and an eye on its head,
// all three rigged as bones of its skin (the sword also moves the hand's
// vertices), a gem on the sword and a marker on the spine; the neck shows a
// bone object and the chest a helper.
Shown ObjectsRiggedAsBones(HostScene& scene) {
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
    INode* sword = scene.CreateNode("Sword", c.hand);
    SetLocal(sword, Point3(0.5f, 0.25f, -0.1f), Turn(Point3(1, 0.5f, 0), 35), Point3(1, 1, 1));
    sword->SetObjectRef(Blade(scene));
    INode* gem = scene.CreateNode("Gem", sword);
    SetLocal(gem, Point3(0.6f, 0, 0.1f), Turn(kSide, -20), Point3(0.5f, 0.5f, 0.5f));
    gem->SetObjectRef(Blade(scene));
    INode* marker = scene.CreateNode("Marker", c.spine);
    SetLocal(marker, Point3(-0.4f, 0, 0.2f), Turn(kUp, 10), Point3(1, 1, 1));
    marker->SetObjectRef(Blade(scene));
    INode* lamp = scene.CreateNode("Lamp", c.head);
    SetLocal(lamp, Point3(0.3f, 0, 0.4f), Quat(), Point3(1, 1, 1));
    lamp->SetObjectRef(scene.Create<GenLight>(OMNI_LIGHT));
    INode* eye = scene.CreateNode("Eye", c.head);
    SetLocal(eye, Point3(0, -0.3f, 0.2f), Turn(Point3(1, 0, 0), 80), Point3(1, 1, 1));
    eye->SetObjectRef(scene.Create<GenCamera>());
    c.neck->SetObjectRef(scene.Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID));
    c.chest->SetObjectRef(scene.Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID));

    const int swordBone = c.skin->AddBone(sword, sword->GetNodeTM(0));
    for (INode* bone : {lamp, eye}) c.skin->AddBone(bone, bone->GetNodeTM(0));
    for (size_t v = 18; v < 20; ++v) c.skin->weights[v].push_back({swordBone, 0.5f});
    AddClip(c.skin, "walk", 4800);
    return {{c.body, sword, gem, marker, lamp, eye},
            {c.hips, c.spine, c.chest, c.neck, c.head, c.arm, c.hand},
            c.body,
            {"Hips", "Spine", "Chest", "Neck", "Head", "ArmL", "HandL", "Sword", "Lamp", "Eye"},
            "walk",
            {0, 1200, 2400, 3600, 4800}};
}

bool IsLightOrCamera(INode* node) {
    Object* object = node->GetObjectRef();
    return object && (object->SuperClassID() == LIGHT_CLASS_ID || object->SuperClassID() == CAMERA_CLASS_ID);
}

const BoneNodeCase kCases[] = {
    {"SkinnedMeshIsItsOwnRootBone", [](HostScene& s) { return OwnRootBone(s, {}, false); }},
    {"SkinnedMeshIsItsOwnMovingRootBone", [](HostScene& s) { return OwnRootBone(s, {}, true); }},
    {"SkinnedMeshIsItsOwnRootBoneOffItsPivot",
     [](HostScene& s) {
         LimbLayout layout;
         layout.offset = true;
         return OwnRootBone(s, layout, false);
     }},
    {"MirroredSkinnedMeshIsItsOwnRootBone",
     [](HostScene& s) {
         LimbLayout layout;
         layout.mirrored = true;
         return OwnRootBone(s, layout, false);
     }},
    {"MeshLightAndCameraRiggedAsBones", ObjectsRiggedAsBones},
};

class BoneNodeTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<BoneNodeCase> {};

TEST_P(BoneNodeTest, TheEngineShowsWhatTheBonesCarryWhereTheHostHasIt) {
    const Shown shown = GetParam().build(*scene);
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    {
        testengine::EngineScene engine(directory.string(), "Level.scene");
        Ogre::SceneManager& manager = engine.Manager();
        for (INode* bone : shown.absent) EXPECT_FALSE(manager.hasSceneNode(bone->GetName())) << bone->GetName();
        for (INode* node : shown.written) {
            const std::string name = node->GetName();
            SCOPED_TRACE(name);
            ASSERT_TRUE(manager.hasSceneNode(name));
            Object* object = node->GetObjectRef();
            if (object->SuperClassID() == LIGHT_CLASS_ID) EXPECT_TRUE(manager.hasLight(name));
            else if (object->SuperClassID() == CAMERA_CLASS_ID) EXPECT_TRUE(manager.hasCamera(name));
            else EXPECT_TRUE(manager.hasEntity(name));
            // Lights and cameras are turned to look down the engine's -Z:
            // only where they stand is the host's.
            const Ogre::Affine3& actual = manager.getSceneNode(name)->_getFullTransform();
            const Matrix3 expected = testexport::ExpectedWorld(node, false);
            for (int row = 0; row < 3; ++row)
                for (int column = IsLightOrCamera(node) ? 3 : 0; column < 4; ++column)
                    EXPECT_NEAR(actual[row][column], expected[column][row], kTolerance) << row << "," << column;
        }
        ASSERT_TRUE(manager.hasEntity(shown.skinned->GetName()));
        Ogre::Entity* entity = manager.getEntity(shown.skinned->GetName());
        ASSERT_TRUE(entity->hasSkeleton());
        EXPECT_EQ(entity->getSkeleton()->getNumBones(), shown.bones.size());
        for (const std::string& bone : shown.bones) EXPECT_TRUE(entity->getSkeleton()->hasBone(bone)) << bone;
    }

    const std::string name = shown.skinned->GetName();
    testexport::EngineCharacter engine(directory.string(), name + ".mesh", name + ".skeleton");
    ASSERT_TRUE(engine.Skeleton().hasAnimation(shown.clip));
    EXPECT_FLOAT_EQ(engine.Skeleton().getAnimation(shown.clip)->getLength(), 1.0f);
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, shown.clip, 0, shown.skinned, shown.times, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Bones, BoneNodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BoneNodeCase>& info) { return std::string(info.param.name); });

// ---- physics bodies on bones ----------------------------------------------

class BoneBodiesTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<testexport::AxisCase> {
};

Ogre::Vector3 VectorAttributes(const TiXmlElement* element) {
    return {std::stof(testxml::Attribute(element, "x")), std::stof(testxml::Attribute(element, "y")),
            std::stof(testxml::Attribute(element, "z"))};
}

// A ragdoll: every bone whose settings ask for a body gets its "Solid" at
// the host's world transform, as any node's body is placed, whatever the
// bone carries (nothing, a helper, a bone object, a mesh); it is written as
// a scene node too, which its binding names, unless it is a physics-only
// node. Bones without a body stay out, and the skeleton keeps every bone.
TEST_P(BoneBodiesTest, EveryBoneThatAsksForABodyGetsItWhereTheHostHasTheBone) {
    const bool zUp = GetParam().zUp;
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    // The rig hangs under a node that is no bone.
    INode* rig = scene->CreateNode("Ragdoll Rig");
    SetLocal(rig, Point3(-3, 2, 0.5f), Turn(kUp, -40), Point3(1, 1, 1));
    rig->AttachChild(c.hips);
    c.hips->SetObjectRef(scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID));
    c.hips->SetUserPropBuffer("exportPhysics=true\r\nmaterialType=wood");
    c.spine->SetObjectRef(scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID));
    c.spine->SetUserPropBuffer("physicsShape=capsule\r\nname=Spine.Body 1");
    c.neck->SetUserPropBuffer("physicsShape=sphere\r\nexportPhysics=false");
    c.arm->SetObjectRef(testscene::MakeMesh(*scene, {{-0.5f, -0.2f, -0.2f}, {0.5f, 0.2f, -0.2f}, {0.5f, -0.2f, 0.2f},
                                                     {-0.5f, 0.2f, 0.2f}},
                                            {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}));
    c.arm->SetUserPropBuffer("physicsShape=box");
    c.hand->SetUserPropBuffer("type=physics\r\nexportPhysics=true");
    AddClip(c.skin, "walk", 4800);
    SetSceneSettings(zUp ? "physicsExportType=opal\r\nupAxis=z" : "physicsExportType=opal\r\nupAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    struct Body {
        INode* bone;
        std::string name;
        bool sceneNode;
    };
    const Body bodies[] = {
        {c.hips, "Hips", true}, {c.spine, "Spine.Body 1", true}, {c.neck, "Neck", true},
        {c.arm, "ArmL", true},  {c.hand, "HandL", false},
    };

    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
    std::vector<std::string> solids;
    for (const TiXmlElement* solid = physics.RootElement()->FirstChildElement("Solid"); solid;
         solid = solid->NextSiblingElement("Solid"))
        solids.push_back(testxml::Attribute(solid->FirstChildElement("Name"), "value"));
    std::sort(solids.begin(), solids.end());
    EXPECT_EQ(solids, (std::vector<std::string>{"ArmL", "HandL", "Hips", "Neck", "Spine.Body 1"}));

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    for (const Body& body : bodies) {
        SCOPED_TRACE(body.name);
        const TiXmlElement* solid = physics.RootElement()->FirstChildElement("Solid");
        while (solid && testxml::Attribute(solid->FirstChildElement("Name"), "value") != body.name)
            solid = solid->NextSiblingElement("Solid");
        ASSERT_NE(solid, nullptr);
        const TiXmlElement* translate = solid->FirstChildElement("Offset")->FirstChildElement("Transform");
        const TiXmlElement* rotate = translate->NextSiblingElement("Transform");
        const Ogre::Vector3 position = VectorAttributes(translate);
        Ogre::Matrix3 turn;
        Ogre::Quaternion(Ogre::Degree(std::stof(testxml::Attribute(rotate, "angle"))), VectorAttributes(rotate))
            .ToRotationMatrix(turn);
        const Matrix3 expected = testexport::ExpectedWorld(body.bone, zUp);
        for (int row = 0; row < 3; ++row) {
            EXPECT_NEAR(position[row], expected[3][row], kTolerance) << row;
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(turn[row][column], expected[column][row] / Length(expected[column]), kTolerance)
                    << row << "," << column;
        }
        // The binding pairs the body with the bone's scene node, where the
        // host has the bone.
        EXPECT_EQ(manager.hasSceneNode(body.name), body.sceneNode);
        if (!body.sceneNode) continue;
        const Ogre::Affine3& world = manager.getSceneNode(body.name)->_getFullTransform();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(world[row][column], expected[column][row], kTolerance) << row << "," << column;
    }
    for (INode* bone : {c.chest, c.head}) EXPECT_FALSE(manager.hasSceneNode(bone->GetName())) << bone->GetName();
    ASSERT_TRUE(manager.hasEntity("Body"));
    ASSERT_TRUE(manager.getEntity("Body")->hasSkeleton());
    EXPECT_EQ(manager.getEntity("Body")->getSkeleton()->getNumBones(), 7u);

    TiXmlDocument bindings;
    ASSERT_TRUE(bindings.LoadFile((directory / "Level.scene.bindings").string().c_str()));
    std::vector<std::string> bound;
    for (const TiXmlElement* binding = bindings.RootElement()->FirstChildElement("physicsGraphicsBinding"); binding;
         binding = binding->NextSiblingElement("physicsGraphicsBinding"))
        bound.push_back(testxml::Attribute(binding, "graphics"));
    std::sort(bound.begin(), bound.end());
    EXPECT_EQ(bound, (std::vector<std::string>{"ArmL", "Hips", "Neck", "Spine.Body 1"}));
}

INSTANTIATE_TEST_SUITE_P(UpAxes, BoneBodiesTest, testexport::kUpAxes, testexport::AxisCaseName);

// ---- bone objects with a type ---------------------------------------------

struct BoneTypeCase {
    const char* name;
    const char* type;
};
void PrintTo(const BoneTypeCase& c, std::ostream* os) { *os << c.name; }

class BoneObjectTypeTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<BoneTypeCase> {};

// A bone object is the rig's drawing of a bone: whatever type its node's
// settings name, it writes no object, free or a skin's bone. The free one is
// a node with what hangs under it; the skin's bone stays out.
TEST_P(BoneObjectTypeTest, ABoneObjectWritesNoObjectWhateverTypeItsSettingsName) {
    const std::string settings = std::string("type=") + GetParam().type +
                                 "\r\nfile=Fire\r\nmeshName=Spike\r\nwidth=2\r\nheight=3\r\nbillboardSetType=point";
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    AddClip(c.skin, "walk", 4800);
    INode* free = scene->CreateNode("Free Bone.1");
    SetLocal(free, Point3(5, 0, 1), Turn(kUp, 20), Point3(1, 1, 1));
    INode* tip = scene->CreateNode("Tip", free);
    SetLocal(tip, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
    for (INode* bone : {free, c.neck}) {
        bone->SetObjectRef(scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID));
        bone->SetUserPropBuffer(settings.c_str());
    }
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    const TiXmlElement* nodes = LoadScene()->FirstChildElement("nodes");
    ASSERT_NE(nodes, nullptr);
    const TiXmlElement* freeElement = nodes->FirstChildElement("node");
    while (freeElement && testxml::Attribute(freeElement, "name") != "Free Bone.1")
        freeElement = freeElement->NextSiblingElement("node");
    ASSERT_NE(freeElement, nullptr);
    std::vector<std::string> children;
    for (const TiXmlElement* child = freeElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string entry = child->Value();
        if (const char* name = child->Attribute("name")) entry += std::string(" ") + name;
        children.push_back(entry);
    }
    EXPECT_EQ(children, (std::vector<std::string>{"scale", "position", "rotation", "node Tip"}));
    EXPECT_FALSE(std::filesystem::exists(directory / "Spike.mesh"));

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    ASSERT_TRUE(manager.hasSceneNode("Free Bone.1"));
    EXPECT_EQ(manager.getSceneNode("Free Bone.1")->numAttachedObjects(), 0u);
    EXPECT_TRUE(manager.hasSceneNode("Tip"));
    EXPECT_FALSE(manager.hasSceneNode("Neck"));
    EXPECT_TRUE(manager.hasEntity("Body"));
    // The body's entity is the scene's only object.
    EXPECT_EQ(manager.getMovableObjects(Ogre::EntityFactory::FACTORY_TYPE_NAME).size(), 1u);
    for (const char* kind : {"ParticleSystem", "BillboardSet"}) EXPECT_TRUE(manager.getMovableObjects(kind).empty()) << kind;
}

INSTANTIATE_TEST_SUITE_P(Types, BoneObjectTypeTest,
                         ::testing::Values(BoneTypeCase{"Entity", "entity"},
                                           BoneTypeCase{"ParticleSystem", "particleSystem"},
                                           BoneTypeCase{"Plane", "plane"}, BoneTypeCase{"BillboardSet", "billboardSet"}),
                         [](const ::testing::TestParamInfo<BoneTypeCase>& info) { return std::string(info.param.name); });

}  // namespace

// ---- the warning of nodes held under bones ----------------------------------

namespace {

// Bones of the rig that no skin uses hang under the hand: one that holds
// nothing has nothing a program would attach and is not named; one that
// holds a ring is, as the sword beside it is.
class HeldUnderBoneTest : public testexport::SceneExportTest {};

TEST_F(HeldUnderBoneTest, OnlyWhatHoldsSomethingIsNamedAsHeldUnderABone) {
    Win32StandIn::ResetMessageBoxes();
    const testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    auto boneNode = [&](const char* name, INode* parent) {
        INode* node = scene->CreateNode(name, parent);
        node->SetObjectRef(scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID));
        return node;
    };
    auto meshNode = [&](const char* name, INode* parent) {
        INode* node = scene->CreateNode(name, parent);
        node->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
        return node;
    };
    boneNode("FingerTip", boneNode("FingerL", c.hand));
    meshNode("Sword", c.hand);
    meshNode("Ring", boneNode("RingBone", c.hand));
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    Win32StandIn::ResetMessageBoxes();
    EXPECT_NE(boxes.find("\n\"Sword\": under the bone \"HandL\""), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("\n\"RingBone\": under the bone \"HandL\""), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("Finger"), std::string::npos) << boxes;
}

}  // namespace
