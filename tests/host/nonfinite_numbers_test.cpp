// No document or text the export writes holds a number that is not finite:
// a size that cannot be had is left out with a warning naming the node, and
// a scale that would make a written number infinite stops the export before
// anything is written. Each case is a scene file exported by scenehost, as
// a user runs it, into a folder of the test's own.
#include <gtest/gtest.h>

#include <cfloat>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FreshWorkingFolder.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;

namespace {

using scenehosttest::readFile;
using scenehosttest::RunResult;

class NonFiniteNumbersTest : public ::testing::Test {
protected:
    // Exports the scene into a fresh folder "out" of the test's folder.
    RunResult exportScene(const std::string& sceneText) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        std::ofstream(dir / "scene.json", std::ios::binary) << sceneText;
        scenehosttest::ChildSetup setup;
        setup.workingFolder = dir;
        return scenehosttest::runScenehost(dir, {"export", "scene.json", "out/level.scene"}, setup);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_nonfinite_"};
    const fs::path dir = folder.Path();
};

// A scene file with the scene settings, the objects and the nodes given as
// JSON members.
std::string Scene(const std::string& sceneSettings, const std::string& objects, const std::string& nodes) {
    return R"({"format": "tavrel-host-scene", "version": 1,
  "properties": [{"set": 1, "id": 6, "text": "--Tavrel--\r\n)" +
           sceneSettings + R"(--Tavrel--"}],
  "objects": [)" +
           objects + R"(],
  "nodes": [)" +
           nodes + "]}";
}

const std::string kEmptyMesh = R"({"id": "Empty", "class": "mesh", "vertices": [], "faces": []})";
const std::string kTriangle = R"({"id": "Tri", "class": "mesh",
  "vertices": [[0, 0, 0], [10, 0, 0], [0, 10, 0]], "faces": [[0, 1, 2, 1, 1]]})";

// A triangle whose corners are near the edge of a float: its extents and its
// radius are beyond it.
const std::string kWide = R"({"id": "Wide", "class": "mesh",
  "vertices": [[-3e38, -3e38, 0], [3e38, -3e38, 0], [-3e38, 3e38, 0]], "faces": [[0, 1, 2, 1, 1]]})";

// A node of the object, with its settings lines and the JSON members given.
std::string Node(const std::string& name, const std::string& object, const std::string& settings,
                 const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "object": ")" + object +
           R"(", "userProperties": "--Tavrel--\r\n)" + settings + R"(--Tavrel--")" + more + "}";
}

// Every number of a document or text is a word between blanks, quotes,
// brackets and equals signs: a word that strtod reads whole as a number a
// float cannot hold finite is the fault ("inf", "-inf", "nan", "1e39").
std::vector<std::string> NonFiniteNumbersIn(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    auto check = [&found](const std::string& w) {
        if (w.empty()) return;
        char* end = nullptr;
        const double number = std::strtod(w.c_str(), &end);
        if (end == w.c_str() + w.size() && !(std::fabs(number) <= FLT_MAX)) found.push_back(w);
    };
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || std::strchr("\"'<>=/", c)) {
            check(word);
            word.clear();
        } else {
            word += c;
        }
    }
    check(word);
    return found;
}

// The documents and texts the export wrote, by name, with every number in
// them that is not finite.
std::vector<std::string> NonFiniteNumbersWritten(const fs::path& folder) {
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // The binaries and the conversion logs are no documents of the export.
        const bool document = name.size() > 4 && (name.find(".scene") != std::string::npos ||
                                                   name.find(".opal") != std::string::npos ||
                                                   name.find(".model") != std::string::npos ||
                                                   name.find(".bindings") != std::string::npos ||
                                                   name.find(".xml") != std::string::npos ||
                                                   name.find(".material") != std::string::npos);
        if (!document) continue;
        for (const std::string& word : NonFiniteNumbersIn(readFile(entry.path()))) faults.push_back(name + ": " + word);
    }
    return faults;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the export says of the node's mesh, which the engine could not bound.
