// One export from the host's request to the tear-down: what the user sees,
// which files exist, what DoExport returns, and that the scene is left as it
// was found.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ConfinedFolder.h"
#include "IGame/IGame.h"
#include "InitialPose.h"
#include "NodeInfo.h"
#include "PluginEntry.h"
#include "TavrelSceneExporter.h"
#include "max.h"
#include "message_boxes.h"
#include "scene_builders.h"
#include "windows.h"

#include <sys/resource.h>
#include <tinyxml.h>

namespace {

namespace fs = std::filesystem;
using Tavrel::TavrelSceneExporter;
using testscene::MakeMesh;

constexpr const char* kCaption = "Tavrel Scene Export Error";

class ExportPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        DllMain(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
        Win32StandIn::ResetMessageBoxes();
        scene = &GetCOREInterface()->NewScene();
        igame = GetIGameInterface();
        igame->SetInitialiseFails(false);
        igame->ResetCounters();
        dir = folder.Path() / "pipeline";
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        scene->directories[APP_PLUGCFG_DIR] = (dir / "plugcfg").string();
    }
    void TearDown() override {
        Win32StandIn::ResetMessageBoxes();
        igame->SetInitialiseFails(false);
        fs::remove_all(dir);
    }

    // The working folder, and the only place the export may write to.
    testsupport::ConfinedFolder folder;

    // A mesh node whose stack holds a skin, a modifier of the class that is
    // off for the whole export, and one the user switched off.
    // The skin makes the mesh a skinned one, with a skeleton of its own.
    INode* AddMeshNode(const char* name, INode* parent = nullptr, bool skinned = true) {
        INode* node = scene->CreateNode(name, parent);
        TriObject* tri = MakeMesh(*scene, {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, {{0, 1, 2, 1, 0}});
        auto* derived = scene->Create<IDerivedObject>(tri);
        derived->AddModifier(new Modifier(Tavrel::kExportWideDisabledClassId));
        derived->AddModifier(new Modifier(Class_ID(0x4242, 0)));
        derived->GetModifier(0)->DisableMod();
        if (skinned) derived->AddModifier(new SkinModifier);
        node->SetObjectRef(derived);
        return node;
    }
    static std::vector<bool> StatesOf(INode* node) {
        Tavrel::ModifierStates states;
        Tavrel::SaveModifierStates(node->GetObjectRef(), states);
        return states;
    }
    void SetSceneSettings(const char* text) { scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, text); }

    std::set<std::string> FilesWritten() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "out"))
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir / "out").string());
        return files;
    }
    std::string OutFile(const char* name) const { return (dir / "out" / name).string(); }

    HostScene* scene = nullptr;
    IGameScene* igame = nullptr;
    fs::path dir;
};

// What goes wrong, and what the user then sees, finds and gets back.
struct FailureCase {
    const char* situation;
    bool duplicateName;
    bool suppressPrompts;
    int answer;               // button for the duplicate-name question
    bool igameFails;
    bool propertyFilePresent;
    bool physicsUnwritable;
    std::vector<std::string> boxTexts;  // the start of each box's text
    std::set<std::string> files;
    int result;
    int releases;
    bool folderIsFile = false;  // a file stands where the output folder goes
};

