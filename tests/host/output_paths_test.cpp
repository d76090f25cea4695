// Output names and folders as scripts and users hand them to scenehost: an
// empty name, a folder, a device, a dot name, export paths through ".." and
// with either slash, and folders so deep that paths near the host's limit.
// Each is either refused before anything is written, or written where asked
// with files the engine reads. scenehost runs from a folder of its own, and
// every path a case hands it lies below that folder, so that even a broken
// refusal creates nothing outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <OgreException.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <nlohmann/json.hpp>

#include "ExportLoading.h"
#include "DeepFolder.h"
#include "FolderContents.h"
#include "FreshWorkingFolder.h"
#include "HeadlessEngine.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::readFile;
using scenehosttest::RunResult;

namespace {

// The host's limit on a full path, in characters.
constexpr std::size_t kLongestPath = 259;

const auto Contents = testsupport::FolderContents;

// The names below the folder that a replaced file's temporary would have.
std::vector<std::string> TemporariesBelow(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind('~', 0) == 0) found.push_back(entry.path().string());
    return found;
}

// The example's tower alone, as the node "Q" (two submeshes, the materials
// "Roof" and "Stone"), with the scene settings `settings`.
std::string SmallScene(const std::string& settings) {
    nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    nlohmann::json tower;
    for (const auto& node : scene["nodes"])
        if (node["name"] == "Tower") tower = node;
    tower["name"] = "Q";
    tower.erase("parent");
    tower["userProperties"] = "";
    scene["nodes"] = nlohmann::json::array({tower});
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& object : scene["objects"])
        if (object["id"] == "TowerMesh") objects.push_back(object);
    scene["objects"] = objects;
    scene["selection"] = nlohmann::json::array();
    for (auto& property : scene["properties"])
        if (property["id"] == 6) property["text"] = "--Tavrel--\r\n" + settings + "--Tavrel--";
    return scene.dump(1);
}

// What the engine makes of an exported mesh: for each submesh, the material
// it gets and the script that material comes from ("" when no script of the
// resource folders defines it); nothing, and a failure, when the engine
// cannot load the mesh.
std::vector<std::pair<std::string, std::string>> EngineMaterials(const std::vector<std::string>& folders,
                                                                 const std::string& mesh) {
    tavrelsample::HeadlessEngine engine("output_paths_test.log", false);
    const std::set<std::string> distinct(folders.begin(), folders.end());
    tavrelsample::AddExportFolders({distinct.begin(), distinct.end()});
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    std::vector<std::pair<std::string, std::string>> materials;
    Ogre::MeshPtr loaded;
    try {
        loaded = Ogre::MeshManager::getSingleton().load(mesh, "General");
    } catch (const Ogre::Exception& e) {
        ADD_FAILURE() << "the engine cannot load " << mesh << ": " << e.getDescription();
        return materials;
    }
    for (const Ogre::SubMesh* submesh : loaded->getSubMeshes()) {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(submesh->getMaterialName());
        materials.emplace_back(submesh->getMaterialName(), material ? material->getOrigin() : std::string());
    }
    return materials;
}

class OutputPathsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(work); }

    // scenehost run in the work folder; what it prints goes beside it.
    RunResult Run(const std::vector<std::string>& args, const fs::path& in = {}) const {
        scenehosttest::ChildSetup setup;
        setup.workingFolder = in.empty() ? work : in;
        return scenehosttest::runScenehost(dir, args, setup);
    }
    void Write(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Fresh() const {
        fs::remove_all(work);
        fs::create_directories(work);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_output_paths_"};
    const fs::path dir = folder.Path(), work = dir / "work";
};

}  // namespace

