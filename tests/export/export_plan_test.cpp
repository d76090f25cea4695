// The export's plan read as data, without writing a file: which node builds
// each mesh file and which nodes share it, which mesh builds a shared
// skeleton and which link it, and the files planned, for a character's
// meshes and for props sharing a mesh, in either order of the nodes and
// with the parent's childSorting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../platform/scene_builders.h"
#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;
using Tavrel::PlanSummary;

std::vector<std::string> Strings(const std::vector<CStr>& names) { return {names.begin(), names.end()}; }

// The character's body (with clips on its note track), a helmet on the head
// and a glove on the hand (neither with a note track), one skeletonName, all
// under a node that is no bone, made in `order`.
struct CharacterCase {
    const char* name;
    std::vector<const char*> order;
    const char* childSorting;
    // The meshes in the order the export writes, and so builds, them.
    std::vector<std::string> written;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class CharacterPlanTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterPlanTest, TheMeshWithClipsBuildsTheSkeletonWhereverItStands) {
    const CharacterCase& c = GetParam();
    testexport::SkinnedCharacter character = testexport::BuildSkinnedCharacter(*scene, false);
    INode* root = scene->CreateNode("Character");
    root->AttachChild(character.hips);
    if (*c.childSorting) root->SetUserPropBuffer(std::string("--Tavrel--\r\nchildSorting=") + c.childSorting + "\r\n--Tavrel--");
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : {std::pair<TimeValue, const char*>{0, "animationName=walk"}, {4800, ""}})
        notes->AddNote(time, note);
    character.skin->AddNoteTrack(notes);
    std::map<std::string, INode*> meshes{{"Body", character.body}};
    meshes["Helmet"] = testexport::AddSkinnedPart(*scene, character, "Helmet", {character.head}).node;
    meshes["Glove.L"] = testexport::AddSkinnedPart(*scene, character, "Glove.L", {character.hand, character.arm}).node;
    for (const char* name : c.order) {
        root->AttachChild(meshes.at(name));
        meshes.at(name)->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
    }

    const std::optional<PlanSummary> plan =
        Tavrel::TavrelSceneExporter().PlanOnly((directory / "Hero.scene").string().c_str(), GetCOREInterface());
    ASSERT_TRUE(plan);
    EXPECT_TRUE(fs::is_empty(directory));

    std::vector<std::string> built;
    for (const PlanSummary::Mesh& mesh : plan->meshes) {
        built.push_back(mesh.name.str());
        EXPECT_EQ(mesh.builder, mesh.name);
        EXPECT_TRUE(mesh.sharers.empty());
        EXPECT_EQ(mesh.skeleton, "Rig");
        EXPECT_TRUE(mesh.linked) << mesh.name;
        EXPECT_TRUE(mesh.leftOut.isNull());
    }
    EXPECT_EQ(built, c.written);
    ASSERT_EQ(plan->skeletons.size(), 1u);
    const PlanSummary::Skeleton& rig = plan->skeletons[0];
    EXPECT_EQ(rig.name, "Rig");
    EXPECT_EQ(rig.builder, "Body");
    EXPECT_EQ(Strings(rig.linked), c.written);
    EXPECT_TRUE(rig.unserved.empty());

    // Each mesh's text, binary and log, in building order; the skeleton's
    // after the first mesh that names it, named by that mesh's setting.
    std::vector<std::string> files;
    for (const PlanSummary::File& file : plan->files) files.push_back(fs::path(file.path.str()).filename().string());
    std::vector<std::string> expected;
    for (const std::string& mesh : c.written) {
        for (const char* suffix : {".mesh.xml", ".mesh", ".mesh.log"}) expected.push_back(mesh + suffix);
        if (mesh == c.written.front())
            for (const char* suffix : {".skeleton.xml", ".skeleton", ".skeleton.log"}) expected.push_back("Rig" + std::string(suffix));
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(plan->files[3].source, "the skeletonName setting of \"" + c.written.front() + "\"");

    // What the plan decided is what the engine plays: every mesh links the
    // skeleton and follows the host over the body's clip.
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    for (const auto& [name, node] : meshes) {
        SCOPED_TRACE(name);
        testexport::EngineCharacter engine(directory.string(), name + ".mesh", "Rig.skeleton");
        ASSERT_EQ(engine.Skeleton().getNumAnimations(), 1u);
        EXPECT_EQ(engine.Skeleton().getAnimation(0)->getName(), "walk");
        testexport::ExpectEngineSkinsLikeHost(engine, "walk", 0, node, {0, 1200, 2400, 3600, 4800}, 1e-4f);
    }
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CharacterPlanTest,
    ::testing::Values(
        // Children are written from the host's last to its first.
        CharacterCase{"BodyListedFirst", {"Body", "Helmet", "Glove.L"}, "", {"Glove.L", "Helmet", "Body"}},
        CharacterCase{"BodyListedLast", {"Helmet", "Glove.L", "Body"}, "", {"Body", "Glove.L", "Helmet"}},
        CharacterCase{"SortedByName", {"Helmet", "Body", "Glove.L"}, "name", {"Body", "Glove.L", "Helmet"}},
        CharacterCase{"InChildOrder", {"Body", "Helmet", "Glove.L"}, "childOrder", {"Body", "Helmet", "Glove.L"}}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

// A skeleton the plan leaves out, its path past the host's limit, is planned
// with no mesh linking it; the skeleton of another name after it is planned
// as ever, and its mesh links it in the engine.
TEST_F(CharacterPlanTest, ASkeletonLeftOutLeavesTheNextOnePlanned) {
    testexport::SkinnedCharacter character = testexport::BuildSkinnedCharacter(*scene, false);
    INode* root = scene->CreateNode("Character");
    root->SetUserPropBuffer("--Tavrel--\r\nchildSorting=childOrder\r\n--Tavrel--");
    root->AttachChild(character.hips);
    const std::string longName(230, 'L');
    INode* glove = testexport::AddSkinnedPart(*scene, character, "Glove.L", {character.hand, character.arm}).node;
    for (const auto& [node, skeleton] : {std::pair<INode*, std::string>{character.body, longName}, {glove, "Gear"}}) {
        root->AttachChild(node);
        node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=" + skeleton + "\r\n--Tavrel--");
    }

    const std::optional<PlanSummary> plan =
        Tavrel::TavrelSceneExporter().PlanOnly((directory / "Hero.scene").string().c_str(), GetCOREInterface());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->skeletons.size(), 2u);
    EXPECT_EQ(plan->skeletons[0].name, longName.c_str());
    EXPECT_FALSE(plan->skeletons[0].leftOut.isNull());
    EXPECT_TRUE(plan->skeletons[0].linked.empty());
    EXPECT_EQ(plan->skeletons[1].name, "Gear");
    EXPECT_TRUE(plan->skeletons[1].leftOut.isNull());
    EXPECT_EQ(Strings(plan->skeletons[1].linked), std::vector<std::string>{"Glove.L"});

    // A file left out fails the export; every other file is written.
    EXPECT_EQ(ExportFromFolder(), 0);
    testexport::EngineCharacter engine(directory.string(), "Glove.L.mesh", "Gear.skeleton");
    EXPECT_EQ(engine.Mesh().getSkeletonName(), "Gear.skeleton");
}

// Props that share a mesh name: the first written builds the file, the
// others show it; a scene setting that leaves the mesh out plans no file.
struct PropsCase {
    const char* name;
    const char* childSorting;
    const char* sceneSettings;
    std::string builder;
    std::vector<std::string> sharers;
    size_t files;
};
void PrintTo(const PropsCase& c, std::ostream* os) { *os << c.name; }

class PropsPlanTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<PropsCase> {};

TEST_P(PropsPlanTest, TheFirstPropWrittenBuildsTheSharedMesh) {
    const PropsCase& c = GetParam();
    INode* group = scene->CreateNode("Props");
    if (*c.childSorting) group->SetUserPropBuffer(std::string("--Tavrel--\r\nchildSorting=") + c.childSorting + "\r\n--Tavrel--");
    for (const char* name : {"Crate B", "Crate A", "Crate C"}) {
        INode* prop = scene->CreateNode(name, group);
        prop->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
        prop->SetUserPropBuffer("--Tavrel--\r\nmeshName=crate\r\n--Tavrel--");
    }
    SetSceneSettings(c.sceneSettings);
    const std::optional<PlanSummary> plan =
        Tavrel::TavrelSceneExporter().PlanOnly((directory / "Level.scene").string().c_str(), GetCOREInterface());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->meshes.size(), 1u);
    EXPECT_EQ(plan->meshes[0].name, "crate");
    EXPECT_EQ(plan->meshes[0].builder, c.builder);
    EXPECT_EQ(Strings(plan->meshes[0].sharers), c.sharers);
    EXPECT_TRUE(plan->skeletons.empty());
    EXPECT_EQ(plan->files.size(), c.files);
    if (c.files) {
        EXPECT_EQ(plan->files[0].source, "the meshName setting of \"" + c.builder + "\"");
    }
    EXPECT_TRUE(fs::is_empty(directory));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PropsPlanTest,
    ::testing::Values(PropsCase{"Unsorted", "", "", "Crate C", {"Crate A", "Crate B"}, 3},
                      PropsCase{"ByName", "name", "", "Crate A", {"Crate B", "Crate C"}, 3},
                      PropsCase{"TextOnly", "", "exportBinaryMesh=false", "Crate C", {"Crate A", "Crate B"}, 1},
                      PropsCase{"MeshesOff", "name", "exportMeshes=false", "Crate A", {"Crate B", "Crate C"}, 0},
                      PropsCase{"MeshLeftOut", "", "exportMesh crate=false", "Crate C", {"Crate A", "Crate B"}, 0}),
    [](const ::testing::TestParamInfo<PropsCase>& info) { return std::string(info.param.name); });

}  // namespace
