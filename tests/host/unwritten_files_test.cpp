// What an export that could not write everything says, against the files on
// disk: every file it meant to write and did not is named in its warning and
// in scenehost's list with its cause, a file left out on purpose is said to
// be left out, and no other line is taken for a file. Each case is the
// example scene, changed as a user would change it, exported by scenehost
// into a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshWorkingFolder.h"
#include "ReadOnlyFile.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;

namespace {

using scenehosttest::readFile;
using scenehosttest::RunResult;

class UnwrittenFilesTest : public ::testing::Test {
protected:
    // Exports the scene into a fresh folder "out" of the test's folder, after
    // `prepare` has made the folder what the case needs.
    RunResult exportScene(const nlohmann::json& scene, const std::function<void(const fs::path&)>& prepare = {}) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        if (prepare) prepare(dir / "out");
        std::ofstream(dir / "scene.json", std::ios::binary) << scene.dump(2);
        scenehosttest::ChildSetup setup;
        setup.workingFolder = dir;
        return scenehosttest::runScenehost(dir, {"export", "scene.json", "out/tower.scene"}, setup);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_unwritten_"};
    const fs::path dir = folder.Path();
};

nlohmann::json ExampleScene() { return nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE)); }

nlohmann::json& NodeNamed(nlohmann::json& scene, const std::string& name) {
    for (auto& node : scene["nodes"])
        if (node.value("name", "") == name) return node;
    throw std::runtime_error("no node " + name);
}

// Adds a settings line to the scene's settings.
void AddSceneSetting(nlohmann::json& scene, const std::string& line) {
    for (auto& property : scene["properties"])
        if (property.value("id", 0) == 6) {
            std::string text = property["text"];
            text.insert(text.find("--Tavrel--\r\n") + 12, line + "\r\n");
            property["text"] = text;
        }
}

// Adds a settings line to a node's settings, making the block if need be.
void AddNodeSetting(nlohmann::json& node, const std::string& line) {
    std::string text = node.value("userProperties", "");
    const size_t block = text.find("--Tavrel--\r\n");
    if (block == std::string::npos)
        text += "--Tavrel--\r\n" + line + "\r\n--Tavrel--";
    else
        text.insert(block + 12, line + "\r\n");
    node["userProperties"] = text;
}

// The lines of scenehost's account of files not written, from its header
// line on, up to the next line that is no file of it.
std::string Account(const std::string& err) {
    const size_t start = err.find("scenehost: export to out/tower.scene failed: ");
    if (start == std::string::npos) return "";
    std::string account;
    std::istringstream lines(err.substr(start));
    for (std::string line; std::getline(lines, line);) {
        const bool header = line.rfind("scenehost: ", 0) == 0 &&
                            (line.find(" could not be written:") != std::string::npos ||
                             line.find(" left out on purpose:") != std::string::npos);
        if (!header && line.rfind("  ", 0) != 0) break;
        account += line + "\n";
    }
    return account;
}

// The box that begins with `start`, whole.
std::string Box(const std::string& err, const std::string& start) {
    const size_t at = err.find("[message box] Tavrel Scene Export Error\n" + start);
    if (at == std::string::npos) return "";
    const size_t text = err.find('\n', at) + 1;
    return err.substr(text, err.find("\n[answered", text) - text);
}

const std::string kNotWritten = "The export could not write these files:\n";
const std::string kNoCause = "no cause of it is left to see";

// A node of its own: a quad with a corner at -1e38, finite once placed, whose
// LOD levels the engine cannot build.
void AddFarCornerNode(nlohmann::json& scene, const std::string& name) {
    scene["objects"].push_back({{"id", "FarQuad"},
                                {"class", "mesh"},
                                {"vertices", {{-1e38, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}},
                                {"faces", {{0, 1, 2, 1, 1}, {1, 3, 2, 1, 1}}}});
    scene["nodes"].push_back({{"name", name},
                              {"object", "FarQuad"},
                              {"userProperties", "--Tavrel--\r\ngenerateLod=true\r\nnumLodLevels=2\r\n--Tavrel--"}});
}

}  // namespace