// An empty name (a script's unset variable) is no name: scenehost refuses
// it as a wrong command line, for the scene and for the output alike. A
// name that is only a folder part is refused by the export, which says so;
// a scene argument that is a folder is named as one. Nothing is created.
TEST_F(OutputPathsTest, AnEmptyOrFolderOnlyNameIsRefusedWithNothingCreated) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string script = TAVREL_EXAMPLE_SCRIPT;
    const std::vector<Case> cases = {
        {{"export", "level.json", ""}, 2, "export needs a name for its output file, and the one given is empty"},
        {{"export", "", "level.scene"}, 2, "export needs a name for its scene file, and the one given is empty"},
        {{"menu-export", "level.json", ""}, 2,
         "menu-export needs a name for its output file, and the one given is empty"},
        {{"scene-settings", "level.json", "", "--script", script}, 2,
         "scene-settings needs a name for its output file, and the one given is empty"},
        {{"export", "level.json", "out/."}, 1, "The export needs a file name, and \"out/.\" names a folder."},
        {{"export", "level.json", "new/."}, 1, "The export needs a file name, and \"new/.\" names a folder."},
        {{"export", "level.json", "new/.."}, 1, "The export needs a file name, and \"new/..\" names a folder."},
        {{"export", "level.json", "here\\.."}, 1, "The export needs a file name, and \"here\\..\" names a folder."},
        {{"export", "scenes", "level.scene"}, 1, "scenehost: scenes: is a folder, not a scene file\n"},
        {{"export", "scenes/", "level.scene"}, 1, "scenehost: scenes/: is a folder, not a scene file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        Fresh();
        // Run one folder down, so that ".." too lies in the compared tree.
        Write(work / "here" / "level.json", readFile(TAVREL_EXAMPLE_SCENE));
        fs::create_directories(work / "here" / "out");
        fs::create_directories(work / "here" / "scenes");
        const auto before = Contents(work);

        const RunResult r = Run(c.args, work / "here");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.exitCode == 1 && c.args[1] == "level.json") {
            EXPECT_NE(r.err.find("Nothing was written."), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
        EXPECT_EQ(Contents(work), before);
    }
}

// An output whose name the platform reads as a device, in any case, with any
// extension, with blanks before its dot or in a folder part, would keep
// nothing: it is refused before any file is written, naming the device and a
// name to take instead.
TEST_F(OutputPathsTest, AnOutputNamedAfterADeviceIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* output;
        const char* part;    // the part the platform reads as a device
        const char* device;  // as the message names it
        const char* another; // the name the message offers instead
    };
    const Case cases[] = {
        {"out/con.scene", "con.scene", "con", "out/_con.scene"},
        {"out/NUL", "NUL", "NUL", "out/_NUL"},
        {"out/aux", "aux", "aux", "out/_aux"},
        {"out/com1.scene", "com1.scene", "com1", "out/_com1.scene"},
        {"out/lpt1.x.scene", "lpt1.x.scene", "lpt1", "out/_lpt1.x.scene"},
        {"out/CON .scene", "CON .scene", "CON", "out/_CON .scene"},
        {"out\\Prn.scene", "Prn.scene", "Prn", "out\\_Prn.scene"},
        {"con/level.scene", "con", "con", "_con/level.scene"},
        {"out/Com9/level.scene", "Com9", "Com9", "out/_Com9/level.scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Fresh();
        Write(work / "level.json", readFile(TAVREL_EXAMPLE_SCENE));
        const auto before = Contents(work);

        const RunResult r = Run({"export", "level.json", c.output});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::string message = std::string("The export cannot write \"") + c.output +
                                    "\": the platform reads \"" + c.part + "\" as the device " + c.device +
                                    ", in any folder and with any extension, so nothing written there is kept.";
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string("such as \"") + c.another + "\", and export again."), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("Nothing was written."), std::string::npos) << r.err;
        EXPECT_EQ(Contents(work), before);
    }
}