TEST_F(ExportPipelineTest, FailureTable) {
    const std::string question = "There is more than one object named Box01\n";
    const FailureCase cases[] = {
        {"nothing goes wrong", false, true, 0, false, false, false, {}, {"Level.scene", "Level.scene.physics.opal"}, 1, 1},
        {"duplicate name, prompts suppressed", true, true, 0, false, false, false, {}, {}, 0, 0},
        {"duplicate name, Cancel", true, false, IDCANCEL, false, false, false, {question}, {}, 1, 0},
        {"duplicate name, No", true, false, IDNO, false, false, false, {question}, {"Level.scene", "Level.scene.physics.opal"}, 1, 1},
        {"duplicate name, Yes", true, false, IDYES, false, false, false, {question}, {"Level.scene", "Level.scene.physics.opal"}, 1,
         1},
        {"IGame fails, prompts suppressed", false, true, 0, true, false, false,
         {"There was an error initializing the IGame interface. The properties file '"}, {}, 0, 1},
        {"IGame fails, prompts allowed", false, false, 0, true, false, false,
         {"There was an error initializing the IGame interface."}, {}, 1, 1},
        {"IGame fails with its property file present", false, true, 0, true, true, false,
         {"There was a problem initializing the IGame interface."}, {}, 0, 1},
        {"a document cannot be saved", false, true, 0, false, false, true,
         {"The export could not write these files:\n"}, {"Level.scene"}, 0, 1},
        {"the output folder is a file", false, true, 0, false, false, false,
         {"The export cannot write into \""}, {}, 0, 1, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        // The meshes and the material script have tests of their own.
        SetSceneSettings("physicsExportType=opal\r\nexportMeshes=false\r\nexportMaterials=false");
        INode* first = AddMeshNode("Box01");
        INode* child = AddMeshNode("Child", first);
        INode* second = AddMeshNode(c.duplicateName ? "Box01" : "Box02");
        AddMeshNode("Child2", second);
        INode* third = AddMeshNode("Box03");
        const std::vector<std::vector<bool>> before = {StatesOf(first), StatesOf(child), StatesOf(second),
                                                       StatesOf(third)};
        igame->SetInitialiseFails(c.igameFails);
        if (c.propertyFilePresent) {
            fs::create_directories(dir / "plugcfg");
            std::ofstream(dir / "plugcfg" / "IGameProp.xml") << "<IGameProperties/>";
        }
        std::string target = OutFile("Level.SCENE");
        if (c.folderIsFile) {
            // The scene's folder is a file: the export sees it before it
            // writes anything.
            std::ofstream(dir / "out" / "blocker") << "x";
            target = OutFile("blocker/Level.SCENE");
        }
        // The system refuses the physics document only once it is written.
        if (c.physicsUnwritable)
            Win32StandIn::SetFileFault(Win32StandIn::FileFault::CannotReplace, ".physics.opal");
        Win32StandIn::SetMessageBoxResponder(Win32StandIn::AnswerWhereOffered(c.answer ? c.answer : IDOK));

        TavrelSceneExporter exporter;
        const int result = exporter.DoExport(target.c_str(), nullptr, GetCOREInterface(), c.suppressPrompts, 0);
        Win32StandIn::SetFileFault(Win32StandIn::FileFault::None);

        EXPECT_EQ(result, c.result);
        const auto& boxes = Win32StandIn::RecordedMessageBoxes();
        ASSERT_EQ(boxes.size(), c.boxTexts.size());
        for (size_t b = 0; b < boxes.size(); ++b) {
            EXPECT_EQ(boxes[b].text.substr(0, c.boxTexts[b].size()), c.boxTexts[b]);
            EXPECT_EQ(boxes[b].caption, kCaption);
            EXPECT_EQ(boxes[b].owner, GetCOREInterface()->GetMAXHWnd());
        }
        if (c.physicsUnwritable || c.folderIsFile) {
            ASSERT_EQ(boxes.size(), 1u);
            const std::string named = c.folderIsFile ? "blocker\"" : "Level.scene.physics.opal: Access is denied.";
            EXPECT_NE(boxes[0].text.find(named), std::string::npos) << boxes[0].text;
            EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONWARNING);
        }
        std::set<std::string> files = FilesWritten();
        files.erase("blocker");
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(igame->ReleaseCount(), c.releases);
        EXPECT_EQ(exporter.scene, nullptr);
        EXPECT_TRUE(exporter.nodeInfos.empty());
        EXPECT_TRUE(exporter.nodeInfosByName.empty());
        const std::vector<std::vector<bool>> after = {StatesOf(first), StatesOf(child), StatesOf(second),
                                                      StatesOf(third)};
        EXPECT_EQ(after, before);
        TearDown();
    }
}