// One row per cause: the engine's words for a conversion it refused, the
// limit a path passes, the system's reason for a blocked write. The warning
// and scenehost's list give the same file with the same cause, the file is
// not there, and the export fails.
TEST_F(UnwrittenFilesTest, EveryFileNotWrittenIsNamedWithItsCause) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        std::function<void(const fs::path&)> prepare;
        std::string file;  // in out/
        std::string cause;
    };
    const Case cases[] = {
        {"a LOD level the engine cannot build", [](nlohmann::json& scene) { AddFarCornerNode(scene, "Spike"); }, {},
         "Spike.mesh", "the engine refused it: Invalid collapse cost"},
        // A mesh whose file would be past the host's path limit is left out
        // on purpose before anything is written (output_plan_test.cpp), as is
        // a folder at a file's name.
        {"a read-only material script", {},
         [](const fs::path& out) { testsupport::PlaceReadOnlyFile(out / "tower.material"); }, "tower.material",
         "Access is denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scene = ExampleScene();
        if (c.change) c.change(scene);
        const RunResult r = exportScene(scene, c.prepare);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::string line = "out/" + c.file + ": " + c.cause;
        EXPECT_EQ(Box(r.err, kNotWritten), kNotWritten + "\n" + line) << r.err;
        EXPECT_EQ(Account(r.err),
                  "scenehost: export to out/tower.scene failed: 1 file could not be written:\n  " + line + "\n")
            << r.err;
        EXPECT_EQ(r.err.find(kNoCause), std::string::npos) << r.err;
        // Not there, or the user's file as it was.
        std::error_code tooLong;
        if (c.prepare)
            EXPECT_EQ(readFile(dir / "out" / c.file), testsupport::kReadOnlyFileText);
        else
            EXPECT_FALSE(fs::is_regular_file(dir / "out" / c.file, tooLong));
        EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
        // Everything else is there.
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / "tower.scene"));
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / "Walker.mesh"));
    }
}

// The engine's words are the conversion log's too, where the user looks next.
TEST_F(UnwrittenFilesTest, TheEnginesWordsAreInTheConversionLog) {
    nlohmann::json scene = ExampleScene();
    AddFarCornerNode(scene, "Spike");
    const RunResult r = exportScene(scene);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(readFile(dir / "out" / "exportlogs" / "Spike.mesh.log").find("Invalid collapse cost"), std::string::npos);
    // The text it was made from is kept, as the settings ask.
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "Spike.mesh.xml"));
}

// Beside the warnings that list other things, a node and its numbers left
// out and meshes with unweighted vertices, the list of files holds the one
// file that was not written, with its count; every warning is true of the
// files on disk. In the second row the unweighted mesh is itself the file
// not written, so the warning that says the meshes are written leaves it
// out.
TEST_F(UnwrittenFilesTest, TheListHoldsOnlyTheFilesBesideWarningsOfEveryKind) {
    struct Case {
        const char* what;
        std::string blocked;                   // a read-only file in its place, in out/
        std::string unweightedWarning;         // empty: no such warning
    };
    const Case cases[] = {
        {"a blocked material script", "tower.material",
         "The skins of these meshes give some of their vertices no weight:\nthe mesh \"Walker\" of the node \"Walker\": "
         "1 of its 20 vertices\n\nThe engine moves such a vertex"},
        {"the unweighted mesh blocked", "Walker.mesh", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scene = ExampleScene();
        // A setting typed as "inf", and a vertex of the Walker without weight.
        AddNodeSetting(NodeNamed(scene, "Tower"), "renderQueue=inf");
        NodeNamed(scene, "Walker")["modifiers"][0]["weights"][0] = nlohmann::json::array();
        const RunResult r = exportScene(scene, [&](const fs::path& out) { testsupport::PlaceReadOnlyFile(out / c.blocked); });
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(" were left out of the scene, model, bindings and physics documents and the binary "
                             "meshes:\n\"Tower\": entity renderQueue\n"),
                  std::string::npos)
            << r.err;
        if (c.unweightedWarning.empty()) {
            EXPECT_EQ(r.err.find("give some of their vertices no weight"), std::string::npos) << r.err;
        } else {
            EXPECT_NE(r.err.find(c.unweightedWarning), std::string::npos) << r.err;
        }
        const std::string line = "out/" + c.blocked + ": Access is denied.";
        EXPECT_EQ(Box(r.err, kNotWritten), kNotWritten + "\n" + line) << r.err;
        EXPECT_EQ(Account(r.err),
                  "scenehost: export to out/tower.scene failed: 1 file could not be written:\n  " + line + "\n")
            << r.err;
        EXPECT_EQ(readFile(dir / "out" / c.blocked), testsupport::kReadOnlyFileText);
        // The meshes the warning names are there.
        if (!c.unweightedWarning.empty()) {
            EXPECT_TRUE(fs::is_regular_file(dir / "out" / "Walker.mesh"));
        }
    }
}

