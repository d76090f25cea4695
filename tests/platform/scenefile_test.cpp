// The scene file: read and written back unchanged, and bad files rejected
// with the file, the place in the document and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IGame/IGame.h"
#include "scene_builders.h"
#include "scenefile.h"

namespace {
// TAVREL_SOURCE_DIR comes from the build, so the path works from any working directory.
const std::string kExample = std::string(TAVREL_SOURCE_DIR) + "/examples/tower-scene.json";

// Reads in binary so line ends come back byte for byte, which the exact text comparisons rely on;
// a file that cannot be opened gives an empty string, which callers assert against.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// On failure this records a non-fatal failure with the message and returns null, so callers must
// still assert the pointer before using it.
std::unique_ptr<HostScene> Read(const std::string& text) {
    std::unique_ptr<HostScene> scene;
    std::string error;
    EXPECT_TRUE(scenefile::ReadSceneText(text, "test.json", scene, error)) << error;
    return scene;
}

// Reports under the name "bad.json", which every expected message begins with, and also checks
// that a refusal returns no scene.
std::string ErrorOf(const std::string& text) {
    std::unique_ptr<HostScene> scene;
    std::string error;
    EXPECT_FALSE(scenefile::ReadSceneText(text, "bad.json", scene, error)) << text;
    EXPECT_EQ(scene, nullptr);
    return error;
}

// A scene of every kind of thing the model holds, built in code.
void BuildFullScene(HostScene& scene) {
    // The following values differ from a new scene's, so the round-trip test fails if the writer
    // leaves any of them out.
    scene.systemUnitType = UNITS_METERS;
    scene.systemUnitScale = 0.5;
    scene.animRange = Interval(-160, 3200);
    scene.ticksPerFrame = 200;
    scene.ambient = Point3(0.1f, 0.2f, 0.3f);
    // One atmospheric known only by its class id, and one standard fog with a changed type.
    scene.atmospherics.push_back(scene.Create<Atmospheric>(Class_ID(7, 8)));
    StdFog* fog = scene.Create<StdFog>();
    fog->type = 1;
    scene.atmospherics.push_back(fog);
    scene.directories[APP_PLUGCFG_DIR] = "C:\\max\\plugcfg";
    scene.SetProperty(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, "--Tavrel--\r\nupAxis=z\r\n--Tavrel--");
    // A property stored by its number, 9, with the type VT_I4, which is read back as -4 after the
    // round trip.
    PROPVARIANT number;
    number.vt = VT_I4;
    number.lVal = -4;
    scene.SetPropertyValue(PROPSET_SUMMARYINFO, 9, number);

    StdMat* wood = scene.Create<StdMat>();
    wood->SetName("Wood");
    wood->opacity = 0.25f;
    BitmapTex* bump = scene.Create<BitmapTex>();
    bump->SetMapName("bump.png");
    bump->GetUVGen()->mapChannel = 3;
    wood->SetSubTexmap(ID_BU, bump);
    // The reflection slot holds a texture map known only by its class id, beside the bump bitmap
    // on map channel 3.
    wood->SetSubTexmap(ID_RL, scene.Create<Texmap>(Class_ID(0x1200, 0)));
    StdMat* twin = scene.Create<StdMat>();
    twin->SetName("Wood");  // a second material of the same name
    MultiMtl* multi = scene.Create<MultiMtl>();
    multi->SetName("Multi");
    multi->SetSubMtl(0, wood);
    // Slot 1 is left empty, so the gap between sub-materials 0 and 2 must survive the round trip.
    multi->SetSubMtl(2, twin);
    scene.Create<Mtl>(Class_ID(0x3E0810D6, 0x603532CB))->SetName("Shader");

    // One face whose smoothing word has its high bit set, 0x80000001, and material id 3.
    TriObject* tri = testscene::MakeMesh(scene, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 0x80000001u, 3}});
    // The alpha channel has map vertices but no map faces, while channel 2 has both.
    tri->mesh.Map(MAP_ALPHA).tv = {Point3(0.5f, 0, 0)};
    tri->mesh.Map(2).tv = {Point3(0.1f, 0.2f, 0.3f)};
    tri->mesh.Map(2).tf = {TVFace(0, 0, 0)};
    SphereObject* sphere = scene.Create<SphereObject>();
    sphere->GetParamBlock()->SetValue(1, 0, 4);
    GenLight* light = scene.Create<GenLight>(7);
    light->state.useAtten = TRUE;
    light->state.attenEnd = 500;
    GenCamera* camera = scene.Create<GenCamera>();
    camera->SetClassID(LOOKAT_CAM_CLASS_ID);
    camera->state.isOrtho = TRUE;
    // Objects known only by class and superclass id, one of them a bone with a mesh.
    auto* joint = scene.Create<GenericObject>(Class_ID(0x754274C6, 0x4B6750EB), HELPER_CLASS_ID);
    auto* boneObject = scene.Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID);
    boneObject->hasMesh = true;

    INode* root = scene.CreateNode("Box01");
    INode* bone = scene.CreateNode("Bone", root);
    bone->SetObjectRef(boneObject);
    INode* dup = scene.CreateNode("Box01", root);  // the same name again
    dup->SetObjectRef(sphere);
    dup->Hide(TRUE);
    dup->SetCastShadows(FALSE);
    INode* lit = scene.CreateNode("Light");
    lit->SetObjectRef(light);
    // The light aims at a node below another root, a reference across the hierarchy.
    lit->SetTarget(bone);
    INode* cam = scene.CreateNode("Camera");
    cam->SetObjectRef(camera);
    cam->SetRcvShadows(FALSE);
    INode* other = scene.CreateNode("Joint");
    other->SetObjectRef(joint);
    // A transform controller of a class the model knows only by id.
    other->SetTMController(NewController(Class_ID(0x9154, 0), ControlKind::Transform));

    // The stack ends up as skin at 0, morpher at 1, physique at 2 and the disabled modifier at 3,
    // the order checked in the round-trip test.
    IDerivedObject* derived = scene.Create<IDerivedObject>(tri);
    auto* skin = new SkinModifier(SKIN2_CLASSID);
    skin->skinInitTM = TransMatrix(Point3(1, 2, 3));
    skin->AddBone(bone, RotateZMatrix(0.5f));
    // Three weight lists for three vertices, the middle one empty, so an empty list must be
    // written and read back in its place.
    skin->weights = {{BoneWeight{0, 0.75f}}, {}, {BoneWeight{0, 1}}};
    derived->AddModifier(skin);
    auto* morpher = new MorpherModifier;
    morpher->AddChannel(dup, 25);
    derived->AddModifier(morpher, nullptr, 1);
    auto* physique = new PhysiqueModifier;
    physique->SetInitialPose(true);
    derived->AddModifier(physique, nullptr, 2);
    auto* smooth = new Modifier(Class_ID(0x000C4D31, 0));
    // Disabled, so IsEnabled is expected to be false for modifier 3 after the round trip.
    smooth->SetAFlag(A_MOD_DISABLED);
    derived->AddModifier(smooth, nullptr, 3);
    auto* modTrack = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    modTrack->AddNote(100, "animationName=run");
    skin->AddNoteTrack(modTrack);
    root->SetObjectRef(derived);
    root->SetMtl(multi);
    root->SetUserPropBuffer("--Tavrel--\r\nexportMeshes=true\r\n--Tavrel--");
    root->SetObjOffsetPos(Point3(0, 0, -1));
    root->SetObjOffsetRot(Quat(AngAxis(Point3(0, 0, 1), 0.25f)));

    Control* tm = root->GetTMController();
    auto* pos = static_cast<KeyframeControl*>(NewController(Class_ID(LININTERP_POSITION_CLASS_ID, 0), ControlKind::Position));
    // Linear keys from (0, 0, 0) at time 0 to (10, 0, 0) at 4800, so at 2400 the node stands
    // halfway, at x = 5, which the round-trip test checks.
    pos->AddKey(0, PointValue(Point3(0, 0, 0)));
    pos->AddKey(4800, PointValue(Point3(10, 0, 0)));
    tm->SetPositionController(pos);
    auto* euler = new EulerRotationControl;
    static_cast<KeyframeControl*>(euler->GetZController())->AddKey(2400, FloatValue(1.5f));
    tm->SetRotationController(euler);
    // A scale controller known only by its class id.
    tm->SetScaleController(NewController(Class_ID(0xABC, 0), ControlKind::Scale));
    // The camera's rotation is a look-at constraint aimed at the bone, with axis 1 and flip on.
    auto* lookAt = new LookAtConstraint;
    lookAt->targets.push_back(bone);
    lookAt->axis = 1;
    lookAt->flip = TRUE;
    cam->GetTMController()->SetRotationController(lookAt);
    auto* nodeTrack = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    nodeTrack->AddNote(0, "a");
    root->AddNoteTrack(nodeTrack);
    // Two nodes selected, camera first; the round trip is expected to give a selection of 2.
    scene.Select(cam);
    scene.Select(root);
}
}  // namespace