// Whatever name the material script gets, from the scene's name or from the
// setting, it ends in ".material", so that the engine's resource folders
// parse it and every submesh gets its material from it; the bindings and
// physics documents beside the scene follow the same rule, and no file but
// the scene document the user named is hidden.
TEST_F(OutputPathsTest, ADotNameKeepsEveryFilesExtension) {
    struct Case {
        const char* what;
        const char* output;
        const char* settings;  // for the tower alone; null for the whole example
        const char* script;    // the material script written, below the work folder
        std::vector<const char*> beside;  // the other documents written beside the scene
        const char* mesh = "Q.mesh";
    };
    const std::vector<Case> cases = {
        {"a scene named only by its extension", "out/.scene", "physicsExportType=opal\r\n", "out/_.material",
         {"out/.scene", "out/_scene.physics.opal"}},
        {"the whole example, with bindings, so named", "out/.scene", nullptr, "out/_.material",
         {"out/.scene", "out/_scene.physics.opal", "out/_scene.bindings"}, "tower.mesh"},
        {"a material script named only by its extension", "out/level.scene", "materialFileName=.material\r\n",
         "out/_.material", {"out/level.scene"}},
        {"a dotted script name in a folder of its own", "out/level.scene",
         "materialFileName=mats\\..material\r\n", "out/mats/_.material", {"out/level.scene"}},
        {"a hidden script name with an extension", "out/level.scene", "materialFileName=.stone.material\r\n",
         "out/_stone.material", {"out/level.scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write(work / "q.json", c.settings ? SmallScene(c.settings) : readFile(TAVREL_EXAMPLE_SCENE));
        const RunResult r = Run({"export", "q.json", c.output});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const char* file : c.beside) EXPECT_TRUE(fs::is_regular_file(work / file)) << file;
        EXPECT_TRUE(fs::is_regular_file(work / c.script));
        for (const auto& [name, bytes] : Contents(work / "out"))
            EXPECT_TRUE(name == ".scene" || fs::path(name).filename().string()[0] != '.') << name;
        if (c.settings) {
            std::set<std::string> wanted = {c.script, "out/Q.mesh", "out/Q.mesh.xml", "out/exportlogs/Q.mesh.log",
                                            "out/exportlogs/scenehost.log"};
            wanted.insert(c.beside.begin(), c.beside.end());
            std::set<std::string> written;
            for (const auto& [name, bytes] : Contents(work))
                if (bytes != "/" && name != "q.json") written.insert(name);
            EXPECT_EQ(written, wanted);
        }

        const fs::path script = work / c.script;
        const auto materials = EngineMaterials({(work / "out").string(), script.parent_path().string()}, c.mesh);
        EXPECT_FALSE(materials.empty());
        for (const auto& [material, origin] : materials) EXPECT_EQ(origin, script.filename().string()) << material;
        if (c.settings) {
            const std::vector<std::pair<std::string, std::string>> wanted = {{"Roof", script.filename().string()},
                                                                             {"Stone", script.filename().string()}};
            EXPECT_EQ(materials, wanted);
        }
    }
}

// Export paths set with either slash, through "." and "..", into folders
// that are not there yet: every file lands where the platform resolves the
// path by name, the scene document in its own new folder too, and the
// engine finds each submesh's material in the script written.
TEST_F(OutputPathsTest, ExportPathsAreResolvedByNameIntoNewFolders) {
    struct Case {
        const char* settings;
        const char* meshes;     // the folder of the meshes
        const char* logs;       // the folder of the conversion logs
        const char* materials;  // the folder of the material script
        std::vector<const char*> absent;  // folders the path names on its way that are not made
    };
    const std::vector<Case> cases = {
        {"exportPath=exp/sub\r\n", "exp/sub", "exp/sub", "exp/sub", {}},
        {"exportPath=exp\\sub\r\n", "exp/sub", "exp/sub", "exp/sub", {}},
        {"exportPath=exp/../exp2\r\n", "exp2", "exp2", "exp2", {"exp"}},
        {"exportPath=exp\\..\\exp2\\\r\n", "exp2", "exp2", "exp2", {"exp"}},
        {"exportPath=./a/./b/../../exp2/c/..\r\n", "exp2", "exp2", "exp2", {"a", "exp2/c"}},
        {"exportPath=exp2\r\nmeshPath=m/n/../../meshes\r\nmaterialPath=..\\exp3/mats\r\n", "exp2/meshes", "exp2",
         "exp3/mats", {"exp2/m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Fresh();
        Write(work / "q.json", SmallScene(c.settings));
        const RunResult r = Run({"export", "q.json", "out/deeper/level.scene"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(readFile(work / "out/deeper/level.scene").find("meshFile=\"Q.mesh\""), std::string::npos);
        const fs::path meshes = work / c.meshes, materials = work / c.materials;
        EXPECT_TRUE(fs::is_regular_file(meshes / "Q.mesh.xml"));
        EXPECT_TRUE(fs::is_regular_file(meshes / "Q.mesh"));
        EXPECT_TRUE(fs::is_regular_file(work / c.logs / "exportlogs/Q.mesh.log"));
        EXPECT_TRUE(fs::is_regular_file(materials / "level.material"));
        for (const char* absent : c.absent) EXPECT_FALSE(fs::exists(work / absent)) << absent;
        const auto found = EngineMaterials({meshes.string(), materials.string()}, "Q.mesh");
        const std::vector<std::pair<std::string, std::string>> wanted = {{"Roof", "level.material"},
                                                                         {"Stone", "level.material"}};
        EXPECT_EQ(found, wanted);
    }
}

namespace {

// Every file below `folder`, by its path relative to `base`, with its size.
std::map<std::string, std::uintmax_t> FileSizesBelow(const fs::path& folder, const fs::path& base) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), base).string()] = entry.file_size();
    return files;
}

// scenehost's report: each file line ("  path  N bytes") by path, and the
// summary line.
struct Report {
    std::map<std::string, std::uintmax_t> files;
    std::string summary;
};
Report ReadReport(const std::string& out) {
    Report report;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t gap = line.rfind("  ");
        if (line.rfind("  ", 0) == 0 && gap > 2 && line.size() > 6 && line.compare(line.size() - 6, 6, " bytes") == 0)
            report.files[line.substr(2, gap - 2)] = std::stoull(line.substr(gap + 2));
        else
            report.summary += line;
    }
    return report;
}

}  // namespace

