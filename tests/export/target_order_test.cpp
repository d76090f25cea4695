// Where target cameras, target lights and look-at constraints stand in the
// written scene: every target is written before the element that names it,
// wherever the two hang (targets after their trackers, in nested groups, in
// a selection), and nothing else moves; a target is named by the name it
// was written with, and never when it was not written.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "scene_export_fixture.h"

namespace {

// A node of a case: its parent (null: top level), and the node it tracks as
// a target camera or through a look-at constraint (null: none).
struct Placed {
    const char* name;
    const char* parent = nullptr;
    const char* tracks = nullptr;
    bool lookAt = false;
    const char* settings = "";
    const char* hostName = nullptr;  // null: the name; two nodes of a scene may share one
    bool light = false;              // a node that tracks its own target is a spot light, not a camera
};

class TargetOrderTest : public testexport::SceneExportTest {
protected:
    // Makes the nodes in the order given, then ties trackers to targets (a
    // tracker may come before its target).
    void Build(const std::vector<Placed>& placed) {
        for (const Placed& p : placed) {
            INode* node =
                scene->CreateNode(p.hostName ? p.hostName : p.name, p.parent ? nodes.at(p.parent) : nullptr);
            node->SetUserPropBuffer(p.settings);
            nodes[p.name] = node;
        }
        for (const Placed& p : placed) {
            if (!p.tracks) continue;
            INode* tracker = nodes.at(p.name);
            INode* target = nodes.at(p.tracks);
            if (p.lookAt) {
                auto* constraint = new LookAtConstraint;
                constraint->targets.push_back(target);
                tracker->GetTMController()->SetRotationController(constraint);
            } else {
                if (p.light) tracker->SetObjectRef(scene->Create<GenLight>(TSPOT_LIGHT));
                else tracker->SetObjectRef(scene->Create<GenCamera>());
                tracker->SetTarget(target);
            }
        }
    }

    // The written nodes, in document order, each with its children in
    // brackets: "A[B C] D".
    static std::string Outline(const TiXmlElement* parent) {
        std::string text;
        for (const TiXmlElement* node = parent->FirstChildElement("node"); node;
             node = node->NextSiblingElement("node")) {
            if (!text.empty()) text += ' ';
            text += node->Attribute("name");
            if (node->FirstChildElement("node")) text += "[" + Outline(node) + "]";
        }
        return text;
    }