// Reading and then writing the example must give its bytes back, so the writer's member order,
// number forms, indentation and line ends all have to match the example's.
TEST(SceneFileTest, ExampleIsWrittenBackUnchanged) {
    std::string text = FileText(kExample);
    ASSERT_FALSE(text.empty()) << kExample;
    auto scene = Read(text);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scenefile::SceneText(*scene), text);
}

// Loads through the host interface, then checks the facts the example is meant to show: its
// hierarchy, selection, units, targets, mesh, materials and file properties.
TEST(SceneFileTest, ExampleHoldsWhatItsDocumentationPromises) {
    Interface* ip = GetCOREInterface();
    std::string error;
    ASSERT_TRUE(scenefile::LoadSceneFile(kExample, *ip, error)) << error;
    INode* tower = ip->GetINodeByName("Tower");
    ASSERT_NE(tower, nullptr);
    // The host names the file it opened, in full.
    EXPECT_EQ(std::string(ip->GetCurFilePath().data()), std::filesystem::absolute(kExample).lexically_normal().string());
    EXPECT_STREQ(ip->GetCurFileName().data(), "tower-scene.json");
    EXPECT_STREQ(tower->GetParentNode()->GetName(), "Base");
    EXPECT_EQ(ip->GetSelNode(0), tower);
    // The example's units are expected to make one scene unit 0.01 of a meter.
    EXPECT_NEAR(GetMasterScale(UNITS_METERS), 0.01, 1e-12);
    // The root's second child is expected to aim at the node named "Spot01.Target".
    EXPECT_EQ(ip->GetRootNode()->GetChildNode(1)->GetTarget(), ip->GetINodeByName("Spot01.Target"));
    auto* mesh = static_cast<TriObject*>(tower->GetObjectRef());
    ASSERT_EQ(mesh->mesh.getNumFaces(), 12);
    EXPECT_EQ(mesh->mesh.faces[2].getSmGroup(), 2u);
    EXPECT_TRUE(mesh->mesh.mapSupport(1));
    EXPECT_EQ(tower->GetMtl()->NumSubMtls(), 2);
    PROPSPEC spec;
    spec.propid = PIDSI_COMMENTS;
    const PROPVARIANT* comments = ip->GetPropertyVariant(PROPSET_SUMMARYINFO, ip->FindProperty(PROPSET_SUMMARYINFO, &spec));
    ASSERT_NE(comments, nullptr);
    // The scene's comments property carries a block of export options that starts with the same
    // marker line as a node's user properties.
    EXPECT_NE(std::string(comments->pszVal).find("--Tavrel--\r\nexportMeshes=true\r\n"), std::string::npos);
    // The mirrored spire comes through IGame with a negative determinant.
    IGameScene* igame = GetIGameInterface();
    // Initialisation is told to succeed before InitialiseIGame is called, and IGame is released
    // afterwards.
    igame->SetInitialiseFails(false);
    ASSERT_TRUE(igame->InitialiseIGame());
    EXPECT_LT(igame->GetIGameNode(ip->GetINodeByName("Spire"))->GetWorldTM(0).Determinant(), 0);
    igame->ReleaseIGame();
}

