// Text to binary through the driver, every result read back by the engine's
// own binary mesh reader.

#include "ConversionTestSupport.h"
#include "GridMeshText.h"

#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "windef.h"
#include <sstream>

namespace Tavrel::Testing {
namespace {

using ::testing::HasSubstr;

// What one submesh should look like once read back: its material, whether it draws from the mesh's
// shared vertex data, the vertex count of whichever vertex data it draws from, and its index
// count.
struct ExpectedSubMesh
{
    std::string material;
    bool shared;
    size_t vertexCount;
    size_t indexCount;
};

// One fixture file and what the engine must read from its conversion: the submeshes in order, the
// shared vertex count (0 when the mesh has none), the bounding box corners and the bounding sphere
// radius; for the cubes, sqrt(3) is the length of the corner (1, 1, 1).
struct FixtureCase
{
    const char* file;
    std::vector<ExpectedSubMesh> subMeshes;
    size_t sharedVertexCount;
    Ogre::Vector3 minimum, maximum;
    float radius;
};

// Lets the test output name a case by its file instead of dumping the struct's bytes.
void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.file;
}

// Carries no state of its own; it only gives the parameterised test a FixtureCase per instance.
class FixtureConversion : public ::testing::TestWithParam<FixtureCase>
{
};

TEST_P(FixtureConversion, EngineReadsWhatTheTextSays)
{
    const FixtureCase& c = GetParam();
    TempFolder folder;
    // Each case converts into a fresh temporary folder, so no output of an earlier case can be
    // read back by mistake; the failure text is streamed only when nothing was written.
    ConversionResult result = RunConversion(TextToBinary(FixturePath(c.file), folder / "out.mesh", folder / "out.log"));
    ASSERT_TRUE(result.written) << result.failure;
    // Skips the two-byte header id at the front of the binary mesh and compares the 22 characters
    // of the version string that follows it.
    EXPECT_EQ(ReadFile(folder / "out.mesh").substr(2, 22), "[MeshSerializer_v1.40]");

    // The expected material names are collected in submesh order and handed to the reader together
    // with the file.
    std::vector<std::string> materials;
    for (const ExpectedSubMesh& sm : c.subMeshes)
        materials.push_back(sm.material);
    BinaryMesh mesh(folder / "out.mesh", folder / "read.log", materials);
    // Asserted rather than expected, so the loop below never asks for a submesh index the mesh
    // does not have.
    ASSERT_EQ(mesh->getNumSubMeshes(), c.subMeshes.size());
    // A mesh without shared vertex data counts as 0, which is what every fixture whose submeshes
    // keep their own vertices expects.
    EXPECT_EQ(mesh->sharedVertexData ? mesh->sharedVertexData->vertexCount : 0u, c.sharedVertexCount);
    for (size_t i = 0; i < c.subMeshes.size(); ++i) {
        const Ogre::SubMesh* sm = mesh->getSubMesh(static_cast<unsigned short>(i));
        EXPECT_EQ(sm->getMaterialName(), c.subMeshes[i].material) << "submesh " << i;
        EXPECT_EQ(sm->useSharedVertices, c.subMeshes[i].shared) << "submesh " << i;
        // Counts the vertices of the buffer the submesh actually draws from, so cube_shared's one
        // submesh reports the 8 shared vertices.
        const Ogre::VertexData* vd = sm->useSharedVertices ? mesh->sharedVertexData : sm->vertexData;
        // Stops the case before a null vertex data would be dereferenced on the next line.
        ASSERT_NE(vd, nullptr);
        EXPECT_EQ(vd->vertexCount, c.subMeshes[i].vertexCount) << "submesh " << i;
        EXPECT_EQ(sm->indexData->indexCount, c.subMeshes[i].indexCount) << "submesh " << i;
    }
    // Vector3 comparison is exact, so the box corners must come out exactly as the text's extreme
    // positions.
    EXPECT_EQ(mesh->getBounds().getMinimum(), c.minimum);
    EXPECT_EQ(mesh->getBounds().getMaximum(), c.maximum);
    // The radius goes through a square root on both sides, so it is compared within a few units in
    // the last place rather than exactly.
    EXPECT_FLOAT_EQ(mesh->getBoundingSphereRadius(), c.radius);
    // None of these fixtures carries LOD, and the full mesh alone counts as one level.
    EXPECT_EQ(mesh->getNumLodLevels(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixtureConversion,
    ::testing::Values(
        FixtureCase{"triangle.mesh.xml", {{"Red", false, 3, 3}}, 0, {0, 0, -1.5f}, {2, 3, 0}, std::sqrt(11.25f)},
        FixtureCase{"cube_shared.mesh.xml", {{"Stone", true, 8, 36}}, 8, {-1, -1, -1}, {1, 1, 1}, std::sqrt(3.0f)},
        FixtureCase{"cube_own.mesh.xml", {{"Stone", false, 8, 36}}, 0, {-1, -1, -1}, {1, 1, 1}, std::sqrt(3.0f)},
        FixtureCase{"texcoord_sets.mesh.xml", {{"Layered", false, 3, 3}}, 0, {0, 0, 0}, {1, 1, 0}, 1.0f},
        FixtureCase{"colours.mesh.xml", {{"Painted", false, 3, 3}}, 0, {0, 0, 0}, {1, 1, 0}, 1.0f},
        FixtureCase{"two_submeshes.mesh.xml", {{"Wood", false, 4, 6}, {"Metal", false, 3, 3}}, 0, {-1, 0, -1},
                    {3, 2, 1}, 3.0f}),
    [](const auto& info) {
        // Test names are the file name up to its first dot, e.g. "two_submeshes.mesh.xml" becomes
        // "two_submeshes".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(Conversion, KeepsTextureCoordinateSetsAndColours)
{
    TempFolder folder;
    ASSERT_TRUE(RunConversion(TextToBinary(FixturePath("texcoord_sets.mesh.xml"), folder / "t.mesh", folder / "t.log")).written);
    // No material names are passed here, unlike the parameterised fixture test.
    BinaryMesh mesh(folder / "t.mesh", folder / "r.log");
    const Ogre::VertexDeclaration* decl = mesh->getSubMesh(0)->vertexData->vertexDeclaration;
    // Set 2 is asserted first; the three checks below then expect the sets to keep their own
    // widths, 2, 1 and 3 floats, instead of being widened to one type.
    ASSERT_NE(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 2), nullptr);
    EXPECT_EQ(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0)->getType(), Ogre::VET_FLOAT2);
    EXPECT_EQ(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 1)->getType(), Ogre::VET_FLOAT1);
    EXPECT_EQ(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 2)->getType(), Ogre::VET_FLOAT3);
}

TEST(Conversion, ManualLodLevelsKeepTheirDistancesAndNames)
{
    TempFolder folder;
    ASSERT_TRUE(RunConversion(TextToBinary(FixturePath("manual_lod.mesh.xml"), folder / "m.mesh", folder / "m.log")).written);
    BinaryMesh mesh(folder / "m.mesh", folder / "r.log");
    // Level 0 plus the two manual levels of the text; each manual level keeps its distance as its
    // user value and the mesh name it refers to.
    ASSERT_EQ(mesh->getNumLodLevels(), 3u);
    EXPECT_TRUE(mesh->hasManualLodLevel());
    EXPECT_FLOAT_EQ(mesh->getLodLevel(1).userValue, 500.0f);
    EXPECT_FLOAT_EQ(mesh->getLodLevel(2).userValue, 1000.0f);
    EXPECT_EQ(mesh->getLodLevel(1).manualName, "triangle_far.mesh");
    EXPECT_EQ(mesh->getLodLevel(2).manualName, "triangle_farther.mesh");
}

TEST(Conversion, GeneratedLodLevelsFromTextKeepTheirFaces)
{
    TempFolder folder;
    ASSERT_TRUE(
        RunConversion(TextToBinary(FixturePath("generated_lod.mesh.xml"), folder / "g.mesh", folder / "g.log")).written);
    BinaryMesh mesh(folder / "g.mesh", folder / "r.log");
    // The text's one generated level gives two levels in all; its face list for submesh 0 holds a
    // single face, hence 3 indices.
    ASSERT_EQ(mesh->getNumLodLevels(), 2u);
    EXPECT_FALSE(mesh->hasManualLodLevel());
    EXPECT_FLOAT_EQ(mesh->getLodLevel(1).userValue, 200.0f);
    ASSERT_EQ(mesh->getSubMesh(0)->mLodFaceList.size(), 1u);
    EXPECT_EQ(mesh->getSubMesh(0)->mLodFaceList[0]->indexCount, 3u);
}

// One way of reducing generated levels: by a percentage when byPercent is set, otherwise by a
// fixed vertex count; the field the case does not use is 0.
struct LodCase
{
    const char* name;
    bool byPercent;
    float percent;
    unsigned vertexCount;
};

class GeneratedLod : public ::testing::TestWithParam<LodCase>
{
};

TEST_P(GeneratedLod, EachLevelReducesTheOneBefore)
{
    TempFolder folder;
    // A grid is used rather than a fixture because it has enough faces to lose some at every one
    // of three levels.
    WriteFile(folder / "grid.mesh.xml", GridMeshText(20));
    ConversionOptions options = TextToBinary(folder / "grid.mesh.xml", folder / "grid.mesh", folder / "grid.log");
    options.lodLevelCount = 3;
    options.lodDistanceStep = 500.0f;
    options.lodReductionByPercent = GetParam().byPercent;
    options.lodReductionPercent = GetParam().percent;
    options.lodReductionVertexCount = GetParam().vertexCount;
    ConversionResult result = RunConversion(options);
    ASSERT_TRUE(result.written) << result.failure;

    BinaryMesh mesh(folder / "grid.mesh", folder / "r.log");
    // Three generated levels plus the full mesh; their user values are 500, 1000 and 1500, one
    // distance step apart.
    ASSERT_EQ(mesh->getNumLodLevels(), 4u);
    // Starts from the full mesh's index count, which lives in the submesh's own index data, not in
    // its LOD face list.
    size_t previous = mesh->getSubMesh(0)->indexData->indexCount;
    for (unsigned short level = 1; level < 4; ++level) {
        EXPECT_FLOAT_EQ(mesh->getLodLevel(level).userValue, 500.0f * level) << "level " << level;
        // mLodFaceList holds levels 1 and above only, so level n is at index n - 1; each level
        // must have strictly fewer indices than the one before it.
        size_t indices = mesh->getSubMesh(0)->mLodFaceList[level - 1]->indexCount;
        EXPECT_LT(indices, previous) << "level " << level;
        previous = indices;
    }
}

INSTANTIATE_TEST_SUITE_P(Reductions, GeneratedLod,
                         ::testing::Values(LodCase{"proportional", true, 20.0f, 0},
                                           LodCase{"constant", false, 0.0f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, BuildsTangentsWhenAskedAndOnlyThen)
{
    TempFolder folder;
    // The same options are converted twice; only the destination and withTangents change between
    // the runs, so the tangent element is the only intended difference.
    ConversionOptions options = TextToBinary(FixturePath("cube_own.mesh.xml"), folder / "plain.mesh", folder / "p.log");
    ASSERT_TRUE(RunConversion(options).written);
    options.destinationPath = folder / "tangents.mesh";
    options.withTangents = true;
    ASSERT_TRUE(RunConversion(options).written);

    {
        BinaryMesh plain(folder / "plain.mesh", folder / "r1.log");
        EXPECT_EQ(plain->getSubMesh(0)->vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT),
                  nullptr);
    }
    BinaryMesh withTangents(folder / "tangents.mesh", folder / "r2.log");
    EXPECT_NE(withTangents->getSubMesh(0)->vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT),
              nullptr);
}

TEST(Conversion, TangentsWithoutTextureCoordinatesFailCleanly)
{
    TempFolder folder;
    // Named for a mesh without texture coordinates; with tangents asked for, the conversion must
    // write no file and must give its reason both on the console and in the log.
    ConversionOptions options = TextToBinary(FixturePath("cube_shared.mesh.xml"), folder / "c.mesh", folder / "c.log");
    options.withTangents = true;
    // An empty input stream, so any question the conversion might ask reads end of input at once.
    std::istringstream noInput;
    std::ostringstream console;
    ConversionResult result = RunConversion(options, noInput, console);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(FileExists(folder / "c.mesh"));
    EXPECT_THAT(console.str(), HasSubstr("failed"));
    EXPECT_THAT(ReadFile(folder / "c.log"), HasSubstr(result.failure));
}

TEST(Conversion, AFailedConversionIsFollowedByAGoodOne)
{
    TempFolder folder;
    // A face referring to vertex 9 in a submesh with no geometry at all, so the text cannot
    // convert.
    WriteFile(folder / "bad.mesh.xml", "<mesh><submeshes><submesh><faces count=\"1\"><face v1=\"0\" v2=\"1\" v3=\"9\"/>"
                                       "</faces></submesh></submeshes></mesh>");
    std::istringstream noInput;
    std::ostringstream console;
    ConversionResult bad = RunConversion(TextToBinary(folder / "bad.mesh.xml", folder / "bad.mesh", folder / "bad.log"),
                                         noInput, console);
    EXPECT_FALSE(bad.written);
    EXPECT_FALSE(FileExists(folder / "bad.mesh"));
    // The good conversion right after the refused one shows that the refusal leaves nothing behind
    // that stops the next run.
    ConversionResult good =
        RunConversion(TextToBinary(FixturePath("triangle.mesh.xml"), folder / "good.mesh", folder / "good.log"));
    EXPECT_TRUE(good.written) << good.failure;
    BinaryMesh mesh(folder / "good.mesh", folder / "r.log");
    EXPECT_EQ(mesh->getNumSubMeshes(), 1u);
}

// A stream buffer that counts every attempt to read from it.
class WatchedInput : public std::streambuf
{
public:
    // Counts every time the stream asked for more characters; each request ends in end of input.
    int reads = 0;

protected:
    int_type underflow() override
    {
        ++reads;
        // Returning eof means every read attempt fails at once, so the count is exactly the number
        // of attempts.
        return traits_type::eof();
    }
};

TEST(Conversion, TheExportersOptionsNeverReadTheInput)
{
    TempFolder folder;
    // LOD and edge lists are settled by the options and askQuestions stays off, so the run must
    // neither read the input nor print anything.
    ConversionOptions options = TextToBinary(FixturePath("manual_lod.mesh.xml"), folder / "m.mesh", folder / "m.log");
    options.lodLevelCount = 0;
    options.withEdgeLists = true;
    WatchedInput watched;
    std::istream in(&watched);
    std::ostringstream console;
    EXPECT_TRUE(RunConversion(options, in, console).written);
    EXPECT_EQ(watched.reads, 0);
    EXPECT_EQ(console.str(), "");
}

TEST(Conversion, QuestionsAtTheEndOfTheInputTakeNo)
{
    TempFolder folder;
    // Both fixtures convert to the same q.mesh, and each run overwrites the last.
    for (const char* fixture : {"manual_lod.mesh.xml", "cube_own.mesh.xml"}) {
        ConversionOptions options = TextToBinary(FixturePath(fixture), folder / "q.mesh", folder / "q.log");
        options.askQuestions = true;
        options.withEdgeLists = true;
        std::istringstream ended;
        std::ostringstream console;
        // The stream is empty from the start, so every (y/n) question meets end of input and takes
        // it as no.
        ConversionResult result = RunConversion(options, ended, console);
        ASSERT_TRUE(result.written) << result.failure;
        EXPECT_THAT(console.str(), HasSubstr("(y/n)"));
        BinaryMesh mesh(folder / "q.mesh", folder / "r.log");
        // "No" to generating or replacing LOD keeps what the text had.
        EXPECT_EQ(mesh->getNumLodLevels(), std::string(fixture) == "manual_lod.mesh.xml" ? 3u : 1u) << fixture;
    }
}

TEST(Conversion, AnswersOnTheConsoleSteerTheConversion)
{
    TempFolder folder;
    WriteFile(folder / "grid.mesh.xml", GridMeshText(10));
    ConversionOptions options = TextToBinary(folder / "grid.mesh.xml", folder / "grid.mesh", folder / "grid.log");
    options.askQuestions = true;
    // Generate 2 levels, proportional 50 %, at 10 and 30; a wrong answer to
    // the edge list question is read again; then tangents.
    std::istringstream answers("y 2 p 50 10 30 maybe y y");
    std::ostringstream console;
    ASSERT_TRUE(RunConversion(options, answers, console).written);
    EXPECT_THAT(console.str(), HasSubstr("\nLOD Level 2:"));
    BinaryMesh mesh(folder / "grid.mesh", folder / "r.log");
    // The two generated levels plus the full mesh, at the distances answered rather than any
    // default step.
    ASSERT_EQ(mesh->getNumLodLevels(), 3u);
    EXPECT_FLOAT_EQ(mesh->getLodLevel(1).userValue, 10.0f);
    EXPECT_FLOAT_EQ(mesh->getLodLevel(2).userValue, 30.0f);
    EXPECT_NE(mesh->getSubMesh(0)->vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT), nullptr);
}