// What the warning at the end of an export names as not written, one path a
// line after its first line, each with its cause after a colon.
std::map<std::string, std::string> NamedAsNotWritten(const std::vector<Win32StandIn::MessageBoxRecord>& boxes) {
    std::map<std::string, std::string> named;
    for (const auto& box : boxes) {
        if (box.text.rfind("The export could not write these files:\n", 0) != 0) continue;
        std::istringstream lines(box.text);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            const size_t colon = line.find(": ");
            named[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
        }
    }
    return named;
}

// Every path of `names` in `folder`, each with `cause`.
std::map<std::string, std::string> WithCause(const fs::path& folder, const std::set<std::string>& names,
                                             const std::string& cause) {
    std::map<std::string, std::string> expected;
    for (const std::string& name : names) expected[(folder / name).string()] = cause;
    return expected;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    if (!fs::exists(folder)) return contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        contents[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return contents;
}

// Undoes a file-size limit, and the signal that going past it raises, at the
// end of a case.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// One export each, over a folder that holds an earlier file at every path the
// export writes: a write that fails is named in the warning and leaves the
// earlier file as it was, byte for byte; every other file is new; no
// temporary file is left behind.
TEST_F(ExportPipelineTest, AFailedWriteIsNamedAndCostsNoEarlierFile) {
    const std::vector<std::string> written = {"Level.scene", "Level.scene.physics.opal", "Level.material",
                                              "Box01.mesh.xml", "Box01.mesh", "exportlogs/Box01.mesh.log"};
    struct Case {
        const char* situation;
        std::function<std::unique_ptr<FileSizeLimit>(const fs::path& out)> fault;
        std::set<std::string> unwritten;  // named in the warning, earlier file kept
        std::set<std::string> untouched;  // neither written nor named: it depends on an unwritten one
        std::string cause;                // the system's words for it, after each name
    };
    using Fault = Win32StandIn::FileFault;
    auto standIn = [](Fault fault, const char* ending) {
        return [=](const fs::path&) {
            Win32StandIn::SetFileFault(fault, ending);
            return std::unique_ptr<FileSizeLimit>();
        };
    };
    const std::string diskFull = "There is not enough space on the disk.", denied = "Access is denied.";
    const Case cases[] = {
        {"a full file system", [](const fs::path&) { return std::make_unique<FileSizeLimit>(0); },
         {"Level.scene", "Level.scene.physics.opal", "Level.material", "Box01.mesh.xml"}, {"Box01.mesh",
          "exportlogs/Box01.mesh.log"}, diskFull},
        {"the disk fills during the mesh text", standIn(Fault::DiskFull, ".mesh.xml"), {"Box01.mesh.xml"},
         {"Box01.mesh", "exportlogs/Box01.mesh.log"}, diskFull},
        {"the binary mesh cannot replace the earlier one", standIn(Fault::CannotReplace, "Box01.mesh"),
         {"Box01.mesh"}, {}, denied},
        {"the scene document fails on close", standIn(Fault::CloseFails, ".scene"), {"Level.scene"}, {}, diskFull},
        {"the log cannot be created", standIn(Fault::CannotCreate, ".log"), {"exportlogs/Box01.mesh.log"}, {},
         denied},
        {"an existing read-only target",
         [](const fs::path& out) {
             fs::permissions(out / "Level.material", fs::perms::owner_read | fs::perms::group_read);
             return std::unique_ptr<FileSizeLimit>();
         },
         {"Level.material"}, {}, denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        SetSceneSettings("physicsExportType=opal");
        AddMeshNode("Box01", nullptr, /*skinned=*/false);
        const fs::path out = dir / "out";
        fs::create_directories(out / "exportlogs");
        for (const std::string& name : written) std::ofstream(out / name, std::ios::binary) << "earlier " << name;
        const auto before = Contents(out);
        Win32StandIn::SetMessageBoxResponder(Win32StandIn::AnswerWhereOffered(IDOK));

        int result = -1;
        {
            auto limit = c.fault(out);
            TavrelSceneExporter exporter;
            result = exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0);
        }
        Win32StandIn::SetFileFault(Fault::None);

        EXPECT_EQ(result, 0);
        EXPECT_EQ(NamedAsNotWritten(Win32StandIn::RecordedMessageBoxes()), WithCause(out, c.unwritten, c.cause));
        const auto after = Contents(out);
        std::set<std::string> files;
        for (const auto& [name, bytes] : after) files.insert(name);
        EXPECT_EQ(files, std::set<std::string>(written.begin(), written.end())) << "no temporary file stays";
        for (const std::string& name : written) {
            const bool kept = c.unwritten.count(name) || c.untouched.count(name);
            EXPECT_EQ(after.at(name) == before.at(name), kept) << name;
        }
        fs::permissions(out / "Level.material", fs::perms::owner_all);
        TearDown();
    }
}

// Writes that fail for what the export itself asks: a target that is a
// folder, a path over the host's limit of 260 characters (both refused
// before anything is written). A path that meets the limit exactly and fails
// for another reason is named with the system's words. Nothing goes anywhere
// else.
TEST_F(ExportPipelineTest, PathsThatCannotBeWrittenAreNamed) {
    // The material script has the longest path of the export's files.
    const fs::path out = dir / "out";
    const size_t fixed = out.string().size() + 1 + std::string(".material").size();
    const std::string under(259 - fixed, 't'), over(260 - fixed, 't');
    const std::string tooLong = "its path is 260 characters long, and a path may have at most 259";
    struct Case {
        const char* situation;
        std::string title;
        bool sceneIsFolder;
        std::set<std::string> unwritten;
        int result;
        bool emptyName = false;  // the host hands the export an empty name
        bool materialRefused = false;  // the system refuses to put the material script in place
        std::string cause = {};  // of each unwritten file; empty: the path limit
        bool overLimit = false;  // refused before anything is written, for the path limit
    };
    const Case cases[] = {
        {"the scene path is a folder", "Level", true, {}, 0},
        {"the longest path just fits", under, false, {}, 1},
        {"the longest path is one too long", over, false, {}, 0, false, false, {}, true},
        {"the scene path is empty", "", false, {}, 0, true},
        {"the longest path just fits and the system refuses it", under, false, {under + ".material"}, 0, false, true,
         "Access is denied."},
    };
    const fs::path workingFolder = fs::current_path();
    const auto workingBefore = Contents(workingFolder / "exportlogs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        AddMeshNode("Box01", nullptr, /*skinned=*/false);
        if (c.sceneIsFolder) fs::create_directories(out / (c.title + ".scene"));
        if (c.materialRefused) Win32StandIn::SetFileFault(Win32StandIn::FileFault::CannotReplace, ".material");
        TavrelSceneExporter exporter;
        const std::string target = c.emptyName ? std::string() : (out / (c.title + ".scene")).string();
        EXPECT_EQ(exporter.DoExport(target.c_str(), nullptr, GetCOREInterface(), TRUE, 0), c.result);
        Win32StandIn::SetFileFault(Win32StandIn::FileFault::None);
        EXPECT_EQ(NamedAsNotWritten(Win32StandIn::RecordedMessageBoxes()),
                  WithCause(out, c.unwritten, c.cause.empty() ? tooLong : c.cause));
        std::set<std::string> expectedFiles = {"Box01.mesh.xml", "Box01.mesh", "exportlogs/Box01.mesh.log"};
        for (const char* extension : {".scene", ".material"})
            if (!c.unwritten.count(c.title + extension)) expectedFiles.insert(c.title + extension);
        if (c.sceneIsFolder || c.emptyName || c.overLimit) {
            expectedFiles = {};
            const auto& boxes = Win32StandIn::RecordedMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            const std::string refusal =
                c.emptyName ? "The export needs a file name for the scene, and none was given.\n\nNothing was written."
                : c.overLimit ? "The export cannot write \"" + (out / (over + ".material")).string() +
                                    "\": its full path is 260 characters long, and the host takes paths of at most "
                                    "259 characters.\n\nNothing was written."
                              : "The export needs a file name, and \"" + target + "\" names a folder.";
            EXPECT_EQ(boxes[0].text.rfind(refusal, 0), 0u) << boxes[0].text;
        }
        EXPECT_EQ(FilesWritten(), expectedFiles);
        TearDown();
    }
    EXPECT_EQ(Contents(workingFolder / "exportlogs"), workingBefore);
    for (const auto& entry : fs::directory_iterator(workingFolder))
        EXPECT_NE(entry.path().extension(), ".material") << entry.path();
}

// The scene file the host has open is never replaced: whichever file of the
// export would land on it, the export writes nothing and names it. The
// exporter learns the file from the host alone.
TEST_F(ExportPipelineTest, TheOpenSceneFileIsNeverReplaced) {
    struct Case {
        const char* situation;
        const char* sceneFile;  // in the output folder
        bool refused;
    };
    const Case cases[] = {
        {"the scene document", "Level.scene", true},
        {"the physics document", "Level.scene.physics.opal", true},
        {"the mesh text", "Box01.mesh.xml", true},
        {"the binary mesh", "Box01.mesh", true},
        {"the skeleton text", "Box01.skeleton.xml", true},
        {"the binary skeleton", "Box01.skeleton", true},
        {"a conversion log", "exportlogs/Box01.skeleton.log", true},
        {"the material script", "Level.material", true},
        {"a file the export does not write", "Level.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        SetSceneSettings("physicsExportType=opal");
        AddMeshNode("Box01");
        const fs::path sceneFile = dir / "out" / c.sceneFile;
        fs::create_directories(sceneFile.parent_path());
        std::ofstream(sceneFile) << "the artist's scene";
        GetCOREInterface()->SetCurFile(sceneFile.string());
        const std::set<std::string> before = FilesWritten();

        TavrelSceneExporter exporter;
        const int result = exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0);
        GetCOREInterface()->NewScene();
        std::ifstream in(sceneFile);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the artist's scene");
        if (!c.refused) {
            EXPECT_EQ(result, 1);
            EXPECT_GT(FilesWritten().size(), before.size());
            TearDown();
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(FilesWritten(), before);
        const auto& boxes = Win32StandIn::RecordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind("The export would replace the scene file it exports: \"", 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(std::string(c.sceneFile) + "\" is the scene file \"" + sceneFile.string() + "\""),
                  std::string::npos)
            << boxes[0].text;
        TearDown();
    }
}

// A count of contact group set-ups far beyond the stored ones reads the
// stored ones and ends.
TEST_F(ExportPipelineTest, AHugeContactGroupCountEnds) {
    SetSceneSettings("physicsExportType=opal\r\ncontactGroupSetupCount=99999999999\r\n"
                     "contactGroupSetup2=1,2,disabled\r\ncontactGroupSetup02=3,4,disabled\r\nexportMeshes=false");
    TavrelSceneExporter exporter;
    ASSERT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0), 1);
    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile(OutFile("Level.scene.physics.opal").c_str()));
    const TiXmlElement* groups = physics.RootElement()->FirstChildElement("SimulatorInfo")->FirstChildElement("ContactGroups");
    ASSERT_NE(groups, nullptr);
    int count = 0;
    for (const TiXmlElement* g = groups->FirstChildElement(); g; g = g->NextSiblingElement()) ++count;
    EXPECT_EQ(count, 1);
}

