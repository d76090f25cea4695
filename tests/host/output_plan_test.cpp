// The plan of every file an export writes, checked whole before the first is
// written: two of its files on one name (as the host's file system compares
// names), a file on the name of a folder it writes into, settings that name
// a folder for a file or a file for a folder, names the platform refuses or
// changes, paths past the host's limit, and what already stands on disk in
// the way of a file (a folder, device or pipe at its name, a file where its
// folder goes, a link that makes two names one). scenehost runs from a folder of
// its own, as a user runs it, and every refusal leaves that folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSkeleton.h>
#include <OgreSkeletonInstance.h>
#include <nlohmann/json.hpp>

#include "ExportLoading.h"
#include "DeepFolder.h"
#include "FolderContents.h"
#include "HeadlessEngine.h"
#include "FreshWorkingFolder.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::readFile;
using scenehosttest::RunResult;

namespace {

const auto Contents = testsupport::FolderContents;

// The example scene with `lines` added to the scene's settings.
std::string ExampleWithSettings(const std::string& lines) {
    nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    for (auto& property : scene["properties"])
        if (property["id"] == 6) {
            std::string text = property["text"];
            text.insert(text.rfind("--Tavrel--"), lines);
            property["text"] = text;
        }
    return scene.dump(1);
}

// The example scene with each named node's user properties replaced.
std::string ExampleWithNodeSettings(const std::map<std::string, std::string>& nodes) {
    nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    for (auto& node : scene["nodes"])
        if (const auto found = nodes.find(node["name"]); found != nodes.end())
            node["userProperties"] = "--Tavrel--\r\n" + found->second + "--Tavrel--";
    return scene.dump(1);
}

// What the engine shows of an exported scene: for each entity, its mesh,
// the skeleton the mesh has ("" for none) and the skeleton's animations.
struct ShownEntity {
    std::string mesh, skeleton;
    std::vector<std::string> animations;
};
std::map<std::string, ShownEntity> EngineEntities(const fs::path& sceneFile, const std::vector<std::string>& folders) {
    tavrelsample::HeadlessEngine engine("output_plan_test.log", false);
    tavrelsample::AddExportFolders(folders);
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    tavrelsample::LoadExportedScene(sceneFile.string(), *engine.Scene().getRootSceneNode());
    engine.Scene().getRootSceneNode()->_update(true, false);
    std::map<std::string, ShownEntity> shown;
    for (const auto& [name, object] : engine.Scene().getMovableObjects("Entity")) {
        auto& entity = static_cast<Ogre::Entity&>(*object);
        ShownEntity& entry = shown[name];
        entry.mesh = entity.getMesh()->getName();
        if (!entity.hasSkeleton()) continue;
        entry.skeleton = entity.getMesh()->getSkeletonName();
        for (unsigned short i = 0; i < entity.getSkeleton()->getNumAnimations(); ++i)
            entry.animations.push_back(entity.getSkeleton()->getAnimation(i)->getName());
    }
    return shown;
}

class OutputPlanTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(work); }

    RunResult Run(const std::vector<std::string>& args) const {
        scenehosttest::ChildSetup setup;
        setup.workingFolder = work;
        return scenehosttest::runScenehost(dir, args, setup);
    }
    void Fresh(const std::string& scene) const {
        fs::remove_all(work);
        fs::create_directories(work / "out");
        std::ofstream(work / "level.json", std::ios::binary) << scene;
    }
    // The export is refused with `message`, and nothing is created or changed.
    void ExpectRefused(const std::string& output, const std::string& message) const {
        const auto before = Contents(work);
        const RunResult r = Run({"export", "level.json", output});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Nothing was written."), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
        EXPECT_EQ(Contents(work), before);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_output_plan_"};
    const fs::path dir = folder.Path(), work = dir / "work";
};

}  // namespace

