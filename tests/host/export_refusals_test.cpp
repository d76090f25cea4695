// Exports that scenehost and the plug-in refuse before they write anything,
// and what an export says of a skeleton or a reference it leaves out: a
// user's first mistakes must cost nothing and be told plainly.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FolderContents.h"
#include "FreshWorkingFolder.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::readFile;
using scenehosttest::RunResult;

namespace {

const auto Contents = testsupport::FolderContents;

class ExportRefusalsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(work); }

    // Run in the work folder; what scenehost prints goes beside it.
    RunResult Run(const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) const {
        scenehosttest::ChildSetup setup;
        setup.workingFolder = work;
        setup.environment = environment;
        return scenehosttest::runScenehost(dir, args, setup);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_export_refusals_"};
    const fs::path dir = folder.Path(), work = dir / "work";
};

}  // namespace

// Whichever file of the export would land on the scene file (the scene
// document, a mesh, the material script, the physics and bindings documents,
// a log, a model's document and its physics and bindings), and however the
// path is spelt, the export stops before it writes anything and
// names the file; the scene file keeps every byte.
TEST_F(ExportRefusalsTest, AnExportNeverReplacesTheSceneFileItExports) {
    const nlohmann::json example = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    struct Case {
        const char* what;
        const char* sceneFile;  // in the work folder
        const char* output;
        const char* named;  // the output file the message names, as the exporter spells it
        const char* link = nullptr;  // a link to the scene file made at this name first
        // Settings that make the node "Spire" a model, and a line added to
        // the scene's settings.
        const char* model = nullptr;
        const char* sceneSetting = nullptr;
    };
    const Case cases[] = {
        {"the scene document", "level.json", "level.json", "level.json"},
        {"the scene document, spelt otherwise", "level.json", "./sub/../level.json", "./sub/../level.json"},
        {"the scene document, by an absolute path", "level.json", "ABSOLUTE/level.json", "/level.json"},
        {"the scene document, through a link", "level.json", "linked.scene", "linked.scene", "linked.scene"},
        {"a binary mesh", "tower.mesh", "level.scene", "/tower.mesh"},
        {"a mesh text", "tower.mesh.xml", "level.scene", "/tower.mesh.xml"},
        {"a conversion log", "exportlogs/tower.mesh.log", "level.scene", "exportlogs/tower.mesh.log"},
        {"the material script", "level.material", "level.scene", "/level.material"},
        {"the physics document", "level.scene.physics.opal", "level.scene", "level.scene.physics.opal"},
        {"the bindings document", "level.scene.bindings", "level.scene", "level.scene.bindings"},
        // A model's documents go beside the scene's, under the model's name.
        {"a model document", "level.model", "other.scene", "/level.model", nullptr, "isModel=true\r\nmodelName=level"},
        {"a model's physics document", "level.model.physics.opal", "other.scene", "/level.model.physics.opal", nullptr,
         "isModel=true\r\nmodelName=level"},
        {"a model's bindings document", "level.model.bindings", "other.scene", "/level.model.bindings", nullptr,
         "isModel=true\r\nmodelName=level"},
        {"a model name made a valid file name", "Spire_1.model", "other.scene", "/Spire_1.model",
         nullptr, "isModel=true\r\nmodelName=Spire:1"},
        {"a model document in the model folder", "models/level.model.bindings", "other.scene",
         "models/level.model.bindings", nullptr, "isModel=true\r\nmodelName=level", "modelPath=models"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::create_directories(work / "sub");
        const fs::path sceneFile = work / c.sceneFile;
        fs::create_directories(sceneFile.parent_path());
        nlohmann::json edited = example;
        if (c.model)
            for (auto& node : edited["nodes"])
                if (node["name"] == "Spire") node["userProperties"] = std::string("--Tavrel--\r\n") + c.model + "\r\n--Tavrel--";
        if (c.sceneSetting)
            for (auto& property : edited["properties"])
                if (property["id"] == 6) {
                    std::string text = property["text"];
                    text.insert(text.rfind("--Tavrel--"), std::string(c.sceneSetting) + "\r\n");
                    property["text"] = text;
                }
        const std::string scene = edited.dump(1);
        std::ofstream(sceneFile, std::ios::binary) << scene;
        if (c.link) fs::create_symlink(sceneFile, work / c.link);
        std::string output = c.output;
        if (output.rfind("ABSOLUTE/", 0) == 0) output = (work / output.substr(9)).string();
        const auto before = Contents(work);

        const RunResult r = Run({"export", c.sceneFile, output});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("The export would replace the scene file it exports: \""), std::string::npos) << r.err;
        const std::size_t named = r.err.find(c.named);
        EXPECT_NE(named, std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\" is the scene file \"" + (fs::canonical(work) / c.sceneFile).string() + "\""),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("Nothing was written."), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
        EXPECT_EQ(Contents(work), before);
        EXPECT_EQ(readFile(sceneFile), scene);
    }
}