// A duplicate name with prompts suppressed stops the export before any
// folder is made, and says why on the console.
TEST_F(ExportPipelineTest, AStoppedExportLeavesNoFolderAndSaysWhy) {
    SetSceneSettings("meshPath=meshes\r\nmaterialPath=materials");
    AddMeshNode("Box01");
    AddMeshNode("Box01");
    TavrelSceneExporter exporter;
    ::testing::internal::CaptureStderr();
    const int result = exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0);
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    EXPECT_EQ(console, "The export stopped: there is more than one object named Box01, and with prompts suppressed "
                       "the exporter cannot ask whether to export it.\n");
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
}

// A path setting on a drive or a network share, with either slash, or one
// that names a device in any of its parts, is refused for every path
// setting, naming the setting and saying which of the two it is, before
// anything is written anywhere. The relative ones would land in the working
// folder, the absolute ones at the root, where the stand-in refuses to write
// in this test.
TEST_F(ExportPipelineTest, UnreachablePathSettingsAreRefused) {
    const char* const keys[] = {"exportPath", "meshPath", "materialPath", "modelPath", "materialFileName"};
    const std::string unreachable = "a drive or network share that cannot be reached here.";
    const std::string device = "it names a device, not a file or folder.";
    const std::pair<const char*, const std::string&> values[] = {
        // drives
        {"C:\\X", unreachable}, {"c:/x", unreachable}, {"D:lib.material", unreachable},
        // network shares
        {"\\\\server\\share", unreachable}, {"//server/share/sub", unreachable},
        {"\\/server\\share", unreachable}, {"/\\server/share", unreachable},
        {"\\\\server/share/sub", unreachable}, {"//server", unreachable},
        // drives through the file and object namespaces
        {"\\\\?\\C:\\out", unreachable}, {"//?/C:/out", unreachable}, {"\\??\\C:\\out", unreachable},
        {"/?" "?/C:/out", unreachable},
        // devices
        {"\\\\.\\COM1", device}, {"//./COM1", device}, {"NUL", device}, {"out/con.material", device},
        {"lpt1", device}, {"sub\\Aux .txt", device}, {"COM9/meshes", device}, {"Nul.X.material", device},
        {"conout$", device}};
    // What lies in a folder, but for the test's own folder that each case
    // makes anew.
    const auto listing = [this](const fs::path& folder) {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != dir) names.insert(entry.path());
        return names;
    };
    const fs::path workingFolder = fs::current_path();
    const std::set<fs::path> workingBefore = listing(workingFolder), rootBefore = listing("/");
    for (const char* key : keys) {
        for (const auto& [value, why] : values) {
            const std::string settings = std::string(key) + "=" + value;
            SCOPED_TRACE(settings);
            SetUp();
            SetSceneSettings(settings.c_str());
            AddMeshNode("Box01");
            TavrelSceneExporter exporter;
            EXPECT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0), 0);
            const auto& boxes = Win32StandIn::RecordedMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "The scene setting " + std::string(key) + " is '" + value + "': " + why +
                                         "\n\nNothing was exported. Change the setting and export again.");
            EXPECT_TRUE(fs::is_empty(dir / "out"));
            TearDown();
        }
    }
    EXPECT_EQ(listing(workingFolder), workingBefore);
    EXPECT_EQ(listing("/"), rootBefore);
}

