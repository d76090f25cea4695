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
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConversionTestSupport.h"
#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "ReadOnlyFile.h"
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

using MessageBoxesTest = testexport::MessageBoxesExportTest;

class SharedSkeletonEngineTest : public MessageBoxesTest, public ::testing::WithParamInterface<SharedSkeletonCase> {
protected:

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
        // The faulty mesh's clips: the second "reach" is left out of the
        // skeleton, named only where the skeleton is written.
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
    // The skeleton the refused mesh built is written for the other sleeve:
    // the clip it leaves out is named.
    const std::string reachLeftOut =
        GetParam().fault == Fault::Vertex && good
            ? "These animations are left out of the skeletons and meshes written:\nthe animation \"reach\" of "
              "\"Sleeve.R\" (0.5 to 1 seconds): an earlier animation of its note track has that name\n\nThe engine "
              "takes no skeleton or mesh with two animations of one name. The other animations are written; mend "
              "these and export again."
            : "";
    EXPECT_EQ(boxes, kWarnings[static_cast<int>(GetParam().fault)] + reachLeftOut);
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
    // The refused mesh's skin still builds the skeleton, with the clip its
    // note track sets up; a faulty weight leaves it to the other sleeve,
    // whose one clip spans the scene.
    if (GetParam().fault == Fault::Vertex)
        testexport::ExpectEngineSkinsLikeHost(engine, "reach", 0, sleeves.at("Sleeve L"), {0, 1200, 2400}, 1e-4f);
    else
        testexport::ExpectEngineSkinsLikeHost(engine, "Sleeve L", 0, sleeves.at("Sleeve L"), {0, 2400, 4800}, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

// The skeleton's own file cannot be written (a read-only file has its name): no
// binary mesh links it then, whose engine would look for it in vain, and
// the warning names each mesh.
class BlockedSkeletonEngineTest : public SharedSkeletonEngineTest {};

TEST_P(BlockedSkeletonEngineTest, NoMeshLinksTheSkeletonThatIsNotWritten) {
    BuildRig();
    for (const char* sleeve : GetParam().sleeves) BuildSleeve(sleeve);
    SetSceneSettings("upAxis=y");
    const char* blocked = GetParam().fault == Fault::BlockedText ? "Shared Rig.skeleton.xml" : kSkeleton;
    testsupport::PlaceReadOnlyFile(directory / blocked);
    EXPECT_EQ(ExportFromFolder(), 0);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text + "\n";
    std::string unlinked = "These meshes are written without a skeleton link or bone assignments, as the skeleton "
                           "their text links was not written:";
    for (const char* sleeve : GetParam().sleeves)
        unlinked += "\n" + (directory / (std::string(sleeve) + ".mesh")).string() + ": " + kSkeleton;
    EXPECT_NE(boxes.find(unlinked + "\n"), std::string::npos) << boxes;
    EXPECT_EQ(testexport::ReadFile(directory / blocked), testsupport::kReadOnlyFileText);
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

// ---- meshes over parts of one rig -------------------------------------------

namespace {

using testexport::SkinnedCharacter;
using testexport::SkinnedPart;

// The meshes a rig's skeleton may be shared by, each with a node of its own
// where the hero's stands: the hero over the whole rig; a glove over the arm
// and hand, its skin listing the hand first; a sword rigged to the hand. The
// glove and the sword also come bound or placed where the hero's skin and
// node are not, and the glove bound while it and the rig stood 3 units off,
// all alike.
// The glove may also come with its skin's own transform 2 units off
// (where the host shows it, not where it was modelled), and the helmet over
// the head with its node moved 50 units up once it was bound.
enum class Part { Hero, Glove, Sword, GloveBoundOff, SwordElsewhere, GloveBoundMoved, GloveSkinOff, HelmetMoved };
constexpr int kShortWalk = 2;
struct RigMesh {
    Part part;
    // The skin's note track holds "walk" (keyed) and "wave" (sampled), or
    // (kShortWalk) only the first half of "walk"; without it its one
    // animation spans the scene's range.
    int notes;
};

struct SharedRigCase {
    const char* name;
    // In the order their nodes are made, which is the order they are built in.
    std::vector<RigMesh> meshes;
    // The shared skeleton's bones as the engine numbers them.
    std::vector<std::string> bones;
    // The warning's lines, one per mesh and what it adds, misses or why it
    // does not link the skeleton; none: no warning.
    std::vector<std::string> lines;
};
void PrintTo(const SharedRigCase& c, std::ostream* os) { *os << c.name; }

const char* const kSharedRigWarning =
    "These meshes share a skeleton, which one of them builds from its node, skin and animations: the first in the "
    "export's order whose note track holds animations, else the first:%s\n\nA shared skeleton holds every bone of "
    "the meshes that link it, and the animations of the mesh that builds it. A mesh links it only where the engine "
    "plays the mesh as the host does: its node stands where the building mesh's node stands, and its skin binds "
    "each bone they share at the same pose.";

const char* NodeName(Part part) {
    static const char* const kNames[] = {"Hero",    "Glove.L", "Sword.001", "Glove.L",
                                         "Sword.001", "Glove.L", "Glove.L",   "Helmet"};
    return kNames[static_cast<int>(part)];
}

std::string AddsBones(const char* mesh, const char* bones, const char* builder) {
    return std::string("\n") + mesh + ".mesh (\"" + mesh + "\") links Rig.skeleton, to which it adds the bones " +
           bones + " that the skin of \"" + builder + "\" does not hold";
}
std::string BoundOff(const char* mesh, const char* bone, const char* holder) {
    return std::string("\n") + mesh + ".mesh (\"" + mesh + "\") is written without Rig.skeleton: its skin binds the bone \"" +
           bone + "\" at another pose than the skin of \"" + holder +
           "\", whose binding the skeleton holds; bind it at that pose, or give it a skeletonName of its own";
}

const std::vector<std::string> kRigOrder{"Hips", "Spine", "Chest", "Neck", "Head", "ArmL", "HandL"};
const std::vector<std::string> kHandFirst{"HandL", "ArmL", "Hips", "Spine", "Chest", "Neck", "Head"};
const char* const kBodyBones = "\"Hips\", \"Spine\", \"Chest\", \"Neck\", \"Head\"";

class SharedRigEngineTest : public MessageBoxesTest, public ::testing::WithParamInterface<SharedRigCase> {
protected:
    // The walker's rig, its hips under "Rig", a node that is no bone; the
    // body is a mesh of its own skeleton.
    void BuildRig() {
        character = testexport::BuildSkinnedCharacter(*scene, false);
        INode* rig = scene->CreateNode("Rig");
        testexport::SetLocal(rig, Point3(0.5f, -0.5f, 0), testexport::Turn(Point3(0, 0, 1), 15), Point3(1, 1, 1));
        rig->AttachChild(character.hips);
    }

    SkinnedPart AddMesh(const RigMesh& mesh) {
        const SkinnedCharacter& c = character;
        const char* name = NodeName(mesh.part);
        SkinnedPart part;
        switch (mesh.part) {
        case Part::Hero: part = testexport::AddSkinnedPart(*scene, c, name, {c.hips, c.spine, c.chest, c.neck, c.head, c.arm, c.hand}); break;
        case Part::Glove: part = testexport::AddSkinnedPart(*scene, c, name, {c.hand, c.arm}); break;
        case Part::Sword: part = testexport::AddSkinnedPart(*scene, c, name, {c.hand}); break;
        case Part::GloveBoundOff: part = testexport::AddSkinnedPart(*scene, c, name, {c.hand, c.arm}, {}, Point3(0, 0, 2)); break;
        case Part::SwordElsewhere: part = testexport::AddSkinnedPart(*scene, c, name, {c.hand}, Point3(2, 0, 0)); break;
        case Part::GloveBoundMoved:
            part = testexport::AddSkinnedPart(*scene, c, name, {c.hand, c.arm});
            part.skin->skinInitTM = part.skin->skinInitTM * TransMatrix(Point3(0, 3, 0));
            for (Matrix3& bind : part.skin->boneInitTMs) bind = bind * TransMatrix(Point3(0, 3, 0));
            break;
        case Part::GloveSkinOff:
            part = testexport::AddSkinnedPart(*scene, c, name, {c.hand, c.arm});
            part.skin->skinInitTM = part.skin->skinInitTM * TransMatrix(Point3(0, 2, 0));
            break;
        case Part::HelmetMoved:
            part = testexport::AddSkinnedPart(*scene, c, name, {c.head});
            testexport::SetLocal(part.node, part.node->GetNodeTM(0).GetTrans() + Point3(0, 0, 50),
                                 Quat(part.node->GetNodeTM(0)), Point3(1, 1, 1));
            break;
        }
        if (mesh.notes == kShortWalk) {
            auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
            notes->AddNote(0, "animationName=walk");
            notes->AddNote(2400, "");
            part.skin->AddNoteTrack(notes);
        } else if (mesh.notes) {
            auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
            for (const auto& [time, note] : {std::pair<TimeValue, const char*>{0, "animationName=walk"}, {4800, ""},
                                             {9600, "animationName=wave\r\nsampleInterval=0.25"}, {14400, ""}})
                notes->AddNote(time, note);
            part.skin->AddNoteTrack(notes);
        }
        part.node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
        return part;
    }

    SkinnedCharacter character;
};

TEST_P(SharedRigEngineTest, TheEngineSkinsEveryMeshThatLinksTheSkeletonWhereTheHostDoes) {
    const SharedRigCase& c = GetParam();
    BuildRig();
    std::vector<SkinnedPart> parts;
    for (const RigMesh& mesh : c.meshes) parts.push_back(AddMesh(mesh));
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    std::string lines;
    for (const std::string& line : c.lines) lines += line;
    std::string warning;
    if (!lines.empty()) warning.resize(std::snprintf(nullptr, 0, kSharedRigWarning, lines.c_str()) + 1);
    if (!lines.empty()) std::snprintf(warning.data(), warning.size(), kSharedRigWarning, lines.c_str());
    EXPECT_EQ(boxes, warning.c_str());

    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    // The key times of each animation the skeleton may hold, from its start.
    const std::string builder = NodeName(c.meshes.front().part);
    const std::map<std::string, std::pair<TimeValue, std::vector<TimeValue>>> kClips{
        {"walk", {0, {0, 1200, 2400, 3600, 4800}}},
        {"wave", {9600, {9600, 10800, 12000, 13200, 14400}}},
        {builder, {0, {0, 1200, 2400, 3600, 4800, 9600, 14400}}}};
    for (size_t m = 0; m < parts.size(); ++m) {
        const std::string mesh = NodeName(c.meshes[m].part) + std::string(".mesh");
        SCOPED_TRACE(mesh);
        const bool linked = warning.find("\n" + mesh + " (\"" + NodeName(c.meshes[m].part) + "\") is written without") ==
                            std::string::npos;
        if (!linked) {
            const Tavrel::Testing::BinaryMesh unlinked((directory / mesh).string(), (directory / "reader.log").string());
            EXPECT_FALSE(unlinked->hasSkeleton());
            EXPECT_TRUE(unlinked->getSubMesh(0)->getBoneAssignments().empty());
            // Without bones it shows where the host shows it at the start.
            testexport::ExpectMeshStandsWhereHostSkinsIt(*unlinked, parts[m].node, 1e-4f);
            continue;
        }
        testexport::EngineCharacter engine(directory.string(), mesh, "Rig.skeleton");
        EXPECT_EQ(engine.Mesh().getSkeletonName(), "Rig.skeleton");
        std::vector<std::string> bones;
        for (unsigned short b = 0; b < engine.Skeleton().getNumBones(); ++b)
            bones.push_back(engine.Skeleton().getBone(b)->getName());
        EXPECT_EQ(bones, c.bones);
        ASSERT_GT(engine.Skeleton().getNumAnimations(), 0u);
        for (unsigned short a = 0; a < engine.Skeleton().getNumAnimations(); ++a) {
            const std::string clip = engine.Skeleton().getAnimation(a)->getName();
            ASSERT_EQ(kClips.count(clip), 1u) << clip;
            const auto& [start, times] = kClips.at(clip);
            testexport::ExpectEngineSkinsLikeHost(engine, clip, start, parts[m].node, times, 1e-4f);
        }
    }
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, SharedRigEngineTest,
    ::testing::Values(
        SharedRigCase{"GloveAfterHero", {{Part::Hero, true}, {Part::Glove, true}}, kRigOrder, {}},
        SharedRigCase{"GloveBeforeHero",
                      {{Part::Glove, true}, {Part::Hero, true}},
                      kHandFirst,
                      {AddsBones("Hero", kBodyBones, "Glove.L")}},
        // The glove's skin binds its bones where the hero's does, in its
        // own frame: the hero's bones are placed under them in that frame.
        SharedRigCase{"GloveBoundMovedBeforeHero",
                      {{Part::GloveBoundMoved, true}, {Part::Hero, true}},
                      kHandFirst,
                      {AddsBones("Hero", kBodyBones, "Glove.L")}},
        SharedRigCase{"SwordGloveHero",
                      {{Part::Sword, true}, {Part::Glove, true}, {Part::Hero, true}},
                      kHandFirst,
                      {AddsBones("Glove.L", "\"ArmL\"", "Sword.001"), AddsBones("Hero", kBodyBones, "Sword.001")}},
        SharedRigCase{"HeroGloveSword", {{Part::Hero, true}, {Part::Glove, true}, {Part::Sword, true}}, kRigOrder, {}},
        // The skeleton holds the animations a user set up: the mesh whose
        // note track holds them builds it, wherever it stands in the order,
        // and a mesh without a note track misses no animation of its own.
        SharedRigCase{"HeroWithoutNotes",
                      {{Part::Hero, false}, {Part::Glove, true}},
                      kHandFirst,
                      {AddsBones("Hero", kBodyBones, "Glove.L")}},
        SharedRigCase{"GloveWithoutNotes", {{Part::Hero, true}, {Part::Glove, false}}, kRigOrder, {}},
        SharedRigCase{"GloveWithoutNotesFirst", {{Part::Glove, false}, {Part::Hero, true}}, kRigOrder, {}},
        // A clip of the skeleton's name over another span is the one the
        // mesh plays, and is named as such.
        SharedRigCase{"GloveWithAShorterWalk",
                      {{Part::Hero, true}, {Part::Glove, kShortWalk}},
                      kRigOrder,
                      {"\nGlove.L.mesh (\"Glove.L\") links Rig.skeleton, whose animation \"walk\" spans 0 to 1 seconds, "
                       "not 0 to 0.5 seconds as its own does: it plays the animation of \"Hero\""}},
        SharedRigCase{"NoneWithNotes",
                      {{Part::Glove, false}, {Part::Hero, false}},
                      kHandFirst,
                      {AddsBones("Hero", kBodyBones, "Glove.L")}},
        // A skin bound elsewhere, or a node that stands elsewhere, cannot be
        // played on the skeleton: that mesh is written without it.
        SharedRigCase{"GloveBoundOffAfterHero",
                      {{Part::Hero, true}, {Part::GloveBoundOff, true}},
                      kRigOrder,
                      {BoundOff("Glove.L", "HandL", "Hero")}},
        SharedRigCase{"GloveBoundOffBeforeHero",
                      {{Part::GloveBoundOff, true}, {Part::Hero, true}},
                      {"HandL", "ArmL"},
                      {BoundOff("Hero", "HandL", "Glove.L")}},
        SharedRigCase{"SwordElsewhere",
                      {{Part::Hero, true}, {Part::SwordElsewhere, true}},
                      kRigOrder,
                      {"\nSword.001.mesh (\"Sword.001\") is written without Rig.skeleton: at 0 seconds its node does not "
                       "stand where \"Hero\" stands, whose node the skeleton moves with; place it there, or give it a "
                       "skeletonName of its own"}},
        SharedRigCase{"GloveSkinOffAfterHero",
                      {{Part::Hero, true}, {Part::GloveSkinOff, true}},
                      kRigOrder,
                      {BoundOff("Glove.L", "HandL", "Hero")}},
        SharedRigCase{"HelmetMovedAfterHero",
                      {{Part::Hero, true}, {Part::HelmetMoved, false}},
                      kRigOrder,
                      {"\nHelmet.mesh (\"Helmet\") is written without Rig.skeleton: at 0 seconds its node does not "
                       "stand where \"Hero\" stands, whose node the skeleton moves with; place it there, or give it a "
                       "skeletonName of its own"}}),
    [](const ::testing::TestParamInfo<SharedRigCase>& info) { return std::string(info.param.name); });

}  // namespace

// ---- a face whose own clip is a pose clip -----------------------------------

namespace {

// A face on the head, its morpher's note track holding "smile", beside the
// hero whose skin's note track holds "walk": the hero builds the skeleton
// whichever is written first, and the face's smile, which its mesh holds as
// a pose animation, is missed by nobody.
class PoseClipOfASharedRigTest : public MessageBoxesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PoseClipOfASharedRigTest, ThePoseClipIsTheMeshsOwnAndTheBodysClipsAreTheSkeletons) {
    const bool faceFirst = GetParam();
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    auto* walk = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    walk->AddNote(0, "animationName=walk");
    walk->AddNote(4800, "");
    auto addFace = [&] {
        SkinnedPart face = testexport::AddSkinnedPart(*scene, c, "Face", {c.head});
        auto* derived = static_cast<IDerivedObject*>(face.node->GetObjectRef());
        std::vector<Point3> verts = static_cast<TriObject*>(derived->GetObjRef())->mesh.verts;
        for (Point3& v : verts) v.z += 0.2f;
        INode* smile = scene->CreateNode("Smile");
        smile->SetObjectRef(testscene::MakeMesh(*scene, verts, {{0, 1, 2, 1, 0}}));
        smile->SetUserPropBuffer("--Tavrel--\r\ntype=ignore\r\n--Tavrel--");
        auto* morpher = new MorpherModifier;
        auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(smile).weight.get());
        // Smiling half way through the clip only, so that the skin alone
        // places the face at the times the skeleton is checked at.
        weight->AddKey(0, FloatValue(0));
        weight->AddKey(1200, FloatValue(100));
        weight->AddKey(2400, FloatValue(0));
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, "animationName=smile");
        notes->AddNote(2400, "");
        morpher->AddNoteTrack(notes);
        derived->AddModifier(morpher, nullptr, 1);
        face.node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
        return face;
    };
    // The scene's top nodes are written in the order they were made; the
    // face is made before or after the body.
    SkinnedPart face;
    if (faceFirst) face = addFace();
    c.skin->AddNoteTrack(walk);
    c.body->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
    INode* body = scene->CreateNode("Hero");
    body->AttachChild(c.body);
    if (!faceFirst) face = addFace();
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    EXPECT_EQ(boxes.find("smile"), std::string::npos) << boxes;

    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    {
        testexport::EngineCharacter engine(directory.string(), "Face.mesh", "Rig.skeleton");
        ASSERT_EQ(engine.Skeleton().getNumAnimations(), 1u);
        EXPECT_EQ(engine.Skeleton().getAnimation(0)->getName(), "walk");
        ASSERT_TRUE(engine.Mesh().hasAnimation("smile"));
        testexport::ExpectEngineSkinsLikeHost(engine, "walk", 0, face.node, {0, 2400, 4800}, 1e-4f);
    }
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Orders, PoseClipOfASharedRigTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FaceWrittenFirst" : "FaceWrittenLast");
                         });

}  // namespace
