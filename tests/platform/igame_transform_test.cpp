// World transforms through IGame in the host's axes and in Y-up axes, for a
// small hierarchy that is parented, turned, scaled and mirrored.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expect_geometry.h"

#include "IGame/IGame.h"
#include "interface.h"

namespace {
// Builds a two-node host scene, opens IGame over it and checks the world and local matrices IGame
// reports against the host's own node matrices. It checks them in the host's axes and in Y-up
// axes, where a host point (x, y, z) becomes (x, z, -y). Other tests cover sampled position keys,
// IGame's node tree for a whole scene and for a selection, the initialise-failure switch with its
// call counters, and look-at rotation controllers. Each fixture test initialises IGame in SetUp
// and releases it in TearDown, which also puts the conversion manager back into host axes for
// tests that never set it.
constexpr float kHalfPi = 1.57079632679f;
// Per-element tolerance for the Matrix3::Equals comparisons, which absorbs the float error of
// turning by kHalfPi.
constexpr float kEps = 1e-4f;


// The first three components of row i, so a row can be handed to ExpectPoint like a point.
Point3 Row(const GMatrix& m, int i) { return Point3(m[i].x, m[i].y, m[i].z); }

// Sets the unanimated values of the node's position, rotation and scale. The casts take each
// sub-controller of the transform controller to be a KeyframeControl.
void SetLocal(INode* node, const Point3& pos, const Quat& rot, const Point3& scale) {
    Control* tm = node->GetTMController();
    static_cast<KeyframeControl*>(tm->GetPositionController())->SetDefault(PointValue(pos));
    static_cast<KeyframeControl*>(tm->GetRotationController())->SetDefault(rot);
    static_cast<KeyframeControl*>(tm->GetScaleController())->SetDefault(PointValue(scale));
}

// Parent: at (10, 0, 0), turned 90 degrees counter-clockwise about Z, scaled
// by 2. Child: at (1, 0, 0) under it, mirrored in its own Z.
class IGameTransformTest : public ::testing::Test {
protected:
    // Each test gets a fresh scene, so nodes and keys never carry over from another test.
    void SetUp() override {
        HostScene& scene = GetCOREInterface()->NewScene();
        parent = scene.CreateNode("Parent");
        child = scene.CreateNode("Child", parent);
        SetLocal(parent, Point3(10, 0, 0), Quat(RotateZMatrix(kHalfPi)), Point3(2, 2, 2));
        SetLocal(child, Point3(1, 0, 0), Quat(), Point3(1, 1, -1));
        igame = GetIGameInterface();
        // The IGame interface is fetched again in every test, so the failure switch is turned off
        // here; otherwise a switch left on by another test would make the assertion below fail.
        igame->SetInitialiseFails(false);
        // The false argument opens the whole scene rather than the selection.
        ASSERT_TRUE(igame->InitialiseIGame(false));
    }
    void TearDown() override {
        igame->ReleaseIGame();
        // Resets the axes even for tests that changed them, so the next test starts in host axes.
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
    }

    INode* parent = nullptr;
    INode* child = nullptr;
    IGameScene* igame = nullptr;
};
}  // namespace

TEST_F(IGameTransformTest, HostAxesGiveTheHostsWorldTransforms) {
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
    // Time 0, where only the defaults set in SetUp apply.
    GMatrix world = igame->GetIGameNode(child)->GetWorldTM(0);
    // (1,0,0) scaled by 2, turned to +y, moved by the parent.
    ExpectPoint(world.Translation(), 10, 2, 0);
    // Rows are the images of the child's axes: x (1,0,0) is scaled by 2 and turned to (0,2,0); y
    // becomes (-2,0,0); the mirrored z becomes (0,0,-2).
    ExpectPoint(Row(world, 0), 0, 2, 0);
    ExpectPoint(Row(world, 1), -2, 0, 0);
    ExpectPoint(Row(world, 2), 0, 0, -2);
    // The mirror in the child's Z gives a scale of 2·2·(-2) = -8, so the determinant must stay
    // negative through IGame.
    EXPECT_LT(world.Determinant(), 0);
    // In host axes IGame must report the host's node matrix unchanged.
    EXPECT_TRUE(world.ExtractMatrix3().Equals(child->GetNodeTM(0), kEps));
}