// A mesh refused for a number that is not finite is left out on purpose:
// scenehost says which files and why, and lists no failed write. The first
// node of a mesh name decides what its file holds: refused, the name's file
// is left out; refused after it, the node is an instance of the file written.
TEST_F(UnwrittenFilesTest, AMeshLeftOutOnPurposeIsSaidToBeLeftOut) {
    const auto why = [](const std::string& node) {
        return "the mesh of \"" + node + "\" holds a number that is not finite once it is placed and scaled.";
    };
    struct Case {
        const char* what;
        std::string node;      // its object offset scales the mesh beyond a float
        std::string settings;  // scene settings added
        std::string box;       // the refusal's words; empty: none
        std::string account;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"the text and the binary file", "Base", "", "The mesh base.mesh.xml is not written: " + why("Base"),
         "scenehost: export to out/tower.scene failed: 2 files were left out on purpose:\n  out/base.mesh.xml: " +
             why("Base") + "\n  out/base.mesh: " + why("Base") + "\n",
         {"base.mesh.xml", "base.mesh"}},
        {"the binary file alone", "Base", "exportTextMesh=false", "The mesh base.mesh is not written: " + why("Base"),
         "scenehost: export to out/tower.scene failed: 1 file was left out on purpose:\n  out/base.mesh: " +
             why("Base") + "\n",
         {"base.mesh"}},
        {"the first node of a mesh name", "Tower", "", "The mesh tower.mesh.xml is not written: " + why("Tower"),
         "scenehost: export to out/tower.scene failed: 2 files were left out on purpose:\n  out/tower.mesh.xml: " +
             why("Tower") + "\n  out/tower.mesh: " + why("Tower") + "\n",
         {"tower.mesh.xml", "tower.mesh"}},
        {"a later node of a mesh name", "Spire", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scene = ExampleScene();
        if (!c.settings.empty()) AddSceneSetting(scene, c.settings);
        NodeNamed(scene, c.node)["offset"] = {{"scale", {1e38, 1e38, 1e38}}};
        // The example's Spire names a mesh of its own; here it shares Tower's.
        if (c.node == "Spire") NodeNamed(scene, c.node)["userProperties"] = "--Tavrel--\r\nmeshName=tower\r\n--Tavrel--";
        const RunResult r = exportScene(scene);
        EXPECT_EQ(r.exitCode, c.box.empty() ? 0 : 1) << r.err;
        if (!c.box.empty()) {
            EXPECT_NE(r.err.find(c.box), std::string::npos) << r.err;
        }
        EXPECT_EQ(Account(r.err), c.account) << r.err;
        EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
        for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(dir / "out" / file)) << file;
        // The file of a mesh name its first node wrote is on disk.
        if (c.absent.empty()) {
            EXPECT_TRUE(fs::is_regular_file(dir / "out" / "tower.mesh"));
        }
    }
}

// The summary counts the meshes on disk, with their vertices, whether their
// texts are kept or only their binary files, in either byte order.
TEST_F(UnwrittenFilesTest, TheSummaryCountsTheMeshesOnDisk) {
    struct Case {
        const char* settings;
        std::string summary;
    };
    const Case cases[] = {
        {"exportTextMesh=true", "19 files, 4 meshes, 92 vertices in "},
        {"exportTextMesh=false", "14 files, 4 meshes, 92 vertices in "},
        {"exportTextMesh=false\r\nendian=big", "14 files, 4 meshes, 92 vertices in "},
        {"exportTextMesh=true\r\nexportBinaryMesh=false", "9 files, 4 meshes, 92 vertices in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        nlohmann::json scene = ExampleScene();
        AddSceneSetting(scene, c.settings);
        const RunResult r = exportScene(scene);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("\n" + c.summary), std::string::npos) << r.out;
    }
}
