// Skin bones that carry an object, read by the engine: a node that is some
// skin's bone and carries a mesh, a light or a camera is written with it, at
// the host's world transform, like any node under a bone; a skinned mesh
// whose own node is one of its bones gets its entity and skeleton, and the
// engine skins it where the host does at every key time and at the clip's
// end. Bones that carry nothing (no object, a bone object, a helper) stay
// out, and what hangs under them is written where the host has it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreSkeletonInstance.h>

#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "engine_scene_loader.h"
#include "expected_transforms.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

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

}  // namespace
