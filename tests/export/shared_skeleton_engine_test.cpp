// Two skinned meshes that share a skeleton name, one of them refused for a
// vertex that is not finite once placed, or written without skeleton for a
// weight of its skin that is not finite: the fault is that mesh's own, so
// the shared skeleton is written and linked, with its bone assignments, for
// the other mesh, whichever of the two is built first. Only when no other
// mesh links it is the skeleton left out.
#include <OgreBone.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConversionTestSupport.h"
#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "interface.h"
#include "log.h"
#include "message_boxes.h"
#include "modifier.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;
using testexport::SetLocal;

constexpr const char* kSkeleton = "Shared Rig.skeleton";

// What is wrong with "Sleeve.R", and what the export says of it; or which
// of the skeleton's files cannot be written.
enum class Fault { Vertex, Weight, BlockedBinary, BlockedText };
const char* const kWarnings[] = {
    "The mesh Sleeve.R.mesh.xml is not written: the mesh of \"Sleeve.R\" holds a number that is not finite once it "
    "is placed and scaled.",
    "The skeleton Shared Rig.skeleton is not linked: in the skin of \"Sleeve.R\", the bone \"Upper Arm\" has a "
    "weight on vertex 5 that is not a finite number.\n\nThe mesh is written without its skeleton.",
};

struct SharedSkeletonCase {
    const char* name;
    // The sleeves in the order their nodes are made, which is the order
    // they are built in; "Sleeve.R" is the faulty one.
    std::vector<const char*> sleeves;
    Fault fault;
};
void PrintTo(const SharedSkeletonCase& c, std::ostream* os) { *os << c.name; }

class SharedSkeletonEngineTest : public testexport::SceneExportTest,
                                 public ::testing::WithParamInterface<SharedSkeletonCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // "Upper Arm" and its child "Lower.Arm", under "Rig", which is no bone;
    // over the scene's second the lower arm turns a quarter about Z.
    void BuildRig() {
        INode* rig = scene->CreateNode("Rig");
        SetLocal(rig, Point3(0, 0, 2), Quat(), Point3(1, 1, 1));
        upper = scene->CreateNode("Upper Arm", rig);
        SetLocal(upper, Point3(0, 0, 0), Quat(), Point3(1, 1, 1));
        lower = scene->CreateNode("Lower.Arm", upper);
        SetLocal(lower, Point3(2, 0, 0), Quat(), Point3(1, 1, 1));
        testexport::RotationOf(lower)->AddKey(0, Quat());
        testexport::RotationOf(lower)->AddKey(4800, testexport::Turn(Point3(0, 0, 1), 90));
        scene->animRange = Interval(0, 4800);
    }

    // A strip of four rows of two vertices along X, rows 0 and 1 bound to
    // the upper arm, rows 2 and 3 to the lower. The faulty one has a corner
    // that its object offset's scale takes beyond the floats, or a weight
    // that is not a number.
    void BuildSleeve(const char* name) {
        const bool faulty = std::string(name) == "Sleeve.R" &&
                            (GetParam().fault == Fault::Vertex || GetParam().fault == Fault::Weight);
        const bool refused = faulty && GetParam().fault == Fault::Vertex;
        std::vector<Point3> verts;
        for (int row = 0; row < 4; ++row) {
            verts.emplace_back(static_cast<float>(row), -0.5f, 0);
            verts.emplace_back(static_cast<float>(row), 0.5f, 0);
        }
        if (refused) verts[7] = Point3(3e38f, 0.5f, 0);
        std::vector<testscene::FaceSpec> faces;
        for (DWORD row = 0; row < 3; ++row) {
            faces.push_back({2 * row, 2 * row + 2, 2 * row + 3, 1, 0});
            faces.push_back({2 * row, 2 * row + 3, 2 * row + 1, 1, 0});
        }
        INode* node = scene->CreateNode(name);
        sleeves[name] = node;
        SetLocal(node, Point3(0, 0, 2), Quat(), Point3(1, 1, 1));
        if (refused) node->SetObjOffsetScale(ScaleValue(Point3(2, 2, 2)));
        TriObject* tri = testscene::MakeMesh(*scene, verts, faces);
        auto* derived = scene->Create<IDerivedObject>(tri);
        node->SetObjectRef(derived);
        auto* skin = new SkinModifier;
        skin->skinInitTM = node->GetObjectTM(0);
        skin->AddBone(upper, upper->GetNodeTM(0));
        skin->AddBone(lower, lower->GetNodeTM(0));
        for (int row = 0; row < 4; ++row)
            skin->weights.insert(skin->weights.end(), 2, {BoneWeight{row < 2 ? 0 : 1, 1.0f}});
        if (faulty && GetParam().fault == Fault::Weight) skin->weights[5] = {BoneWeight{0, std::nanf("")}};
        derived->AddModifier(skin);
        // The faulty mesh's clips are no clips of a written skeleton: the one
        // it would leave out is named nowhere.
        if (faulty) {
            auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
            for (const auto& [time, note] : {std::pair<TimeValue, const char*>{0, "animationName=reach"}, {2400, ""},
                                             {2400, "animationName=reach"}, {4800, ""}})
                notes->AddNote(time, note);
            skin->AddNoteTrack(notes);
        }
        node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Shared Rig\r\n--Tavrel--");
    }

    INode* upper = nullptr;
    INode* lower = nullptr;
    std::map<std::string, INode*> sleeves;
};

