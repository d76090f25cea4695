// Meshes, materials, skins and morphers as IGame computes them from the model.
#include <gtest/gtest.h>

#include "expect_geometry.h"

#include "IGame/IGame.h"
#include "scene_builders.h"

using testscene::MakeMesh;
using testscene::SetPosition;

namespace {
constexpr float kEps = 1e-4f;


// Each test starts from a tetrahedron on node Tri at (5, 0, 0), with IGame already initialised in
// IGAME_OGL axes. TearDown releases IGame and sets IGAME_MAX again, so the next test's SetUp
// starts from the same coordinate system.
class IGameMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &GetCOREInterface()->NewScene();
        node = scene->CreateNode("Tri");
        // Each face lists three vertex indices, then a smoothing group and a material id, as the
        // checks on face 1 read back 3, 2 and 1; face 2's id 5 is used for material wrapping.
        tri = MakeMesh(*scene, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)},
                       {{0, 1, 2, 1, 0}, {0, 2, 3, 2, 1}, {0, 3, 1, 0, 5}});
        node->SetObjectRef(tri);
        SetPosition(node, Point3(5, 0, 0));
        // Channel 1 gets two texture vertices and one face per mesh face; channel 3 gets a vertex
        // but no faces.
        MeshMap& uv = tri->mesh.Map(1);
        uv.tv = {Point3(0.25f, 0.5f, 0.75f), Point3(1, 1, 0)};
        uv.tf = {TVFace(0, 1, 0), TVFace(1, 1, 1), TVFace(0, 0, 0)};
        tri->mesh.Map(3).tv = {Point3(9, 9, 9)};
        // Channel 0 holds vertex colours; it is not reported among the active map channels, which
        // are 1 and 3.
        tri->mesh.Map(0).tv = {Point3(1, 0, 0), Point3(0, 1, 0)};
        // Set before InitialiseIGame, so the values IGame gives come out Y up: a host (x, y, z)
        // reads as (x, z, -y).
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
        igame = GetIGameInterface();
        igame->SetInitialiseFails(false);
        ASSERT_TRUE(igame->InitialiseIGame());
    }
    void TearDown() override {
        igame->ReleaseIGame();
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
    }
    IGameMesh* MeshOf(INode* n) {
        IGameObject* obj = igame->GetIGameNode(n)->GetIGameObject();
        // A non-mesh object is reported as a test failure but is still cast, and InitializeData
        // runs before any vertex or face getter is used.
        EXPECT_EQ(obj->GetIGameType(), IGameObject::IGAME_MESH);
        obj->InitializeData();
        return static_cast<IGameMesh*>(obj);
    }

    HostScene* scene = nullptr;
    INode* node = nullptr;
    TriObject* tri = nullptr;
    IGameScene* igame = nullptr;
};
}  // namespace

TEST_F(IGameMeshTest, VerticesInWorldAndObjectSpaceOfTheConvertedAxes) {
    IGameMesh* mesh = MeshOf(node);
    ASSERT_EQ(mesh->GetNumberOfVerts(), 4);
    // Host vertex 2 at (0, 1, 0) becomes (0, 0, -1); the world form adds the node's offset of 5 on
    // X.
    ExpectPoint(mesh->GetVertex(2, true), 0, 0, -1);
    ExpectPoint(mesh->GetVertex(2, false), 5, 0, -1);
    // Vertex 3 at (0, 0, 1) sits at world (5, 0, 1) in host axes, which reads as (5, 1, 0).
    ExpectPoint(mesh->GetVertex(3, false), 5, 1, 0);
    ExpectPoint(mesh->GetVertex(99, false), 0, 0, 0);
    EXPECT_EQ(mesh->GetMaxMesh()->getVert(2), Point3(0, 1, 0));  // the host's own
}