// Ordinary folder names, also ones that begin like a device, are not refused.
TEST_F(ExportPipelineTest, FolderNamesLikeDevicesAreNotRefused) {
    SetSceneSettings("meshPath=console/nul-meshes\r\nmaterialPath=com10\r\nmodelPath=./auxiliary");
    AddMeshNode("Box01", nullptr, /*skinned=*/false);
    TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0), 1);
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
    EXPECT_TRUE(fs::exists(dir / "out" / "console" / "nul-meshes" / "Box01.mesh"));
    EXPECT_TRUE(fs::exists(dir / "out" / "com10" / "Level.material"));
}

// Set-up failures return 0 for any non-zero suppress-prompts argument, not
// only for 1.
TEST_F(ExportPipelineTest, AFailedSetUpReturnsZeroForAnyPromptsArgument) {
    igame->SetInitialiseFails(true);
    for (BOOL prompts : {1, 2, -1}) {
        TavrelSceneExporter exporter;
        EXPECT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), prompts, 0), 0)
            << prompts;
    }
    TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), 0, 0), 1);
}

// A modifier whose evaluation fails, as a broken host plug-in's may.
class ThrowingModifier : public Modifier {
public:
    ThrowingModifier() : Modifier(Class_ID(0x7777, 0)) {}
    void ModifyMesh(Mesh&, TimeValue, INode*) override { throw std::runtime_error("evaluation failed"); }
};

