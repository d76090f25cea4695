// Nodes whose mesh names make one file name share that mesh file: it holds
// the geometry of the first node written, every entity names it, and the
// engine shows that geometry for each. Instances (nodes of one object) get
// no word; nodes of different objects get a warning that names the file,
// the node whose geometry it holds and each node shown with it.
#include <OgreSubMesh.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ConversionTestSupport.h"
#include "EngineVertices.h"
#include "message_boxes.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

// A node of a case: its name, its settings, the triangle it holds (its size)
// and its parent (null: top level). Nodes of one size are instances of one
// object.
struct Placed {
    const char* name;
    const char* settings;
    int size;
    const char* parent = nullptr;
};

struct SharedCase {
    const char* name;
    std::vector<Placed> placed;
    // Each mesh file written and the size of the triangle it holds.
    std::map<std::string, int> files;
    // The warning's lines; none: no warning.
    const char* lines;
};
void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

const std::string kWarningStart =
    "Nodes of different objects would write these mesh files, and each file holds one geometry:";
const std::string kWarningEnd =
    "\n\nA mesh file is named after the node's mesh name (its meshName setting, else its name), with every "
    "character other than a letter A to Z, a digit, a blank, '-', '.' or '_' made '_'. Give the nodes mesh names of "
    "their own, or make them instances of one object, and export again.";

class SharedMeshFilesTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<SharedCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // The triangle (0,0,0), (s,0,0), (0,s,0) of size s, one object per size.
    Object* Triangle(int size) {
        Object*& object = triangles[size];
        const float s = static_cast<float>(size);
        if (!object) object = testscene::MakeMesh(*scene, {{0, 0, 0}, {s, 0, 0}, {0, s, 0}}, {{0, 1, 2, 1, 0}});
        return object;
    }

    std::map<int, Object*> triangles;
};

TEST_P(SharedMeshFilesTest, TheFileHoldsTheFirstNodesGeometryAndTheWarningNamesBoth) {
    const SharedCase& c = GetParam();
    std::map<std::string, INode*> nodes;
    for (const Placed& p : c.placed) {
        INode* node = scene->CreateNode(p.name, p.parent ? nodes.at(p.parent) : nullptr);
        if (p.size) node->SetObjectRef(Triangle(p.size));
        node->SetUserPropBuffer(p.settings);
        nodes[p.name] = node;
    }
    SetSceneSettings("upAxis=z");
    ASSERT_EQ(ExportFromFolder(), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    EXPECT_EQ(boxes, *c.lines ? kWarningStart + c.lines + kWarningEnd : "");

    // The files on disk are the ones the warning names, each holding its
    // triangle.
    size_t meshFiles = 0;
    for (const auto& entry : testexport::fs::directory_iterator(directory))
        if (entry.path().extension() == ".mesh") ++meshFiles;
    EXPECT_EQ(meshFiles, c.files.size());
    for (const auto& [file, size] : c.files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(testexport::fs::exists(directory / file));
        const Tavrel::Testing::BinaryMesh mesh((directory / file).string(), (directory / "reader.log").string());
        ASSERT_EQ(mesh->getNumSubMeshes(), 1);
        const float s = static_cast<float>(size);
        const std::vector<Ogre::Vector3> expected{{0, 0, 0}, {s, 0, 0}, {0, s, 0}};
        EXPECT_EQ(testengine::Positions(mesh->getSubMesh(0)->vertexData), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SharedMeshFilesTest,
    ::testing::Values(
        SharedCase{"OneMeshNameTwoObjects",
                   {{"Rock A", "meshName=Rock", 1}, {"Rock B", "meshName=Rock", 2}},
                   {{"Rock.mesh", 1}},
                   "\nRock.mesh holds the geometry of \"Rock A\"; \"Rock B\" names it too and shows that geometry, "
                   "not its own"},
        SharedCase{"TheOtherOrder",
                   {{"Rock B", "meshName=Rock", 2}, {"Rock A", "meshName=Rock", 1}},
                   {{"Rock.mesh", 2}},
                   "\nRock.mesh holds the geometry of \"Rock B\"; \"Rock A\" names it too and shows that geometry, "
                   "not its own"},
        // Letters the file-name rule replaces: each byte of "ä" and "ö".
        SharedCase{"NamesThatTheFileNameRuleMakesOne",
                   {{"b\xC3\xA4se", "", 1}, {"b\xC3\xB6se", "", 2}},
                   {{"b__se.mesh", 1}},
                   "\nb__se.mesh holds the geometry of \"b\xC3\xA4se\"; \"b\xC3\xB6se\" names it too and shows that "
                   "geometry, not its own"},
        SharedCase{"InstancesShareAFileWithoutAWord",
                   {{"Post.01", "meshName=Post", 1}, {"Post.02", "meshName=Post", 1}},
                   {{"Post.mesh", 1}},
                   ""},
        // The first in the tree holds the file, a node under a group too;
        // each file that nodes of other objects name has a line, in the
        // order the meshes are written, and instances have none; letters
        // keep their case.
        SharedCase{"SeveralNodesAndFiles",
                   {{"Props", "", 0},
                    {"Crate 1", "meshName=Crate", 3, "Props"},
                    {"Crate 2", "meshName=Crate", 3},
                    {"Barrel", "meshName=Crate", 1},
                    {"Tree", "", 2},
                    {"tree", "meshName=Tree", 1},
                    {"Box", "meshName=Crate", 2}},
                   {{"Crate.mesh", 3}, {"Tree.mesh", 2}},
                   "\nCrate.mesh holds the geometry of \"Crate 1\"; \"Barrel\", \"Box\" name it too and show that "
                   "geometry, not their own"
                   "\nTree.mesh holds the geometry of \"Tree\"; \"tree\" names it too and shows that geometry, not "
                   "its own"}),
    [](const ::testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.name); });

// A file the first node's mesh cannot be written to (a number that is not
// finite) holds nothing: the refusal names that node, and no sharing is told
// of a file that is not there.
TEST_F(SharedMeshFilesTest, ARefusedMeshFileIsNotSaidToHoldAGeometry) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    scene->CreateNode("Shard")->SetObjectRef(
        testscene::MakeMesh(*scene, {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
    scene->CreateNode("Stone")->SetObjectRef(Triangle(1));
    for (const char* name : {"Shard", "Stone"})
        GetCOREInterface()->GetINodeByName(name)->SetUserPropBuffer("meshName=Rock");
    SetSceneSettings("upAxis=z");
    ExportFromFolder();

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text + "\n";
    EXPECT_EQ(boxes,
              "The mesh Rock.mesh.xml is not written: the mesh of \"Shard\" holds a number that is not finite once it "
              "is placed and scaled.\n");
    EXPECT_FALSE(testexport::fs::exists(directory / "Rock.mesh"));
    EXPECT_FALSE(testexport::fs::exists(directory / "Rock.mesh.xml"));
}

}  // namespace