// After a file has been loaded, NewScene has to clear both the file path and the file name.
TEST(SceneFileTest, ANewSceneComesFromNoFile) {
    Interface* ip = GetCOREInterface();
    std::string error;
    ASSERT_TRUE(scenefile::LoadSceneFile(kExample, *ip, error)) << error;
    ip->NewScene();
    EXPECT_TRUE(ip->GetCurFilePath().isNull());
    EXPECT_TRUE(ip->GetCurFileName().isNull());
}

// The fixture must survive the byte-for-byte round trip first; it is then loaded through the host
// for the animation checks.
TEST(SceneFileTest, AnimatedSkinnedAndMorphedSceneIsWrittenBackUnchanged) {
    const std::string path = std::string(TAVREL_SOURCE_DIR) + "/tests/platform/fixtures/animated-scene.json";
    std::string text = FileText(path);
    ASSERT_FALSE(text.empty()) << path;
    auto scene = Read(text);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scenefile::SceneText(*scene), text);

    Interface* ip = GetCOREInterface();
    std::string error;
    ASSERT_TRUE(scenefile::LoadSceneFile(path, *ip, error)) << error;
    // The fixture's range, from -480 to 9600 ticks.
    EXPECT_EQ(ip->GetAnimRange().Start(), -480);
    EXPECT_EQ(ip->GetAnimRange().End(), 9600);
    INode* body = ip->GetINodeByName("Body");
    INode* lower = ip->GetINodeByName("Lower");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(lower, nullptr);

    // Bound in the pose of time 0: the strip lies where its node puts it.
    auto worldVertex = [&](int v, TimeValue t) {
        // The evaluated mesh vertex is in object space, so multiplying by the node's object
        // transform at t places it in the world.
        return static_cast<TriObject*>(body->EvalWorldState(t).obj)->mesh.getVert(v) * body->GetObjectTM(t);
    };
    EXPECT_NEAR(Length(worldVertex(2, 0) - Point3(5, 0, 0)), 0, 1e-5);
    // A second on, the morph has stretched the tip from 4 to 8 units out,
    // and the tip has gone with the lower bone (bound at (3, 0, 0)), which
    // turned with the upper one and on its own.
    const Point3 tip = worldVertex(2, 4800);
    // The inverse of the lower bone's node transform brings the tip into the bone's own space,
    // where it must lie at (6, 0, 0).
    EXPECT_NEAR(Length(tip * Inverse(lower->GetNodeTM(4800)) - Point3(6, 0, 0)), 0, 1e-4);
    // (9, 0, 0) is the bone's bind point (3, 0, 0) plus 6 along x with no turning at all, so
    // staying more than 1 away from it shows that the bones' rotations moved the tip.
    EXPECT_GT(Length(tip - Point3(9, 0, 0)), 1);

    // Every controller class and its keys.
    Control* tm = lower->GetTMController();
    EXPECT_EQ(tm->GetPositionController()->ClassID(), Class_ID(TCBINTERP_POSITION_CLASS_ID, 0));
    EXPECT_EQ(tm->GetRotationController()->ClassID(), Class_ID(LININTERP_ROTATION_CLASS_ID, 0));
    IKeyControl* scaleKeys = GetKeyControlInterface(tm->GetScaleController());
    ASSERT_NE(scaleKeys, nullptr);
    ITCBScaleKey last;
    // Key 1 is the second and last scale key.
    scaleKeys->GetKey(1, &last);
    EXPECT_EQ(last.time, 9600);
    EXPECT_EQ(last.val.s, Point3(2, 2, 2));
    Control* euler = ip->GetINodeByName("Upper")->GetTMController()->GetRotationController();
    ASSERT_EQ(euler->ClassID(), Class_ID(EULER_CONTROL_CLASS_ID, 0));
    // Asserted first because the next line calls GetNumKeys on the result.
    ASSERT_NE(GetKeyControlInterface(euler->GetZController()), nullptr);
    EXPECT_EQ(GetKeyControlInterface(euler->GetZController())->GetNumKeys(), 2);

    // Note tracks on the node, its object, its skin and its morpher.
    auto* stack = static_cast<IDerivedObject*>(body->GetObjectRef());
    ASSERT_EQ(stack->NumModifiers(), 2);
    EXPECT_EQ(body->NumNoteTracks(), 1);
    EXPECT_EQ(stack->GetObjRef()->NumNoteTracks(), 1);
    // The skin at modifier 0 holds a note track with four keys, and the morpher at 1 holds one
    // note track of its own.
    EXPECT_EQ(static_cast<DefNoteTrack*>(stack->GetModifier(0)->GetNoteTrack(0))->NumKeys(), 4);
    EXPECT_EQ(stack->GetModifier(1)->NumNoteTracks(), 1);
    auto* physique = static_cast<PhysiqueModifier*>(
        static_cast<IDerivedObject*>(ip->GetINodeByName("Rig")->GetObjectRef())->GetModifier(0));
    // The physique modifier on "Rig" is the first in its stack and must come back in its initial
    // pose.
    EXPECT_TRUE(physique->InInitialPose());
}

