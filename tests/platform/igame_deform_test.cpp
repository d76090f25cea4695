// Skins, Physique and morphers deform a mesh as the host's do whenever the
// node's world state is evaluated, and IGame shows their data.
#include <gtest/gtest.h>

#include <cmath>

#include "expect_geometry.h"

#include "IGame/IGame.h"
#include "scene_builders.h"

using testscene::MakeMesh;
using testscene::SetPosition;

namespace {

constexpr float kEps = 1e-4f;
constexpr float kQuarterTurn = 1.5707963f;

KeyframeControl* PositionOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController());
}
KeyframeControl* RotationOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetRotationController());
}

void ExpectNear(const Point3& actual, const Point3& expected) { ExpectPoint(actual, expected.x, expected.y, expected.z); }

// A strip of three vertices along X on a node at (1, 0, 0), bound to a chain
// of two bones: Upper at the node's origin, Lower two units further on.
class DeformTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &GetCOREInterface()->NewScene();
        body = scene->CreateNode("Body");
        SetPosition(body, Point3(1, 0, 0));
        tri = MakeMesh(*scene, {Point3(0, 0, 0), Point3(2, 0, 0), Point3(4, 0, 0)}, {{0, 1, 2, 1, 0}});
        upper = scene->CreateNode("Upper");
        SetPosition(upper, Point3(1, 0, 0));
        lower = scene->CreateNode("Lower", upper);
        SetPosition(lower, Point3(2, 0, 0));
        derived = scene->Create<IDerivedObject>(tri);
        body->SetObjectRef(derived);
        igame = GetIGameInterface();
        igame->SetInitialiseFails(false);
    }
    void TearDown() override {
        igame->ReleaseIGame();
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
    }

    // Binds the skin data in the pose the scene is in now.
    void Bind(SkinData& skin) {
        skin.skinInitTM = body->GetObjectTM(0);
        skin.AddBone(upper, upper->GetNodeTM(0));
        skin.AddBone(lower, lower->GetNodeTM(0));
        // Weights need not add up to 1: the host blends by their share.
        skin.weights = {{BoneWeight{0, 1}}, {BoneWeight{0, 0.25f}, BoneWeight{1, 0.75f}}, {BoneWeight{1, 2}}};
    }
    // The evaluated mesh's vertex in world space at t.
    Point3 WorldVertex(int v, TimeValue t) {
        auto* mesh = static_cast<TriObject*>(body->EvalWorldState(t).obj);
        return mesh->mesh.getVert(v) * body->GetObjectTM(t);
    }
    // The bind-pose world vertex carried rigidly by a bone.
    Point3 Carried(int v, INode* bone, const Matrix3& boneInit, TimeValue t) {
        return tri->mesh.getVert(v) * body->GetObjectTM(0) * Inverse(boneInit) * bone->GetNodeTM(t);
    }

    HostScene* scene = nullptr;
    INode* body = nullptr;
    INode* upper = nullptr;
    INode* lower = nullptr;
    TriObject* tri = nullptr;
    IDerivedObject* derived = nullptr;
    IGameScene* igame = nullptr;
};

}  // namespace

TEST_F(DeformTest, SkinnedVerticesMoveWithTheirBonesBlendedByWeight) {
    auto* skin = new SkinModifier;
    Bind(*skin);
    const Matrix3 upperInit = upper->GetNodeTM(0), lowerInit = lower->GetNodeTM(0);
    derived->AddModifier(skin);
    // The upper bone turns a quarter about Z over a second; the lower one
    // goes with it as its child. The body itself moves away.
    RotationOf(upper)->AddKey(0, Quat());
    RotationOf(upper)->AddKey(4800, Quat(AngAxis(Point3(0, 0, 1), kQuarterTurn)));
    PositionOf(body)->AddKey(0, PointValue(Point3(1, 0, 0)));
    PositionOf(body)->AddKey(4800, PointValue(Point3(1, 5, 0)));

    // In the bind pose nothing moves.
    for (int v = 0; v < 3; ++v) ExpectNear(WorldVertex(v, 0), tri->mesh.getVert(v) + Point3(1, 0, 0));
    for (TimeValue t : {2400, 4800}) {
        SCOPED_TRACE(t);
        // A vertex of one bone keeps its place relative to that bone,
        // wherever the mesh's own node goes.
        ExpectNear(WorldVertex(0, t), Carried(0, upper, upperInit, t));
        ExpectNear(WorldVertex(2, t), Carried(2, lower, lowerInit, t));
        // A shared vertex lies between where each bone would carry it.
        ExpectNear(WorldVertex(1, t), Carried(1, upper, upperInit, t) * 0.25f + Carried(1, lower, lowerInit, t) * 0.75f);
    }
    // The quarter turn of the chain about the upper bone's root at (1, 0, 0)
    // swings the tip from (5, 0, 0) onto the Y axis through the root.
    const Point3 tip = WorldVertex(2, 4800);
    EXPECT_NEAR(tip.x, 1, kEps);
    EXPECT_NEAR(std::fabs(tip.y), 4, kEps);

    // IGame's mesh at a static frame shows the deformed shape.
    igame->SetStaticFrame(30);
    ASSERT_TRUE(igame->InitialiseIGame());
    auto* mesh = static_cast<IGameMesh*>(igame->GetIGameNode(body)->GetIGameObject());
    ASSERT_TRUE(mesh->InitializeData());
    ExpectNear(mesh->GetVertex(2), tip);
    igame->SetStaticFrame(0);
}

