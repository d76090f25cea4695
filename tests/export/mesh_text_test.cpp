// The ".mesh.xml" text of small meshes, byte for byte, and the vertex rules
// behind it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "ConversionTestSupport.h"
#include "MeshExportScene.h"
#include "control.h"

namespace Tavrel::Testing {
namespace {

// Joins the golden folder with a file name, so each case's written file and its golden share one
// name.
std::string GoldenPath(const std::string& name) { return std::string(TAVREL_EXPORT_GOLDEN) + "/" + name; }

// Counts non-overlapping matches: each search resumes past the end of the previous match, so "aa"
// occurs twice in "aaaa", not three times.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The attribute of the first element that carries it.
std::string Attribute(const std::string& text, const std::string& name) {
    // The space before the name makes only whole attribute names match: " count=" cannot match
    // inside "vertexcount=". No match gives "".
    std::smatch m;
    return std::regex_search(text, m, std::regex(" " + name + "=\"([^\"]*)\"")) ? m[1].str() : "";
}

// A 2 by 1 rectangle in the z = 0 plane; corners 0 and 2 are the diagonal its two triangles share
// in most tests.
std::vector<Point3> Quad() { return {Point3(0, 0, 0), Point3(2, 0, 0), Point3(2, 1, 0), Point3(0, 1, 0)}; }

void SetScale(INode* node, const Point3& scale) {
    // Sets the node's scale through the default of its scale controller, which is cast to
    // KeyframeControl.
    static_cast<KeyframeControl*>(node->GetTMController()->GetScaleController())->SetDefault(PointValue(scale));
}

// Each golden scene as the user would build it.
struct GoldenCase {
    // The name of both the file the export writes and its golden text.
    const char* file;
    // Adds the case's nodes, and any settings it needs, to a scene not yet prepared.
    void (*build)(MeshExportScene&);
};

const GoldenCase kGoldenCases[] = {
    {"cube_one_group.mesh.xml", [](MeshExportScene& s) { s.AddMeshNode("cube_one_group", MakeCube(s.host, false)); }},
    {"cube_group_per_side.mesh.xml",
     [](MeshExportScene& s) { s.AddMeshNode("cube_group_per_side", MakeCube(s.host, true)); }},
    {"mirrored.mesh.xml",
     [](MeshExportScene& s) {
         INode* node = s.AddMeshNode("mirrored", MakeMesh(s.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}));
         // A negative x scale mirrors the node.
         SetScale(node, Point3(-1, 1, 1));
     }},
    {"map_channels.mesh.xml",
     [](MeshExportScene& s) {
         TriObject* tri = MakeMesh(s.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}});
         // Channel 1 has its own faces and vertices; channel 2 shares the
         // geometric indices; channel 3 has its own faces with a seam.
         tri->mesh.Map(1).tv = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0)};
         // The two faces share map vertices 0 and 2, as the geometric faces share their corners.
         tri->mesh.Map(1).tf = {TVFace(0, 1, 2), TVFace(0, 2, 3)};
         // Four values for four geometric vertices and no faces of its own.
         tri->mesh.Map(2).tv = {Point3(0.1f, 0.2f, 0.3f), Point3(0.4f, 0.5f, 0.6f), Point3(0.7f, 0.8f, 0.9f),
                                Point3(0.25f, 0.5f, 0.75f)};
         tri->mesh.Map(3).tv = {Point3(0.5f, 0.5f, 0), Point3(0.75f, 0.5f, 0), Point3(0.75f, 1, 0),
                                Point3(0.25f, 1, 0), Point3(0.25f, 0.5f, 0)};
         // The second face starts at map vertex 4, not 0, so geometric vertex 0 has two channel-3
         // coordinates, (0.5, 0.5) and (0.25, 0.5): a seam.
         tri->mesh.Map(3).tf = {TVFace(0, 1, 2), TVFace(4, 2, 3)};
         s.AddMeshNode("map_channels", tri);
     }},
    {"vertex_colours.mesh.xml",
     [](MeshExportScene& s) {
         // Without this setting the colour and alpha channels below would not be written.
         s.settings.exportVertexColors = true;
         TriObject* tri = MakeMesh(s.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}});
         tri->mesh.Map(0).tv = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1), Point3(0.5f, 0.5f, 0.5f)};
         tri->mesh.Map(MAP_ALPHA).tv = {Point3(1, 1, 1), Point3(0.5f, 0.5f, 0.5f), Point3(1, 1, 1),
                                        Point3(0.25f, 0.25f, 0.25f)};
         s.AddMeshNode("vertex_colours", tri);
     }},
    {"multi_material.mesh.xml",
     [](MeshExportScene& s) {
         MultiMtl* multi = s.host.Create<MultiMtl>();
         multi->SetName("Multi");
         multi->SetNumSubMtls(3);
         multi->SetSubMtl(0, MakeMaterial(s.host, "Red", Color(1, 0, 0)));
         multi->SetSubMtl(1, MakeMaterial(s.host, "Unused", Color(0, 1, 0)));
         multi->SetSubMtl(2, MakeMaterial(s.host, "Blue", Color(0, 0, 1)));
         // The faces' last values are 0 and 2, the slots of "Red" and "Blue"; no face uses slot 1,
         // "Unused".
         s.AddMeshNode("multi_material", MakeMesh(s.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 2}}), multi);
     }},
};