TEST_F(ExportPipelineTest, AnExceptionFromTheHostEndsTheExportWithTheSceneAsItWas) {
    INode* first = AddMeshNode("Box01");
    INode* broken = AddMeshNode("Broken");
    ThrowingModifier* thrower = new ThrowingModifier;
    static_cast<IDerivedObject*>(broken->GetObjectRef())->AddModifier(thrower, nullptr, 3);
    const auto firstBefore = StatesOf(first);
    const auto brokenBefore = StatesOf(broken);

    TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport(OutFile("Level.scene").c_str(), nullptr, GetCOREInterface(), TRUE, 0), 0);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].text,
              "An unexpected error has occurred while trying to export, aborting");
    EXPECT_EQ(StatesOf(first), firstBefore);
    // The skin that was off only while the mesh was read is back on too.
    EXPECT_EQ(StatesOf(broken), brokenBefore);
    // The mesh is first evaluated once IGame runs, which is released again.
    EXPECT_EQ(igame->InitialiseCount(), 1);
    EXPECT_EQ(igame->ReleaseCount(), 1);
    EXPECT_TRUE(exporter.nodeInfos.empty());
    // The failed evaluation left nothing behind: with the modifier off the
    // node evaluates to its mesh again.
    thrower->DisableMod();
    EXPECT_NE(broken->EvalWorldState(0).obj, nullptr);
}