TEST(SceneFileTest, EveryPartOfTheModelSurvivesARoundTrip) {
    HostScene built;
    BuildFullScene(built);
    // The built scene is written once, read back, and written again; the two texts must match, so
    // anything the reader drops or changes shows up as a difference.
    std::string first = scenefile::SceneText(built);
    auto back = Read(first);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(scenefile::SceneText(*back), first);
    // Spot checks that the values came back as values, not only as text.
    INode* box = back->GetRootNode()->GetChildNode(0);
    ASSERT_EQ(box->GetObjectRef()->SuperClassID(), GEN_DERIVOB_CLASS_ID);
    auto* derived = static_cast<IDerivedObject*>(box->GetObjectRef());
    ASSERT_EQ(derived->NumModifiers(), 4);
    EXPECT_EQ(derived->GetModifier(0)->ClassID(), SKIN2_CLASSID);
    EXPECT_FALSE(derived->GetModifier(3)->IsEnabled());
    EXPECT_EQ(derived->GetModifier(0)->NumNoteTracks(), 1);
    // Bone was created under Box01 before the duplicate, so the hidden second "Box01" is child 1.
    EXPECT_STREQ(box->GetChildNode(1)->GetName(), "Box01");
    EXPECT_TRUE(box->GetChildNode(1)->IsHidden());
    Matrix3 world = box->GetNodeTM(2400);
    // Halfway between the keys at 0 and 4800, the linear position x is (0 + 10) / 2 = 5.
    EXPECT_NEAR(world.GetTrans().x, 5, 1e-5);
    EXPECT_EQ(back->Selection().size(), 2u);
    const PROPVARIANT* number = back->GetProperty(PROPSET_SUMMARYINFO, 9);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->lVal, -4);
}