TEST(Conversion, WritesOneLogPerConversionWithoutTimeStamps)
{
    TempFolder folder;
    ASSERT_TRUE(RunConversion(TextToBinary(FixturePath("triangle.mesh.xml"), folder / "a.mesh", folder / "a.mesh.log")).written);
    ASSERT_TRUE(RunConversion(TextToBinary(FixturePath("cube_own.mesh.xml"), folder / "b.mesh", folder / "b.mesh.log")).written);
    const std::string first = ReadFile(folder / "a.mesh.log");
    const std::string second = ReadFile(folder / "b.mesh.log");
    EXPECT_THAT(first, HasSubstr("XMLMeshSerializer reading mesh data from " + FixturePath("triangle.mesh.xml") + "..."));
    EXPECT_THAT(first, HasSubstr("Reorganising vertex buffers to automatic layout.."));
    // The first log must not carry text from the second conversion: each run writes only its own
    // log.
    EXPECT_THAT(first, ::testing::Not(HasSubstr("cube_own")));
    EXPECT_THAT(second, HasSubstr("cube_own.mesh.xml"));
    // rfind with position 0 checks only the start, so the log's very first line has to be the
    // resource group line, with no time stamp in front of it.
    EXPECT_EQ(first.rfind("Creating resource group General", 0), 0u) << first.substr(0, 80);
}