TEST_P(SharedSkeletonEngineTest, TheSkeletonIsWrittenAndLinkedForTheMeshThatIsWritten) {
    BuildRig();
    bool good = false;
    for (const char* sleeve : GetParam().sleeves) {
        BuildSleeve(sleeve);
        good = good || std::string(sleeve) == "Sleeve L";
    }
    SetSceneSettings("upAxis=y");
    const size_t logged = GetCOREInterface()->Log()->Entries().size();
    // The faulty mesh fails the export, and says so; nothing else does.
    EXPECT_EQ(ExportFromFolder(), 0);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    EXPECT_EQ(boxes, kWarnings[static_cast<int>(GetParam().fault)]);
    EXPECT_EQ(fs::exists(directory / kSkeleton), good);
    // The host's log names, as left out on purpose, only files that are not
    // on disk, each with its cause as the record's own text: the refused
    // mesh's files, or the skeleton's where no other mesh wrote it.
    std::map<std::string, std::string> leftOut;
    const auto& entries = GetCOREInterface()->Log()->Entries();
    for (size_t i = logged; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, DWORD(SYSLOG_WARN)) << entries[i].title;
        EXPECT_FALSE(fs::exists(entries[i].title)) << entries[i].title;
        EXPECT_TRUE(leftOut.emplace(fs::path(entries[i].title).filename().string(), entries[i].text).second)
            << entries[i].title;
    }
    std::map<std::string, std::string> expected;
    if (GetParam().fault == Fault::Vertex) {
        const std::string why = "the mesh of \"Sleeve.R\" holds a number that is not finite once it is placed and scaled.";
        expected = {{"Sleeve.R.mesh.xml", why}, {"Sleeve.R.mesh", why}};
    } else if (!good) {
        const std::string why = "in the skin of \"Sleeve.R\", the bone \"Upper Arm\" has a weight on vertex 5 that is not "
                                "a finite number.";
        expected = {{"Shared Rig.skeleton.xml", why}, {kSkeleton, why}};
    }
    EXPECT_EQ(leftOut, expected);
    if (GetParam().fault == Fault::Vertex) {
        EXPECT_FALSE(fs::exists(directory / "Sleeve.R.mesh"));
    } else {
        // Written, and the engine finds neither skeleton link nor bone
        // assignments in it.
        const Tavrel::Testing::BinaryMesh unlinked((directory / "Sleeve.R.mesh").string(),
                                                   (directory / "reader.log").string());
        EXPECT_FALSE(unlinked->hasSkeleton());
        ASSERT_EQ(unlinked->getNumSubMeshes(), 1u);
        EXPECT_TRUE(unlinked->getSubMesh(0)->getBoneAssignments().empty());
    }
    if (!good) return;
    // One skeleton's text, not the refused mesh's build of it before.
    const std::string text = testexport::ReadFile(directory / "Shared Rig.skeleton.xml");
    EXPECT_EQ(text.find("<skeleton>"), text.rfind("<skeleton>"));

    // The engine links the written mesh to the skeleton and binds each
    // vertex to the bone its row was skinned to, and over the clip each
    // vertex goes where the host's skin takes it: the lower rows turn about
    // the elbow, the upper ones stay.
    testexport::EngineCharacter engine(directory.string(), "Sleeve L.mesh", kSkeleton);
    EXPECT_EQ(engine.Mesh().getSkeletonName(), kSkeleton);
    Ogre::Skeleton& skeleton = engine.Skeleton();
    ASSERT_EQ(skeleton.getNumBones(), 2u);
    ASSERT_EQ(engine.Mesh().getNumSubMeshes(), 1u);
    std::vector<Ogre::Vector3> blended, bound;
    engine.Blend(0, blended, bound);
    ASSERT_EQ(bound.size(), 8u);
    std::map<size_t, std::string> boneOf;
    for (const auto& [vertex, assignment] : engine.Mesh().getSubMesh(0)->getBoneAssignments()) {
        EXPECT_FLOAT_EQ(assignment.weight, 1.0f);
        EXPECT_EQ(boneOf.count(vertex), 0u) << vertex;
        boneOf[vertex] = skeleton.getBone(assignment.boneIndex)->getName();
    }
    ASSERT_EQ(boneOf.size(), bound.size());
    for (size_t v = 0; v < bound.size(); ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(boneOf[v], bound[v].x < 1.5f ? "Upper Arm" : "Lower.Arm");
    }
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, "Sleeve L", 0, sleeves.at("Sleeve L"), {0, 2400, 4800}, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