TEST_F(IGameTransformTest, YUpAxesMapHostPointsToXZMinusY) {
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    GMatrix parentWorld = igame->GetIGameNode(parent)->GetWorldTM(0);
    // Host (10,0,0) has no y or z, so it maps to itself.
    ExpectPoint(parentWorld.Translation(), 10, 0, 0);
    // The host turn about Z is a turn about Y here: x goes to host +y, which
    // is -z in these axes.
    ExpectPoint(Row(parentWorld, 0), 0, 0, -2);
    // Row 1 is the image of this system's Y axis, which is host Z; host Z stays (0,0,2) under the
    // parent, so it reads (0,2,0).
    ExpectPoint(Row(parentWorld, 1), 0, 2, 0);
    GMatrix childWorld = igame->GetIGameNode(child)->GetWorldTM(0);
    // The child's host origin (10,2,0) becomes (10,0,-2) under (x, z, -y).
    ExpectPoint(childWorld.Translation(), 10, 0, -2);
    // The axis change is a proper rotation with determinant 1, so the mirror's sign survives it.
    EXPECT_LT(childWorld.Determinant(), 0);
    // Converting a host point and transforming it agree with transforming
    // first and converting after.
    Point3 hostPoint(0.5f, -1, 3);
    // Points are row vectors and multiply on the left, as in the host's Matrix3.
    Point3 viaIGame = GetConversionManager()->ToSystem(hostPoint) * childWorld;
    Point3 expected = GetConversionManager()->ToSystem(hostPoint * child->GetNodeTM(0));
    ExpectPoint(viaIGame, expected.x, expected.y, expected.z);
}

TEST_F(IGameTransformTest, LocalTransformIsRelativeToTheParent) {
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    IGameNode* node = igame->GetIGameNode(child);
    GMatrix local = node->GetLocalTM(0);
    // The child's local offset (1,0,0) is unchanged by the axis change because it lies along x.
    ExpectPoint(local.Translation(), 1, 0, 0);
    // Row-vector order: the child's local matrix is applied first, then the parent's world matrix.
    GMatrix rebuilt = local * node->GetNodeParent()->GetWorldTM(0);
    EXPECT_TRUE(rebuilt.ExtractMatrix3().Equals(node->GetWorldTM(0).ExtractMatrix3(), kEps));
}

TEST_F(IGameTransformTest, AnimatedNodeIsSampledAtItsKeys) {
    auto* pos = static_cast<KeyframeControl*>(parent->GetTMController()->GetPositionController());
    // Keys take over from the default position set in SetUp: at time 2400 the translation reads
    // (0,5,0), not anything near (10,...).
    pos->AddKey(0, PointValue(Point3(0, 0, 0)));
    pos->AddKey(4800, PointValue(Point3(0, 0, 10)));
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    // Halfway between the keys the host position is (0,0,5), which reads (0,5,0) in Y-up axes.
    ExpectPoint(igame->GetIGameNode(parent)->GetWorldTM(2400).Translation(), 0, 5, 0);
    IGameKeyTab keys;
    // Sampled keys come back in the current axes, so the host key (0,0,10) reads (0,10,0).
    ASSERT_TRUE(igame->GetIGameNode(parent)->GetIGameControl()->GetQuickSampledKeys(keys, IGAME_POS));
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys[1].t, 4800);
    ExpectPoint(keys[1].sampleKey.pval, 0, 10, 0);
    // Scale has no keys, so sampling it reports false.
    EXPECT_FALSE(igame->GetIGameNode(parent)->GetIGameControl()->GetQuickSampledKeys(keys, IGAME_SCALE));
    IKeyControl* keyControl = GetKeyControlInterface(pos);
    ASSERT_NE(keyControl, nullptr);
    IBezPoint3Key key;
    // Read through the host's key interface, the key stays in host axes, (0,0,10), whatever
    // IGame's axes are.
    keyControl->GetKey(1, &key);
    EXPECT_EQ(key.time, 4800);
    ExpectPoint(key.val, 0, 0, 10);
}