TEST_F(IGameMeshTest, FacesMapChannelsColoursAndAlpha) {
    IGameMesh* mesh = MeshOf(node);
    ASSERT_EQ(mesh->GetNumberOfFaces(), 3);
    FaceEx* f = mesh->GetFace(1);
    EXPECT_EQ(f->vert[2], 3u);
    EXPECT_EQ(f->smGrp, 2u);
    EXPECT_EQ(f->matID, 1);
    // Face index 3 equals the face count, so it is out of range and yields null.
    EXPECT_EQ(mesh->GetFace(3), nullptr);
    Tab<int> channels = mesh->GetActiveMapChannelNum();
    ASSERT_EQ(channels.Count(), 2);
    EXPECT_EQ(channels[0], 1);
    EXPECT_EQ(channels[1], 3);
    DWORD idx[3];
    // Face 1 of channel 1 is TVFace(1, 1, 1), so its second index is 1.
    ASSERT_TRUE(mesh->GetMapFaceIndex(1, 0, idx));
    EXPECT_EQ(idx[1], 1u);
    EXPECT_FALSE(mesh->GetMapFaceIndex(3, 0, idx));  // channel 3 has no faces
    ExpectPoint(mesh->GetMapVertex(1, 0), 0.25f, 0.5f, 0.75f);
    // Channel 1 has only two map vertices, so index 7 yields zero.
    ExpectPoint(mesh->GetMapVertex(1, 7), 0, 0, 0);
    ExpectPoint(mesh->GetColorVertex(1), 0, 1, 0);
    ExpectPoint(mesh->GetColorVertex(3), 1, 1, 1);  // past the colours: white
    EXPECT_FLOAT_EQ(mesh->GetAlphaVertex(0), 1);
    EXPECT_EQ(mesh->GetNumberOfTexVerts(), 2);
}

TEST_F(IGameMeshTest, FaceMaterialsOfAMultiMaterialWrapByTheirCount) {
    MultiMtl* multi = scene->Create<MultiMtl>();
    multi->SetName("Multi");
    StdMat* wood = scene->Create<StdMat>();
    wood->SetName("Wood");
    wood->diffuse = Color(0.5f, 0.25f, 1);
    StdMat* brick = scene->Create<StdMat>();
    brick->SetName("Brick");
    BitmapTex* map = scene->Create<BitmapTex>();
    map->SetMapName("C:\\maps\\brick.tga");
    // Sets the U tiling to 2 at time 0; the UV generator view reads it back at the end.
    map->GetUVGen()->SetUScl(2, 0);
    brick->SetSubTexmap(ID_DI, map);
    multi->SetSubMtl(0, wood);
    multi->SetSubMtl(1, brick);
    node->SetMtl(multi);
    IGameMesh* mesh = MeshOf(node);
    // Face 0 has material id 0 and picks the first sub-material.
    IGameMaterial* m0 = mesh->GetMaterialFromFace(0);
    IGameMaterial* m2 = mesh->GetMaterialFromFace(2);  // id 5 wraps to 1
    ASSERT_NE(m0, nullptr);
    EXPECT_STREQ(m0->GetMaterialName(), "Wood");
    EXPECT_STREQ(m2->GetMaterialName(), "Brick");
    EXPECT_EQ(m2, mesh->GetMaterialFromFace(1));  // one view per host material
    IGameMaterial* top = igame->GetIGameNode(node)->GetNodeMaterial();
    EXPECT_TRUE(top->IsMultiType());
    // The multi material holds no diffuse of its own; the colour is read from the sub-material's
    // view.
    EXPECT_EQ(top->GetDiffuseData(), nullptr);
    Point3 diffuse;
    ASSERT_EQ(m0->GetDiffuseData()->GetType(), IGAME_POINT3_PROP);
    ASSERT_TRUE(m0->GetDiffuseData()->GetPropertyValue(diffuse, TIME_NegInfinity));
    ExpectPoint(diffuse, 0.5f, 0.25f, 1);
    ASSERT_EQ(m2->GetNumberOfTextureMaps(), 1);
    IGameTextureMap* tex = m2->GetIGameTextureMap(0);
    EXPECT_STREQ(tex->GetBitmapFileName(), "C:\\maps\\brick.tga");
    EXPECT_EQ(tex->GetMaxTexmap()->ClassID(), BMTEX_CLASS_ID);
    float u = 0;
    ASSERT_TRUE(tex->GetIGameUVGen()->GetUTilingData()->GetPropertyValue(u));
    EXPECT_FLOAT_EQ(u, 2);
}

