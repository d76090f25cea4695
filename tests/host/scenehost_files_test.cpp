// What scenehost and the plug-in it drives leave on disk when things go
// wrong: a full disk under a scene that is saved in place, a link planted at
// a name they write, an export killed at any moment, a file the user made
// private.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/mount.h>
#include <thread>
#include <vector>

#include "OtherProcesses.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::ChildSetup;
using scenehosttest::readFile;
using scenehosttest::RunResult;
using scenehosttest::runScenehost;

namespace {

// Every file below the folder with its bytes; links as "-> target".
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[name] = readFile(entry.path());
    }
    return files;
}

bool IsTemporaryName(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name.rfind("~tavrel-", 0) == 0 || name.rfind("~scenehost-", 0) == 0;
}

class SceneHostFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tavrel_scenehost_files_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    RunResult Run(const std::vector<std::string>& args, const ChildSetup& limits = {}) const {
        return runScenehost(dir, args, limits);
    }

    fs::path dir;
};

// A folder whose file system has no room left. Where this test may mount
// one, a small file system is mounted there and filled to the last block;
// otherwise the child's file-size limit stands in for the full disk.
class FullFolder {
public:
    FullFolder(const fs::path& folder, const std::map<std::string, std::string>& files) : folder_(folder) {
        fs::create_directories(folder_);
        mounted_ = mount("tavrel-full", folder_.c_str(), "tmpfs", 0, "size=256k") == 0;
        for (const auto& [name, bytes] : files) std::ofstream(folder_ / name, std::ios::binary) << bytes;
        if (!mounted_) return;
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    ~FullFolder() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    // What the child needs to meet a full disk here.
    ChildSetup Limits() const {
        ChildSetup limits;
        if (!mounted_) limits.fileSize = 4096;
        return limits;
    }

private:
    fs::path folder_;
    bool mounted_ = false;
};

}  // namespace

