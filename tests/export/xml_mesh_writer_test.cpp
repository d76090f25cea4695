// The mesh XML writer: binary meshes back to text, and the round trip
// text -> binary -> text -> binary giving the same mesh.

#include "ConversionTestSupport.h"
#include "OgreXMLMeshSerializer.h"

#include <OgreException.h>
#include <OgreMesh.h>
#include <OgreMeshSerializer.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class RoundTrip : public ::testing::TestWithParam<const char*>
{
};

// Chains four conversions in one temporary folder: the fixture to 1.mesh, that to 2.mesh.xml, that
// to 3.mesh, and that to 4.mesh.xml. Only the converters' own outputs are compared, binary with
// binary and text with text, so the fixture's layout may differ from the writer's.
TEST_P(RoundTrip, TextBinaryTextBinaryGivesTheSameMesh)
{
    TempFolder folder;
    ConversionResult first = RunConversion(TextToBinary(FixturePath(GetParam()), folder / "1.mesh", folder / "1.log"));
    // ASSERT stops at the first failed step, since each later step reads the file this one writes;
    // the streamed failure text shows why it failed.
    ASSERT_TRUE(first.written) << first.failure;
    ConversionResult text = RunConversion(BinaryToText(folder / "1.mesh", folder / "2.mesh.xml", folder / "2.log"));
    ASSERT_TRUE(text.written) << text.failure;
    ConversionResult second = RunConversion(TextToBinary(folder / "2.mesh.xml", folder / "3.mesh", folder / "3.log"));
    ASSERT_TRUE(second.written) << second.failure;
    // The binary built from the writer's text must equal the one built from the fixture, byte for
    // byte; EXPECT lets the text comparison below still run when they differ.
    EXPECT_EQ(ReadFile(folder / "1.mesh"), ReadFile(folder / "3.mesh"));
    ASSERT_TRUE(RunConversion(BinaryToText(folder / "3.mesh", folder / "4.mesh.xml", folder / "4.log")).written);
    EXPECT_EQ(ReadFile(folder / "2.mesh.xml"), ReadFile(folder / "4.mesh.xml"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("triangle.mesh.xml", "cube_shared.mesh.xml", "cube_own.mesh.xml",
                                           "texcoord_sets.mesh.xml", "colours.mesh.xml", "two_submeshes.mesh.xml",
                                           "manual_lod.mesh.xml", "generated_lod.mesh.xml"),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so the name is cut at its first dot: "cube_shared.mesh.xml" becomes
                             // "cube_shared"; a name with no dot gets npos from find and is kept
                             // whole.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The engine writes meshes in formats after v1.40 (its own converter does);
// their LOD levels keep the distances they come into effect at on the way to
// text and back.
TEST(XmlMeshWriter, KeepsTheLodDistancesOfANewerBinaryFormat)
{
    // One case per LOD fixture: the squared distances the written text must hold, and the plain
    // distances the reread mesh must hold.
    struct Levels
    {
        const char* fixture;
        std::vector<std::string> squaredDistances;
        std::vector<float> distances;
    };
    // 500 squared is 250000 and 1000 squared is 1e6, expected in the text as "1e+06"; 200 squared
    // is 40000.
    for (const Levels& c : {Levels{"manual_lod.mesh.xml", {"250000", "1e+06"}, {500.0f, 1000.0f}},
                            Levels{"generated_lod.mesh.xml", {"40000"}, {200.0f}}}) {
        TempFolder folder;
        ASSERT_TRUE(RunConversion(TextToBinary(FixturePath(c.fixture), folder / "1.mesh", folder / "1.log")).written);
        {
            BinaryMesh mesh(folder / "1.mesh", folder / "r1.log");
            // Rewrites the converter's binary in the engine's latest format; &*mesh turns the
            // BinaryMesh into the pointer exportMesh takes.
            Ogre::MeshSerializer().exportMesh(&*mesh, folder / "newer.mesh", Ogre::MESH_VERSION_LATEST);
        }
        // The version string follows the file's two-byte header chunk id and is 22 characters
        // long; if the latest format still wrote v1.40, the case would not cover a newer format,
        // so the test stops here.
        ASSERT_NE(ReadFile(folder / "newer.mesh").substr(2, 22), "[MeshSerializer_v1.40]");
        ConversionResult text = RunConversion(BinaryToText(folder / "newer.mesh", folder / "2.mesh.xml", folder / "2.log"));
        ASSERT_TRUE(text.written) << text.failure;
        const std::string written = ReadFile(folder / "2.mesh.xml");
        for (const std::string& squared : c.squaredDistances)
            EXPECT_THAT(written, HasSubstr("fromdepthsquared=\"" + squared + "\"")) << c.fixture;

        ASSERT_TRUE(RunConversion(TextToBinary(folder / "2.mesh.xml", folder / "3.mesh", folder / "3.log")).written);
        BinaryMesh back(folder / "3.mesh", folder / "r3.log");
        // getNumLodLevels also counts level 0, the full mesh, hence the + 1: manual_lod gives 3.
        ASSERT_EQ(back->getNumLodLevels(), c.distances.size() + 1) << c.fixture;
        // Level 0 has no distance, so levels start at 1 and level n is checked against distances[n
        // - 1]; userValue holds the plain distance, 500 rather than 250000.
        for (size_t level = 1; level <= c.distances.size(); ++level)
            EXPECT_FLOAT_EQ(back->getLodLevel(static_cast<Ogre::ushort>(level)).userValue, c.distances[level - 1])
                << c.fixture << " level " << level;
    }
}

// Reads text into a mesh and writes it straight back.
std::string Rewrite(const std::string& text, Ogre::VertexElementType colours = Ogre::VET_COLOUR_ARGB)
{
    TempFolder folder;
    XmlMeshReader reader(folder, colours);
    Ogre::Mesh& mesh = reader.Read(text);
    // Writes through the engine's XML serializer directly, not through a conversion, so a test
    // sees the writer's output for exactly the text it gave.
    reader.engine().xmlMeshSerializer().exportMesh(&mesh, folder / "out.mesh.xml");
    return ReadFile(folder / "out.mesh.xml");
}

const std::string kTriangle =
    "<geometry vertexcount='3'><vertexbuffer positions='true'><vertex><position x='0' y='0' z='0'/></vertex>"
    "<vertex><position x='1' y='0' z='0'/></vertex><vertex><position x='0' y='1' z='0'/></vertex></vertexbuffer>"
    "</geometry>";

TEST(XmlMeshWriter, DecodesColoursByTheirElementType)
{
    const std::string text =
        "<mesh><submeshes><submesh usesharedvertices='false'><faces count='0'/><geometry vertexcount='1'>"
        "<vertexbuffer positions='true' colours_diffuse='true'><vertex><position x='0' y='0' z='0'/>"
        "<colour_diffuse value='0 0 1 1'/></vertex></vertexbuffer></geometry></submesh></submeshes></mesh>";
    // Red and blue differ in "0 0 1 1", so a colour decoded in the other channel order would come
    // back with them swapped; both element types must give back the value read.
    for (Ogre::VertexElementType type : {Ogre::VET_COLOUR_ARGB, Ogre::VET_COLOUR_ABGR})
        EXPECT_THAT(Rewrite(text, type), HasSubstr("<colour_diffuse value=\"0 0 1 1\" />")) << type;
}

TEST(XmlMeshWriter, WritesStripsFourDimensionalSetsAndEmptyIndexData)
{
    // The strip's first face lists three indices and each later face one, each adding a triangle;
    // the second submesh has no faces at all.
    const std::string out = Rewrite(
        "<mesh><submeshes><submesh usesharedvertices='false' operationtype='triangle_strip'><faces count='4'>"
        "<face v1='0' v2='1' v3='2'/><face v1='0'/><face v1='1'/><face v1='2'/></faces>"
        "<geometry vertexcount='3'><vertexbuffer positions='true' texture_coords='1' texture_coord_dimensions_0='4'>"
        "<vertex><position x='0' y='0' z='0'/><texcoord u='1' v='2' w='3' x='4'/></vertex>"
        "<vertex><position x='1' y='0' z='0'/><texcoord u='1' v='2' w='3' x='4'/></vertex>"
        "<vertex><position x='0' y='1' z='0'/><texcoord u='0.5' v='0.25' w='0.125' x='2.5e-07'/></vertex>"
        "</vertexbuffer></geometry></submesh>"
        "<submesh usesharedvertices='false'><faces count='0'/>" + kTriangle + "</submesh></submeshes></mesh>");
    // Matched with its exact newlines and indentation, so the strip must come back in the same
    // compact form, not as three-index faces.
    EXPECT_THAT(out, HasSubstr("operationtype=\"triangle_strip\">\n            <faces count=\"4\">\n"
                               "                <face v1=\"0\" v2=\"1\" v3=\"2\" />\n                <face v1=\"0\" />"));
    EXPECT_THAT(out, HasSubstr("texture_coord_dimensions_0=\"4\" texture_coords=\"1\">"));
    // The fourth coordinate x survives, and 2.5e-07 is written in exponent form as it was read.
    EXPECT_THAT(out, HasSubstr("<texcoord u=\"0.5\" v=\"0.25\" w=\"0.125\" x=\"2.5e-07\" />"));
    EXPECT_THAT(out, HasSubstr("<faces count=\"0\" />"));
    // The input has no skeleton link, bone assignments or LOD levels, so the writer must add none
    // of their elements.
    EXPECT_THAT(out, Not(HasSubstr("skeletonlink")));
    EXPECT_THAT(out, Not(HasSubstr("boneassignments")));
    EXPECT_THAT(out, Not(HasSubstr("levelofdetail")));
}

TEST(XmlMeshWriter, ASkinnedMeshGetsBoneAssignmentsInEverySubmesh)
{
    const std::string out = Rewrite(
        "<mesh><submeshes><submesh usesharedvertices='false'><faces count='0'/>" + kTriangle +
        "<boneassignments><vertexboneassignment vertexindex='2' boneindex='1' weight='0.5'/></boneassignments>"
        "</submesh><submesh usesharedvertices='false'><faces count='0'/>" + kTriangle +
        "</submesh></submeshes><skeletonlink name='actor.skeleton'/></mesh>");
    EXPECT_THAT(out, HasSubstr("<vertexboneassignment vertexindex=\"2\" boneindex=\"1\" weight=\"0.5\" />"));
    // The second submesh, with no assignments, still gets an empty boneassignments element right
    // after its geometry.
    EXPECT_THAT(out, HasSubstr("</geometry>\n            <boneassignments />"));
    EXPECT_THAT(out, HasSubstr("<skeletonlink name=\"actor.skeleton\" />"));
}

TEST(XmlMeshWriter, RefusesOperationsThatAreNotTriangles)
{
    TempFolder folder;
    XmlMeshReader reader(folder);
    Ogre::Mesh& mesh = reader.Read("<mesh><submeshes><submesh usesharedvertices='false'><faces count='0'/>" +
                                   kTriangle + "</submesh></submeshes></mesh>");
    // Set after reading, since the read text holds triangles; the writer must refuse a line list
    // rather than write it.
    mesh.getSubMesh(0)->operationType = Ogre::RenderOperation::OT_LINE_LIST;
    EXPECT_THROW(reader.engine().xmlMeshSerializer().exportMesh(&mesh, folder / "out.mesh.xml"),
                 Ogre::InternalErrorException);
    EXPECT_FALSE(FileExists(folder / "out.mesh.xml"));
}

TEST(XmlMeshWriter, AFailedSaveIsAFailedConversion)
{
    TempFolder folder;
    ASSERT_TRUE(RunConversion(TextToBinary(FixturePath("triangle.mesh.xml"), folder / "t.mesh", folder / "t.log")).written);
    std::istringstream noInput;
    std::ostringstream console;
    ConversionResult result =
        RunConversion(BinaryToText(folder / "t.mesh", folder / "no/such/folder/t.mesh.xml", folder / "x.log"), noInput,
                      console);
    EXPECT_FALSE(result.written);
    EXPECT_THAT(result.failure, HasSubstr("Cannot write mesh XML file"));
    // The failed save must not be logged as a successful export.
    EXPECT_THAT(ReadFile(folder / "x.log"), Not(HasSubstr("export successful")));
}

} // namespace
} // namespace Tavrel::Testing
