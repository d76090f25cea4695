// Two instances of one skinned object that share a mesh file (one meshName)
// play the skeleton the file links, built from the first one's skin: an
// instance on a rig of its own, bound at another pose, or whose node stands
// elsewhere than the first one's is moved by that skeleton, not by its own
// bones. The warning names it with the skeleton the engine plays instead;
// an instance on the same bones, bound and placed alike, is not named. Every
// case runs in both node orders.
#include <OgreMesh.h>
#include <OgreBone.h>
#include <OgreSkeleton.h>

#include <string>

#include "ConversionTestSupport.h"
#include "message_boxes.h"
#include "modifier.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

struct SkinnedCase {
    const char* name;
    // The second instance's node stands here, skinned to a bone of its own
    // rig or to the first one's, bound where that bone stands now or moved
    // by `bindShift`.
    Point3 position;
    bool ownRig;
    Point3 bindShift;
    bool named;
};
void PrintTo(const SkinnedCase& c, std::ostream* os) { *os << c.name; }

class SkinnedInstancesTest : public testexport::SceneExportTest,
                             public ::testing::WithParamInterface<std::tuple<SkinnedCase, bool>> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // The node shows the object under a skin of its own that binds every
    // vertex to `bone` at the bone's pose now, moved by `shift`.
    void Skin(INode* node, TriObject* object, INode* bone, const Point3& shift) {
        IDerivedObject* derived = scene->Create<IDerivedObject>(object);
        auto* skin = new SkinModifier;
        skin->skinInitTM = node->GetObjectTM(0);
        Matrix3 bind = bone->GetNodeTM(0);
        bind.SetTrans(bind.GetTrans() + shift);
        skin->AddBone(bone, bind);
        skin->weights.assign(object->mesh.verts.size(), {BoneWeight{0, 1.0f}});
        derived->AddModifier(skin);
        node->SetObjectRef(derived);
        node->SetUserPropBuffer("meshName=Hero");
    }
};

TEST_P(SkinnedInstancesTest, AnInstanceThatTheLinkedSkeletonMovesOtherwiseIsNamed) {
    const auto& [c, swapped] = GetParam();
    TriObject* body = testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {{0, 1, 2, 1, 0}});
    INode* rootA = scene->CreateNode("Rig A Root");
    INode* rootB = scene->CreateNode("Rig B Root");
    testscene::SetPosition(rootB, c.position);

    // The first instance in the tree is the one the file is written from.
    INode* first = scene->CreateNode(swapped ? "Hero B" : "Hero A");
    INode* second = scene->CreateNode(swapped ? "Hero A" : "Hero B");
    INode* heroA = swapped ? second : first;
    INode* heroB = swapped ? first : second;
    testscene::SetPosition(heroB, c.position);
    Skin(heroA, body, rootA, Point3(0, 0, 0));
    Skin(heroB, body, c.ownRig ? rootB : rootA, c.bindShift);
    SetSceneSettings("upAxis=z");
    ASSERT_EQ(ExportFromFolder(), 1);

    // What the engine plays for both entities: the skeleton the one file
    // links, with the first instance's bone.
    std::string link;
    {
        const Tavrel::Testing::BinaryMesh mesh((directory / "Hero.mesh").string(), (directory / "reader.log").string());
        ASSERT_TRUE(mesh->hasSkeleton());
        link = mesh->getSkeletonName();
    }
    EXPECT_EQ(link, "Hero.skeleton");
    const Tavrel::Testing::BinarySkeleton skeleton((directory / link).string(), (directory / "reader.log").string());
    ASSERT_EQ(skeleton->getNumBones(), 1u);
    const std::string firstBone = skeleton->getBone(0)->getName();
    EXPECT_EQ(firstBone, (swapped && c.ownRig) ? "Rig B Root" : "Rig A Root");

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    const std::string line = std::string("\nHero.mesh: 1 instance skinned otherwise than \"") + first->GetName() +
                             "\", which it was written from (to other bones, at another bind pose, or with their node "
                             "elsewhere), shown moved by the skeleton it links, " + link +
                             ", not by their own bones: \"" + second->GetName() + "\"; give it a meshName of its own";
    if (c.named) {
        EXPECT_NE(boxes.find(line), std::string::npos) << boxes;
    } else {
        EXPECT_EQ(boxes.find("Hero.mesh:"), std::string::npos) << boxes;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinnedInstancesTest,
    ::testing::Combine(::testing::Values(SkinnedCase{"OnTheSameBonesAlike", Point3(0, 0, 0), false, Point3(0, 0, 0), false},
                                         SkinnedCase{"OnARigOfItsOwn", Point3(10, 0, 0), true, Point3(0, 0, 0), true},
                                         SkinnedCase{"OnARigOfItsOwnInPlace", Point3(0, 0, 0), true, Point3(0, 0, 0), true},
                                         SkinnedCase{"BoundElsewhere", Point3(0, 0, 0), false, Point3(0, 1, 0), true},
                                         SkinnedCase{"ItsNodeElsewhere", Point3(10, 0, 0), false, Point3(0, 0, 0), true},
                                         // Bound as the first one's bone is, in its node's frame.
                                         SkinnedCase{"ItsNodeElsewhereBoundAlike", Point3(10, 0, 0), false,
                                                     Point3(10, 0, 0), true}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SkinnedCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "InTheOtherOrder" : "");
    });

}  // namespace