class GoldenMeshText : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenMeshText, WrittenFileEqualsTheGoldenText) {
    TempFolder folder;
    MeshExportScene scene;
    // Appending an empty path component leaves a trailing separator, so mesh files go inside the
    // folder.
    scene.settings.meshPath = (folder / "").c_str();
    GetParam().build(scene);
    // Prepare runs after the build and before the exporter is made from the scene.
    scene.Prepare();
    MeshExporter exporter = scene.MakeExporter();
    ASSERT_TRUE(exporter.Export(scene.usedMaterials));
    // A successful export still has to report that it wrote every file.
    ASSERT_TRUE(exporter.UnwrittenFiles().empty());

    ASSERT_TRUE(FileExists(folder / GetParam().file));
    const std::string written = ReadFile(folder / GetParam().file);
    const std::string golden = GoldenPath(GetParam().file);
    // The first run of a new case writes its golden text and fails, so the text is checked before
    // it becomes the reference.
    if (!FileExists(golden)) {
        WriteFile(golden, written);
        FAIL() << "no golden text yet: wrote " << golden << "; check it and run again";
    }
    EXPECT_EQ(written, ReadFile(golden));
}

INSTANTIATE_TEST_SUITE_P(Meshes, GoldenMeshText, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::regex_replace(info.param.file, std::regex("\\..*"), ""); });

// Builds the one mesh of a scene and gives its text.
std::string BuildText(MeshExportScene& scene) {
    scene.Prepare();
    std::vector<MeshFileRecord> records = scene.Build();
    // With no records the text is empty, and Attribute then returns "" for any name.
    return records.empty() ? std::string() : Joined(records.front().meshText);
}

TEST(MeshText, CubeVertexCountsFollowSmoothingGroupsAndSimpleMesh) {
    struct Case {
        bool groupPerSide;
        const char* settings;
        int vertices;
    } cases[] = {{true, "", 24}, {false, "", 8}, {false, "simpleMesh=true", 36}, {false, "simpleMesh=no", 8}};
    for (const Case& c : cases) {
        MeshExportScene scene;
        scene.AddMeshNode("cube", MakeCube(scene.host, c.groupPerSide), nullptr, c.settings);
        const std::string text = BuildText(scene);
        EXPECT_EQ(Attribute(text, "vertexcount"), std::to_string(c.vertices)) << c.settings;
        // The triangle count is 12 in every case.
        EXPECT_EQ(Attribute(text, "count"), "12");
    }
}

TEST(MeshText, ThirtyTwoBitIndicesBeyondSixteenBitVertexCounts) {
    // A strip of flat triangles: every vertex has its own position.
    for (int vertexCount : {65535, 65536}) {
        MeshExportScene scene;
        std::vector<Point3> verts;
        std::vector<FaceSpec> faces;
        // (i / 2, i % 2) gives i = 0..3 the positions (0,0), (0,1), (1,0), (1,1); no two vertices
        // share a position, so none merge.
        for (int i = 0; i < vertexCount; ++i) verts.emplace_back(float(i / 2), float(i % 2), 0.0f);
        // vertexCount - 2 triangles, each naming three consecutive vertices.
        for (int i = 0; i + 2 < vertexCount; ++i) faces.push_back({DWORD(i), DWORD(i + 1), DWORD(i + 2), 1, 0});
        scene.AddMeshNode("strip", MakeMesh(scene.host, verts, faces));
        const std::string text = BuildText(scene);
        EXPECT_EQ(Attribute(text, "vertexcount"), std::to_string(vertexCount));
        // 65535 vertices still fit 16-bit indices; 65536 need 32 bits.
        EXPECT_EQ(Attribute(text, "use32bitindexes"), vertexCount > 65535 ? "true" : "false");
    }
}

TEST(MeshText, TexCoord2DPicksTheWrittenComponents) {
    struct Case {
        int texCoord2D;
        const char* line;
    } cases[] = {{ExportSettings::kTexCoordUV, "<texcoord u=\"0.250000\" v=\"0.500000\" />"},
                 {ExportSettings::kTexCoordVW, "<texcoord u=\"0.500000\" v=\"0.250000\" />"},
                 {ExportSettings::kTexCoordWU, "<texcoord u=\"0.750000\" v=\"0.750000\" />"}};
    for (const Case& c : cases) {
        MeshExportScene scene;
        scene.settings.texCoord2D = c.texCoord2D;
        TriObject* tri = MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}});
        tri->mesh.Map(1).tv = {Point3(0.25f, 0.5f, 0.75f)};
        // All three corners use map vertex 0, so the expected line appears 3 times.
        tri->mesh.Map(1).tf = {TVFace(0, 0, 0)};
        scene.AddMeshNode("uv", tri);
        EXPECT_EQ(Count(BuildText(scene), c.line), 3) << c.texCoord2D;
    }
}