TEST(SceneFileTest, WrittenFileReadsBack) {
    HostScene built;
    BuildFullScene(built);
    // Written into gtest's temporary folder, so the test needs no folder of its own.
    std::string path = ::testing::TempDir() + "/scenefile_roundtrip.json";
    std::string error;
    ASSERT_TRUE(scenefile::WriteSceneFile(path, built, error)) << error;
    std::unique_ptr<HostScene> back;
    ASSERT_TRUE(scenefile::ReadSceneFile(path, back, error)) << error;
    // The file read back must write out as exactly the bytes WriteSceneFile produced, so writing a
    // file and SceneText cannot differ.
    EXPECT_EQ(scenefile::SceneText(*back), FileText(path));
    // A path inside a folder that does not exist cannot be created, and the message must say so.
    EXPECT_FALSE(scenefile::WriteSceneFile(::testing::TempDir() + "/no/such/dir/x.json", built, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

TEST(SceneFileTest, AFileThatCannotBeReadKeepsTheCurrentScene) {
    Interface* ip = GetCOREInterface();
    // NewScene returns the scene, so a marker node can be created in it at once.
    ip->NewScene().CreateNode("Keep");
    std::string error;
    // A failed load must leave the current scene in place, as the marker node shows.
    EXPECT_FALSE(scenefile::LoadSceneFile("/no/such/scene.json", *ip, error));
    EXPECT_EQ(error, "/no/such/scene.json: cannot be opened for reading");
    EXPECT_NE(ip->GetINodeByName("Keep"), nullptr);
}

// One refused document. body begins with its own comma because it follows "version": 1 directly.
struct BadFile {
    const char* what;
    std::string body;  // the document's members after format and version
    const char* error;
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }

class SceneFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFileErrorTest, NamesTheFileThePlaceAndWhatWasExpected) {
    const BadFile& bad = GetParam();
    // Every case shares the same valid format and version, so the error can only come from body.
    std::string text = "{\"format\": \"tavrel-host-scene\", \"version\": 1" + bad.body + "}";
    EXPECT_EQ(ErrorOf(text), bad.error);
}

// Left open inside the mesh object; each case adds "faces" and closes the object and the list.
const std::string kMesh = R"(, "objects": [{"id": "m", "class": "mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], )";