// The same scene exported anywhere else still writes every file: the check
// looks at files, not at names that merely look alike.
TEST_F(ExportRefusalsTest, AnExportBesideTheSceneFileGoesAhead) {
    std::ofstream(work / "level.json", std::ios::binary) << readFile(TAVREL_EXAMPLE_SCENE);
    // A file of another folder with the name of a file the export writes.
    fs::create_directories(work / "other");
    std::ofstream(work / "other" / "tower.mesh", std::ios::binary) << readFile(TAVREL_EXAMPLE_SCENE);
    const RunResult r = Run({"export", "other/tower.mesh", "level.scene"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(work / "level.scene"));
    EXPECT_TRUE(fs::is_regular_file(work / "tower.mesh"));
    EXPECT_EQ(readFile(work / "other" / "tower.mesh"), readFile(TAVREL_EXAMPLE_SCENE));
}

// scenehost's own log is never saved over the scene file either: the
// plug-in's output stays in the file it was captured in, which one line
// names, as the report does.
TEST_F(ExportRefusalsTest, TheLogOfScenehostNeverReplacesTheSceneFile) {
    const std::string scene = readFile(TAVREL_EXAMPLE_SCENE);
    fs::create_directories(work / "exportlogs");
    std::ofstream(work / "exportlogs" / "scenehost.log", std::ios::binary) << scene;
    const fs::path temporary = dir / "tmp";
    fs::create_directories(temporary);
    const RunResult r = Run({"export", "exportlogs/scenehost.log", "level.scene"}, {{"TMPDIR", temporary.string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(work / "exportlogs" / "scenehost.log"), scene);
    EXPECT_TRUE(fs::is_regular_file(work / "level.scene"));
    const std::string notice = "scenehost: the plug-in's output could not be saved as exportlogs/scenehost.log (it "
                               "is the scene file that is open), so it is kept in ";
    ASSERT_EQ(r.err.rfind(notice, 0), 0u) << r.err;
    ASSERT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line:\n" << r.err;
    const fs::path kept = r.err.substr(notice.size(), r.err.size() - 1 - notice.size());
    EXPECT_EQ(kept.parent_path(), temporary);
    EXPECT_NE(readFile(kept).find("XMLMeshSerializer"), std::string::npos) << kept;
    EXPECT_NE(r.out.find("\nThe plug-in's output is in " + kept.string() + "\n"), std::string::npos) << r.out;
}

// An output that names a folder, there or not yet there, is refused before
// any file is written, with a message that asks for a file name.
TEST_F(ExportRefusalsTest, AnOutputThatIsAFolderIsRefusedBeforeAnythingIsWritten) {
    const std::string scene = readFile(TAVREL_EXAMPLE_SCENE);
    struct Case {
        const char* what;
        const char* output;
    };
    const Case cases[] = {
        {"a folder that is there", "out"},
        {"a folder that is there, with a separator", "out/"},
        {"a folder that is not there yet", "new-folder/"},
        {"a folder with a Windows separator", "out\\"},
        {"the current folder", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::create_directories(work / "out");
        std::ofstream(work / "level.json", std::ios::binary) << scene;
        const auto before = Contents(work);

        const RunResult r = Run({"export", "level.json", c.output});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(std::string("The export needs a file name, and \"") + c.output + "\" names a folder."),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("Nothing was written."), std::string::npos) << r.err;
        EXPECT_EQ(Contents(work), before);
    }
}

// A skin whose bind pose cannot be undone is reported once, naming the bone
// whose own bind pose it is, not the bone under it that cannot be placed, or
// the skinned node when it is the skin's own transform; the skeleton files
// it leaves out are no failed writes.
TEST_F(ExportRefusalsTest, ARefusedSkeletonIsReportedOnceWithItsCause) {
    const std::string flatBone = "\" has a bind pose that cannot be undone (it flattens space), so the bones under it "
                                 "cannot be placed.\n\nThe mesh is written without its skeleton.";
    struct Case {
        const char* bone;  // whose bind pose is spoilt; null: the skin's own transform
        int row;           // of that matrix, set to `value`
        nlohmann::json value;
        std::string message;
    };
    const Case cases[] = {
        {"Walker Hips", 0, {0, 0, 0}, "in the skin of \"Walker\", the bone \"Walker Hips" + flatBone},
        // The child's own bind pose, under a sound parent.
        {"Walker Spine", 0, {0, 0, 0}, "in the skin of \"Walker\", the bone \"Walker Spine" + flatBone},
        // A determinant that is not 0, and an inverse that is not finite.
        {"Walker Hips", 2, {0, 0, 1e-45}, "in the skin of \"Walker\", the bone \"Walker Hips" + flatBone},
        {nullptr, 1, {0, 0, 0},
         "the skin of \"Walker\" was bound at a transform that cannot be undone, so its root bones cannot be "
         "placed.\n\nThe mesh is written without its skeleton."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
        bool spoilt = false;
        for (auto& node : scene["nodes"]) {
            if (node.value("name", "") != "Walker") continue;
            nlohmann::json& skin = node["modifiers"][0];
            if (!c.bone) {
                skin["skinInitTM"][c.row] = c.value;
                spoilt = true;
            }
            for (auto& bone : skin["bones"])
                if (c.bone && bone["node"] == c.bone) {
                    bone["initTM"][c.row] = c.value;
                    spoilt = true;
                }
        }
        ASSERT_TRUE(spoilt);
        std::ofstream(work / "walker.json", std::ios::binary) << scene.dump(2);

        const RunResult r = Run({"export", "walker.json", "walker.scene"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::size_t at = r.err.find(c.message);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("The skeleton", at + 1), std::string::npos) << "reported twice:\n" << r.err;
        EXPECT_EQ(r.err.find("not a finite number"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("no cause"), std::string::npos) << r.err;
        // The mesh is there, its skeleton is not.
        EXPECT_TRUE(fs::is_regular_file(work / "Walker.mesh")) << r.out;
        for (const auto& entry : fs::recursive_directory_iterator(work))
            EXPECT_EQ(entry.path().filename().string().find(".skeleton"), std::string::npos) << entry.path();
        fs::remove_all(work);
        fs::create_directories(work);
    }
}

// A setting that stops the export in its set-up (a scale that makes a number
// infinite, a path setting that names a device) fails it whatever the
// prompts are answered: exit 1, no "Exported" line, no report, nothing
// written, and the message says why.
TEST_F(ExportRefusalsTest, AnExportRefusedInItsSetUpFailsWhateverTheAnswer) {
    struct Refusal {
        const char* setting;
        const char* words;
    };
    const Refusal refusals[] = {
        {"scale=1e39", "The scene setting scale is '1e39': it makes the scale itself too large a number to write."},
        {"scale=3.4e38", "The scene setting scale is '3.4e38': it makes the physics document's units per meter too "
                         "large a number to write."},
        {"exportPath=NUL", "The scene setting exportPath is 'NUL': it names a device, not a file or folder."},
        {"meshPath=out/con.material",
         "The scene setting meshPath is 'out/con.material': it names a device, not a file or folder."},
    };
    const std::vector<std::vector<std::string>> answers = {{}, {"--answer", "yes"}, {"--answer", "no"},
                                                           {"--answer", "cancel"}};
    for (const Refusal& refusal : refusals) {
        nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
        std::string& settings = scene["properties"][1]["text"].get_ref<std::string&>();
        ASSERT_NE(settings.find("upAxis=y\r\n"), std::string::npos);
        settings.replace(settings.find("upAxis=y\r\n"), 0, std::string(refusal.setting) + "\r\n");
        fs::remove_all(work);
        fs::create_directories(work);
        std::ofstream(work / "level.json", std::ios::binary) << scene.dump(2);
        const auto before = Contents(work);
        for (const std::vector<std::string>& answer : answers) {
            SCOPED_TRACE(std::string(refusal.setting) + (answer.empty() ? ", prompts suppressed" : ", " + answer[1]));
            std::vector<std::string> args = {"export", "level.json", "out/level.scene"};
            args.insert(args.end(), answer.begin(), answer.end());
            const RunResult r = Run(args);
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(std::string(refusal.words) +
                                 "\n\nNothing was exported. Change the setting and export again.\n[answered OK]\n"),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("scenehost: export to out/level.scene failed"), std::string::npos) << r.err;
            // A message was shown: no question went unasked.
            EXPECT_EQ(r.err.find("--answer"), std::string::npos) << r.err;
            EXPECT_EQ(Contents(work), before);
        }
    }
}

// What a document does not hold is never named in it, and the warning says
// so, whether or not scenehost answers the export's questions: a camera
// aimed at a skin bone gets the bone as a node to track, a camera aimed at a
// node written only into a model tracks nothing, and a model instance
// without a model name names no file.
TEST_F(ExportRefusalsTest, AReferenceToWhatTheSceneDoesNotHoldIsLeftOutAndNamed) {
    nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    for (auto& node : scene["nodes"])
        if (node.value("name", "") == "Camera01") node["target"] = "Walker Head";
    for (const char* node : {R"({"name": "Car", "userProperties": "isModel=true"})",
                             R"({"name": "Car Target", "parent": "Car", "object": "TargetDummy"})",
                             R"({"name": "Chase Cam", "object": "MainCamera", "target": "Car Target"})",
                             R"({"name": "Copse", "userProperties": "type=modelInstance"})"})
        scene["nodes"].push_back(nlohmann::json::parse(node));
    std::ofstream(work / "level.json", std::ios::binary) << scene.dump(2);

    for (const std::vector<std::string>& answer : {std::vector<std::string>{}, std::vector<std::string>{"--answer", "yes"}}) {
        SCOPED_TRACE(answer.empty() ? "no answers" : "answers yes");
        std::vector<std::string> args{"export", "level.json", "level.scene"};
        args.insert(args.end(), answer.begin(), answer.end());
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("These references were left out of the scene and model documents, as what they name is "
                             "not there:\n\"Chase Cam\": its track target \"Car Target\" is written only into "
                             "Car.model, so it tracks nothing\n\"Copse\": it is a model instance, and its model name "
                             "is missing, so it names no model file"),
                  std::string::npos)
            << r.err;
        const std::string written = readFile(work / "level.scene");
        EXPECT_NE(written.find("<trackTarget nodeName=\"Walker Head\">"), std::string::npos) << written;
        EXPECT_NE(written.find("<node name=\"Walker Head\""), std::string::npos) << written;
        EXPECT_NE(written.find("<trackTarget nodeName=\"Spot01.Target\">"), std::string::npos) << written;
        EXPECT_EQ(written.find("Car Target"), std::string::npos) << written;
        EXPECT_NE(written.find("<modelInstance name=\"Copse\">"), std::string::npos) << written;
        EXPECT_TRUE(fs::is_regular_file(work / "Car.model"));
        EXPECT_FALSE(fs::exists(work / ".model"));
    }
}