std::string Unbounded(const std::string& node) {
    return "The mesh " + node + ".mesh.xml is not written: the mesh of \"" + node +
           "\" spans more than a float can hold once it is placed and scaled, so the engine cannot bound it.";
}

const std::string kLeftOut = "These numbers are not finite or cannot be used, and were left out of the scene, "
                             "model, bindings and physics documents and the binary meshes:";

}  // namespace

// An empty mesh as every kind of object, extreme coordinates and turns, and
// settings typed as "inf": nothing that is not finite is written, and where a
// number was left out the warning names the node and what was left out.
TEST_F(NonFiniteNumbersTest, NoDocumentHoldsANumberThatIsNotFinite) {
    const std::string opal = "physicsExportType=opal\\r\\nexportTextMesh=true\\r\\n";
    struct Case {
        const char* what;
        std::string scene;
        // The warning's lines for the numbers left out; none: no warning.
        std::vector<std::string> leftOut;
        // The nodes whose meshes the engine could not bound, left out.
        std::vector<std::string> unbounded = {};
    } cases[] = {
        {"an empty mesh as an entity with a box shape",
         Scene(opal, kEmptyMesh, Node("Crate", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n")),
         {"\"Crate\": Dimensions"}},
        {"an empty mesh as an entity with a sphere shape",
         Scene(opal, kEmptyMesh, Node("Ball", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=sphere\\r\\n")),
         {}},
        {"an empty mesh as an entity with a capsule shape",
         Scene(opal, kEmptyMesh,
               Node("Pill", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=capsule\\r\\n")),
         {}},
        {"an empty mesh as an entity with a mesh shape",
         Scene(opal, kEmptyMesh, Node("Rock", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\n")), {}},
        {"an empty mesh as a plane body",
         Scene(opal, kEmptyMesh, Node("Floor", "Empty", "type=plane\\r\\nexportPhysics=true\\r\\n")),
         {"\"Floor\": plane width", "\"Floor\": plane height"}},
        {"an empty mesh as a sky box", Scene(opal, kEmptyMesh, Node("Sky", "Empty", "type=skyBox\\r\\n")),
         {"\"Sky\": skyBox distance"}},
        {"an empty mesh as a sky dome", Scene(opal, kEmptyMesh, Node("Dome", "Empty", "type=skyDome\\r\\n")),
         {"\"Dome\": skyDome distance"}},
        {"an empty mesh as a sky plane", Scene(opal, kEmptyMesh, Node("Clouds", "Empty", "type=skyPlane\\r\\n")),
         {}},
        {"an empty mesh as a billboard set",
         Scene(opal, kEmptyMesh, Node("Trees", "Empty", "type=billboardSet\\r\\n")),
         {"\"Trees\": billboardSet width", "\"Trees\": billboardSet height"}},
        {"an empty mesh as a model with a box shape",
         Scene(opal, kEmptyMesh,
               Node("Cart", "Empty", "isModel=true\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n")),
         {"\"Cart\": Dimensions"}},
        {"a plane whose extent is beyond a float", Scene(opal, kWide, Node("Field", "Wide", "type=plane\\r\\n")),
         {"\"Field\": plane width", "\"Field\": plane height"}},
        {"a sphere and a box around corners beyond a float",
         Scene(opal, kWide,
               Node("Ball", "Wide", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=sphere\\r\\n") + "," +
                   Node("Crate", "Wide", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n")),
         {"\"Ball\": Dimensions radius", "\"Crate\": Dimensions"},
         {"Ball", "Crate"}},
        {"a child placed beyond a float by its scaled parent",
         Scene(opal, kTriangle,
               Node("Far", "Tri", "type=entity\\r\\n",
                    R"(, "transform": {"position": {"value": [3e38, 0, 0]}, "scale": {"value": [2, 2, 2]}})") +
                   "," +
                   Node("Farther", "Tri", "type=entity\\r\\n",
                        R"(, "parent": "Far", "transform": {"position": {"value": [3e38, 0, 0]}})")),
         {"\"Farther\": position"}},
        {"a turn of extreme quaternion components",
         Scene(opal, kTriangle,
               Node("Spun", "Tri", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n",
                    R"(, "transform": {"rotation": {"value": [3e38, 3e38, 3e38, 3e38]}})")),
         {"\"Spun\": scale", "\"Spun\": position", "\"Spun\": Offset translate"}},
        // Each node of a problem is named, wherever another node has the same.
        {"two rocks and two crates with the same numbers left out",
         Scene(opal, kEmptyMesh + "," + kTriangle,
               Node("Rock", "Tri", "type=entity\\r\\nrenderQueue=inf\\r\\n") + "," +
                   Node("Crate 01", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n") +
                   "," + Node("Rock.001", "Tri", "type=entity\\r\\nrenderQueue=inf\\r\\n") + "," +
                   Node("Crate.002", "Empty", "type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=box\\r\\n")),
         {"\"Rock\": entity renderQueue", "\"Rock.001\": entity renderQueue", "\"Crate 01\": Dimensions",
          "\"Crate.002\": Dimensions"}},
        {"LOD settings the engine cannot use, the scene's and two nodes'",
         Scene("generateLod=true\\r\\nnumLodLevels=2\\r\\nlodReductionAmount=nan\\r\\n", kTriangle,
               Node("Box01", "Tri", "type=entity\\r\\nlodDistance=inf\\r\\n") + "," +
                   Node("Box 02.a", "Tri", "type=entity\\r\\nmeshName=Other\\r\\nlodReductionAmount=-1\\r\\n")),
         {"\"Box01\": LOD levels (lodDistance=inf, not a finite number)",
          "the scene: LOD levels (lodReductionAmount=nan, not a share from 0 to 100 percent)",
          "\"Box 02.a\": LOD levels (lodReductionAmount=-1, not a share from 0 to 100 percent)"}},
        {"settings typed as inf",
         Scene(opal + "environmentFar=inf\\r\\n", kTriangle,
               Node("Sky", "Tri", "type=skyPlane\\r\\nscale=inf\\r\\nbow=1e39\\r\\ncurvature=nan\\r\\n") + "," +
                   Node("Body", "Tri",
                        "type=entity\\r\\nexportPhysics=true\\r\\nsleepiness=inf\\r\\nmaterialFriction=-inf\\r\\n"
                        "materialType=ice\\r\\nrenderQueue=NaN\\r\\n")),
         {"\"Sky\": skyPlane scale", "\"Sky\": skyPlane bow", "\"Body\": Sleepiness value",
          "\"Body\": Material friction", "\"Body\": entity renderQueue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = exportScene(c.scene);
        EXPECT_EQ(r.exitCode, c.unbounded.empty() ? 0 : 1) << r.err;
        for (const std::string& node : c.unbounded) EXPECT_TRUE(Contains(r.err, Unbounded(node))) << node << r.err;
        EXPECT_TRUE(fs::exists(dir / "out" / "level.scene"));
        EXPECT_EQ(NonFiniteNumbersWritten(dir / "out"), std::vector<std::string>());
        EXPECT_EQ(Contains(r.err, kLeftOut), !c.leftOut.empty()) << r.err;
        for (const std::string& line : c.leftOut) EXPECT_TRUE(Contains(r.err, "\n" + line + "\n")) << line << r.err;
    }
}

// The physics document the export wrote.
std::string PhysicsDocumentIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".opal") return readFile(entry.path());
    return std::string();
}

// A shape of several sizes is written whole or not at all: each size alone
// beyond a float leaves the shape without its dimensions, and the warning
// names them as a whole.
TEST_F(NonFiniteNumbersTest, EachSizeOfAShapeAloneLeavesItsDimensionsOut) {
    // Meshes with one extent, or one radius about their box centre, beyond a
    // float.
    const std::string wideX = R"({"id": "WideX", "class": "mesh",
  "vertices": [[-3e38, 0, 0], [3e38, 0, 0], [0, 1, 1]], "faces": [[0, 1, 2, 1, 1]]})";
    const std::string wideY = R"({"id": "WideY", "class": "mesh",
  "vertices": [[0, -3e38, 0], [0, 3e38, 0], [1, 0, 1]], "faces": [[0, 1, 2, 1, 1]]})";
    const std::string tall = R"({"id": "Tall", "class": "mesh",
  "vertices": [[0, 0, -3e38], [0, 0, 3e38], [1, 1, 0]], "faces": [[0, 1, 2, 1, 1]]})";
    const std::string round = R"({"id": "Round", "class": "mesh",
  "vertices": [[3e38, 3e38, 0], [-3e38, -3e38, 0], [0, 0, 1]], "faces": [[0, 1, 2, 1, 1]]})";
    struct Case {
        const char* what;
        const std::string& object;
        const char* objectId;
        const char* shape;
    } cases[] = {
        {"a box as wide as no float", wideX, "WideX", "box"},
        {"a box as deep as no float", wideY, "WideY", "box"},
        {"a box as tall as no float", tall, "Tall", "box"},
        {"a capsule of a radius no float holds", round, "Round", "capsule"},
        {"a capsule of a length no float holds", tall, "Tall", "capsule"},
        {"a full capsule of a radius no float holds", round, "Round", "fullCapsule"},
        {"a full capsule of a length no float holds", tall, "Tall", "fullCapsule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = exportScene(
            Scene("physicsExportType=opal\\r\\n", c.object,
                  Node("Pill 01.a", c.objectId,
                       std::string("type=entity\\r\\nexportPhysics=true\\r\\nphysicsShape=") + c.shape + "\\r\\n")));
        // The engine could bound no mesh of such a size: it is left out.
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(Contains(r.err, Unbounded("Pill 01.a"))) << r.err;
        EXPECT_TRUE(Contains(r.err, kLeftOut)) << r.err;
        EXPECT_TRUE(Contains(r.err, "\n\"Pill 01.a\": Dimensions\n")) << r.err;
        const std::string physics = PhysicsDocumentIn(dir / "out");
        EXPECT_TRUE(Contains(physics, "<Shape")) << physics;
        EXPECT_FALSE(Contains(physics, "<Dimensions")) << physics;
        EXPECT_EQ(NonFiniteNumbersWritten(dir / "out"), std::vector<std::string>());
    }
}

// A mesh whose vertex is beyond a float once its node's object offset
// places it is not written, nor anything of it that is not finite; the
// warning names the mesh and the node.
TEST_F(NonFiniteNumbersTest, AMeshWithAVertexThatIsNotFiniteIsNotWritten) {
    const RunResult r = exportScene(Scene("exportTextMesh=true\\r\\n", R"({"id": "Bad", "class": "mesh",
  "vertices": [[0, 0, 0], [3e38, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2, 1, 1]]})",
                                          Node("Shard", "Bad", "type=entity\\r\\n", R"(, "offset": {"scale": [2, 2, 2]})")));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(Contains(r.err, "The mesh Shard.mesh.xml is not written: the mesh of \"Shard\" holds a number that is "
                                "not finite once it is placed and scaled."))
        << r.err;
    // Left out on purpose and said so: no failed write besides.
    EXPECT_FALSE(Contains(r.err, "could not")) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out" / "Shard.mesh.xml"));
    EXPECT_FALSE(fs::exists(dir / "out" / "Shard.mesh"));
    EXPECT_EQ(NonFiniteNumbersWritten(dir / "out"), std::vector<std::string>());
}

// A mesh whose box the engine cannot hold (its size or its centre beyond a
// float, though every vertex is finite) is left out and named as a mesh
// with a number that is not finite is; the engine shows its neighbours'
// meshes through its first frame and never aborts. A mesh out at the edge
// of a float whose box fits is written and shown.
TEST_F(NonFiniteNumbersTest, AMeshTheEngineCannotBoundIsNotWritten) {
    // Size beyond a float on x; centre beyond a float on y; the box of the
    // README's example, which fits.
    const std::string objects = kWide + R"(, {"id": "High", "class": "mesh",
  "vertices": [[0, 3e38, 0], [1, 3.3e38, 0], [0, 3.3e38, 1]], "faces": [[0, 1, 2, 1, 1]]}, {"id": "Edge", "class": "mesh",
  "vertices": [[3e38, 3e38, 0], [0, 0, 0], [0, 3e38, 0]], "faces": [[0, 1, 2, 1, 1]]}, )" + kTriangle;
    const RunResult r = exportScene(Scene("", objects,
                                          Node("Wide", "Wide", "type=entity\\r\\n") + ", " +
                                              Node("High", "High", "type=entity\\r\\n") + ", " +
                                              Node("Edge", "Edge", "type=entity\\r\\n") + ", " +
                                              Node("Left", "Tri", "type=entity\\r\\n") + ", " +
                                              Node("Right", "Tri", "type=entity\\r\\nmeshName=Right\\r\\n")));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    for (const char* node : {"Wide", "High"}) {
        EXPECT_TRUE(Contains(r.err, Unbounded(node))) << r.err;
        EXPECT_FALSE(fs::exists(dir / "out" / (std::string(node) + ".mesh.xml"))) << node;
        EXPECT_FALSE(fs::exists(dir / "out" / (std::string(node) + ".mesh"))) << node;
    }
    EXPECT_FALSE(Contains(r.err, "could not")) << r.err;
    for (const char* mesh : {"Edge.mesh", "Left.mesh", "Right.mesh"})
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / mesh)) << mesh;

    // The engine loads the scene and bounds every node, as a program's first
    // frame does, in a process of its own: an abort is its exit status.
    const fs::path printed = dir / "load_export.out";
    const std::string command = "cd " + (dir / "out").string() + " && " + TAVREL_LOAD_EXPORT + " level.scene . > " +
                                printed.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = readFile(printed);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {"entity Edge: Edge.mesh\n", "entity Left: Left.mesh\n", "entity Right: Right.mesh\n"})
        EXPECT_TRUE(Contains(out, line)) << out;
}