// Node names serve as node ids, so a repeated name is refused as a duplicate id and a cycle is
// named at the node that closes it. A skin with no bones leaves no valid bone index, not even 0.
// For the time range, the lower bound in the message is the start, 100.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneFileErrorTest,
    ::testing::Values(
        BadFile{"wrong type", R"(, "nodes": [{"name": 5}])", "bad.json: at /nodes/0/name: expected a text, found 5"},
        BadFile{"face past the vertices", kMesh + R"("faces": [[0, 1, 3, 0, 0]]}])",
                "bad.json: at /objects/0/faces/0/2: expected the index of one of the 3 vertices, found 3"},
        BadFile{"negative index", kMesh + R"("faces": [[0, -1, 2]]}])",
                "bad.json: at /objects/0/faces/0/1: expected the index of one of the 3 vertices, found -1"},
        BadFile{"short face", kMesh + R"("faces": [[0, 1]]}])",
                "bad.json: at /objects/0/faces/0: expected a face [v0, v1, v2, smoothing groups, material id], found an array of 2 elements"},
        BadFile{"map face past the map vertices",
                kMesh + R"("faces": [[0,1,2]], "maps": [{"channel": 1, "vertices": [[0,0,0]], "faces": [[0,0,1]]}]}])",
                "bad.json: at /objects/0/maps/0/faces/0/2: expected the index of one of the 1 map vertices, found 1"},
        BadFile{"missing parent", R"(, "nodes": [{"name": "A", "parent": "B"}])",
                "bad.json: at /nodes/0/parent: expected the id of a node, found \"B\""},
        BadFile{"parent cycle", R"(, "nodes": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}])",
                "bad.json: at /nodes/1/parent: expected a node that is not this node or below it, found \"A\""},
        BadFile{"skin bone naming no node",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m", "modifiers": [{"class": "skin", "bones": [{"node": "Bone01"}]}]}])",
                "bad.json: at /nodes/0/modifiers/0/bones/0/node: expected the id of a node, found \"Bone01\""},
        BadFile{"weight of a missing bone",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m", "modifiers": [{"class": "skin", "weights": [[[0, 1]]]}]}])",
                "bad.json: at /nodes/0/modifiers/0/weights/0/0/0: expected the index of one of the skin's 0 bones, found 0"},
        BadFile{"duplicate node id", R"(, "nodes": [{"name": "A"}, {"name": "A"}])",
                "bad.json: at /nodes/1/name: expected an id that no other entry of the list has, found \"A\""},
        BadFile{"unknown member", R"(, "nodes": [{"name": "A", "hiden": true}])",
                "bad.json: at /nodes/0/hiden: expected one of the members \"id\", \"name\", \"parent\", \"object\", "
                "\"modifiers\", \"material\", \"transform\", \"offset\", \"userProperties\", \"hidden\", \"castShadows\", "
                "\"receiveShadows\", \"target\", \"noteTracks\", found an unknown member"},
        BadFile{"unknown object class", R"(, "objects": [{"id": "x", "class": "teapot"}])",
                "bad.json: at /objects/0/class: expected \"mesh\", \"sphere\", \"light\", \"camera\" or \"other\", found \"teapot\""},
        BadFile{"missing member", R"(, "objects": [{"class": "sphere"}])",
                "bad.json: at /objects/0: expected a member \"id\""},
        BadFile{"bad class id", R"(, "objects": [{"id": "x", "class": "other", "classId": ["0x12", "zz"], "superClassId": 16}])",
                "bad.json: at /objects/0/classId/1: expected a 32-bit word (a number or a text \"0x...\"), found \"zz\""},
        BadFile{"keys out of order",
                R"(, "nodes": [{"name": "A", "transform": {"position": {"keys": [{"time": 10, "value": [0,0,0]}, {"time": 5, "value": [0,0,0]}]}}}])",
                "bad.json: at /nodes/0/transform/position/keys/1/time: expected a time after the previous key's, found 5"},
        BadFile{"quaternion of three", R"(, "nodes": [{"name": "A", "transform": {"rotation": {"value": [0, 0, 1]}}}])",
                "bad.json: at /nodes/0/transform/rotation/value: expected an array of 4 elements, found an array of 3 elements"},
        BadFile{"unknown unit", R"(, "units": {"system": "parsecs"})",
                "bad.json: at /units/system: expected one of \"inches\", \"feet\", \"miles\", \"millimeters\", "
                "\"centimeters\", \"meters\", \"kilometers\", found \"parsecs\""},
        BadFile{"unknown material", R"(, "nodes": [{"name": "A", "material": "Gold"}])",
                "bad.json: at /nodes/0/material: expected the id of a material, found \"Gold\""},
        BadFile{"infinite number", R"(, "environment": {"ambient": [1e39, 0, 0]})",
                "bad.json: at /environment/ambient/0: expected a number within the range of a float, found 1e+39"},
        BadFile{"number beyond every range", R"(, "environment": {"ambient": [1e400, 0, 0]})",
                "bad.json: at line 1, column 79 (byte 79): expected a number within the range of a float, found 1e400"},
        BadFile{"look-at controller with a wrong flip",
                R"(, "nodes": [{"name": "A", "transform": {"rotation": {"class": "lookAt", "flip": 3}}}])",
                "bad.json: at /nodes/0/transform/rotation/flip: expected true or false, found 3"},
        BadFile{"look-at controller with a wrong axis",
                R"(, "nodes": [{"name": "A", "transform": {"rotation": {"class": "lookAt", "axis": "x"}}}])",
                "bad.json: at /nodes/0/transform/rotation/axis: expected a whole number from 0 to 2, found \"x\""},
        BadFile{"morph target naming no node",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m", "modifiers": [{"class": "morpher", "channels": [{"target": "B"}]}]}])",
                "bad.json: at /nodes/0/modifiers/0/channels/0/target: expected the id of a node, found \"B\""},
        BadFile{"selection naming no node", R"(, "selection": ["Ghost"])",
                "bad.json: at /selection/0: expected the id of a node, found \"Ghost\""},
        BadFile{"note keys out of order", R"(, "nodes": [{"name": "A", "noteTracks": [[{"time": 10}, {"time": 5}]]}])",
                "bad.json: at /nodes/0/noteTracks/0/1/time: expected a time not before the previous key's, found 5"},
        BadFile{"more weight lists than vertices",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m", "modifiers": [{"class": "skin", "weights": [[], [], [], []]}]}])",
                "bad.json: at /nodes/0/modifiers/0/weights: expected no more weight lists than the mesh's 3 vertices, found an array of 4 elements"},
        BadFile{"morph weight of another kind",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m"}, {"name": "B", "object": "m", "modifiers": [{"class": "morpher", "channels": [{"target": "A", "weight": {"class": "other", "classId": ["0x2002", "0x0"]}}]}]}])",
                "bad.json: at /nodes/1/modifiers/0/channels/0/weight/classId: expected a controller class of the slot's kind, found an array of 2 elements"},
        BadFile{"euler axis of another kind",
                R"(, "nodes": [{"name": "A", "transform": {"rotation": {"class": "euler", "x": {"class": "euler"}}}}])",
                "bad.json: at /nodes/0/transform/rotation/x/class: expected \"linear\", \"bezier\", \"tcb\" or \"other\", found \"euler\""},
        BadFile{"animation range ending before it starts", R"(, "time": {"start": 100, "end": 50})",
                "bad.json: at /time/end: expected a whole number from 100 to 2147483647, found 50"},
        BadFile{"initial pose on a morpher",
                kMesh + R"("faces": []}], "nodes": [{"name": "A", "object": "m", "modifiers": [{"class": "morpher", "channels": [], "initialPose": true}]}])",
                "bad.json: at /nodes/0/modifiers/0/initialPose: expected no skin values: only skin and physique modifiers have them, found true"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // Same renaming as in the mesh array tests: each character that is not a letter or digit
        // becomes '_'.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(SceneFileTest, TheMessageNamesThePlaceBehindADeeplyNestedValue) {
    // The place is searched for in document order, where "nodes" comes before
    // "units", which is read first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The "nodes" value would be refused too, but the reported error is the one for "units";
    // finding its place still means stepping over 100000 levels of nesting.
    EXPECT_EQ(ErrorOf("{\"format\": \"tavrel-host-scene\", \"version\": 1, \"nodes\": " + deep +
                      ", \"units\": {\"system\": 5}}"),
              "bad.json: at /units/system: expected a text, found 5");
}

TEST(SceneFileTest, ARepeatedMemberKeepsItsLastValue) {
    // "scale" appears twice in "units", and only the second value, 3, is kept.
    auto scene = Read("{\"format\": \"tavrel-host-scene\", \"version\": 1, \"units\": {\"scale\": 2, \"scale\": 3}}");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->systemUnitScale, 3.0);
}