// A conversion that writes nothing tells why, for the export's warning: the
// engine's own words when it refused the text, the system's error when the
// file could not be written. Its log holds them too.
TEST(Conversion, ARefusedConversionGivesItsCause)
{
    const std::string walker = ReadFile(FixturePath("walker.skeleton.xml"));
    // The first animation element of the walker skeleton, found by the two tabs that indent it.
    const size_t animationStart = walker.find("\t\t<animation ");
    // The end takes in the closing tag and the newline after it, so the cut-out piece is a whole
    // line block.
    const size_t animationEnd = walker.find("</animation>") + std::string("</animation>\n").size();
    std::string look = walker.substr(animationStart, animationEnd - animationStart);
    // Renames it; 6 is the length of "walk" with its quotes, so the quotes stay in place.
    look.replace(look.find("\"walk\""), 6, "\"look\"");
    // Two animations of one name.
    const std::string twoLooks = std::string(walker).replace(animationStart, animationEnd - animationStart, look + look);
    // A corner so far out that the LOD generator's collapse costs overflow.
    std::string farCorner = ReadFile(FixturePath("cube_own.mesh.xml"));
    const std::string corner = "<position x=\"-1.000000\"";
    // Moves the first corner with x = -1 out to -1e38 so the LOD generator's collapse costs
    // overflow.
    farCorner.replace(farCorner.find(corner), corner.size(), "<position x=\"-1e38\"");
    struct Case
    {
        const char* what;
        std::string text;
        const char* destination;  // in the folder
        std::uint16_t lodLevels;
        std::string engineWords;  // also in the log
        std::uint32_t writeError;  // the write failed with it, when not 0
    } cases[] = {
        {"two animations of one name", twoLooks, "walker.skeleton", 0,
         "An animation with the name look already exists", 0},
        {"a LOD level the engine cannot build", farCorner, "cube.mesh", 2, "Invalid collapse cost", 0},
        {"a binary mesh in a folder that is not there", ReadFile(FixturePath("cube_own.mesh.xml")), "missing/cube.mesh",
         0, "", ERROR_PATH_NOT_FOUND},
        {"a binary skeleton where a folder is", walker, "folder.skeleton", 0, "", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Made in every case's folder; only the last case writes there, and there the destination
        // is this directory.
        std::filesystem::create_directories(folder / "folder.skeleton");
        WriteFile(folder / "in.xml", c.text);
        ConversionOptions options = TextToBinary(folder / "in.xml", folder / c.destination, folder / "out.log");
        // Only the LOD case generates levels; the other cases pass 0, so the reduction settings
        // below have no effect on them.
        options.lodLevelCount = c.lodLevels;
        options.lodDistanceStep = 10;
        options.lodReductionByPercent = true;
        options.lodReductionPercent = 50;
        std::istringstream noInput;
        std::ostringstream console;
        const ConversionResult result = RunConversion(options, noInput, console);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.engineWords, c.engineWords);
        // The write is reported as failed exactly when the case expects a system error; engine
        // refusals carry error 0.
        EXPECT_EQ(result.writeFailed, c.writeError != 0);
        EXPECT_EQ(result.writeError, c.writeError);
        EXPECT_TRUE(result.logWritten);
        // Where the engine gave no words (the two write failures), the log must hold the failure
        // text instead.
        EXPECT_THAT(ReadFile(folder / "out.log"), HasSubstr(c.engineWords.empty() ? result.failure : c.engineWords));
        // is_regular_file rather than exists, because folder.skeleton exists in every folder as a
        // directory.
        EXPECT_FALSE(std::filesystem::is_regular_file(folder / c.destination));
    }
}