// The skeleton's own file cannot be written (a folder has its name): no
// binary mesh links it then, whose engine would look for it in vain, and
// the warning names each mesh.
class BlockedSkeletonEngineTest : public SharedSkeletonEngineTest {};

TEST_P(BlockedSkeletonEngineTest, NoMeshLinksTheSkeletonThatIsNotWritten) {
    BuildRig();
    for (const char* sleeve : GetParam().sleeves) BuildSleeve(sleeve);
    SetSceneSettings("upAxis=y");
    const char* blocked = GetParam().fault == Fault::BlockedText ? "Shared Rig.skeleton.xml" : kSkeleton;
    fs::create_directories(directory / blocked);
    EXPECT_EQ(ExportFromFolder(), 0);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text + "\n";
    std::string unlinked = "These meshes are written without a skeleton link or bone assignments, as the skeleton "
                           "their text links was not written:";
    for (const char* sleeve : GetParam().sleeves)
        unlinked += "\n" + (directory / (std::string(sleeve) + ".mesh")).string() + ": " + kSkeleton;
    EXPECT_NE(boxes.find(unlinked + "\n"), std::string::npos) << boxes;
    EXPECT_TRUE(fs::is_directory(directory / blocked));
    for (const char* sleeve : GetParam().sleeves) {
        SCOPED_TRACE(sleeve);
        const Tavrel::Testing::BinaryMesh mesh((directory / (std::string(sleeve) + ".mesh")).string(),
                                               (directory / "reader.log").string());
        EXPECT_FALSE(mesh->hasSkeleton());
        ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
        EXPECT_TRUE(mesh->getSubMesh(0)->getBoneAssignments().empty());
        EXPECT_EQ(mesh->getSubMesh(0)->vertexData->vertexCount, 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, BlockedSkeletonEngineTest,
    ::testing::Values(SharedSkeletonCase{"Binary", {"Sleeve L", "Sleeve.R"}, Fault::BlockedBinary},
                      SharedSkeletonCase{"Text", {"Sleeve.R", "Sleeve L"}, Fault::BlockedText}),
    [](const ::testing::TestParamInfo<SharedSkeletonCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Orders, SharedSkeletonEngineTest,
    ::testing::Values(SharedSkeletonCase{"RefusedFirst", {"Sleeve.R", "Sleeve L"}, Fault::Vertex},
                      SharedSkeletonCase{"RefusedLast", {"Sleeve L", "Sleeve.R"}, Fault::Vertex},
                      // No written mesh links it: the skeleton is left out.
                      SharedSkeletonCase{"RefusedAlone", {"Sleeve.R"}, Fault::Vertex},
                      SharedSkeletonCase{"WeightFirst", {"Sleeve.R", "Sleeve L"}, Fault::Weight},
                      SharedSkeletonCase{"WeightLast", {"Sleeve L", "Sleeve.R"}, Fault::Weight},
                      SharedSkeletonCase{"WeightAlone", {"Sleeve.R"}, Fault::Weight}),
    [](const ::testing::TestParamInfo<SharedSkeletonCase>& info) { return std::string(info.param.name); });

}  // namespace
