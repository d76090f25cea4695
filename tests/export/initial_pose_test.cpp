// The initial pose and the modifier states around it.
#include <gtest/gtest.h>

#include "InitialPose.h"
#include "VertexNormalTable.h"
#include "max.h"
#include "scene_builders.h"

namespace {

using namespace Tavrel;
using testscene::MakeMesh;
using testscene::SetPosition;

// Each coordinate must be within 1e-5, which is enough for the small whole-number points these
// tests use.
void ExpectPoint(const Point3& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

// A mesh whose vertex 1 is (1, 0, 0) with a derived object, a bone that has
// moved up by 2 since binding, and a morph target that moves vertex 1 to x 3.
class InitialPoseTest : public ::testing::Test {
protected:
    // The node's object is a derived object over the triangle mesh so that modifiers can be
    // stacked on it. The target mesh has no faces and only supplies vertices, with vertex 1 at x
    // 3.
    void SetUp() override {
        scene = &GetCOREInterface()->NewScene();
        node = scene->CreateNode("Mesh");
        tri = MakeMesh(*scene, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}});
        derived = scene->Create<IDerivedObject>(tri);
        node->SetObjectRef(derived);
        bone = scene->CreateNode("Bone");
        target = scene->CreateNode("Target");
        target->SetObjectRef(MakeMesh(*scene, {Point3(0, 0, 0), Point3(3, 0, 0), Point3(0, 1, 0)}, {}));
    }

    // Binds with the node's and bone's current transforms, weights all three vertices fully to
    // bone 0, then moves the bone to (0, 0, 2). That makes the skinned result differ from the
    // bind, so vertex 1 goes from (1, 0, 0) to (1, 0, 2).
    SkinModifier* AddSkin(int before = 0) {
        auto* skin = new SkinModifier;
        skin->skinInitTM = node->GetObjectTM(0);
        skin->AddBone(bone, bone->GetNodeTM(0));
        skin->weights.assign(3, {BoneWeight{0, 1.0f}});
        derived->AddModifier(skin, nullptr, before);
        SetPosition(bone, Point3(0, 0, 2));
        return skin;
    }
    // A single channel to the target at 100, so with the morpher on, vertex 1 moves from x 1 to x
    // 3.
    MorpherModifier* AddMorpher(int before = 0) {
        auto* morpher = new MorpherModifier;
        morpher->AddChannel(target, 100);
        derived->AddModifier(morpher, nullptr, before);
        return morpher;
    }
    // The world state evaluated at time 0, with every enabled modifier applied. The cast expects
    // the stack to yield a TriObject.
    Point3 Evaluated(int v) { return static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.getVert(v); }

    HostScene* scene = nullptr;
    INode* node = nullptr;
    INode* bone = nullptr;
    INode* target = nullptr;
    TriObject* tri = nullptr;
    IDerivedObject* derived = nullptr;
};

// With both modifiers on, vertex 1 is (3, 0, 2): x 3 from the morph plus the skin's lift of 2. The
// initial pose drops both and gives (1, 0, 0), yet both modifiers are enabled again afterwards,
// and the skin was notified of the switching.
TEST_F(InitialPoseTest, SkinAndMorpherAreOffForThePoseAndBackOnAfterwards) {
    SkinModifier* skin = AddSkin();
    MorpherModifier* morpher = AddMorpher(1);  // below the skin
    ExpectPoint(Evaluated(1), 3, 0, 2);

    std::vector<Point3> vertices;
    VertexNormalTable table;
    GetInitialPoseMesh(node, true, vertices, table);
    ASSERT_EQ(vertices.size(), 3u);
    ExpectPoint(vertices[1], 1, 0, 0);
    EXPECT_TRUE(skin->IsEnabled());
    EXPECT_TRUE(morpher->IsEnabled());
    EXPECT_GT(skin->NotificationCount(), 0);

    // The unskinned shape keeps the morpher.
    GetUnskinnedVertices(node, 0, true, vertices);
    // The result is (3, 0, 0), with the morph kept and the lift left out. The live evaluation
    // afterwards is still (3, 0, 2), so nothing was left switched off.
    ExpectPoint(vertices[1], 3, 0, 0);
    ExpectPoint(Evaluated(1), 3, 0, 2);
}

// A modifier the user turned off is saved as false. Neither reading the pose nor restoring the
// states turns it back on.
TEST_F(InitialPoseTest, AModifierTheUserSwitchedOffStaysOff) {
    SkinModifier* skin = AddSkin();
    skin->DisableMod();
    ModifierStates states;
    SaveModifierStates(derived, states);
    EXPECT_EQ(states, ModifierStates{false});

    std::vector<Point3> vertices;
    VertexNormalTable table;
    GetInitialPoseMesh(node, true, vertices, table);
    EXPECT_FALSE(skin->IsEnabled());
    RestoreModifierStates(derived, states);
    EXPECT_FALSE(skin->IsEnabled());
}