// A log that cannot be written has its own error; the binary is written.
TEST(Conversion, AnUnwrittenLogGivesItsCause)
{
    TempFolder folder;
    ConversionOptions options =
        TextToBinary(FixturePath("triangle.mesh.xml"), folder / "t.mesh", folder / "missing/t.log");
    const ConversionResult result = RunConversion(options);
    EXPECT_TRUE(result.written) << result.failure;
    EXPECT_FALSE(result.logWritten);
    EXPECT_EQ(result.logError, static_cast<std::uint32_t>(ERROR_PATH_NOT_FOUND));
}

// Deeper than any mesh text; the parser would descend into every level.
const std::string kNestedTooDeep = "<mesh>" + std::string(70, '\n') + [] {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    return text;
}() + "</mesh>";

// A source text and the message its refusal must contain; a null text means no input file is
// written at all.
struct UnconvertedCase
{
    const char* name;
    const char* kind;
    const char* text;
    const char* message;
};

class NothingConverted : public ::testing::TestWithParam<UnconvertedCase>
{
};

TEST_P(NothingConverted, SaysWhyOnTheConsoleAndInTheLog)
{
    const UnconvertedCase& c = GetParam();
    TempFolder folder;
    if (c.text)
        WriteFile(folder / "in.xml", c.text);
    ConversionOptions options = TextToBinary(folder / "in.xml", folder / "out.bin", folder / "out.log");
    // The source kind is passed as written; the kind_in_capitals case shows it is matched
    // case-sensitively.
    options.sourceKind = c.kind;
    std::istringstream noInput;
    std::ostringstream console;
    ConversionResult result = RunConversion(options, noInput, console);
    EXPECT_FALSE(result.written);
    // Whatever the kind, the destination is out.bin, and it must not exist after a refusal.
    EXPECT_FALSE(FileExists(folder / "out.bin"));
    // The same message must reach all three places: the result, the console and the log.
    EXPECT_THAT(result.failure, HasSubstr(c.message));
    EXPECT_THAT(console.str(), HasSubstr(c.message));
    EXPECT_THAT(ReadFile(folder / "out.log"), HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingConverted,
    ::testing::Values(
        UnconvertedCase{"missing_file", "xml", nullptr, " - fatal error."},
        UnconvertedCase{"not_xml", "xml", "this is not < xml", "Unable to open file "},
        UnconvertedCase{"empty_file", "xml", "", "Unable to open file "},
        UnconvertedCase{"broken_item_in_a_list", "xml",
                        "<skeleton><bones><bone id='0' name='a'><position x='0' y='0' z='0'/><rotation angle='0'>"
                        "<axis x='1' y='0' z='0'/></rotation></bone></bones><animations><animation name='w' length='1'>"
                        "<tracks><track bone='a'><keyframes><keyframe time='0'/><keyframe time='1' time='2'/>"
                        "</keyframes></track></tracks></animation></animations></skeleton>",
                        "Unable to open file "},
        UnconvertedCase{"declaration_only", "xml", "<?xml version=\"1.0\"?>\n", "holds no element"},
        UnconvertedCase{"other_root", "xml", "<scene/>", "neither <mesh> nor <skeleton>"},
        UnconvertedCase{"nested_too_deep", "xml", kNestedTooDeep.c_str(),
                        "its elements are nested deeper than 64 levels at line 71, deeper than any mesh or skeleton"},
        UnconvertedCase{"missing_binary_skeleton", "skeleton", nullptr, "Unable to load file "},
        UnconvertedCase{"garbage_binary_skeleton", "skeleton", "garbage", "failed"},
        UnconvertedCase{"malformed_skeleton_text", "xml", "<skeleton><bones><bone id='0'/></bones></skeleton>",
                        "Required attribute 'name' missing (<bone> at line 1)"},
        UnconvertedCase{"missing_binary_mesh", "mesh", nullptr, "Unable to load file "},
        UnconvertedCase{"garbage_binary_mesh", "mesh", "garbage", "failed"},
        UnconvertedCase{"kind_in_capitals", "XML", "<mesh/>", "unknown source kind 'XML'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, AcceptsARootElementInCapitals)
{
    TempFolder folder;
    std::string text = ReadFile(FixturePath("triangle.mesh.xml"));
    // 6 and 7 are the lengths of the opening and closing tags, so only the tag names change.
    text.replace(text.find("<mesh>"), 6, "<MESH>");
    text.replace(text.find("</mesh>"), 7, "</MESH>");
    WriteFile(folder / "caps.mesh.xml", text);
    EXPECT_TRUE(RunConversion(TextToBinary(folder / "caps.mesh.xml", folder / "caps.mesh", folder / "caps.log")).written);
}


// A quad of its own vertices, with positions and texture coordinates.
std::string Quad(const std::string& attributes = "", const std::string& faces =
                     "<faces count='2'><face v1='0' v2='1' v3='2'/><face v1='2' v2='1' v3='3'/></faces>")
{
    // Four vertices at the corners of the unit square, drawn as faces 0-1-2 and 2-1-3 unless other
    // faces are passed; the attributes go inside the submesh tag, e.g. an operation type.
    return "<submesh usesharedvertices='false' " + attributes + ">" + faces +
           "<geometry vertexcount='4'><vertexbuffer positions='true' texture_coords='1'>"
           "<vertex><position x='0' y='0' z='0'/><texcoord u='0' v='0'/></vertex>"
           "<vertex><position x='1' y='0' z='0'/><texcoord u='1' v='0'/></vertex>"
           "<vertex><position x='0' y='1' z='0'/><texcoord u='0' v='1'/></vertex>"
           "<vertex><position x='1' y='1' z='0'/><texcoord u='1' v='1'/></vertex></vertexbuffer></geometry></submesh>";
}

// Anything in before, such as shared geometry, comes ahead of the submeshes inside the mesh
// element.
std::string Submeshes(const std::string& subMeshes, const std::string& before = "")
{
    return "<mesh>" + before + "<submeshes>" + subMeshes + "</submeshes></mesh>";
}

// A first face of three indices and a second of one, four indices in all over the quad's four
// vertices.
const std::string kStripFaces = "<faces count='2'><face v1='0' v2='1' v3='2'/><face v1='3'/></faces>";

// Which optional step a case turns on; the test turns the other two off.
enum class Step { EdgeLists, Extremes, Lod };

struct StepCase
{
    const char* name;
    Step step;
    std::string text;
    // What the conversion says when it leaves the step out; null when it runs.
    const char* skipped;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionalStep : public ::testing::TestWithParam<StepCase>
{
};

// The engine crashes, or asks for all memory, in these steps on some meshes:
// the step is left out with a message, and the mesh is still written.
TEST_P(OptionalStep, IsLeftOutWithAMessageWhereTheEngineCannotTakeTheMesh)
{
    const StepCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder / "in.mesh.xml", c.text);
    ConversionOptions options = TextToBinary(folder / "in.mesh.xml", folder / "out.mesh", folder / "out.log");
    // Exactly one step is enabled per case: edge lists, four extreme points per submesh, or two
    // LOD levels at 50 % each 100 units.
    options.withEdgeLists = c.step == Step::EdgeLists;
    options.extremePointCount = c.step == Step::Extremes ? 4 : 0;
    options.lodLevelCount = c.step == Step::Lod ? 2 : 0;
    options.lodDistanceStep = 100.0f;
    options.lodReductionByPercent = true;
    options.lodReductionPercent = 50.0f;
    std::istringstream noInput;
    std::ostringstream console;
    ConversionResult result = RunConversion(options, noInput, console);
    // The mesh must be written even when the step is left out.
    ASSERT_TRUE(result.written) << result.failure;
    if (c.skipped) {
        EXPECT_THAT(console.str(), HasSubstr(c.skipped));
        EXPECT_THAT(ReadFile(folder / "out.log"), HasSubstr(c.skipped));
    } else {
        // A step that runs must say nothing on the console.
        EXPECT_EQ(console.str(), "");
    }

    BinaryMesh mesh(folder / "out.mesh", folder / "read.log");
    switch (c.step) {
    case Step::EdgeLists: EXPECT_EQ(mesh->isEdgeListBuilt(), c.skipped == nullptr); break;
    case Step::Lod: EXPECT_EQ(mesh->getNumLodLevels() > 1, c.skipped == nullptr); break;
    // Submesh 0 is always a full quad and always gets extremes; submesh 1 lacks them only when the
    // case skips the step.
    case Step::Extremes:
        EXPECT_FALSE(mesh->getSubMesh(0)->extremityPoints.empty());
        EXPECT_EQ(mesh->getSubMesh(1)->extremityPoints.empty(), c.skipped != nullptr);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, OptionalStep,
    ::testing::Values(
        StepCase{"edge_lists", Step::EdgeLists, Submeshes(Quad() + Quad()), nullptr},
        StepCase{"edge_lists_of_a_strip", Step::EdgeLists, Submeshes(Quad("operationtype='triangle_strip'", kStripFaces)),
                 nullptr},
        StepCase{"edge_lists_with_a_submesh_without_faces", Step::EdgeLists,
                 Submeshes(Quad() + Quad("", "<faces count='0'/>")), "Edge lists are not built: submesh 1 has no faces."},
        StepCase{"edge_lists_with_shared_vertices_without_faces", Step::EdgeLists,
                 Submeshes("<submesh><faces count='1'><face v1='0' v2='1' v3='2'/></faces></submesh><submesh/>",
                           "<sharedgeometry vertexcount='3'><vertexbuffer positions='true'>"
                           "<vertex><position x='0' y='0' z='0'/></vertex><vertex><position x='1' y='0' z='0'/></vertex>"
                           "<vertex><position x='0' y='1' z='0'/></vertex></vertexbuffer></sharedgeometry>"),
                 "Edge lists are not built: submesh 1 has no faces."},
        StepCase{"edge_lists_with_a_submesh_without_vertices", Step::EdgeLists,
                 Submeshes(Quad() + "<submesh usesharedvertices='false'><geometry vertexcount='0'/></submesh>"),
                 "Edge lists are not built: submesh 1 has no vertex positions."},
        StepCase{"extremes", Step::Extremes, Submeshes(Quad() + Quad("", "<faces count='0'/>")), nullptr},
        StepCase{"extremes_of_a_submesh_without_vertices", Step::Extremes,
                 Submeshes(Quad() + "<submesh usesharedvertices='false'><geometry vertexcount='0'/></submesh>"),
                 "No extremes for submesh 1: it has no vertex positions."},
        StepCase{"lod_levels", Step::Lod, GridMeshText(4), nullptr},
        StepCase{"lod_levels_of_a_strip", Step::Lod,
                 Submeshes(Quad() + Quad("operationtype='triangle_strip'", kStripFaces)),
                 "LOD levels are not generated: submesh 1 is a triangle strip; levels are generated from triangle lists "
                 "only."},
        StepCase{"lod_levels_of_a_fan", Step::Lod, Submeshes(Quad("operationtype='triangle_fan'", kStripFaces)),
                 "LOD levels are not generated: submesh 0 is a triangle fan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, GeneratedLevelsReplaceTheLevelsOfTheText)
{
    TempFolder folder;
    std::string text = GridMeshText(10);
    // A generated level written in the text, holding one face at depth squared 4.
    text.insert(text.rfind("</mesh>"), "<levelofdetail numlevels='2'><lodgenerated fromdepthsquared='4'><lodfacelist "
                                       "submeshindex='0' numfaces='1'><face v1='0' v2='1' v3='2'/></lodfacelist>"
                                       "</lodgenerated></levelofdetail>");
    WriteFile(folder / "grid.mesh.xml", text);
    ConversionOptions options = TextToBinary(folder / "grid.mesh.xml", folder / "grid.mesh", folder / "grid.log");
    options.lodLevelCount = 2;
    options.lodDistanceStep = 50.0f;
    options.lodReductionByPercent = true;
    options.lodReductionPercent = 50.0f;
    ASSERT_TRUE(RunConversion(options).written);
    BinaryMesh mesh(folder / "grid.mesh", folder / "r.log");
    // The two levels generated from the options replace the text's level rather than adding to it,
    // so there are 3 levels, not 4.
    ASSERT_EQ(mesh->getNumLodLevels(), 3u);
    EXPECT_FLOAT_EQ(mesh->getLodLevel(1).userValue, 50.0f);
    EXPECT_FLOAT_EQ(mesh->getLodLevel(2).userValue, 100.0f);
    // More than the text's single face, showing the face list came from generation, not from the
    // text.
    EXPECT_GT(mesh->getSubMesh(0)->mLodFaceList[0]->indexCount, 3u);
}

TEST(Conversion, AGeneratedLevelThatLeavesASubmeshWithoutFacesConverts)
{
    TempFolder folder;
    std::string text = Submeshes(Quad() + Quad());
    // Submesh 1 loses every face at the text's generated level, which lies at depth squared 400.
    text.insert(text.rfind("</mesh>"), "<levelofdetail numlevels='2'><lodgenerated fromdepthsquared='400'>"
                                       "<lodfacelist submeshindex='0' numfaces='1'><face v1='0' v2='1' v3='2'/>"
                                       "</lodfacelist><lodfacelist submeshindex='1' numfaces='0'/></lodgenerated>"
                                       "</levelofdetail>");
    WriteFile(folder / "lod.mesh.xml", text);
    ConversionOptions options = TextToBinary(folder / "lod.mesh.xml", folder / "lod.mesh", folder / "lod.log");
    options.withEdgeLists = true;
    ConversionResult result = RunConversion(options);
    ASSERT_TRUE(result.written) << result.failure;
    BinaryMesh mesh(folder / "lod.mesh", folder / "r.log");
    ASSERT_EQ(mesh->getNumLodLevels(), 2u);
    // The user value is the distance itself, the square root of the text's depth squared:
    // sqrt(400) = 20.
    EXPECT_FLOAT_EQ(mesh->getLodLevel(1).userValue, 20.0f);
    EXPECT_EQ(mesh->getSubMesh(0)->mLodFaceList[0]->indexCount, 3u);
    EXPECT_EQ(mesh->getSubMesh(1)->mLodFaceList[0]->indexCount, 0u);
    // Edge lists are still built even though one LOD level has no faces in submesh 1.
    EXPECT_TRUE(mesh->isEdgeListBuilt());
}

} // namespace
} // namespace Tavrel::Testing