// Each pair of the export's own files that would take one name is refused
// before anything is written, naming both files, what each is and the
// setting that names it; names that differ only in case are one name.
TEST_F(OutputPlanTest, TwoFilesOnOneNameAreRefusedBeforeAnythingIsWritten) {
    const std::string onOneName = "The export would write two of its files on one name, as the host's file system "
                                  "compares names (without regard to case), and only one would be kept:\n";
    struct Case {
        const char* output;
        const char* settings;  // scene settings lines added
        std::string first, second;
    };
    const std::string output = "the output name", material = "the scene setting materialFileName";
    const Case cases[] = {
        {"out/x.material", "", "the scene document \"out/x.material\", named by " + output,
         "the material script \"out/x.material\", named by " + output},
        {"out/tower.mesh.xml", "", "the scene document \"out/tower.mesh.xml\", named by " + output,
         "the mesh file \"out/tower.mesh.xml\", named by the meshName setting of \"Tower\""},
        {"out/Walker.skeleton", "", "the scene document \"out/Walker.skeleton\", named by " + output,
         "the skeleton file \"out/Walker.skeleton\", named by the name of the node \"Walker\""},
        // The extension of the output is lower-cased.
        {"out/TOWER.MESH", "", "the scene document \"out/TOWER.mesh\", named by " + output,
         "the mesh file \"out/tower.mesh\", named by the meshName setting of \"Tower\""},
        {"out/x.scene", "materialFileName=x.scene\r\n", "the scene document \"out/x.scene\", named by " + output,
         "the material script \"" + (fs::canonical(work) / "out/x.scene").string() + "\", named by " + material},
        {"out/x.scene", "materialFileName=Tower.Mesh.xml\r\n",
         "the mesh file \"out/tower.mesh.xml\", named by the meshName setting of \"Tower\"",
         "the material script \"" + (fs::canonical(work) / "out/Tower.Mesh.xml").string() + "\", named by " +
             material},
        // Names that differ only in the case of their extension.
        {"out/x.scene", "materialFileName=tower.MESH\r\n",
         "the mesh file \"out/tower.mesh\", named by the meshName setting of \"Tower\"",
         "the material script \"" + (fs::canonical(work) / "out/tower.MESH").string() + "\", named by " + material},
        {"out/x.scene", "materialFileName=x.scene.physics.opal\r\n",
         "the physics document \"out/x.scene.physics.opal\", named by " + output,
         "the material script \"" + (fs::canonical(work) / "out/x.scene.physics.opal").string() + "\", named by " +
             material},
        {"out/x.scene", "materialFileName=exportlogs/base.mesh.log\r\n",
         "the conversion log \"" + (fs::canonical(work) / "out/exportlogs/base.mesh.log").string() +
             "\", named by the meshName setting of \"Base\"",
         "the material script \"" + (fs::canonical(work) / "out/exportlogs/base.mesh.log").string() +
             "\", named by " + material},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + " " + c.settings);
        Fresh(ExampleWithSettings(c.settings));
        ExpectRefused(c.output, onOneName + c.first + ";\n" + c.second + ".\n\nNothing was written.");
    }
}

// An output named like the folder the conversion logs go into is a file on
// a folder's name: refused before the folder or anything else is made.
TEST_F(OutputPlanTest, AnOutputNamedLikeTheLogsFolderIsRefused) {
    for (const char* output : {"out/exportlogs", "out/ExportLogs"}) {
        SCOPED_TRACE(output);
        Fresh(readFile(TAVREL_EXAMPLE_SCENE));
        ExpectRefused(output, std::string("The export cannot write the scene document \"") + output +
                                  "\", named by the output name: it makes the folder \"" +
                                  (fs::canonical(work) / "out/exportlogs").string() +
                                  "\" to write into, and a file and a folder cannot have one name.");
    }
}