// A scene file saved on a full disk stays what it was, byte for byte, whether
// it is saved in place or over another file, by either settings command.
TEST_F(SceneHostFilesTest, ASceneSavedOnAFullDiskKeepsTheFileThatWasThere) {
    const std::string scene = readFile(TAVREL_EXAMPLE_SCENE);
    struct Case {
        const char* situation;
        std::vector<std::string> args;  // "FULL/" stands for the full folder
    };
    const Case cases[] = {
        {"scene settings saved in place",
         {"scene-settings", "FULL/S.json", "FULL/S.json", "--script", TAVREL_EXAMPLE_SCRIPT}},
        {"object settings saved in place",
         {"object-settings", "FULL/S.json", "FULL/S.json", "--script", TAVREL_EXAMPLE_OBJECT_SCRIPT, "--select",
          "Tower"}},
        {"scene settings saved over another scene file",
         {"scene-settings", "FULL/S.json", "FULL/T.json", "--script", TAVREL_EXAMPLE_SCRIPT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const fs::path full = dir / "full";
        {
            const FullFolder folder(full, {{"S.json", scene}, {"T.json", "{\"earlier\": true}"}});
            const auto before = FilesBelow(full);
            std::vector<std::string> args;
            for (std::string arg : c.args) args.push_back(arg.rfind("FULL/", 0) == 0 ? (full / arg.substr(5)).string() : arg);
            const RunResult r = Run(args, folder.Limits());
            EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
            EXPECT_NE(r.err.find(args[2] + ": cannot be written; the file there is unchanged"), std::string::npos)
                << r.err;
            EXPECT_EQ(FilesBelow(full), before);
        }
        fs::remove_all(full);
    }
}

// A link planted at a name scenehost or the plug-in writes is replaced by
// the new file; whatever it points to is left alone.
TEST_F(SceneHostFilesTest, ALinkAtANameThatIsWrittenIsReplacedNotFollowed) {
    struct Case {
        const char* situation;
        const char* link;     // under out/
        bool targetExists;    // what the link points to
        bool sceneSettings;   // saved by scene-settings, else written by an export
    };
    const Case cases[] = {
        {"scenehost's log, to a file elsewhere", "exportlogs/scenehost.log", true, false},
        {"scenehost's log, to nothing yet", "exportlogs/scenehost.log", false, false},
        {"the scene document", "tower.scene", true, false},
        {"a conversion log", "exportlogs/tower.mesh.log", true, false},
        {"a saved scene file", "saved.json", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        const fs::path out = dir / "out", elsewhere = dir / "elsewhere.txt";
        fs::create_directories(out / "exportlogs");
        if (c.targetExists) Write(elsewhere, "not scenehost's");
        fs::create_symlink(elsewhere, out / c.link);
        const RunResult r =
            c.sceneSettings
                ? Run({"scene-settings", TAVREL_EXAMPLE_SCENE, (out / c.link).string(), "--script", TAVREL_EXAMPLE_SCRIPT})
                : Run({"export", TAVREL_EXAMPLE_SCENE, (out / "tower.scene").string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / c.link)));
        EXPECT_NE(readFile(out / c.link), "");
        EXPECT_EQ(fs::exists(elsewhere), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(readFile(elsewhere), "not scenehost's");
        }
        TearDown();
    }
}

// Files the user made private, or otherwise set apart, keep their
// permissions when an export or a saved scene replaces them.
TEST_F(SceneHostFilesTest, ReplacedFilesKeepTheirPermissions) {
    const fs::path out = dir / "out";
    RunResult r = Run({"export", TAVREL_EXAMPLE_SCENE, (out / "tower.scene").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    fs::copy_file(TAVREL_EXAMPLE_SCENE, out / "S.json");
    using P = fs::perms;
    const std::map<std::string, P> modes = {
        {"tower.scene", P(0600)},        {"tower.mesh", P(0600)},      {"tower.mesh.xml", P(0640)},
        {"tower.material", P(0604)},     {"exportlogs/tower.mesh.log", P(0600)},
        {"exportlogs/scenehost.log", P(0600)}, {"S.json", P(0600)},
    };
    for (const auto& [name, mode] : modes) fs::permissions(out / name, mode);
    const auto before = FilesBelow(out);
    Write(out / "tower.mesh.xml", "earlier");  // so that its replacement is seen
    r = Run({"export", TAVREL_EXAMPLE_SCENE, (out / "tower.scene").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Run({"scene-settings", (out / "S.json").string(), (out / "S.json").string(), "--script", TAVREL_EXAMPLE_SCRIPT});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readFile(out / "tower.mesh.xml"), "earlier");
    EXPECT_NE(readFile(out / "S.json"), before.at("S.json"));
    for (const auto& [name, mode] : modes) EXPECT_EQ(fs::status(out / name).permissions(), mode) << name;
}

namespace {

// A grid of `cells` x `cells` squares as one mesh: large enough that its
// export is seen in the middle of writing its files.
std::string GridScene(int cells) {
    std::string text = R"({"format": "tavrel-host-scene", "version": 1, "objects": [{"id": "grid", "class": "mesh", "vertices": [)";
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c)
            text += (r || c ? ",[" : "[") + std::to_string(c) + "," + std::to_string(r) + "," +
                    std::to_string((r * 7 + c * 3) % 5) + "]";
    text += R"(], "faces": [)";
    const auto at = [cells](int c, int r) { return std::to_string(r * (cells + 1) + c); };
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            text += std::string(r || c ? "," : "") + "[" + at(c, r) + "," + at(c + 1, r) + "," + at(c + 1, r + 1) +
                    ",1,0],[" + at(c, r) + "," + at(c + 1, r + 1) + "," + at(c, r + 1) + ",1,0]";
    text += R"(]}], "nodes": [{"name": "Grid", "object": "grid"}]})";
    return text;
}

}  // namespace

// An export killed at several moments while it writes a large mesh: every
// file it writes is then the earlier one or the complete new one, and the
// next export writes them all and removes what the killed ones left.
TEST_F(SceneHostFilesTest, AnExportKilledAtAnyMomentLeavesEachFileWholeAndTheNextExportClean) {
    const fs::path scene = dir / "grid.json";
    Write(scene, GridScene(180));
    const auto exportTo = [&](const fs::path& folder) {
        return std::vector<std::string>{"export", scene.string(), (folder / "grid.scene").string()};
    };
    // The complete export, and how long it takes. Its logs name the folder,
    // so every export goes to the same one.
    const fs::path out = dir / "out";
    const auto start = std::chrono::steady_clock::now();
    RunResult r = Run(exportTo(out));
    const auto duration = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto expected = FilesBelow(out);
    ASSERT_TRUE(expected.count("Grid.mesh") && expected.count("Grid.mesh.xml")) << r.out;

    // Earlier files at every name the export writes.
    const fs::path& killed = out;
    std::map<std::string, std::string> earlier;
    for (const auto& [name, bytes] : expected) {
        earlier[name] = "earlier " + name;
        Write(killed / name, earlier[name]);
    }
    // The moments: while a large file is being written (as soon as its
    // temporary file is seen), once a small one was replaced, and at
    // fractions of a whole export.
    const auto beingWritten = [&](const std::string& name) {
        return [&, name] {
            const std::string ending = "~" + fs::path(name).filename().string();
            std::error_code error;
            for (const auto& entry : fs::directory_iterator((killed / name).parent_path(), error)) {
                const std::string found = entry.path().filename().string();
                if (IsTemporaryName(found) && found.size() > ending.size() &&
                    found.compare(found.size() - ending.size(), ending.size(), ending) == 0)
                    return true;
            }
            return false;
        };
    };
    const auto replaced = [&](const std::string& name) {
        return [&, name] { return readFile(killed / name) != earlier[name]; };
    };
    struct Moment {
        std::string what;
        std::function<bool()> reached;  // or, when empty, a fraction of the export's duration
        double fraction = 0;
    };
    const std::vector<Moment> moments = {
        {"the mesh text is being written", beingWritten("Grid.mesh.xml")},
        {"the binary mesh is being written", beingWritten("Grid.mesh")},
        {"the conversion log is being written", beingWritten("exportlogs/Grid.mesh.log")},
        {"the scene document was replaced", replaced("grid.scene")},
        {"the mesh text was replaced", replaced("Grid.mesh.xml")},
        {"a tenth of an export", nullptr, 0.1},
        {"half an export", nullptr, 0.5},
        {"nine tenths of an export", nullptr, 0.9},
    };
    int partsLeft = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE("killed when " + moment.what);
        for (const auto& [name, bytes] : earlier) Write(killed / name, bytes);
        const pid_t child = scenehosttest::startScenehost(dir, exportTo(killed));
        const auto started = std::chrono::steady_clock::now();
        if (moment.reached) {
            while (!moment.reached() && std::chrono::steady_clock::now() < started + 4 * duration)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        } else {
            std::this_thread::sleep_until(started + duration * moment.fraction);
        }
        kill(child, SIGKILL);
        scenehosttest::finishScenehost(dir, child);
        for (const auto& [name, bytes] : FilesBelow(killed)) {
            if (IsTemporaryName(name)) {
                ++partsLeft;
                continue;
            }
            ASSERT_TRUE(expected.count(name)) << name;
            EXPECT_TRUE(bytes == earlier[name] || bytes == expected.at(name)) << name << ": " << bytes.substr(0, 80);
        }
    }
    // Some kill met a file half written, else the test proves nothing.
    EXPECT_GT(partsLeft, 0);

    r = Run(exportTo(killed));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto after = FilesBelow(killed);
    std::set<std::string> names, expectedNames;
    for (const auto& [name, bytes] : after)
        if (fs::path(name).filename().string().rfind("~scenehost-", 0) != 0) names.insert(name);
    for (const auto& [name, bytes] : expected) expectedNames.insert(name);
    EXPECT_EQ(names, expectedNames) << "every leftover of the export is gone";
    for (const auto& [name, bytes] : expected) EXPECT_EQ(after.at(name), bytes) << name;
}

namespace {

using testsupport::EndedProcess;
using testsupport::RunningProcess;

std::string ScenehostTemporary(pid_t process, unsigned serial, const std::string& target) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "~scenehost-%08x-%04x~", unsigned(process), serial);
    return prefix + target;
}

// The platform's path limit, counting the terminating NUL.
constexpr std::size_t kMaxPath = 260;

}  // namespace

// A scene file is saved wherever the export can write: at paths so long that
// its temporary name must be cut, up to the platform's limit. Nothing is left
// beside it.
TEST_F(SceneHostFilesTest, SceneSettingsSavesAtEveryPathLengthTheExportCanWrite) {
    const fs::path folder = dir / std::string(60, 'f');
    fs::create_directories(folder);
    for (const std::size_t length : {std::size_t(200), std::size_t(234), std::size_t(235), std::size_t(247),
                                     std::size_t(259)}) {
        SCOPED_TRACE(length);
        const std::size_t nameLength = length - folder.string().size() - 1;
        const std::string name = std::string(nameLength - 5, 'n') + ".json";
        const fs::path saved = folder / name;
        ASSERT_EQ(saved.string().size(), length);
        const RunResult r =
            Run({"scene-settings", TAVREL_EXAMPLE_SCENE, saved.string(), "--script", TAVREL_EXAMPLE_SCRIPT});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(readFile(saved).find("\"format\""), std::string::npos);
        for (const auto& [file, bytes] : FilesBelow(folder)) EXPECT_FALSE(IsTemporaryName(file)) << file;
        fs::remove(saved);
    }
    // One past the limit is refused, and nothing is made.
    const fs::path tooLong = folder / (std::string(kMaxPath - folder.string().size() - 1 - 5, 'n') + ".json");
    ASSERT_EQ(tooLong.string().size(), kMaxPath);
    const RunResult r =
        Run({"scene-settings", TAVREL_EXAMPLE_SCENE, tooLong.string(), "--script", TAVREL_EXAMPLE_SCRIPT});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(FilesBelow(folder).empty());
}

// What killed runs of scenehost left beside a scene file is removed by the
// next save of that file; the temporaries of other files, even of one whose
// name holds this one's, and of runs that still run, stay.
TEST_F(SceneHostFilesTest, ASaveRemovesOnlyItsOwnFilesLeftoversOfEndedRuns) {
    const RunningProcess running;
    const pid_t ended = EndedProcess();
    const fs::path folder = dir / "saved";
    const std::string target = "S.json";
    const std::vector<std::string> removed = {ScenehostTemporary(ended, 0, target),
                                              ScenehostTemporary(ended, 0xffff, target)};
    const std::vector<std::string> kept = {
        ScenehostTemporary(ended, 0, "S.json.bak"), ScenehostTemporary(ended, 0, "xS.json"),
        ScenehostTemporary(ended, 0, "x~S.json"),   ScenehostTemporary(ended, 0, "S.json~S.json"),
        ScenehostTemporary(ended, 0, "S.json") + "~",
        ScenehostTemporary(running.id(), 0, target), "~tavrel-" + ScenehostTemporary(ended, 0, target).substr(11)};
    for (const std::string& name : removed) Write(folder / name, "left by a killed run");
    for (const std::string& name : kept) Write(folder / name, "kept");
    const RunResult r = Run(
        {"scene-settings", TAVREL_EXAMPLE_SCENE, (folder / target).string(), "--script", TAVREL_EXAMPLE_SCRIPT});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> expected;
    for (const std::string& name : kept) expected[name] = "kept";
    auto files = FilesBelow(folder);
    EXPECT_NE(files[target].find("\"format\""), std::string::npos);
    files.erase(target);
    EXPECT_EQ(files, expected);
}