// A scale that makes a finite number of the scene infinite stops the export
// before anything is written, naming the setting, its value and the number;
// a large scale whose products all stay finite goes ahead.
TEST_F(NonFiniteNumbersTest, AScaleThatOverflowsAWrittenNumberStopsTheExport) {
    struct Case {
        const char* what;
        std::string scene;
        // What the message says the scale breaks; empty: the export goes ahead.
        std::string broken;
        std::string value;
    } cases[] = {
        {"a node's position", Scene("scale=3.4e38\\r\\n", kTriangle,
                                    Node("Box01", "Tri", "type=entity\\r\\n",
                                         R"(, "transform": {"position": {"value": [20, 0, 0]}})")),
         "the position of \"Box01\"", "3.4e38"},
        {"a vertex of a node at the origin",
         Scene("scale=1e37\\r\\n", R"({"id": "Big", "class": "mesh",
  "vertices": [[0, 0, 0], [1000, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2, 1, 1]]})",
               Node("Tower", "Big", "type=entity\\r\\n")),
         "a vertex of \"Tower\"", "1e37"},
        // Nodes without vertices, before and after it, do not end the check.
        {"a vertex after a helper, a light and an empty mesh",
         Scene("scale=1e37\\r\\n", kEmptyMesh + R"(, {"id": "Lamp", "class": "light"},
  {"id": "Point", "class": "other", "classId": [8290, 0], "superClassId": 80},
  {"id": "Big", "class": "mesh",
  "vertices": [[0, 0, 0], [1000, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2, 1, 1]]})",
               Node("Point01", "Point", "") + "," + Node("Omni 01", "Lamp", "") + "," +
                   Node("Hollow.01", "Empty", "type=entity\\r\\n") + "," + R"({"name": "Group"})" + "," +
                   Node("Tower", "Big", "type=entity\\r\\n") + "," + Node("Point02", "Point", "") + "," +
                   Node("Hollow.02", "Empty", "type=entity\\r\\n")),
         "a vertex of \"Tower\"", "1e37"},
        {"a child's position under its parent",
         Scene("scale=1e30 / 1\\r\\n", kTriangle,
               Node("Root", "Tri", "type=entity\\r\\n", R"(, "transform": {"position": {"value": [-2e8, 0, 0]}})") +
                   "," +
                   Node("Leaf", "Tri", "type=entity\\r\\n",
                        R"(, "parent": "Root", "transform": {"position": {"value": [4e8, 0, 0]}})")),
         "the position of \"Leaf\"", "1e30 / 1"},
        // Every key time the node animation writes, not its start alone.
        {"a node's position at a later key",
         Scene("scale=1e10\\r\\n", kTriangle,
               Node("Box01", "Tri", "type=entity\\r\\n") + "," +
                   Node("Mover 01", "Tri", "type=entity\\r\\n", R"(, "transform": {"position": {"value": [0, 0, 0],
  "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 2400, "value": [2, 0, 0]}, {"time": 4800, "value": [4e28, 0, 0]}]}})")),
         "the position of \"Mover 01\"", "1e10"},
        {"a child's position under its parent at the child's later key",
         Scene("scale=1e10\\r\\n", kTriangle,
               Node("Arm", "Tri", "type=entity\\r\\n", R"(, "transform": {"position": {"value": [3e28, 0, 0]}})") +
                   "," +
                   Node("Hand.L", "Tri", "type=entity\\r\\n", R"(, "parent": "Arm", "transform": {"position": {
  "value": [0, 0, 0], "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 9600, "value": [2e28, 0, 0]}]}})")),
         "the position of \"Hand.L\"", "1e10"},
        // A skin's bone that a camera aims at is a scene node, animated as any.
        {"a bone's position at a later key, where a camera aims at it",
         Scene("scale=1e10\\r\\n", kTriangle + R"(, {"id": "Eye", "class": "camera"})",
               Node("Limb", "Tri", "type=entity\\r\\n", R"(, "modifiers": [{"class": "skin",
  "bones": [{"node": "Aim Bone", "initTM": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 0]]}],
  "weights": [[[0, 1]], [[0, 1]], [[0, 1]]]}])") +
                   "," + Node("Cam", "Eye", "", R"(, "target": "Aim Bone")") + "," +
                   R"({"name": "Aim Bone", "transform": {"position": {"value": [0, 0, 0],
  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 4800, "value": [4e28, 0, 0]}]}}})"),
         "the position of \"Aim Bone\"", "1e10"},
        {"the far distance setting",
         Scene("scale=1e30\\r\\nenvironmentFar=1e10\\r\\n", kTriangle, Node("Box01", "Tri", "type=entity\\r\\n")),
         "the scene setting environmentFar", "1e30"},
        {"a scale that is itself beyond a float",
         Scene("scale=1e39\\r\\n", kTriangle, Node("Box01", "Tri", "type=entity\\r\\n")), "the scale itself", "1e39"},
        {"the physics document's units",
         Scene("scale=3e38\\r\\nphysicsExportType=opal\\r\\n", kTriangle, Node("Box01", "Tri", "type=entity\\r\\n")),
         "the physics document's units per meter", "3e38"},
        {"a large scale whose products stay finite",
         Scene("scale=3e37\\r\\n", kTriangle,
               Node("Box01", "Tri", "type=entity\\r\\n", R"(, "transform": {"position": {"value": [10, 0, 0]}})")),
         "", "3e37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = exportScene(c.scene);
        if (c.broken.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_TRUE(fs::exists(dir / "out" / "level.scene"));
            EXPECT_TRUE(fs::exists(dir / "out" / "Box01.mesh"));
            EXPECT_EQ(NonFiniteNumbersWritten(dir / "out"), std::vector<std::string>());
            EXPECT_FALSE(Contains(r.err, "too large a number")) << r.err;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(Contains(r.err, "The scene setting scale is '" + c.value + "': it makes " + c.broken +
                                        " too large a number to write.\n\nNothing was exported. Change the setting "
                                        "and export again."))
            << r.err;
        EXPECT_FALSE(Contains(r.err, "no cause of it is left to see")) << r.err;
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}

// A clip whose length or time scale is not finite is left out of its
// skeleton alone: the export succeeds, writes the node's other clips, the
// skinned mesh, its skeleton and a sound mesh of another node, and its
// warning names each clip left out, its node and the setting.
TEST_F(NonFiniteNumbersTest, AClipSettingThatIsNotFiniteLeavesOutThatClipAlone) {
    const std::string strip = R"({"id": "Strip", "class": "mesh",
  "vertices": [[0, 0, 0], [2, 0, 0], [4, 0, 1]], "faces": [[0, 1, 2, 1, 1]]})";
    const std::string clips = R"([
      {"time": 0, "note": "animationName=walk\r\nlength=inf"}, {"time": 2400},
      {"time": 2400, "note": "animationName=walk"}, {"time": 4800},
      {"time": 4800, "note": "animationName=jog\r\nlength=1e39"}, {"time": 7200},
      {"time": 7200, "note": "animationName=hop\r\nscale=nan"}, {"time": 9600},
      {"time": 9600, "note": "animationName=run\r\nscale=2"}, {"time": 14400}])";
    const std::string skin = R"(, "modifiers": [{"class": "skin",
      "skinInitTM": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 0]],
      "bones": [{"node": "Upper Arm", "initTM": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 0]]}],
      "weights": [[[0, 1]], [[0, 1]], [[0, 1]]],
      "noteTracks": [)" + clips + "]}]";
    const RunResult r = exportScene(
        Scene("exportTextMesh=true\\r\\n", strip + "," + kTriangle,
              R"({"name": "Upper Arm"},)" + Node("Walker Body", "Strip", "type=entity\\r\\n", skin) + "," +
                  Node("Rock.01", "Tri", "type=entity\\r\\n")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(Contains(r.err, "unexpected error")) << r.err;
    EXPECT_TRUE(Contains(r.err, "These animations are left out of the skeletons and meshes written:\n"
                                "the animation \"walk\" of \"Walker Body\" (0 to 0.5 seconds): its setting length is "
                                "'inf', not a finite number\n"
                                "the animation \"jog\" of \"Walker Body\" (1 to 1.5 seconds): its setting length is "
                                "'1e39', not a finite number\n"
                                "the animation \"hop\" of \"Walker Body\" (1.5 to 2 seconds): its setting scale is "
                                "'nan', not a finite number\n\n"))
        << r.err;
    const fs::path out = dir / "out";
    for (const char* file : {"level.scene", "Walker Body.mesh", "Walker Body.skeleton", "Rock.01.mesh"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    const std::string scene = readFile(out / "level.scene");
    EXPECT_TRUE(Contains(scene, "meshFile=\"Walker Body.mesh\"")) << scene;
    EXPECT_TRUE(Contains(scene, "meshFile=\"Rock.01.mesh\"")) << scene;
    // The skeleton holds the sound clips, the second "walk" among them.
    const std::string skeleton = readFile(out / "Walker Body.skeleton.xml");
    EXPECT_TRUE(Contains(skeleton, "<animation name=\"walk\" length=\"0.500000\">")) << skeleton;
    EXPECT_TRUE(Contains(skeleton, "<animation name=\"run\" length=\"2.00000\">")) << skeleton;
    for (const char* left : {"jog", "hop"}) EXPECT_FALSE(Contains(skeleton, left)) << left;
    EXPECT_EQ(NonFiniteNumbersWritten(out), std::vector<std::string>());
}