TEST(SceneFileTest, DocumentsThatAreNotScenes) {
    // The text is 32 bytes long and the parser counts its end as byte 33, so a document cut off
    // after the comma is named one byte past its last character.
    EXPECT_EQ(ErrorOf("{\"format\": \"tavrel-host-scene\", "), "bad.json: at line 1, column 33 (byte 33): expected valid JSON");
    // A valid JSON value that is not an object is named "at the document", since there is no
    // member path yet.
    EXPECT_EQ(ErrorOf("[1, 2]"), "bad.json: at the document: expected an object, found an array of 2 elements");
    EXPECT_EQ(ErrorOf("{\"format\": \"other\", \"version\": 1}"),
              "bad.json: at /format: expected the text \"tavrel-host-scene\", found \"other\"");
    // The only version accepted is 1, so the range in the message runs from 1 to 1.
    EXPECT_EQ(ErrorOf("{\"format\": \"tavrel-host-scene\", \"version\": 2}"),
              "bad.json: at /version: expected a whole number from 1 to 1, found 2");
}

// A text that is not JSON is named by line and column, as an editor shows
// them (columns count characters, not bytes), and by byte.
TEST(SceneFileTest, ASyntaxErrorIsNamedByLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"a missing comma on line 3", "{\n  \"format\": \"tavrel-host-scene\",\n  \"version\": 1\n  \"nodes\": []\n}",
         "bad.json: at line 4, column 9 (byte 59): expected valid JSON"},
        {"a stray bracket after a name with umlauts",
         "{\"format\": \"tavrel-host-scene\", \"version\": 1,\r\n \"nodes\": [{\"name\": \"T\xC3\xBCrme\"]}",
         "bad.json: at line 2, column 28 (byte 76): expected valid JSON"},
        {"a text cut short after a line end", "{\"format\": \"tavrel-host-scene\",\n",
         "bad.json: at line 2, column 1 (byte 33): expected valid JSON"},
        {"an empty text", "", "bad.json: at line 1, column 1 (byte 1): expected valid JSON"},
        {"a number beyond every range on line 2", "{\"format\": \"tavrel-host-scene\", \"version\": 1,\n\"units\": {\"scale\": 1e999}}",
         "bad.json: at line 2, column 24 (byte 70): expected a number within the range of a float, found 1e999"},
    };
    // what is printed only when a case fails, to name it.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.what;
}

