// Track targets as the engine's scene loader meets them: every node that a
// trackTarget names is a node of the same document. A skin bone that a
// written node aims at is written as a node, so the camera really turns to
// it; a target written only into another document (a model's, or the
// scene's for a tracker inside a model) is left out of the tracker's
// element, and the warning names the tracker and its target.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include "SkinnedCharacter.h"
#include "engine_scene_loader.h"
#include "message_boxes.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SetLocal;
using testexport::SkinnedCharacter;
using testexport::Turn;

const Point3 kUp(0, 0, 1);

// What the engine and the files must show of a case.
struct Tracking {
    // Each tracking node and the node it must turn to.
    std::vector<std::pair<std::string, std::string>> tracked;
    // Nodes written without tracking.
    std::vector<std::string> untracked;
    // Skin bones no node aims at: no scene nodes.
    std::vector<std::string> absent;
    // The warning's lines, in writing order; none: no warning.
    std::vector<std::string> warnings;
    // The nodes written under a bone, each with its bone, in writing order:
    // the warning names them as held where they stand at the scene's start.
    std::vector<std::pair<std::string, std::string>> held;
    // Of the model document Car.model: a text it holds, and one it does not.
    std::string modelHolds;
    std::string modelLacks;
};

struct TrackCase {
    const char* name;
    std::function<Tracking(HostScene&)> build;
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

INode* TargetCamera(HostScene& scene, const char* name, INode* target, const Point3& at, INode* parent = nullptr) {
    INode* camera = scene.CreateNode(name, parent);
    camera->SetObjectRef(scene.Create<GenCamera>());
    SetLocal(camera, at, Quat(), Point3(1, 1, 1));
    camera->SetTarget(target);
    return camera;
}

void LookAt(INode* node, INode* target) {
    auto* constraint = new LookAtConstraint;
    constraint->targets.push_back(target);
    node->GetTMController()->SetRotationController(constraint);
}

// The character, cut into one clip.
SkinnedCharacter Character(HostScene& scene) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, "animationName=walk");
    notes->AddNote(4800, "end");
    c.skin->AddNoteTrack(notes);
    return c;
}

// A car written as a model, with a target on its bonnet.
INode* Car(HostScene& scene) {
    INode* car = scene.CreateNode("Car");
    car->SetUserPropBuffer("isModel=true");
    SetLocal(car, Point3(20, 5, 0), Turn(kUp, 30), Point3(1, 1, 1));
    INode* target = scene.CreateNode("Car Target.1", car);
    SetLocal(target, Point3(2, 0, 1), Quat(), Point3(1, 1, 1));
    return car;
}

std::string Elsewhere(const char* tracker, const char* target, const char* document) {
    return std::string("\"") + tracker + "\": its track target \"" + target + "\" is written only into " + document +
           ", so it tracks nothing";
}

const TrackCase kCases[] = {
    // The camera is made before the character, its target after it.
    {"CameraAimedAtASkinBone",
     [](HostScene& s) {
         INode* camera = s.CreateNode("Cam");
         SkinnedCharacter c = Character(s);
         camera->SetObjectRef(s.Create<GenCamera>());
         SetLocal(camera, Point3(-6, -8, 3), Quat(), Point3(1, 1, 1));
         camera->SetTarget(c.head);
         Tracking t;
         t.tracked = {{"Cam", "Head"}};
         t.absent = {"Hips", "Spine", "Chest", "Neck", "ArmL", "HandL"};
         t.held = {{"Head", "Neck"}};
         return t;
     }},
    // A light's look-at constraint aims at the hand, which aims at the neck;
    // a camera aims at the hips under a node that is no bone.
    {"LightAndCameraAimedAtBonesThatAimAtBones",
     [](HostScene& s) {
         INode* lamp = s.CreateNode("Lamp");
         lamp->SetObjectRef(s.Create<GenLight>(FSPOT_LIGHT));
         SetLocal(lamp, Point3(4, 6, 5), Quat(), Point3(1, 1, 1));
         INode* rig = s.CreateNode("Rig");
         SetLocal(rig, Point3(1, -2, 0), Turn(kUp, 25), Point3(1, 1, 1));
         SkinnedCharacter c = Character(s);
         rig->AttachChild(c.hips);
         LookAt(lamp, c.hand);
         LookAt(c.hand, c.neck);
         TargetCamera(s, "Cam", c.hips, Point3(0, -10, 2));
         Tracking t;
         t.tracked = {{"Lamp", "HandL"}, {"HandL", "Neck"}, {"Cam", "Hips"}};
         t.absent = {"Spine", "Chest", "Head", "ArmL"};
         t.held = {{"Neck", "Chest"}, {"HandL", "ArmL"}};
         return t;
     }},
    // Two trackers, made before the model, aim at a node of the model; a
    // look target there still looks at where the node stands, unnamed.
    {"TrackersAimedAtANodeOfAModel",
     [](HostScene& s) {
         INode* camera = s.CreateNode("Chase Cam");
         INode* looker = s.CreateNode("Looker");
         INode* glancer = s.CreateNode("Glancer");
         glancer->SetUserPropBuffer("targetType=look");
         INode* car = Car(s);
         INode* target = car->GetChildNode(0);
         camera->SetObjectRef(s.Create<GenCamera>());
         camera->SetTarget(target);
         LookAt(looker, target);
         LookAt(glancer, target);
         Tracking t;
         t.untracked = {"Chase Cam", "Looker", "Glancer"};
         t.warnings = {Elsewhere("Chase Cam", "Car Target.1", "Car.model"),
                       Elsewhere("Looker", "Car Target.1", "Car.model")};
         t.modelHolds = "name=\"Car Target.1\"";
         return t;
     }},
    {"ACameraOfAModelAimedAtANodeOfTheScene",
     [](HostScene& s) {
         INode* car = Car(s);
         INode* goal = s.CreateNode("Goal");
         SetLocal(goal, Point3(40, 0, 0), Quat(), Point3(1, 1, 1));
         TargetCamera(s, "Dash Cam", goal, Point3(0, 0, 2), car);
         Tracking t;
         t.untracked = {"Goal"};
         t.warnings = {Elsewhere("Dash Cam", "Goal", "Level.scene")};
         t.modelHolds = "name=\"Dash Cam\"";
         t.modelLacks = "trackTarget";
         return t;
     }},
    {"ACameraAndItsTargetInOneModel",
     [](HostScene& s) {
         INode* car = Car(s);
         TargetCamera(s, "Dash Cam", car->GetChildNode(0), Point3(0, 0, 2), car);
         Tracking t;
         t.modelHolds = "<trackTarget nodeName=\"Car Target.1\">";
         return t;
     }},
};

class TrackTargetTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<TrackCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

TEST_P(TrackTargetTest, EveryTrackTargetIsANodeOfTheTrackersDocument) {
    const Tracking t = GetParam().build(*scene);
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    std::vector<std::string> boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes.push_back(box.text);
    // The nodes held under bones, told last.
    if (!t.held.empty()) {
        ASSERT_FALSE(boxes.empty());
        const std::string& held = boxes.back();
        EXPECT_EQ(held.rfind("These nodes hang under bones of a skin", 0), 0u) << held;
        std::size_t at = 0;
        for (const auto& [node, bone] : t.held) {
            at = held.find("\n\"" + node + "\": under the bone \"" + bone + "\" of \"Body\"", at);
            EXPECT_NE(at, std::string::npos) << node << " under " << bone << " in\n" << held;
        }
        boxes.pop_back();
    }
    if (t.warnings.empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
        std::string expected =
            "These references were left out of the scene and model documents, as what they name is not there:";
        for (const std::string& line : t.warnings) expected += "\n" + line;
        EXPECT_EQ(boxes, std::vector<std::string>{expected});
    }
    const std::string model = testexport::NormalisedLineEnds(testexport::ReadFile(directory / "Car.model"));
    if (!t.modelHolds.empty()) {
        EXPECT_NE(model.find(t.modelHolds), std::string::npos) << model;
    }
    if (!t.modelLacks.empty()) {
        EXPECT_EQ(model.find(t.modelLacks), std::string::npos) << model;
    }

    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    for (const std::string& bone : t.absent) EXPECT_FALSE(manager.hasSceneNode(bone)) << bone;
    for (const std::string& name : t.untracked) {
        ASSERT_TRUE(manager.hasSceneNode(name)) << name;
        EXPECT_EQ(manager.getSceneNode(name)->getAutoTrackTarget(), nullptr) << name;
    }
    for (const auto& [trackerName, targetName] : t.tracked) {
        SCOPED_TRACE(trackerName + " -> " + targetName);
        ASSERT_TRUE(manager.hasSceneNode(trackerName));
        ASSERT_TRUE(manager.hasSceneNode(targetName));
        Ogre::SceneNode* tracker = manager.getSceneNode(trackerName);
        Ogre::SceneNode* target = manager.getSceneNode(targetName);
        ASSERT_EQ(tracker->getAutoTrackTarget(), target);
        // As the engine tracks before it draws: the node's tracking direction
        // then points from the node at its target.
        tracker->_autoTrack();
        manager.getRootSceneNode()->_update(true, false);
        const Ogre::Vector3 toTarget =
            (target->_getDerivedPosition() - tracker->_getDerivedPosition()).normalisedCopy();
        const Ogre::Vector3 facing = tracker->_getDerivedOrientation() * tracker->getAutoTrackLocalDirection();
        EXPECT_GT(facing.dotProduct(toTarget), 1 - 1e-5f) << facing << " vs " << toTarget;
        if (manager.hasCamera(trackerName)) {
            const Ogre::Vector3 looking = manager.getCamera(trackerName)->getDerivedDirection();
            EXPECT_GT(looking.dotProduct(toTarget), 1 - 1e-5f) << looking << " vs " << toTarget;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TrackTargetTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

}  // namespace