TEST_F(IGameTransformTest, TreeAndIdentifiersFollowTheHost) {
    IGameNode* p = igame->GetIGameNode(parent);
    ASSERT_NE(p, nullptr);
    // A top-level IGame node reports no parent.
    EXPECT_EQ(p->GetNodeParent(), nullptr);
    ASSERT_EQ(p->GetChildCount(), 1);
    EXPECT_EQ(p->GetNodeChild(0)->GetMaxNode(), child);
    // An index one past the last child yields null.
    EXPECT_EQ(p->GetNodeChild(1), nullptr);
    EXPECT_STREQ(p->GetName(), "Parent");
    // The IGame node id is the host node's handle, cast to int.
    EXPECT_EQ(p->GetNodeID(), static_cast<int>(parent->GetHandle()));
    // Only Parent is top level, because Child hangs under it.
    EXPECT_EQ(igame->GetTopLevelNodeCount(), 1);
}

// IGame's tree of a whole scene, and of a selection: a selected node whose
// parent is not selected stands at the top, with all its descendants; every
// node's children in the host's order.
TEST(IGameSceneTest, ChildrenFollowTheHostsOrderForTheSceneAndASelection) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* props = scene.CreateNode("Props");
    INode* crate = scene.CreateNode("Crate", props);
    INode* lid = scene.CreateNode("Crate.Lid", crate);
    INode* nail = scene.CreateNode("Crate.Nail", crate);
    INode* barrel = scene.CreateNode("Barrel", props);
    INode* lamp = scene.CreateNode("Lamp");
    IGameScene* igame = GetIGameInterface();
    // Lists the host nodes behind an IGame node's children in IGame's order. It is empty for a
    // node IGame left out. It also checks that indices -1 and the child count both give null.
    auto children = [igame](INode* node) {
        std::vector<INode*> listed;
        IGameNode* view = igame->GetIGameNode(node);
        if (!view) return listed;
        for (int i = 0; i < view->GetChildCount(); ++i) listed.push_back(view->GetNodeChild(i)->GetMaxNode());
        EXPECT_EQ(view->GetNodeChild(view->GetChildCount()), nullptr);
        EXPECT_EQ(view->GetNodeChild(-1), nullptr);
        return listed;
    };

    ASSERT_TRUE(igame->InitialiseIGame(false));
    // Props and Lamp are the only nodes without a parent; they are expected in creation order.
    ASSERT_EQ(igame->GetTopLevelNodeCount(), 2);
    EXPECT_EQ(igame->GetTopLevelNode(0)->GetMaxNode(), props);
    EXPECT_EQ(igame->GetTopLevelNode(1)->GetMaxNode(), lamp);
    EXPECT_EQ(children(props), (std::vector<INode*>{crate, barrel}));
    EXPECT_EQ(children(crate), (std::vector<INode*>{lid, nail}));
    EXPECT_EQ(children(lamp), std::vector<INode*>());
    igame->ReleaseIGame();

    // Crate and Lamp are selected; Props and Barrel are not.
    GetCOREInterface()->SelectNode(crate);
    // The false second argument keeps Crate selected as well; the top-level checks below rely on
    // both nodes being selected.
    GetCOREInterface()->SelectNode(lamp, false);
    // True opens only the selection; the unselected descendants Crate.Lid and Crate.Nail still
    // appear under Crate.
    ASSERT_TRUE(igame->InitialiseIGame(true));
    // A node outside the selection and not below a selected node gets no IGame node.
    EXPECT_EQ(igame->GetIGameNode(props), nullptr);
    EXPECT_EQ(igame->GetIGameNode(barrel), nullptr);
    ASSERT_EQ(igame->GetTopLevelNodeCount(), 2);
    EXPECT_EQ(igame->GetTopLevelNode(0)->GetMaxNode(), crate);
    EXPECT_EQ(igame->GetTopLevelNode(1)->GetMaxNode(), lamp);
    EXPECT_EQ(children(crate), (std::vector<INode*>{lid, nail}));
    // Within the selection, parent links still point to the IGame node of the host parent.
    EXPECT_EQ(igame->GetIGameNode(nail)->GetNodeParent()->GetMaxNode(), crate);
    igame->ReleaseIGame();
    // Clears the selection so that later tests that open the whole scene are not affected by it.
    GetCOREInterface()->ClearNodeSelection();
}