TEST_F(IGameMeshTest, SkinMovesWithItsBoneAndIsReadThroughIGame) {
    INode* bone = scene->CreateNode("Bone");
    SkinModifier* skin = testscene::SkinToOneBone(*scene, node, tri, bone);
    SetPosition(bone, Point3(0, 0, 2));  // the bone moves up by 2 after binding
    Object* evaluated = node->EvalWorldState(0).obj;
    // Vertex 1 at (1, 0, 0) is carried up by the bone's 2 units to (1, 0, 2).
    ExpectPoint(static_cast<TriObject*>(evaluated)->mesh.getVert(1), 1, 0, 2);
    skin->SetAFlag(A_MOD_DISABLED);
    // The disabled flag is set directly and then announced with a change message; the count check
    // below expects this one message.
    skin->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    ExpectPoint(static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.getVert(1), 1, 0, 0);
    EXPECT_EQ(skin->NotificationCount(), 1);
    // The flag is cleared again so the skin is enabled for the IGame reads below.
    skin->ClearAFlag(A_MOD_DISABLED);

    // Initialised again because the bone and skin were added after SetUp had already initialised
    // IGame.
    igame->InitialiseIGame();
    IGameObject* obj = igame->GetIGameNode(node)->GetIGameObject();
    IGameSkin* iskin = obj->GetIGameSkin();
    ASSERT_NE(iskin, nullptr);
    EXPECT_EQ(iskin->GetSkinType(), IGameSkin::IGAME_SKIN);
    EXPECT_EQ(iskin->GetTotalBoneCount(), 1);
    EXPECT_EQ(iskin->GetBone(0), bone);
    // Vertex 2 is bound to the single bone with weight 1.
    EXPECT_EQ(iskin->GetNumberOfBones(2), 1);
    EXPECT_FLOAT_EQ(iskin->GetWeight(2, 0), 1);
    EXPECT_EQ(iskin->GetIGameBone(2, 0)->GetMaxNode(), bone);
    EXPECT_EQ(iskin->GetBone(9, 0), nullptr);
    EXPECT_EQ(obj->GetNumModifiers(), 1);
    EXPECT_EQ(obj->GetIGameModifier(0)->GetModifierType(), IGameModifier::IGAME_SKIN);
}