TEST_F(DeformTest, IGameShowsTheSkinsBonesWeightsAndBindTransforms) {
    auto* skin = new SkinModifier(SKIN2_CLASSID);
    Bind(*skin);
    INode* tail = scene->CreateNode("Tail");
    skin->AddBone(tail, TransMatrix(Point3(0, 2, 5)));
    skin->weights.push_back({});
    derived->AddModifier(skin);
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(igame->InitialiseIGame());
    IGameSkin* view = igame->GetIGameNode(body)->GetIGameObject()->GetIGameSkin();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSkinType(), IGameSkin::IGAME_SKIN);
    EXPECT_EQ(view->GetMaxModifier(), skin);
    EXPECT_EQ(view->GetNumOfSkinnedVerts(), 4);
    EXPECT_EQ(view->GetVertexType(0), IGameSkin::IGAME_RIGID);
    EXPECT_EQ(view->GetVertexType(1), IGameSkin::IGAME_RIGID_BLENDED);
    EXPECT_EQ(view->GetVertexType(3), IGameSkin::IGAME_UNKNOWN);
    EXPECT_EQ(view->GetNumberOfBones(1), 2);
    EXPECT_EQ(view->GetNumberOfBones(3), 0);
    EXPECT_EQ(view->GetNumberOfBones(-1), 0);
    EXPECT_FLOAT_EQ(view->GetWeight(1, 1), 0.75f);
    EXPECT_FLOAT_EQ(view->GetWeight(1, 2), 0);
    EXPECT_EQ(view->GetBone(1, 1), lower);
    EXPECT_EQ(view->GetBoneID(1, 1), static_cast<int>(lower->GetHandle()));
    EXPECT_EQ(view->GetBoneID(1, 5), -1);
    // Bone indices count the skin's own list of bones.
    EXPECT_EQ(view->GetBoneIndex(view->GetBone(1, 1)), 1);
    EXPECT_EQ(view->GetBoneIndex(igame->GetIGameNode(upper)), 0);
    EXPECT_EQ(view->GetBoneIndex(body), -1);
    EXPECT_EQ(view->GetBoneIndex(static_cast<INode*>(nullptr)), -1);
    EXPECT_EQ(view->GetTotalBoneCount(), 3);
    EXPECT_EQ(view->GetIGameBone(1)->GetMaxNode(), lower);
    EXPECT_EQ(view->GetIGameBone(3), nullptr);

    // Bind transforms come in IGame's axes: Y up, a host (x, y, z) is (x, z, -y).
    GMatrix boneInit;
    ASSERT_TRUE(view->GetInitBoneTM(tail, boneInit));
    ExpectPoint(boneInit.Translation(), 0, 5, -2);
    EXPECT_FALSE(view->GetInitBoneTM(body, boneInit));
    EXPECT_FALSE(view->GetInitBoneTM(static_cast<IGameNode*>(nullptr), boneInit));
    GMatrix skinInit;
    SetPosition(body, Point3(0, 7, 0));  // the bind transform stays what it was
    view->GetInitSkinTM(skinInit);
    ExpectPoint(skinInit.Translation(), 1, 0, 0);
    SetPosition(upper, Point3(0, 0, 3));
    ASSERT_TRUE(view->GetInitBoneTM(igame->GetIGameNode(upper), boneInit));
    ExpectPoint(boneInit.Translation(), 1, 0, 0);
}

TEST_F(DeformTest, PhysiqueDeformsLikeASkinUntilItIsInItsInitialPose) {
    auto* physique = new PhysiqueModifier;
    Bind(*physique);
    derived->AddModifier(physique);
    RotationOf(upper)->AddKey(4800, Quat(AngAxis(Point3(0, 0, 1), kQuarterTurn)));
    const Point3 bent = WorldVertex(2, 4800);
    EXPECT_NEAR(bent.x, 1, kEps);

    auto* exporter = static_cast<IPhysiqueExport*>(physique->GetInterface(I_PHYINTERFACE));
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(physique->OpenInterfaces(), 1);
    exporter->SetInitialPose(true);
    ExpectNear(WorldVertex(2, 4800), Point3(5, 0, 0));
    Matrix3 init;
    EXPECT_EQ(exporter->GetInitNodeTM(lower, init), 0);
    ExpectPoint(init.GetTrans(), 3, 0, 0);
    EXPECT_NE(exporter->GetInitNodeTM(body, init), 0);
    exporter->SetInitialPose(false);
    physique->ReleaseInterface(I_PHYINTERFACE, exporter);
    EXPECT_EQ(physique->OpenInterfaces(), 0);
    ExpectNear(WorldVertex(2, 4800), bent);

    ASSERT_TRUE(igame->InitialiseIGame());
    IGameSkin* view = igame->GetIGameNode(body)->GetIGameObject()->GetIGameSkin();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSkinType(), IGameSkin::IGAME_PHYSIQUE);
    EXPECT_EQ(view->GetNumOfSkinnedVerts(), 3);
}