TEST(SceneFileTest, TheDocumentedExampleIsAScene) {
    std::string doc = FileText(std::string(TAVREL_SOURCE_DIR) + "/docs/host-scene.md");
    size_t section = doc.find("## A small example");
    ASSERT_NE(section, std::string::npos);
    // The example is the first ```json fence after the heading; begin + 8 skips the eight
    // characters of "```json\n" to reach the document.
    size_t begin = doc.find("```json\n", section);
    size_t end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    // Read parses only the fence's contents, so the documentation's own text around it has no
    // effect.
    auto scene = Read(doc.substr(begin + 8, end - begin - 8));
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->FindNode("Triangle"), nullptr);
}

// The bytes \xC4 and \xE9 do not form valid UTF-8, so they are expected to be written as U+FFFD,
// encoded EF BF BD.
TEST(SceneFileTest, TextsThatAreNotUtf8AreWrittenReplaced) {
    HostScene scene;
    scene.CreateNode("N\xC4")->SetUserPropBuffer("caf\xE9=1");
    std::string text = scenefile::SceneText(scene);
    EXPECT_NE(text.find("\"N\xEF\xBF\xBD\""), std::string::npos);
    // The replaced text is already UTF-8, so reading it and writing it again must give the same
    // text.
    auto back = Read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(scenefile::SceneText(*back), text);
}