// Nodes of different objects that share one mesh name still write one file
// and are warned of, as before: that is no collision of two files.
TEST_F(OutputPlanTest, AMeshNameSharedByNodesIsNoCollision) {
    Fresh(readFile(TAVREL_EXAMPLE_SCENE));
    const RunResult r = Run({"export", "level.json", "out/level.scene"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("on one name"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(work / "out/tower.mesh"));
}

// A materialFileName that names a folder is refused before anything is
// written, naming the setting.
TEST_F(OutputPlanTest, AMaterialFileNameThatNamesAFolderIsRefused) {
    for (const char* value : {"..", ".", "sub/", "sub\\", "out"}) {
        SCOPED_TRACE(value);
        Fresh(ExampleWithSettings(std::string("materialFileName=") + value + "\r\n"));
        fs::create_directories(work / "out" / "out");
        ExpectRefused("out/level.scene", std::string("The scene setting materialFileName is '") + value +
                                             "': it names a folder, not a file.");
    }
}

// A path setting, or the output's own folder, that names a file that is
// there is refused before anything is written, saying it is a file.
TEST_F(OutputPlanTest, APathSettingThatNamesAFileIsRefused) {
    struct Case {
        const char* settings;
        const char* output;
        const char* file;  // made below the work folder
        std::string named;  // the path the message names
        std::string source;
        const char* otherFile = nullptr;  // made below the work folder too
    };
    const std::string base = fs::canonical(work).string();
    const Case cases[] = {
        {"exportPath=afile\r\n", "out/level.scene", "afile", "afile", "the scene setting exportPath"},
        {"meshPath=afile\r\n", "out/level.scene", "out/afile", base + "/out/afile", "the scene setting meshPath"},
        {"meshPath=afile/meshes\r\n", "out/level.scene", "out/afile", base + "/out/afile",
         "the scene setting meshPath"},
        {"materialPath=afile\r\n", "out/level.scene", "out/afile", base + "/out/afile",
         "the scene setting materialPath"},
        {"materialFileName=afile/x.material\r\n", "out/level.scene", "out/afile", base + "/out/afile",
         "the scene setting materialFileName"},
        // The last of the path settings; the scene has no model to write there.
        {"modelPath=afile\r\n", "out/level.scene", "out/afile", base + "/out/afile", "the scene setting modelPath"},
        // The first setting that names a file is named.
        {"meshPath=afile\r\nmodelPath=bfile\r\n", "out/level.scene", "out/afile", base + "/out/afile",
         "the scene setting meshPath", "out/bfile"},
        {"", "afile/level.scene", "afile", "afile", "the output name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.output);
        Fresh(ExampleWithSettings(c.settings));
        std::ofstream(work / c.file, std::ios::binary) << "a file of the user's";
        if (c.otherFile) std::ofstream(work / c.otherFile, std::ios::binary) << "another file of the user's";
        ExpectRefused(c.output, "The export cannot write into \"" + c.named + "\", which " + c.source +
                                    " names: it is a file, not a folder.");
    }
}

// A folder the export makes and writes no file into (a model folder in a
// scene without models) still takes its name: a file planned on that name
// is refused before anything is written, as on a folder it writes into.
TEST_F(OutputPlanTest, AFileOnAFolderTheExportMakesEmptyIsRefused) {
    const std::string base = fs::canonical(work).string();
    struct Case {
        const char* settings;
        std::string file;
        std::string folder;
    };
    const Case cases[] = {
        {"modelPath=tower.mesh\r\n", "the mesh file \"out/tower.mesh\", named by the meshName setting of \"Tower\"",
         base + "/out/tower.mesh"},
        {"meshPath=meshes\r\nmodelPath=level.scene\r\n", "the scene document \"out/level.scene\", named by the output name",
         base + "/out/level.scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Fresh(ExampleWithSettings(c.settings));
        ExpectRefused("out/level.scene", "The export cannot write " + c.file + ": it makes the folder \"" + c.folder +
                                             "\" to write into, and a file and a folder cannot have one name.");
    }
}

// Names the platform refuses or changes (a character it takes in no name, a
// blank or dot it drops from the end of one) are refused before anything is
// written, with a name it keeps offered instead; a name that the platform
// makes a folder's is refused as one.
TEST_F(OutputPlanTest, NamesThePlatformRefusesOrChangesAreRefused) {
    const std::string base = fs::canonical(work).string();
    struct Case {
        const char* output;
        const char* settings;
        std::string named, another;  // empty `another`: refused as a folder
    };
    const Case cases[] = {
        {"out/a?b.scene", "", "out/a?b.scene", "out/a_b.scene"},
        {"out/a|b.scene", "", "out/a|b.scene", "out/a_b.scene"},
        {"out/<a>.scene", "", "out/<a>.scene", "out/_a_.scene"},
        {"out/a*.scene", "", "out/a*.scene", "out/a_.scene"},
        {"out/\"a\".scene", "", "out/\"a\".scene", "out/_a_.scene"},
        {"out/con:.scene", "", "out/con:.scene", "out/con_.scene"},
        {"out/level.scene.", "", "out/level.scene.", "out/level.scene_"},
        {"new /level.scene", "", "new /level.scene", "new_/level.scene"},
        {"new/ ", "", "new/ ", "new/_"},
        {"out/level.scene", "meshPath=m?x\r\n", base + "/out/m?x/base.mesh.xml", base + "/out/m_x/base.mesh.xml"},
        {"out/ ", "", "out/ ", ""},
        {"out/..", "", "out/..", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Fresh(ExampleWithSettings(c.settings));
        if (c.another.empty())
            ExpectRefused(c.output, "The export needs a file name, and \"" + c.named + "\" names a folder.");
        else
            ExpectRefused(c.output, "The export cannot write \"" + c.named +
                                        "\": the platform takes no file or folder name that holds any of ? | < > "
                                        "* \" : or ends in a blank or a dot.\n\nNothing was written. Choose another "
                                        "name, such as \"" +
                                        c.another + "\", and export again.");
    }
}

// An empty mesh or skeleton name would begin its file with the extension's
// dot, a hidden file the engine's resource folders skip: it is "_" instead,
// as the material script's is, and the scene and the mesh's skeleton link
// name the file written, so the engine shows the entity with its skeleton
// and animations.
TEST_F(OutputPlanTest, AnEmptyMeshOrSkeletonNameWritesFilesTheEngineLoads) {
    Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=\r\n"}, {"Walker", "skeletonName=\r\n"}}));
    const RunResult r = Run({"export", "level.json", "out/level.scene"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* file : {"_.mesh", "_.mesh.xml", "_.skeleton", "_.skeleton.xml", "exportlogs/_.mesh.log",
                             "exportlogs/_.skeleton.log"})
        EXPECT_TRUE(fs::is_regular_file(work / "out" / file)) << file;
    for (const auto& [name, bytes] : Contents(work / "out"))
        EXPECT_NE(fs::path(name).filename().string()[0], '.') << name;
    const std::string scene = readFile(work / "out/level.scene");
    EXPECT_NE(scene.find("meshFile=\"_.mesh\""), std::string::npos) << scene;
    EXPECT_EQ(scene.find("meshFile=\".mesh\""), std::string::npos) << scene;

    const auto shown = EngineEntities(work / "out/level.scene", {(work / "out").string()});
    ASSERT_EQ(shown.count("Base"), 1u);
    EXPECT_EQ(shown.at("Base").mesh, "_.mesh");
    ASSERT_EQ(shown.count("Walker"), 1u);
    EXPECT_EQ(shown.at("Walker").mesh, "Walker.mesh");
    EXPECT_EQ(shown.at("Walker").skeleton, "_.skeleton");
    std::vector<std::string> animations = shown.at("Walker").animations;
    std::sort(animations.begin(), animations.end());
    EXPECT_EQ(animations, (std::vector<std::string>{"look", "walk"}));
}

// Every planned file's full path is measured against the host's limit
// before the first is written: a document or the material script past it
// refuses the export, naming the path, its length and the limit.
TEST_F(OutputPlanTest, ADocumentPastThePathLimitRefusesTheExport) {
    const std::string scene = std::string(24, 's') + ".scene";
    const std::string material = std::string(60, 'm') + ".material";
    struct Case {
        const char* what;
        std::size_t length;  // of the scene document's full path
        std::string settings;
        std::string named;  // after the scene document's path, or in its folder for the material script
        std::size_t namedLength;
    };
    const Case cases[] = {
        {"the bindings beside a scene of the limit's length", 259, "", ".bindings", 268},
        {"the bindings beside a scene shorter than the limit", 255, "exportPath=elsewhere\r\n", ".bindings", 264},
        {"the material script", 240, "materialFileName=" + material + "\r\n", material, 279},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(ExampleWithSettings(c.settings));
        const fs::path exported = testsupport::DeepFolder(fs::canonical(work), c.length, scene) / scene;
        ASSERT_EQ(exported.string().size(), c.length);
        const std::string output = fs::relative(exported, work).string();
        const std::string named =
            c.named == material ? (fs::path(output).parent_path() / material).string() : output + c.named;
        ExpectRefused(output, "The export cannot write \"" + named + "\": its full path is " +
                                  std::to_string(c.namedLength) +
                                  " characters long, and the host takes paths of at most 259 characters.");
    }
}

// A conversion's log is no file of its mesh: where only the log, eleven
// characters deeper in exportlogs/, would be past the limit, the mesh and
// its entity are written, and the log is named as not written.
TEST_F(OutputPlanTest, ALogPastThePathLimitLeavesItsMeshWritten) {
    const std::string name(40, 'm');
    Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=" + name + "\r\n"}}));
    // The text's full path is 255 characters, its log's 266.
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 205 + 12, "level.scene");
    ASSERT_EQ(folder.string().size() + 1 + name.size() + 9, 255u);
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err.find("is not written: the full path"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("left out on purpose"), std::string::npos) << r.err;
    const std::string log = fs::relative(folder, work).string() + "/exportlogs/" + name + ".mesh.log";
    EXPECT_NE(r.err.find(log), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work / log));

    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    ASSERT_EQ(shown.count("Base"), 1u);
    EXPECT_EQ(shown.at("Base").mesh, name + ".mesh");
    EXPECT_TRUE(fs::exists(folder / (name + ".mesh")));
    EXPECT_EQ(shown.count("Tower"), 1u);
}

// A mesh and its skeleton both past the limit: every planned file of both is
// listed as left out, and neither is on disk.
TEST_F(OutputPlanTest, AMeshAndItsSkeletonLeftOutAreBothListed) {
    const std::string mesh(70, 'm'), skeleton(70, 's');
    Fresh(ExampleWithNodeSettings({{"Walker", "meshName=" + mesh + "\r\nskeletonName=" + skeleton + "\r\n"}}));
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("6 files were left out on purpose:"), std::string::npos) << r.err;
    const std::string at = fs::relative(folder, work).string() + "/";
    for (const std::string& file : {at + mesh + ".mesh.xml", at + mesh + ".mesh", at + "exportlogs/" + mesh + ".mesh.log",
                                    at + skeleton + ".skeleton.xml", at + skeleton + ".skeleton",
                                    at + "exportlogs/" + skeleton + ".skeleton.log"}) {
        EXPECT_NE(r.err.find("\n  " + file + ": "), std::string::npos) << file << "\n" << r.err;
        EXPECT_FALSE(fs::exists(work / file)) << file;
    }
    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    EXPECT_EQ(shown.count("Walker"), 0u);
    EXPECT_EQ(shown.count("Tower"), 1u);
}

// A mesh whose own files (its text or binary) would be past the limit is
// left out alone, named as a refused mesh is: the scene names no file that
// is not written, and the engine shows the other meshes. Every planned file
// of it is listed as left out, its conversion's log too.
TEST_F(OutputPlanTest, AMeshPastThePathLimitIsLeftOutAlone) {
    const std::string longName(70, 'm');
    Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=" + longName + "\r\n"}}));
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
    ASSERT_EQ(folder.string().size(), 201u);
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string text = fs::relative(folder, work).string() + "/" + longName + ".mesh.xml";
    EXPECT_NE(r.err.find("The mesh " + longName + ".mesh.xml is not written: the full path of its file \"" + text +
                         "\" would be 281 characters long, and the host takes paths of at most 259 characters."),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("3 files were left out on purpose:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/exportlogs/" + longName + ".mesh.log: the full path"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
    for (const auto& [name, bytes] : Contents(work))
        EXPECT_EQ(name.find(longName), std::string::npos) << name;
    const std::string sceneText = readFile(folder / "level.scene");
    EXPECT_EQ(sceneText.find(longName), std::string::npos) << sceneText;

    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    EXPECT_EQ(shown.count("Base"), 0u);
    ASSERT_EQ(shown.count("Tower"), 1u);
    EXPECT_EQ(shown.at("Tower").mesh, "tower.mesh");
    ASSERT_EQ(shown.count("Walker"), 1u);
    EXPECT_EQ(shown.at("Walker").skeleton, "Walker.skeleton");
}

// Nodes of two objects naming one mesh left out by the plan: no file holds
// either's geometry, so no line says one shows the other's.
TEST_F(OutputPlanTest, AMeshLeftOutIsToldOfAsNoSharedFile) {
    const std::string longName(70, 'm');
    Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=" + longName + "\r\n"},
                                   {"Walker", "meshName=" + longName + "\r\n"}}));
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("The mesh " + longName + ".mesh.xml is not written"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("holds the geometry of"), std::string::npos) << r.err;
    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    EXPECT_EQ(shown.count("Base"), 0u);
    EXPECT_EQ(shown.count("Walker"), 0u);
    EXPECT_EQ(shown.count("Tower"), 1u);
}

// A file the plan leaves out is not written: what stands at its name is in
// nobody's way, and the rest of the export goes on.
TEST_F(OutputPlanTest, WhatStandsAtALeftOutFilesNameIsNoObstacle) {
    const std::string longName(70, 'm');
    Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=" + longName + "\r\n"}}));
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
    const fs::path inTheWay = folder / (longName + ".mesh.xml");
    fs::create_directories(inTheWay);
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err.find("The export cannot write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("The mesh " + longName + ".mesh.xml is not written"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(inTheWay));
    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    EXPECT_EQ(shown.count("Base"), 0u);
    EXPECT_EQ(shown.count("Tower"), 1u);
}

// The limit is a path's length at most: a mesh text of exactly that length
// is written, one of a character more is left out.
TEST_F(OutputPlanTest, AMeshAtThePathLimitIsWrittenAndOnePastItIsNot) {
    for (const std::size_t textLength : {259u, 260u}) {
        SCOPED_TRACE(textLength);
        const std::string name(textLength - 201 - 1 - std::string(".mesh.xml").size(), 'm');
        Fresh(ExampleWithNodeSettings({{"Base", "type=entity\r\nmeshName=" + name + "\r\n"}}));
        const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
        ASSERT_EQ(folder.string().size(), 201u);
        const std::string output = fs::relative(folder, work).string() + "/level.scene";
        const RunResult r = Run({"export", "level.json", output});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const bool written = textLength <= 259;
        EXPECT_EQ(fs::exists(folder / (name + ".mesh.xml")), written);
        EXPECT_EQ(r.err.find("The mesh " + name + ".mesh.xml is not written") == std::string::npos, written) << r.err;
        const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
        EXPECT_EQ(shown.count("Base"), written ? 1u : 0u);
    }
}

// A skeleton whose own files would be past the limit is left out alone, as
// an overlong mesh is: the mesh that links it is written without it, and
// the engine shows that mesh unskinned and the other meshes as ever.
TEST_F(OutputPlanTest, ASkeletonPastThePathLimitIsLeftOutAlone) {
    const std::string longName(70, 'k');
    Fresh(ExampleWithNodeSettings({{"Walker", "skeletonName=" + longName + "\r\n"}}));
    const fs::path folder = testsupport::DeepFolder(fs::canonical(work), 201 + 12, "level.scene");
    ASSERT_EQ(folder.string().size(), 201u);
    const std::string output = fs::relative(folder, work).string() + "/level.scene";
    const RunResult r = Run({"export", "level.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string text = fs::relative(folder, work).string() + "/" + longName + ".skeleton.xml";
    EXPECT_NE(r.err.find("The skeleton " + longName + ".skeleton.xml is not written: the full path of its file \"" +
                         text + "\" would be 285 characters long, and the host takes paths of at most 259 "
                                "characters.\n\nThe meshes that link it are written without it."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
    for (const auto& [name, bytes] : Contents(work))
        EXPECT_EQ(name.find(longName), std::string::npos) << name;

    const auto shown = EngineEntities(folder / "level.scene", {folder.string()});
    ASSERT_EQ(shown.count("Walker"), 1u);
    EXPECT_EQ(shown.at("Walker").mesh, "Walker.mesh");
    EXPECT_EQ(shown.at("Walker").skeleton, "");
    ASSERT_EQ(shown.count("Tower"), 1u);
    EXPECT_EQ(shown.at("Tower").mesh, "tower.mesh");
}

namespace {

// A socket bound at `path`, left there as a server that has gone leaves it.
bool MakeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = socketFile >= 0 && bind(socketFile, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (socketFile >= 0) close(socketFile);
    return bound;
}

}  // namespace

// Whatever already stands on disk in the way of a planned file, though every
// planned name differs, is refused before the first file is written, naming
// the file, what names it and what is in the way, and is left as it was: a
// folder, a device, a pipe or a socket at a file's name, a file where a
// folder of a file's path goes, and a link that makes two names one file.
TEST_F(OutputPlanTest, WhatStandsInTheWayOfAPlannedFileIsRefusedBeforeAnythingIsWritten) {
    const std::string base = fs::canonical(work).string();
    const std::string cannot = "The export cannot write ";
    const std::string standing = " stands at that name, and the export leaves it as it is.";
    const std::string tower = "the mesh file \"out/tower.mesh\", named by the meshName setting of \"Tower\": ";
    const std::string oneFile = "The export would write two of its files on one file: their names lead to one place "
                                "on disk, through a link or a mount, and only one would be kept:\n";
    const std::string scene = "the scene document \"out/x.scene\", named by the output name;\n";
    struct Case {
        const char* what;
        const char* settings;
        std::function<bool(const fs::path& work)> make;  // false: this system cannot make it
        std::string message;
    };
    const Case cases[] = {
        {"a folder at a mesh's name", "", [](const fs::path& w) { return fs::create_directories(w / "out/tower.mesh"); },
         cannot + tower + "a folder" + standing},
        {"a folder at the material script's name", "",
         [](const fs::path& w) { return fs::create_directories(w / "out/x.material"); },
         cannot + "the material script \"out/x.material\", named by the output name: a folder" + standing},
        {"a folder at a log's name", "",
         [](const fs::path& w) { return fs::create_directories(w / "out/exportlogs/tower.mesh.log"); },
         cannot + "the conversion log \"" + base +
             "/out/exportlogs/tower.mesh.log\", named by the meshName setting of \"Tower\": a folder" + standing},
        {"a file where the logs' folder goes", "",
         [](const fs::path& w) { return !!(std::ofstream(w / "out/exportlogs") << "a file of the user's"); },
         cannot + "the conversion log \"" + base +
             "/out/exportlogs/base.mesh.log\", named by the meshName setting of \"Base\": \"" + base +
             "/out/exportlogs\" is a file, not a folder, and the file would go into it."},
        {"a pipe at the output name", "", [](const fs::path& w) { return mkfifo((w / "out/x.scene").c_str(), 0644) == 0; },
         cannot + "the scene document \"out/x.scene\", named by the output name: a pipe or a socket" + standing},
        {"a socket at the material script's name", "", [](const fs::path& w) { return MakeSocket(w / "out/x.material"); },
         cannot + "the material script \"out/x.material\", named by the output name: a pipe or a socket" + standing},
        {"a link to the null device at a mesh's name", "",
         [](const fs::path& w) { return fs::create_symlink("/dev/null", w / "out/tower.mesh"), true; },
         cannot + tower + "a device" + standing},
        {"a device at a mesh's name", "",
         [](const fs::path& w) {
             return mknod((w / "out/tower.mesh").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         cannot + tower + "a device" + standing},
        {"materialFileName through a link to the output folder", "materialFileName=link/x.scene\r\n",
         [](const fs::path& w) { return fs::create_directory_symlink(".", w / "out/link"), true; },
         oneFile + scene + "the material script \"" + base +
             "/out/link/x.scene\", named by the scene setting materialFileName."},
        {"exportPath naming a link to the output folder", "exportPath=link\r\nmaterialFileName=x.scene\r\n",
         [](const fs::path& w) { return fs::create_directory_symlink("out", w / "link"), true; },
         oneFile + scene + "the material script \"" + base +
             "/link/x.scene\", named by the scene setting materialFileName."},
        // Below the link, in a folder the export has yet to make.
        {"materialFileName through a link into the mesh folder", "meshPath=sub\r\nmaterialFileName=link/sub/tower.mesh\r\n",
         [](const fs::path& w) { return fs::create_directory_symlink(".", w / "out/link"), true; },
         oneFile + "the mesh file \"" + base + "/out/sub/tower.mesh\", named by the meshName setting of \"Tower\";\n" +
             "the material script \"" + base + "/out/link/sub/tower.mesh\", named by the scene setting materialFileName."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(ExampleWithSettings(c.settings));
        if (!c.make(work)) {
            EXPECT_EQ(std::string(c.what), "a device at a mesh's name") << "only a device needs a privilege to make";
            continue;
        }
        ExpectRefused("out/x.scene", c.message + "\n\nNothing was written.");
    }
}

// What a link leads to that is no obstacle is written as before: a name
// through a link to the output folder that no other file has, and a link at
// a file's name to a file, which is replaced, not written through.
TEST_F(OutputPlanTest, LinksThatMakeNoTwoNamesOneAreNoObstacle) {
    Fresh(ExampleWithSettings("materialFileName=link/y.material\r\n"));
    fs::create_directory_symlink(".", work / "out/link");
    std::ofstream(work / "kept.mesh", std::ios::binary) << "a file of the user's";
    fs::create_symlink("../kept.mesh", work / "out/tower.mesh");
    const RunResult r = Run({"export", "level.json", "out/x.scene"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Exported"), std::string::npos) << r.out;
    EXPECT_NE(readFile(work / "out/y.material").find("material "), std::string::npos);
    EXPECT_NE(readFile(work / "out/x.scene").find("<scene"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work / "out/tower.mesh")));
    EXPECT_EQ(readFile(work / "kept.mesh"), "a file of the user's");
}

// The null device as the output is refused before anything is written and
// stays the device; run as a user who could not replace it, were the
// refusal gone, so that no test ever puts a file in its place.
TEST_F(OutputPlanTest, TheNullDeviceAsTheOutputIsRefusedAndLeftAlone) {
    if (getuid() == 0 && getpwuid(scenehosttest::kNobody) == nullptr)
        GTEST_SKIP() << "no unprivileged user to run as";
    Fresh(readFile(TAVREL_EXAMPLE_SCENE));
    for (fs::path p = work; p != dir.parent_path(); p = p.parent_path()) fs::permissions(p, fs::perms::all);
    fs::permissions(work / "level.json", fs::perms::all);
    struct stat before{};
    ASSERT_EQ(stat("/dev/null", &before), 0);
    const auto contents = Contents(work);
    scenehosttest::ChildSetup setup;
    setup.workingFolder = work;
    setup.asUser = scenehosttest::kNobody;
    const RunResult r = scenehosttest::runScenehost(dir, {"export", "level.json", "/dev/null"}, setup);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("The export cannot write the scene document \"/dev/null\", named by the output name: a "
                         "device stands at that name, and the export leaves it as it is.\n\nNothing was written."),
              std::string::npos)
        << r.err;
    struct stat after{};
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (const char* beside : {"/dev/tower.mesh", "/dev/exportlogs", "/dev/null.material"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(beside))) << beside;
    EXPECT_EQ(Contents(work), contents);
}

// A drive's root is not there on this system: the check of what stands in
// the way ends at it, and the export fails where it writes, naming each file.
TEST_F(OutputPlanTest, AnOutputOnADriveThatIsNotThereIsNoObstacle) {
    Fresh(readFile(TAVREL_EXAMPLE_SCENE));
    const RunResult r = Run({"export", "level.json", "C:\\out\\x.scene"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err.find("The export cannot write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("C:/out/x.material: The system cannot find the path specified."), std::string::npos) << r.err;
}