TEST_F(DeformTest, MorphChannelsBlendTheirTargetsByAnimatedWeights) {
    INode* wide = scene->CreateNode("Wide");
    wide->SetObjectRef(MakeMesh(*scene, {Point3(0, 0, 0), Point3(2, 0, 0), Point3(8, 0, 0)}, {}));
    INode* tall = scene->CreateNode("Tall");
    // Targets are read in their own object space: where the target node
    // stands does not matter.
    SetPosition(tall, Point3(50, 50, 50));
    tall->SetObjectRef(MakeMesh(*scene, {Point3(0, 0, 1), Point3(2, 0, 1), Point3(4, 0, 1)}, {}));
    INode* odd = scene->CreateNode("Odd");
    odd->SetObjectRef(MakeMesh(*scene, {Point3(9, 9, 9)}, {}));

    auto* morpher = new MorpherModifier;
    auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(wide).weight.get());
    weight->AddKey(0, FloatValue(0));
    weight->AddKey(4800, FloatValue(100));
    morpher->AddChannel(tall, 50);
    morpher->AddChannel(odd, 100);      // another vertex count: left out
    morpher->AddChannel(nullptr, 100);  // no target
    morpher->AddChannel(wide, 100).weight.reset();  // no weight controller
    derived->AddModifier(morpher);

    auto shape = [&](TimeValue t) { return static_cast<TriObject*>(body->EvalWorldState(t).obj)->mesh; };
    ExpectNear(shape(0).getVert(2), Point3(4, 0, 0.5f));
    ExpectNear(shape(2400).getVert(2), Point3(6, 0, 0.5f));
    ExpectNear(shape(4800).getVert(2), Point3(8, 0, 0.5f));
    ExpectNear(shape(4800).getVert(1), Point3(2, 0, 0.5f));

    ASSERT_TRUE(igame->InitialiseIGame());
    IGameObject* object = igame->GetIGameNode(body)->GetIGameObject();
    ASSERT_EQ(object->GetNumModifiers(), 1);
    auto* view = static_cast<IGameMorpher*>(object->GetIGameModifier(0));
    ASSERT_EQ(view->GetModifierType(), IGameModifier::IGAME_MORPHER);
    EXPECT_EQ(view->GetMorphType(), IGameMorpher::MAX_MORPHER_OBJECT);
    EXPECT_EQ(view->GetMaxModifier(), morpher);
    ASSERT_EQ(view->GetNumberOfMorphTargets(), 5);
    EXPECT_EQ(view->GetMorphTarget(1)->GetMaxNode(), tall);
    EXPECT_EQ(view->GetMorphTarget(3), nullptr);
    EXPECT_EQ(view->GetMorphTarget(5), nullptr);
    Control* first = view->GetMorphWeight(0)->GetMaxControl(IGAME_FLOAT);
    ASSERT_EQ(first, weight);
    float w = 0;
    Interval valid = FOREVER;
    first->GetValue(1200, &w, valid, CTRL_ABSOLUTE);
    EXPECT_FLOAT_EQ(w, 25);
    IGameKeyTab keys;
    ASSERT_TRUE(view->GetMorphWeight(0)->GetQuickSampledKeys(keys, IGAME_FLOAT));
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys[1].t, 4800);
    EXPECT_FLOAT_EQ(keys[1].sampleKey.fval, 100);
    EXPECT_EQ(view->GetMorphWeight(4)->GetMaxControl(IGAME_FLOAT), nullptr);
    EXPECT_EQ(view->GetMorphWeight(5), nullptr);
}

TEST_F(DeformTest, AMorpherBelowASkinIsMorphedFirstAndEachCanBeSwitchedOff) {
    INode* tall = scene->CreateNode("Tall");
    tall->SetObjectRef(MakeMesh(*scene, {Point3(0, 0, 2), Point3(2, 0, 2), Point3(4, 0, 2)}, {}));
    auto* skin = new SkinModifier;
    Bind(*skin);
    auto* morpher = new MorpherModifier;
    morpher->AddChannel(tall, 100);
    derived->AddModifier(skin);
    derived->AddModifier(morpher, nullptr, 1);
    SetPosition(lower, Point3(2, 0, 3));  // the lower bone rises by 3 after binding

    // Morphed up by 2, then carried up by 3 with the lower bone.
    ExpectNear(WorldVertex(2, 0), Point3(5, 0, 5));
    skin->DisableMod();
    ExpectNear(WorldVertex(2, 0), Point3(5, 0, 2));
    morpher->DisableMod();
    ExpectNear(WorldVertex(2, 0), Point3(5, 0, 0));
    skin->EnableMod();
    ExpectNear(WorldVertex(2, 0), Point3(5, 0, 3));
}