    std::map<std::string, INode*> nodes;
};

struct OrderCase {
    const char* name;
    std::vector<Placed> placed;
    std::vector<const char*> selected;  // empty: the whole scene
    const char* written;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class TargetOrderCases : public TargetOrderTest, public ::testing::WithParamInterface<OrderCase> {};

// (A parent's children are written last first.)
TEST_P(TargetOrderCases, TargetsAreWrittenBeforeTheirTrackersAndNothingElseMoves) {
    const OrderCase& c = GetParam();
    Build(c.placed);
    for (const char* name : c.selected) scene->Select(nodes.at(name));
    ASSERT_EQ(Export("Level.SCENE", c.selected.empty() ? 0 : 1), 1);
    EXPECT_EQ(Outline(LoadScene()->FirstChildElement("nodes")), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TargetOrderCases,
    ::testing::Values(
        OrderCase{"TopLevelTargetAfterItsCamera",
                  {{"Cam", nullptr, "Cam.Target"}, {"Lamp"}, {"Cam.Target"}},
                  {},
                  "Cam.Target Cam Lamp"},
        OrderCase{"TargetInALaterGroup",
                  {{"Rig"}, {"Dolly", "Rig"}, {"Cam", "Dolly", "Cam.Target"}, {"Prop", "Rig"}, {"Goal"},
                   {"Cam.Target", "Goal"}},
                  {},
                  "Goal[Cam.Target] Rig[Prop Dolly[Cam]]"},
        OrderCase{"TrackerAndTargetInSiblingGroupsOfANestedGroup",
                  {{"Stage"}, {"Left", "Stage"}, {"Cam", "Left", "Aim"}, {"Middle", "Stage"}, {"Right", "Stage"},
                   {"Aim", "Right"}},
                  {},
                  "Stage[Right[Aim] Middle Left[Cam]]"},
        OrderCase{"TargetInAnEarlierSiblingGroup",
                  {{"Stage"}, {"Left", "Stage"}, {"Aim", "Left"}, {"Middle", "Stage"}, {"Right", "Stage"},
                   {"Cam", "Right", "Aim"}},
                  {},
                  "Stage[Left[Aim] Right[Cam] Middle]"},
        OrderCase{"ChainOfLookAts",
                  {{"A", nullptr, "B", true}, {"B", nullptr, "C", true}, {"Other"}, {"C"}},
                  {},
                  "C B A Other"},
        OrderCase{"GroupsThatNameEachOther",
                  {{"One"}, {"CamOne", "One", "TargetTwo"}, {"TargetOne", "One"}, {"Two"},
                   {"CamTwo", "Two", "TargetOne"}, {"TargetTwo", "Two"}},
                  {},
                  "Two[TargetTwo CamTwo] One[TargetOne CamOne]"},
        OrderCase{"CameraUnderItsOwnTarget",
                  {{"Goal"}, {"Cam", "Goal", "Goal"}, {"Lamp", "Goal"}, {"Last"}},
                  {},
                  "Goal[Lamp Cam] Last"},
        OrderCase{"TargetBelowAnIgnoredNodeOfALaterGroup",
                  {{"Cam", nullptr, "Hidden"}, {"Box"}, {"Ignored", "Box", nullptr, false, "type=IGNORE"},
                   {"Hidden", "Ignored"}},
                  {},
                  "Box Cam"},
        OrderCase{"SelectedGroupsWithTheTargetInTheLaterOne",
                  {{"Cam", nullptr, "Aim"}, {"Shelf"}, {"Box", "Shelf"}, {"Aim", "Box"}, {"Loose"}},
                  {"Cam", "Box"},
                  "Box[Aim] Cam"},
        OrderCase{"TargetOutsideTheSelection",
                  {{"Cam", nullptr, "Aim"}, {"Box"}, {"Aim"}},
                  {"Cam", "Box"},
                  "Cam Box"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// What a tracker's element says of its target: the element ("trackTarget",
// "lookTarget", or null for none) and the node it names (null: no name).
struct Expected {
    const char* tracker;
    const char* element;
    const char* names;
};

struct NameCase {
    const char* name;
    std::vector<Placed> placed;
    std::vector<const char*> selected;  // empty: the whole scene
    std::vector<Expected> expected;
    // The answers to the export's questions (a second node of one name);
    // none: prompts are suppressed.
    std::vector<int> answers = {};
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class TargetNameCases : public TargetOrderTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

TEST_P(TargetNameCases, ATargetIsNamedAsItWasWrittenAndOnlyWhenItWasWritten) {
    const NameCase& c = GetParam();
    Build(c.placed);
    for (const char* name : c.selected) scene->Select(nodes.at(name));
    const DWORD options = c.selected.empty() ? 0 : 1;
    if (c.answers.empty()) {
        ASSERT_EQ(Export("Level.SCENE", options), 1);
    } else {
        Win32StandIn::SetMessageBoxResponder(Win32StandIn::ScriptedAnswers(c.answers));
        Tavrel::TavrelSceneExporter exporter;
        ASSERT_EQ(exporter.DoExport(ScenePath().string().c_str(), nullptr, GetCOREInterface(), FALSE, options), 1);
        EXPECT_EQ(Win32StandIn::RecordedMessageBoxes().size(), c.answers.size());
    }

    // Every node element in document order, by its id (the host's node id).
    std::vector<const TiXmlElement*> written;
    std::vector<const TiXmlElement*> pending{LoadScene()->FirstChildElement("nodes")};
    while (!pending.empty()) {
        const TiXmlElement* parent = pending.back();
        pending.pop_back();
        std::vector<const TiXmlElement*> children;
        for (const TiXmlElement* node = parent->FirstChildElement("node"); node;
             node = node->NextSiblingElement("node"))
            children.push_back(node);
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
        if (parent->Attribute("id")) written.push_back(parent);
    }
    auto writtenAt = [&written](INode* node) {
        // The element's id is the host's node handle.
        const std::string id = std::to_string(node->GetHandle());
        for (size_t i = 0; i < written.size(); ++i)
            if (id == written[i]->Attribute("id")) return i;
        return written.size();
    };

    // No element anywhere names a node that was not written before it.
    std::set<std::string> namesSoFar;
    for (const TiXmlElement* node : written) {
        for (const char* kind : {"trackTarget", "lookTarget"})
            if (const TiXmlElement* target = node->FirstChildElement(kind); target && target->Attribute("nodeName")) {
                EXPECT_TRUE(namesSoFar.count(target->Attribute("nodeName")))
                    << node->Attribute("name") << " names " << target->Attribute("nodeName");
            }
        namesSoFar.insert(node->Attribute("name"));
    }

    for (const Expected& e : c.expected) {
        SCOPED_TRACE(e.tracker);
        const size_t tracker = writtenAt(nodes.at(e.tracker));
        ASSERT_LT(tracker, written.size());
        const TiXmlElement* track = written[tracker]->FirstChildElement("trackTarget");
        const TiXmlElement* look = written[tracker]->FirstChildElement("lookTarget");
        const TiXmlElement* target = track ? track : look;
        if (!e.element) {
            EXPECT_EQ(target, nullptr);
            continue;
        }
        ASSERT_NE(target, nullptr);
        EXPECT_STREQ(target->Value(), e.element);
        if (!e.names) {
            EXPECT_EQ(target->Attribute("nodeName"), nullptr);
            continue;
        }
        const size_t named = writtenAt(nodes.at(e.names));
        ASSERT_LT(named, tracker);
        ASSERT_NE(target->Attribute("nodeName"), nullptr);
        EXPECT_STREQ(target->Attribute("nodeName"), written[named]->Attribute("name"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TargetNameCases,
    ::testing::Values(
        NameCase{"HostNameWithDotsBlanksAndPunctuation",
                 {{"Cam", nullptr, "Cam. Target (1)!&"}, {"Cam. Target (1)!&"}},
                 {},
                 {{"Cam", "trackTarget", "Cam. Target (1)!&"}}},
        NameCase{"RenamedTargetsOfOneHostName",
                 {{"Left", nullptr, "T1"}, {"Right", nullptr, "T2", true},
                  {"T1", nullptr, nullptr, false, "name=Aim.Left 1", "Target"},
                  {"T2", nullptr, nullptr, false, "name=Aim, right!", "Target"}},
                 {},
                 {{"Left", "trackTarget", "T1"}, {"Right", "trackTarget", "T2"}},
                 {IDYES}},
        NameCase{"SecondTargetOfOneNameLeftOut",
                 {{"Left", nullptr, "T1"}, {"Right", nullptr, "T2", true}, {"T1", nullptr, nullptr, false, "", "Target"},
                  {"T2", nullptr, nullptr, false, "", "Target"}},
                 {},
                 {{"Left", "trackTarget", "T1"}, {"Right", nullptr, nullptr}},
                 {IDNO}},
        NameCase{"IgnoredTarget",
                 {{"Cam", nullptr, "Aim"}, {"Looker", nullptr, "Aim", true}, {"Aim", nullptr, nullptr, false, "type=IGNORE"}},
                 {},
                 {{"Cam", nullptr, nullptr}, {"Looker", nullptr, nullptr}}},
        NameCase{"IgnoredTargetOfALookTarget",
                 {{"Looker", nullptr, "Aim", true, "targetType=look"}, {"Aim", nullptr, nullptr, false, "type=IGNORE"}},
                 {},
                 {{"Looker", "lookTarget", nullptr}}},
        NameCase{"TargetUnderAParentWhoseChildrenAreIgnored",
                 {{"Cam", nullptr, "Aim"}, {"Box", nullptr, nullptr, false, "ignoreChildren=yes"}, {"Aim", "Box"}},
                 {},
                 {{"Cam", nullptr, nullptr}}},
        NameCase{"TargetThatWritesNoNodeElement",
                 {{"Cam", nullptr, "Aim"}, {"Aim", nullptr, nullptr, false, "type=physics"}},
                 {},
                 {{"Cam", nullptr, nullptr}}},
        // A light and a camera, each renamed, aiming at targets renamed
        // without another node of their host names.
        NameCase{"RenamedTrackersAndTargets",
                 {{"Spot", nullptr, "Aim", false, "name=Lamp A", nullptr, true},
                  {"Cam", nullptr, "Post", false, "name=Camera 2"},
                  {"Aim", nullptr, nullptr, false, "name=Goal post.1"},
                  {"Post", nullptr, nullptr, false, "name=Aim, left!"}},
                 {},
                 {{"Spot", "trackTarget", "Aim"}, {"Cam", "trackTarget", "Post"}}},
        // A light as a camera: a target that is not written is not named.
        NameCase{"LightsAimingAtNodesThatAreNotWritten",
                 {{"Spot", nullptr, "Gone", false, "", nullptr, true},
                  {"Lamp", nullptr, "Physics", false, "", nullptr, true},
                  {"Beam", nullptr, "Aim", false, "", nullptr, true},
                  {"Gone", nullptr, nullptr, false, "type=IGNORE"},
                  {"Physics", nullptr, nullptr, false, "type=physics"},
                  {"Box", nullptr, nullptr, false, "ignoreChildren=yes"},
                  {"Aim", "Box"}},
                 {},
                 {{"Spot", nullptr, nullptr}, {"Lamp", nullptr, nullptr}, {"Beam", nullptr, nullptr}}},
        NameCase{"ALightAimingOutsideTheSelection",
                 {{"Spot", nullptr, "Aim", false, "", nullptr, true}, {"Cam", nullptr, "Aim"}, {"Aim"}},
                 {"Spot", "Cam"},
                 {{"Spot", nullptr, nullptr}, {"Cam", nullptr, nullptr}}},
        NameCase{"TargetOutsideTheSelection",
                 {{"Cam", nullptr, "Aim"}, {"Looker", nullptr, "Aim", true, "targetType=look"}, {"Aim"}},
                 {"Cam", "Looker"},
                 {{"Cam", nullptr, nullptr}, {"Looker", "lookTarget", nullptr}}},
        // Written before its trackers, but into the model's document.
        NameCase{"TargetWrittenOnlyIntoAModel",
                 {{"Cam", nullptr, "Aim"}, {"Looker", nullptr, "Aim", true, "targetType=look"},
                  {"Tracker", nullptr, "Aim", true}, {"Car", nullptr, nullptr, false, "isModel=true"}, {"Aim", "Car"}},
                 {},
                 {{"Cam", nullptr, nullptr}, {"Looker", "lookTarget", nullptr}, {"Tracker", nullptr, nullptr}}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