// scenehost's report lists every file the export wrote, with its size, and
// counts them and the meshes' vertices, whatever separators the path
// settings that led there use: the report is the folder's listing.
TEST_F(OutputPathsTest, TheReportListsEveryFileWrittenWhateverTheSeparators) {
    const char* const settings[] = {
        "exportPath=bs\\sub\\\r\n",
        "exportPath=bs/sub/\r\n",
        "exportPath=bs\\sub\r\nmeshPath=m\\n\\\r\nmaterialPath=mats\\\r\n",
        "exportPath=.\\bs\\..\\bs\\sub\\\r\nexportBinaryMesh=false\r\n",
    };
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        Fresh();
        Write(work / "q.json", SmallScene(setting));
        const RunResult r = Run({"export", "q.json", "out/level.scene"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::map<std::string, std::uintmax_t> listing = FileSizesBelow(work, work);
        // The scene file read, and scenehost's own log beside the export's.
        listing.erase("q.json");
        for (auto it = listing.begin(); it != listing.end();)
            it = fs::path(it->first).filename() == "scenehost.log" ? listing.erase(it) : std::next(it);
        const Report report = ReadReport(r.out);
        EXPECT_EQ(report.files, listing) << r.out;
        // Q's mesh, counted once, with the vertices its text holds.
        std::size_t vertices = 0;
        for (const auto& [path, size] : listing)
            if (fs::path(path).filename() == "Q.mesh.xml") {
                const std::string text = readFile(work / path);
                for (size_t at = text.find("<vertex>"); at != std::string::npos; at = text.find("<vertex>", at + 1))
                    ++vertices;
            }
        ASSERT_GT(vertices, 0u);
        const std::string counted = std::to_string(listing.size()) + " files, 1 mesh, " + std::to_string(vertices) +
                                    " vertices in ";
        EXPECT_EQ(report.summary.rfind(counted, 0), 0u) << report.summary;
    }
}

using testsupport::DeepFolder;

// In folders so deep that the files' full paths reach the host's limit,
// every length up to the limit exports and saves, and exports and saves
// again over what it wrote, leaving no temporary file; one past the limit
// is refused before anything is written, naming the length and the limit.
// Paths are handed over relative to the working folder, which the limit
// counts too.
TEST_F(OutputPathsTest, DeepFoldersWriteUpToTheHostsLimitAndRefuseOnePast) {
    // The scene document's name is the longest of the export, so that it is
    // the scene's path that reaches the limit.
    const std::string scene = std::string(24, 's') + ".scene", saved = std::string(25, 'j') + ".json";
    Write(work / "q.json", SmallScene("materialFileName=m.material\r\n"));
    const std::size_t base = fs::canonical(work).string().size();
    ASSERT_LT(base + 1 + 100 + scene.size(), 220u);
    for (std::size_t length = 220; length <= kLongestPath + 1; ++length) {
        SCOPED_TRACE(length);
        const fs::path exported = DeepFolder(fs::canonical(work), length, scene) / scene;
        const fs::path save = DeepFolder(fs::canonical(work), length, saved) / saved;
        ASSERT_EQ(exported.string().size(), length);
        ASSERT_EQ(save.string().size(), length);
        const std::string exportedArg = fs::relative(exported, work).string();
        const std::string saveArg = fs::relative(save, work).string();
        const auto before = Contents(work);
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time == 1 ? "written" : "written again");
            const RunResult exportRun = Run({"export", "q.json", exportedArg});
            const RunResult saveRun = Run({"scene-settings", "q.json", saveArg, "--script", TAVREL_EXAMPLE_SCRIPT});
            if (length > kLongestPath) {
                EXPECT_EQ(exportRun.exitCode, 1) << exportRun.err;
                EXPECT_NE(exportRun.err.find("The export cannot write \"" + exportedArg +
                                             "\": its full path is 260 characters long, and the host takes paths "
                                             "of at most 259 characters."),
                          std::string::npos)
                    << exportRun.err;
                EXPECT_NE(exportRun.err.find("Nothing was written."), std::string::npos) << exportRun.err;
                EXPECT_EQ(saveRun.exitCode, 1) << saveRun.err;
                EXPECT_NE(saveRun.err.find("scenehost: " + saveArg +
                                           ": its full path is 260 characters long, and the host takes paths of "
                                           "at most 259 characters; nothing was saved\n"),
                          std::string::npos)
                    << saveRun.err;
                EXPECT_EQ(Contents(work), before);
                continue;
            }
            EXPECT_EQ(exportRun.exitCode, 0) << exportRun.err;
            EXPECT_EQ(saveRun.exitCode, 0) << saveRun.err;
            EXPECT_NE(readFile(exported).find("meshFile=\"Q.mesh\""), std::string::npos);
            EXPECT_TRUE(fs::is_regular_file(exported.parent_path() / "Q.mesh"));
            EXPECT_TRUE(fs::is_regular_file(exported.parent_path() / "m.material"));
            EXPECT_NE(readFile(save).find("\"format\""), std::string::npos);
            EXPECT_EQ(TemporariesBelow(work), std::vector<std::string>());
        }
        for (const auto& entry : fs::directory_iterator(work))
            if (entry.path().filename() != "q.json") fs::remove_all(entry.path());
    }
}