TEST_F(ExportPipelineTest, FileNamesDirectionsAndCoordinateSystemFollowTheSettings) {
    struct Case {
        const char* settings;
        IGameConversionManager::CoordSystem system;
        Point3 alternateUp;
        Point3 axisY;
    };
    const Case cases[] = {
        {"upAxis=z", IGameConversionManager::IGAME_MAX, Point3(0, 1, 0), Point3(0, 1, 0)},
        {"upAxis=y", IGameConversionManager::IGAME_OGL, Point3(0, 0, -1), Point3(0, 0, 1)},
        {"", IGameConversionManager::IGAME_OGL, Point3(0, 0, -1), Point3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SetSceneSettings(c.settings);
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_D3D);
        TavrelSceneExporter exporter;
        exporter.DoExport(OutFile("Level.SCENE").c_str(), nullptr, GetCOREInterface(), TRUE, 0);
        EXPECT_EQ(exporter.fileName, CStr(OutFile("Level.scene")));
        EXPECT_EQ(exporter.exportDirectory, CStr((dir / "out").string() + "/"));
        EXPECT_EQ(GetConversionManager()->GetCoordSystem(), c.system);
        EXPECT_EQ(exporter.alternateUp, c.alternateUp);
        EXPECT_EQ(exporter.axisY, c.axisY);
        EXPECT_EQ(igame->PropertyFile(), "IGameProp.xml");
    }
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
}

TEST_F(ExportPipelineTest, WhatTheHostReadsOfTheExporter) {
    TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.ExtCount(), 1);
    EXPECT_STREQ(exporter.Ext(0), "scene");
    EXPECT_STREQ(exporter.Ext(5), "scene");
    EXPECT_STREQ(exporter.LongDesc(), "Tavrel Scene Exporter.");
    EXPECT_STREQ(exporter.ShortDesc(), "Tavrel Scene");
    EXPECT_STREQ(exporter.OtherMessage1(), "");
    EXPECT_EQ(exporter.Version(), 100u);
    EXPECT_EQ(exporter.SupportsOptions(0, 1), 1);
    EXPECT_EQ(exporter.SupportsOptions(0, 0), 0);
    EXPECT_EQ(exporter.SupportsOptions(0, 2), 0);
}

// The pre-pass on its own, with the records still there to look at.
class PrePassTest : public ExportPipelineTest {
protected:
    bool Prepare(bool suppressPrompts) {
        exporter.hostInterface = GetCOREInterface();
        exporter.suppressPrompts = suppressPrompts;
        INode* root = GetCOREInterface()->GetRootNode();
        for (int c = 0; c < root->NumberOfChildren(); ++c)
            if (!exporter.PrepareNode(root->GetChildNode(c))) return false;
        return true;
    }
    bool Prepared(INode* node) const { return exporter.nodeInfos.count(node) != 0; }
    void TearDown() override {
        exporter.EndExport();
        ExportPipelineTest::TearDown();
    }
    TavrelSceneExporter exporter;
};