TEST_F(IGameMeshTest, PhysiqueInitialPoseAndMorpherWeights) {
    INode* bone = scene->CreateNode("Bone");
    INode* target = scene->CreateNode("Target");
    target->SetObjectRef(MakeMesh(*scene, {Point3(0, 0, 0), Point3(3, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)}, {}));
    IDerivedObject* derived = scene->Create<IDerivedObject>(tri);
    auto* physique = new PhysiqueModifier;
    physique->skinInitTM = node->GetObjectTM(0);
    physique->AddBone(bone, bone->GetNodeTM(0));
    // All four vertices follow bone 0 fully, so the Physique moves them rigidly with that bone.
    physique->weights.assign(4, {BoneWeight{0, 1.0f}});
    auto* morpher = new MorpherModifier;
    // At weight 50 the morph goes halfway: vertex 1 moves from x 1 toward the target's x 3,
    // landing at 2.
    morpher->AddChannel(target, 50);
    derived->AddModifier(physique);   // on top
    derived->AddModifier(morpher, nullptr, 1);  // below it
    node->SetObjectRef(derived);
    SetPosition(bone, Point3(0, 0, 2));
    // Morpher first (halfway from x 1 to 3), then Physique moves it up.
    ExpectPoint(static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.getVert(1), 2, 0, 2);
    auto* phy = static_cast<IPhysiqueExport*>(physique->GetInterface(I_PHYINTERFACE));
    ASSERT_NE(phy, nullptr);
    // The initial pose drops the bone's 2-unit rise but keeps the morph, so vertex 1 reads (2, 0,
    // 0).
    phy->SetInitialPose(true);
    ExpectPoint(static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.getVert(1), 2, 0, 0);
    physique->ReleaseInterface(I_PHYINTERFACE, phy);
    EXPECT_EQ(physique->OpenInterfaces(), 0);
    phy->SetInitialPose(false);

    igame->InitialiseIGame();
    IGameObject* obj = igame->GetIGameNode(node)->GetIGameObject();
    // Modifiers are listed from the top: index 0 is the Physique, index 1 the morpher below it.
    ASSERT_EQ(obj->GetNumModifiers(), 2);
    EXPECT_EQ(obj->GetIGameSkin()->GetSkinType(), IGameSkin::IGAME_PHYSIQUE);
    ASSERT_EQ(obj->GetIGameModifier(1)->GetModifierType(), IGameModifier::IGAME_MORPHER);
    auto* imorph = static_cast<IGameMorpher*>(obj->GetIGameModifier(1));
    EXPECT_EQ(imorph->GetMorphType(), 1);
    ASSERT_EQ(imorph->GetNumberOfMorphTargets(), 1);
    EXPECT_EQ(imorph->GetMorphTarget(0)->GetMaxNode(), target);
    Control* weight = imorph->GetMorphWeight(0)->GetMaxControl(IGAME_FLOAT);
    float w = 0;
    Interval valid = FOREVER;
    // The channel's weight controller returns the 50 given when the channel was added.
    weight->GetValue(0, &w, valid);
    EXPECT_FLOAT_EQ(w, 50);
}

TEST_F(IGameMeshTest, ObjectTypesFollowTheObjects) {
    INode* light = scene->CreateNode("Light");
    light->SetObjectRef(scene->Create<GenLight>(FSPOT_LIGHT));
    INode* camera = scene->CreateNode("Camera");
    camera->SetObjectRef(scene->Create<GenCamera>());
    INode* bone = scene->CreateNode("Bone");
    bone->SetObjectRef(scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID));
    INode* sphere = scene->CreateNode("Sphere");
    SphereObject* sphereObject = scene->Create<SphereObject>();
    // Parameter 1 of the sphere's block is set to 8 at time 0 and read back through the IGame
    // object's host object.
    sphereObject->GetParamBlock()->SetValue(1, 0, 8);
    sphere->SetObjectRef(sphereObject);
    INode* helper = scene->CreateNode("Helper");
    helper->SetObjectRef(scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID));
    igame->InitialiseIGame();
    auto type = [&](INode* n) { return igame->GetIGameNode(n)->GetIGameObject()->GetIGameType(); };
    EXPECT_EQ(type(light), IGameObject::IGAME_LIGHT);
    EXPECT_EQ(type(camera), IGameObject::IGAME_CAMERA);
    EXPECT_EQ(type(bone), IGameObject::IGAME_BONE);
    EXPECT_EQ(type(helper), IGameObject::IGAME_HELPER);
    EXPECT_EQ(type(sphere), IGameObject::IGAME_MESH);
    IGameObject* s = igame->GetIGameNode(sphere)->GetIGameObject();
    EXPECT_EQ(s->GetMaxObject()->ClassID(), SPHERE_CLASS_ID);
    int segments = 0;
    Interval valid = FOREVER;
    ASSERT_TRUE(s->GetMaxObject()->GetParamBlock()->GetValue(1, 0, segments, valid));
    EXPECT_EQ(segments, 8);
    s->InitializeData();
    // With 8 segments the mesh view is expected to have 2 + 3 * 8 = 26 vertices.
    EXPECT_EQ(static_cast<IGameMesh*>(s)->GetNumberOfVerts(), 2 + 3 * 8);
    LightState ls;
    // The evaluated world state of the light node is a light object whose state keeps the
    // FSPOT_LIGHT type given at creation.
    static_cast<LightObject*>(light->EvalWorldState(0).obj)->EvalLightState(0, valid, &ls);
    EXPECT_EQ(ls.type, FSPOT_LIGHT);
}