// A folder the export would have to make, but that is past the host's
// limit for folders, is refused before anything is written, though the
// scene's own path fits.
TEST_F(OutputPathsTest, AFolderPastTheHostsLimitIsRefusedBeforeAnythingIsWritten) {
    Write(work / "q.json", SmallScene(""));
    const std::size_t folderLimit = 247;
    const fs::path folder = DeepFolder(fs::canonical(work), folderLimit + 2, "");
    ASSERT_EQ(folder.string().size(), folderLimit + 1);
    const std::string output = fs::relative(folder, work).string() + "/s.scene";
    const auto before = Contents(work);
    const RunResult r = Run({"export", "q.json", output});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("The export cannot make the folder \""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\": its full path is 248 characters long, and the host makes folders of at most 247 "
                         "characters."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Contents(work), before);
}

// A folder past the host's limit for folders that is there already needs no
// making: the scene document is written into it. One that meets the limit
// exactly is made. The other files go to a folder of their own, so that the
// scene's folder is the only deep one.
TEST_F(OutputPathsTest, AFolderAtTheHostsLimitOrPastItAndThereIsWrittenInto) {
    struct Case {
        const char* what;
        std::size_t length;  // of the scene's folder, in full
        bool there;
    };
    const Case cases[] = {
        {"a folder one past the limit, there", 248, true},
        {"a folder far past the limit, there", 250, true},
        {"a folder at the limit, made", 247, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write(work / "q.json", SmallScene("exportPath=exp\r\n"));
        const fs::path folder = DeepFolder(fs::canonical(work), c.length + 1, "");
        ASSERT_EQ(folder.string().size(), c.length);
        if (c.there) fs::create_directories(folder);
        const RunResult r = Run({"export", "q.json", fs::relative(folder, work).string() + "/s.scene"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(readFile(folder / "s.scene").find("meshFile=\"Q.mesh\""), std::string::npos);
        const std::vector<std::pair<std::string, std::string>> wanted = {{"Roof", "s.material"},
                                                                         {"Stone", "s.material"}};
        EXPECT_EQ(EngineMaterials({(work / "exp").string()}, "Q.mesh"), wanted);
        EXPECT_EQ(TemporariesBelow(work), std::vector<std::string>());
    }
}
