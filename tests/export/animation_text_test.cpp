// The skeleton and vertex animation parts of the mesh and skeleton texts:
// bone assignments and their order, skeleton names and numbers, pose
// indices, and the key frames of pose and morph animations.
#include <gtest/gtest.h>

#include "MeshExportScene.h"
#include "notetrack.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace Tavrel::Testing {
namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The texts between each `open` and the next `close` after it, in order.
std::vector<std::string> Pieces(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> pieces;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t from = at + open.size();
        const size_t to = text.find(close, from);
        if (to == std::string::npos) break;
        pieces.push_back(text.substr(from, to - from));
    }
    return pieces;
}

DefNoteTrack* AddNotes(Animatable* owner, std::initializer_list<std::pair<TimeValue, const char*>> keys) {
    auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : keys) track->AddNote(time, note);
    owner->AddNoteTrack(track);
    return track;
}

// `tri` in a node `name` of `scene`, bound to the bones `root` and `tip` by
// `weights`.
INode* BindToBones(MeshExportScene& scene, TriObject* tri, const char* name, const char* settings,
                   std::vector<std::vector<BoneWeight>> weights, INode* root, INode* tip) {
    auto* derived = scene.host.Create<IDerivedObject>(tri);
    INode* node = scene.AddMeshNode(name, nullptr, nullptr, settings);
    node->SetObjectRef(derived);
    auto* skin = new SkinModifier;
    skin->skinInitTM = node->GetObjectTM(0);
    skin->AddBone(root, root->GetNodeTM(0));
    skin->AddBone(tip, tip->GetNodeTM(0));
    skin->weights = std::move(weights);
    derived->AddModifier(skin);
    return node;
}

// The same in a node "Body", with a new root bone and its child "Tip"; the
// child is returned.
INode* BindToTwoBones(MeshExportScene& scene, TriObject* tri, const char* settings,
                      std::vector<std::vector<BoneWeight>> weights) {
    INode* root = scene.host.CreateNode("Root");
    INode* tip = scene.host.CreateNode("Tip", root);
    BindToBones(scene, tri, "Body", settings, std::move(weights), root, tip);
    return tip;
}

TriObject* Triangle(MeshExportScene& scene) {
    return MakeMesh(scene.host, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}});
}

// A triangle with a morpher of one target that lifts vertex 0 by 1, its
// weight keyed at the given (time, weight) pairs. The morpher and the
// node's derived object, which hold the note tracks, are returned.
void AddMorphed(MeshExportScene& scene, const char* settings, std::initializer_list<std::pair<TimeValue, float>> weights,
                IDerivedObject*& derived, MorpherModifier*& morpher) {
    derived = scene.host.Create<IDerivedObject>(Triangle(scene));
    INode* node = scene.AddMeshNode("Face", nullptr, nullptr, settings);
    node->SetObjectRef(derived);
    INode* lift = scene.host.CreateNode("Lift");
    lift->SetObjectRef(MakeMesh(scene.host, {Point3(0, 0, 1), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}}));
    morpher = new MorpherModifier;
    auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(lift).weight.get());
    for (const auto& [time, value] : weights) weight->AddKey(time, FloatValue(value));
    derived->AddModifier(morpher);
}

// The mesh text of the scene's only mesh.
std::string OnlyMeshText(MeshExportScene& scene) {
    scene.Prepare();
    const std::vector<MeshFileRecord> records = scene.Build();
    return records.size() == 1 ? Joined(records[0].meshText) : std::string();
}

class AnimationTextTest : public ::testing::Test {
protected:
    // A triangle bound to two bones; its settings text given.
    INode* AddSkinned(const char* name, const char* settings, std::vector<std::vector<BoneWeight>> weights) {
        TriObject* tri = Triangle(scene);
        if (!root) {
            root = scene.host.CreateNode("Root");
            tip = scene.host.CreateNode("Tip", root);
        }
        return BindToBones(scene, tri, name, settings, std::move(weights), root, tip);
    }

    MeshExportScene scene;
    INode* root = nullptr;
    INode* tip = nullptr;
};

TEST_F(AnimationTextTest, BoneAssignmentsDropTinyWeightsAndSumRepeatedBones) {
    AddSkinned("Body", "", {{{0, 0.00001f}, {1, 0.00002f}}, {{0, 0.3f}, {0, 0.2f}}, {{1, 1}}});
    scene.Prepare();
    const std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 1u);
    const std::string& text = Joined(records[0].meshText);
    EXPECT_NE(text.find("\t\t\t<boneassignments>\n"
                        "\t\t\t\t<vertexboneassignment vertexindex=\"0\" boneindex=\"1\" weight=\"0.000020\" />\n"
                        "\t\t\t\t<vertexboneassignment vertexindex=\"1\" boneindex=\"0\" weight=\"0.500000\" />\n"
                        "\t\t\t\t<vertexboneassignment vertexindex=\"2\" boneindex=\"1\" weight=\"1.000000\" />\n"
                        "\t\t\t</boneassignments>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t<skeletonlink name=\"Body.skeleton\" />\n</mesh>\n"), std::string::npos);
    EXPECT_EQ(records[0].skeletonFilePath, CStr("Body.skeleton.xml"));
    // The skeleton text keeps six significant digits with their zeros.
    const std::string& skeleton = Joined(records[0].skeletonText);
    EXPECT_NE(skeleton.find("\t\t<bone id=\"0\" name=\"Root\">\n\t\t\t<position x=\"0.00000\" y=\"0.00000\" z=\"0.00000\" />\n"),
              std::string::npos)
        << skeleton;
    EXPECT_NE(skeleton.find("\t\t<boneparent bone=\"Tip\" parent=\"Root\" />\n"), std::string::npos);
    EXPECT_NE(skeleton.find("<scale x=\"1.00000\" y=\"1.00000\" z=\"1.00000\" />"), std::string::npos);
}