TEST(IGameSceneTest, FailureSwitchAndReleaseCounts) {
    GetCOREInterface()->NewScene().CreateNode("Box01");
    IGameScene* igame = GetIGameInterface();
    // Zeroes the counters so the counts checked below cover only this test.
    igame->ResetCounters();
    igame->SetInitialiseFails(true);
    // With the switch on, initialising fails and IGame exposes no nodes.
    EXPECT_FALSE(igame->InitialiseIGame(false));
    EXPECT_EQ(igame->GetIGameNode(GetCOREInterface()->GetINodeByName("Box01")), nullptr);
    // Release is called even after the failed initialise, and is counted.
    igame->ReleaseIGame();
    igame->SetInitialiseFails(false);
    EXPECT_TRUE(igame->InitialiseIGame(false));
    EXPECT_NE(igame->GetIGameNode(GetCOREInterface()->GetINodeByName("Box01")), nullptr);
    igame->ReleaseIGame();
    // Both attempts count, the failed one included, and each is matched by a release.
    EXPECT_EQ(igame->InitialiseCount(), 2);
    EXPECT_EQ(igame->ReleaseCount(), 2);
    // After release, lookups return null again.
    EXPECT_EQ(igame->GetIGameNode(GetCOREInterface()->GetINodeByName("Box01")), nullptr);
}

TEST(LookAtTest, TargetNodesTurnTheirAxisTowardsTheTarget) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* camera = scene.CreateNode("Camera01");
    INode* target = scene.CreateNode("Camera01.Target");
    camera->SetTarget(target);
    auto* lookAt = new LookAtRotationControl;
    // Flip makes the controller aim the node's -Z axis, not +Z, at the target.
    lookAt->flip = TRUE;  // the camera looks down its -Z axis
    camera->GetTMController()->SetRotationController(lookAt);
    static_cast<KeyframeControl*>(camera->GetTMController()->GetPositionController())
        ->SetDefault(PointValue(Point3(0, -10, 0)));
    Matrix3 m = camera->GetNodeTM(0);
    // The camera at (0,-10,0) looks along +y towards the target at the origin, so its Z axis is
    // (0,-1,0).
    ExpectPoint(m[2], 0, -1, 0);  // -Z towards the target at the origin
    ExpectPoint(m[1], 0, 0, 1);   // Y stays up
    // X = Y × Z = (0,0,1) × (0,-1,0) = (1,0,0), a right-handed frame.
    ExpectPoint(m[0], 1, 0, 0);
    ExpectPoint(m.GetTrans(), 0, -10, 0);

    auto* constraint = new LookAtConstraint;
    constraint->targets.push_back(camera);
    // Axis 0 names the X axis as the one to aim.
    constraint->axis = 0;
    target->GetTMController()->SetRotationController(constraint);
    // The target aims its X axis back at the camera; the camera, whose aim
    // depends on the target's place only, is unchanged.
    ExpectPoint(target->GetNodeTM(0)[0], 0, -1, 0);
    // The camera's aim uses only the target's position, which the target's new rotation does not
    // move.
    ExpectPoint(camera->GetNodeTM(0)[2], 0, -1, 0);
}
