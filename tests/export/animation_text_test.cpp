// The skeleton and vertex animation parts of the mesh and skeleton texts:
// bone assignments, skeleton names and numbers, and pose indices.
#include <gtest/gtest.h>

#include "MeshExportScene.h"
#include "notetrack.h"

namespace Tavrel::Testing {
namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class AnimationTextTest : public ::testing::Test {
protected:
    // A triangle bound to two bones; its settings text given.
    INode* AddSkinned(const char* name, const char* settings, std::vector<std::vector<BoneWeight>> weights) {
        TriObject* tri = MakeMesh(scene.host, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}});
        auto* derived = scene.host.Create<IDerivedObject>(tri);
        INode* node = scene.AddMeshNode(name, nullptr, nullptr, settings);
        node->SetObjectRef(derived);
        if (!root) {
            root = scene.host.CreateNode("Root");
            tip = scene.host.CreateNode("Tip", root);
        }
        auto* skin = new SkinModifier;
        skin->skinInitTM = node->GetObjectTM(0);
        skin->AddBone(root, root->GetNodeTM(0));
        skin->AddBone(tip, tip->GetNodeTM(0));
        skin->weights = std::move(weights);
        derived->AddModifier(skin);
        return node;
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
    const std::string& text = records[0].meshText;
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
    const std::string& skeleton = records[0].skeletonText;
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
        EXPECT_NE(record.meshText.find("<skeletonlink name=\"_._shared_rig.skeleton\" />"), std::string::npos);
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
    const std::string& text = records[0].meshText;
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
    EXPECT_EQ(records[0].meshText.find("<poses>"), std::string::npos);
    EXPECT_EQ(records[0].meshText.find("<animations>"), std::string::npos);
    EXPECT_EQ(records[0].meshText.find("skeletonlink"), std::string::npos);
}

}  // namespace
}  // namespace Tavrel::Testing