TEST_F(AnimationTextTest, ASkeletonNameIsABareFileNameBuiltOnce) {
    AddSkinned("A", "skeletonName=../shared/rig", {{{0, 1}}, {{0, 1}}, {{1, 1}}});
    AddSkinned("B", "skeletonName=../shared/rig", {{{0, 1}}, {{0, 1}}, {{1, 1}}});
    scene.Prepare();
    const std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 2u);
    for (const MeshFileRecord& record : records) {
        EXPECT_EQ(record.skeletonFilePath, scene.settings.meshPath + "_._shared_rig.skeleton.xml");
        EXPECT_NE(Joined(record.meshText).find("<skeletonlink name=\"_._shared_rig.skeleton\" />"), std::string::npos);
    }
    EXPECT_FALSE(records[0].skeletonText.empty());
    EXPECT_TRUE(records[1].skeletonText.empty());
}

TEST_F(AnimationTextTest, PoseIndicesCountOnlyTheTargetsWritten) {
    TriObject* tri = MakeMesh(scene.host, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}});
    auto* derived = scene.host.Create<IDerivedObject>(tri);
    INode* node = scene.AddMeshNode("Face", nullptr);
    node->SetObjectRef(derived);
    INode* light = scene.host.CreateNode("NotAMesh");
    light->SetObjectRef(scene.host.Create<GenLight>());
    INode* smile = scene.host.CreateNode("Smile");
    smile->SetObjectRef(MakeMesh(scene.host, {Point3(0, 0, 1), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}}));
    auto* morpher = new MorpherModifier;
    morpher->AddChannel(light, 100);
    morpher->AddChannel(smile, 50);
    derived->AddModifier(morpher);
    scene.host.animRange = Interval(0, 4800);
    node->SetUserPropBuffer("vertexAnimationSampleInterval=0.5");
    scene.Prepare();
    const std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 1u);
    const std::string& text = Joined(records[0].meshText);
    EXPECT_EQ(Count(text, "<pose "), 1) << text;
    EXPECT_NE(text.find("\t\t<pose target=\"submesh\" index=\"0\" name=\"Smile\">\n"
                        "\t\t\t<poseoffset index=\"0\" x=\"0.000000\" y=\"0.000000\" z=\"1.000000\" />\n"
                        "\t\t</pose>\n"),
              std::string::npos);
    // One animation over the scene's range, named after the node, sampled
    // no more than half a second apart: from its start to its end, a second,
    // in two steps, three key frames, each naming pose 0.
    EXPECT_NE(text.find("\t\t<animation name=\"Face\" length=\"1.000000\">\n"), std::string::npos);
    EXPECT_EQ(Count(text, "<poseref poseindex=\"0\" influence=\"0.500000\" />"), 3);
    EXPECT_EQ(Count(text, "poseindex=\"1\""), 0);
}

TEST_F(AnimationTextTest, APoseModeMeshWithoutMorpherHasNoPosesOrAnimations) {
    scene.AddMeshNode("Plain", MakeMesh(scene.host, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}}));
    scene.Prepare();
    const std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Joined(records[0].meshText).find("<poses>"), std::string::npos);
    EXPECT_EQ(Joined(records[0].meshText).find("<animations>"), std::string::npos);
    EXPECT_EQ(Joined(records[0].meshText).find("skeletonlink"), std::string::npos);
}

// Sorting puts the assignments in exported vertex order; without it they
// come per mesh vertex. The quad is folded along its diagonal, so its two
// smoothing groups split vertices 0 and 2 and the two orders differ.
TEST(AnimationText, BoneAssignmentsAreSortedByExportedVertexWhenTheSettingIsOn) {
    struct Case {
        bool sort;
        std::vector<std::string> vertices;
    };
    const Case cases[] = {
        {true, {"0", "1", "2", "3", "4", "5"}},
        {false, {"0", "3", "1", "2", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort ? "sorted" : "unsorted");
        MeshExportScene scene;
        scene.settings.sortBoneAssignments = c.sort;
        TriObject* quad = MakeMesh(scene.host, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 1)},
                                   {{0, 1, 2, 1, 0}, {0, 2, 3, 2, 0}});
        BindToTwoBones(scene, quad, "", {{{0, 1}}, {{1, 1}}, {{0, 1}}, {{1, 1}}});
        const std::string text = OnlyMeshText(scene);
        EXPECT_EQ(Pieces(text, "<vertexboneassignment vertexindex=\"", "\""), c.vertices) << text;
    }
}