TEST(MeshText, AtMostEightMapChannels) {
    MeshExportScene scene;
    TriObject* tri = MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}});
    // Channels 1 to 10 each get a value equal to their number, so a written u of 9 would show
    // channel 9.
    for (int ch = 1; ch <= 10; ++ch) tri->mesh.Map(ch).tv = {Point3(float(ch), 0, 0)};
    scene.AddMeshNode("channels", tri);
    const std::string text = BuildText(scene);
    EXPECT_EQ(Attribute(text, "texture_coords"), "8");
    EXPECT_EQ(Count(text, "texture_coord_dimensions_"), 8);
    // Three vertices times eight channels.
    EXPECT_EQ(Count(text, "<texcoord "), 3 * 8);
    EXPECT_EQ(Count(text, "<texcoord u=\"9.000000\""), 0);
}

TEST(MeshText, AlphaSeparatesVerticesThoughItIsNotWritten) {
    MeshExportScene scene;
    scene.settings.exportVertexColors = true;
    // Two faces meet at vertices 0 and 2; only the alpha channel differs
    // there, through its own faces.
    TriObject* tri = MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}});
    tri->mesh.Map(MAP_ALPHA).tv = {Point3(1, 1, 1), Point3(1, 1, 1), Point3(1, 1, 1), Point3(1, 1, 1)};
    scene.AddMeshNode("alpha", tri);
    // Equal alpha on both faces keeps the shared corners merged: 4 vertices.
    EXPECT_EQ(Attribute(BuildText(scene), "vertexcount"), "4");

    MeshExportScene split;
    split.settings.exportVertexColors = true;
    TriObject* tri2 = MakeMesh(split.host, {Point3(0, 0, 0), Point3(2, 0, 0), Point3(2, 1, 0), Point3(0, 1, 0),
                                               Point3(0, 0, 0)},
                                  {{0, 1, 2, 1, 0}, {4, 2, 3, 1, 0}});
    // Vertex 4 repeats vertex 0's position and colour with another alpha.
    tri2->mesh.Map(MAP_ALPHA).tv = {Point3(1, 1, 1), Point3(1, 1, 1), Point3(1, 1, 1), Point3(1, 1, 1),
                                    Point3(0.5f, 0.5f, 0.5f)};
    split.AddMeshNode("alpha", tri2);
    const std::string text = BuildText(split);
    // Vertex 4 differs from vertex 0 only in alpha, yet is kept apart: 5 vertices.
    EXPECT_EQ(Attribute(text, "vertexcount"), "5");
    // With no colour channel set, every vertex's written colour is white.
    EXPECT_EQ(Count(text, "<colour_diffuse value=\"\t1.000000\t1.000000\t1.000000\" />"), 5);
}

TEST(MeshText, ColoursBeyondTheirChannelAreWhite) {
    MeshExportScene scene;
    scene.settings.exportVertexColors = true;
    TriObject* tri = MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}});
    tri->mesh.Map(0).tv = {Point3(0, 0, 0)};  // only vertex 0 has a colour
    scene.AddMeshNode("short", tri);
    const std::string text = BuildText(scene);
    EXPECT_EQ(Count(text, "value=\"\t0.000000\t0.000000\t0.000000\""), 1);
    // Vertices 1 and 2 lie past the channel's one value and are written white.
    EXPECT_EQ(Count(text, "value=\"\t1.000000\t1.000000\t1.000000\""), 2);
}

TEST(MeshText, FacesNamingVerticesBeyondTheInitialPoseAreLeftOut) {
    MeshExportScene scene;
    // Vertex 7 lies beyond the quad's four vertices.
    scene.AddMeshNode("holes", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 7, 1, 0}}));
    const std::string text = BuildText(scene);
    EXPECT_EQ(Attribute(text, "count"), "1");
    // Only the kept face's three vertices are written.
    EXPECT_EQ(Attribute(text, "vertexcount"), "3");
}

TEST(MeshText, ScaleAppliesToPositionsOnly) {
    MeshExportScene scene;
    scene.settings.scale = 0.5f;
    scene.AddMeshNode("scaled", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}}));
    const std::string text = BuildText(scene);
    // Vertex (2, 1, 0) scaled by 0.5 is (1, 0.5, 0).
    EXPECT_EQ(Count(text, "<position x=\"1.000000\" y=\"0.500000\" z=\"0.000000\" />"), 1);
    // Normals keep unit length under the scale.
    EXPECT_EQ(Count(text, "<normal x=\"0.000000\" y=\"0.000000\" z=\"1.000000\" />"), 3);
}

TEST(MeshText, MaterialNamesAreEscapedInAttributes) {
    MeshExportScene scene;
    scene.AddMeshNode("named", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}}),
                      MakeMaterial(scene.host, "Rock & \"Moss\"", Color(1, 1, 1)));
    // '&' becomes "&amp;" and '"' becomes "&quot;".
    EXPECT_EQ(Count(BuildText(scene), "material=\"Rock &amp; &quot;Moss&quot;\""), 1);
}

}  // namespace
}  // namespace Tavrel::Testing