// With false, the host's (0, 1, 0) becomes (0, 0, -1) and the +Z face normal becomes +Y. With
// true, the points and normals stay as the host has them.
TEST_F(InitialPoseTest, YUpTurnsPositionsAndNormalsAndZUpLeavesThem) {
    std::vector<Point3> vertices;
    VertexNormalTable table;
    GetInitialPoseMesh(node, false, vertices, table);
    ExpectPoint(vertices[2], 0, 0, -1);           // host (0, 1, 0)
    ExpectPoint(table.faceNormals[0], 0, 1, 0);    // host +Z
    ExpectPoint(table.vertexNormals[0].normal, 0, 1, 0);

    GetInitialPoseMesh(node, true, vertices, table);
    ExpectPoint(vertices[2], 0, 1, 0);
    ExpectPoint(table.faceNormals[0], 0, 0, 1);
}

// The bare TriObject is read with no modifier stack in between. A dummy helper yields no vertices
// and no vertex normals.
TEST_F(InitialPoseTest, APlainObjectIsReadDirectlyAndOneThatIsNoMeshYieldsNothing) {
    node->SetObjectRef(tri);
    std::vector<Point3> vertices;
    VertexNormalTable table;
    GetInitialPoseMesh(node, true, vertices, table);
    EXPECT_EQ(vertices.size(), 3u);

    INode* helper = scene->CreateNode("Helper");
    helper->SetObjectRef(scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID));
    std::vector<Point3> none;
    VertexNormalTable empty;
    GetInitialPoseMesh(helper, true, none, empty);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(empty.vertexNormals.Count(), 0);
}

// Records, whenever the stack is evaluated, whether Physique is in its
// initial pose then.
class PoseProbe : public Modifier {
public:
    explicit PoseProbe(const PhysiqueModifier& physique) : Modifier(Class_ID(0x5151, 0)), physique_(physique) {}
    // Runs on each evaluation of the stack and records whether the Physique modifier it refers to
    // reports its initial pose at that moment.
    void ModifyMesh(Mesh&, TimeValue, INode*) override { seen.push_back(physique_.InInitialPose()); }
    std::vector<bool> seen;

private:
    // Held by reference, so the Physique modifier must exist for as long as the probe is
    // evaluated.
    const PhysiqueModifier& physique_;
};

TEST_F(InitialPoseTest, PhysiqueIsPutInItsInitialPoseOnlyWhileTheMeshIsRead) {
    auto* physique = new PhysiqueModifier;
    physique->skinInitTM = node->GetObjectTM(0);
    physique->AddBone(bone, bone->GetNodeTM(0));
    physique->weights.assign(3, {BoneWeight{0, 1.0f}});
    derived->AddModifier(physique);
    auto* probe = new PoseProbe(*physique);
    derived->AddModifier(probe);
    SetPosition(bone, Point3(0, 0, 2));

    std::vector<Point3> vertices;
    VertexNormalTable table;
    GetInitialPoseMesh(node, true, vertices, table);
    ExpectPoint(vertices[1], 1, 0, 0);
    // The mesh was read with Physique in its initial pose, and only then.
    ASSERT_FALSE(probe->seen.empty());
    // Every evaluation made during the read saw the initial pose. The single evaluation afterwards
    // saw it off, and no interface was left open.
    EXPECT_EQ(probe->seen, std::vector<bool>(probe->seen.size(), true));
    probe->seen.clear();
    node->EvalWorldState(0);
    EXPECT_EQ(probe->seen, std::vector<bool>{false});
    EXPECT_FALSE(physique->InInitialPose());
    EXPECT_EQ(physique->OpenInterfaces(), 0);
    EXPECT_TRUE(physique->IsEnabled());
}

TEST_F(InitialPoseTest, DisablingRemembersOnlyTheListedClassesAndRestoresThemInOrder) {
    auto* first = new Modifier(kExportWideDisabledClassId);
    auto* other = new Modifier(Class_ID(0x1234, 0));
    auto* second = new Modifier(kExportWideDisabledClassId);
    derived->AddModifier(second);
    derived->AddModifier(other);
    derived->AddModifier(first);  // stack: first, other, second
    second->DisableMod();

    ModifierStates remembered;
    DisableModifiers(derived, kExportWideClasses, 1, &remembered);
    // Only modifiers of the listed class are remembered, one bool each in stack order: first was
    // on (true) and second was already off (false). The modifier named other is skipped and stays
    // on.
    EXPECT_EQ(remembered, (ModifierStates{true, false}));
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(other->IsEnabled());
    RestoreDisabledModifiers(derived, kExportWideClasses, 1, remembered);
    // Restoring turns first back on and leaves second off, exactly as they were remembered.
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());

    // More states than modifiers: the extra ones are not used.
    RestoreModifierStates(derived, ModifierStates{false, false, true, true, true});
    // The states apply to all modifiers in stack order: first false, other false, second true. The
    // last two values match no modifier.
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_FALSE(other->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());
}

}  // namespace