// With the first key copied to the last, the last key frame shows the
// animation's first sample; pose influences and morph positions alike.
TEST(AnimationText, PoseAndMorphAnimationsCopyTheirFirstKeyToTheLast) {
    struct Case {
        const char* what;
        bool morph;
        bool copy;
    };
    const Case cases[] = {
        {"pose, copied", false, true},
        {"pose, not copied", false, false},
        {"morph, copied", true, true},
        {"morph, not copied", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshExportScene scene;
        scene.host.animRange = Interval(0, 4800);
        IDerivedObject* derived = nullptr;
        MorpherModifier* morpher = nullptr;
        AddMorphed(scene, c.morph ? "vertexAnimationType=morph" : "", {{0, 20}, {4800, 80}}, derived, morpher);
        const std::string settings = std::string("animationName=blink\r\nsampleInterval=0.5\r\ncopyFirstKeyToLast=") +
                                     (c.copy ? "true" : "false");
        Animatable* owner = c.morph ? static_cast<Animatable*>(derived) : static_cast<Animatable*>(morpher);
        AddNotes(owner, {{0, settings.c_str()}, {4800, "end"}});
        const std::string text = OnlyMeshText(scene);
        const std::vector<std::string> frames = Pieces(text, "<keyframe time=\"", "</keyframe>");
        ASSERT_GE(frames.size(), 3u) << text;
        // Each piece starts with its time; what follows is what it shows.
        auto shown = [](const std::string& frame) { return frame.substr(frame.find('>')); };
        EXPECT_EQ(shown(frames.back()) == shown(frames.front()), c.copy) << text;
        EXPECT_NE(shown(frames[1]), shown(frames.front())) << text;
        // The last key frame keeps its own time: the animation's end.
        EXPECT_EQ(frames.back().substr(0, frames.back().find('"')), "1.000000") << text;
    }
}

// Without a sample interval, pose key frames lie at the weight keys inside
// the animation's clip; keys before or after it give no key frame.
TEST(AnimationText, PoseKeyTimesAreThoseOfTheWeightKeysInsideTheClip) {
    MeshExportScene scene;
    IDerivedObject* derived = nullptr;
    MorpherModifier* morpher = nullptr;
    AddMorphed(scene, "", {{0, 10}, {2400, 50}, {3600, 70}, {9600, 90}}, derived, morpher);
    AddNotes(morpher, {{1200, "animationName=clip"}, {4800, "end"}});
    const std::string text = OnlyMeshText(scene);
    const std::vector<std::string> times = Pieces(text, "<keyframe time=\"", "\"");
    ASSERT_FALSE(times.empty()) << text;
    const double length = (4800 - 1200) / 4800.0;
    for (const std::string& time : times) {
        EXPECT_GE(std::stod(time), 0.0) << text;
        EXPECT_LE(std::stod(time), length) << text;
    }
    for (const char* inside : {"0.250000", "0.500000"})
        EXPECT_NE(std::find(times.begin(), times.end(), inside), times.end()) << inside << "\n" << text;
    EXPECT_NE(text.find("<keyframe time=\"0.250000\">\n\t\t\t\t\t\t\t<poseref poseindex=\"0\" influence=\"0.500000\" />"),
              std::string::npos)
        << text;
}

// Morph positions: "morphOnly" samples the mesh as the scene shows it, the
// skin's motion included; "morph" leaves the skin out (it is exported as a
// skeleton beside the morphs).
TEST(AnimationText, MorphOnlyKeepsTheSkinsMotionAndMorphLeavesItOut) {
    struct Case {
        const char* type;
        const char* firstPosition;
    };
    const Case cases[] = {
        {"morphOnly", "x=\"0.000000\" y=\"0.000000\" z=\"3.000000\""},
        {"morph", "x=\"0.000000\" y=\"0.000000\" z=\"0.000000\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MeshExportScene scene;
        scene.host.animRange = Interval(0, 4800);
        const std::string settings = std::string("vertexAnimationType=") + c.type;
        INode* tip = BindToTwoBones(scene, Triangle(scene), settings.c_str(), {{{1, 1}}, {{1, 1}}, {{1, 1}}});
        testscene::SetPosition(tip, Point3(0, 0, 3));  // the bone rises by 3 after binding
        const std::string text = OnlyMeshText(scene);
        // The first key frame's first position.
        const std::vector<std::string> frames = Pieces(text, "type=\"morph\">", "</keyframe>");
        ASSERT_FALSE(frames.empty()) << text;
        EXPECT_NE(frames[0].find(std::string("<position ") + c.firstPosition), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace Tavrel::Testing