TEST_F(PrePassTest, IgnoredNodesAreLeftOutWithTheirSubtreesAndUntouched) {
    INode* typed = AddMeshNode("Typed");
    typed->SetUserPropBuffer("note=1\r\ntype=IGNORE");
    INode* typedChild = AddMeshNode("TypedChild", typed);
    INode* byObject = scene->CreateNode("ByObject");
    byObject->SetObjectRef(scene->Create<GenericObject>(Class_ID(0x9155, 0), HELPER_CLASS_ID));
    INode* byObjectChild = AddMeshNode("ByObjectChild", byObject);
    INode* byController = AddMeshNode("ByController");
    byController->GetTMController()->SetClassID(Class_ID(0x9154, 0));
    INode* kept = AddMeshNode("Kept");
    const auto untouched = StatesOf(typed);

    ASSERT_TRUE(Prepare(true));
    EXPECT_FALSE(Prepared(typed));
    EXPECT_FALSE(Prepared(typedChild));
    EXPECT_FALSE(Prepared(byObject));
    EXPECT_FALSE(Prepared(byObjectChild));
    EXPECT_FALSE(Prepared(byController));
    ASSERT_TRUE(Prepared(kept));
    EXPECT_EQ(StatesOf(typed), untouched);
    // Stack: skin, the user's disabled modifier, the export-wide class; only
    // the last is switched off until the tear-down.
    EXPECT_EQ(StatesOf(kept), (std::vector<bool>{true, false, false}));
    // The pose is read when the node's mesh is built, not kept for every node.
    EXPECT_TRUE(exporter.nodeInfos[kept]->initialPoseVertices.empty());
}

TEST_F(PrePassTest, NamesDifferingInCaseAreDifferentNames) {
    AddMeshNode("Box01");
    AddMeshNode("box01");
    EXPECT_TRUE(Prepare(true));
    EXPECT_EQ(exporter.nodeInfos.size(), 2u);
    EXPECT_TRUE(Win32StandIn::RecordedMessageBoxes().empty());
}

TEST_F(PrePassTest, TheAnswerToADuplicateNameDecidesItsSubtree) {
    struct Case {
        int answer;
        bool goesOn;
        bool duplicatePrepared;
        bool laterPrepared;
    };
    for (const Case& c : {Case{IDYES, true, true, true}, Case{IDNO, true, false, true},
                          Case{IDCANCEL, false, false, false}}) {
        SCOPED_TRACE(c.answer);
        exporter.EndExport();
        Win32StandIn::ResetMessageBoxes();
        scene = &GetCOREInterface()->NewScene();
        INode* first = AddMeshNode("Box01");
        first->SetUserPropBuffer("lodDistance=5");
        INode* duplicate = AddMeshNode("Box01");
        INode* duplicateChild = AddMeshNode("Child", duplicate);
        INode* later = AddMeshNode("Later");
        Win32StandIn::SetMessageBoxResponder(Win32StandIn::AnswerWhereOffered(c.answer));

        EXPECT_EQ(Prepare(false), c.goesOn);
        ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(Win32StandIn::RecordedMessageBoxes()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(Prepared(duplicate), c.duplicatePrepared);
        EXPECT_EQ(Prepared(duplicateChild), c.duplicatePrepared);
        EXPECT_EQ(Prepared(later), c.laterPrepared);
        // The name keeps leading to the first node of that name.
        ASSERT_TRUE(Prepared(first));
        EXPECT_EQ(exporter.nodeInfosByName[CStr("Box01")], exporter.nodeInfos[first]);
        EXPECT_TRUE(exporter.nodeInfos[first]->settings.Has("lodDistance"));
        if (c.duplicatePrepared) {
            EXPECT_NE(exporter.nodeInfos[duplicate], exporter.nodeInfos[first]);
        }
    }
}

}  // namespace
