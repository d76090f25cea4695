// An export whose system temporary folder is full or cannot be used: no
// document (scene, bindings, physics, model) passes through it, each is
// written through a temporary file beside its target, so the export writes
// what it writes with a usable one, byte for byte. scenehost runs as a user
// runs it; the full folder is a small file system of the child's own,
// mounted over /tmp, where this machine lets a test make one.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "FolderContents.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::ChildSetup;
using scenehosttest::readFile;
using scenehosttest::RunResult;

namespace {

constexpr const char* kSystemTemporaryFolder = "/tmp";

// Writes `text` to a file of /proc/self; false when it cannot.
bool WriteProcFile(const char* name, const std::string& text) {
    std::ofstream file(std::string("/proc/self/") + name);
    return static_cast<bool>(file << text << std::flush);
}

// In the child: a mount namespace of its own (and a user namespace, where it
// is not privileged), with a small file system over /tmp, filled to its last
// block. False when this machine allows none of it.
bool FillOwnSystemTemporaryFolder() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("setgroups", "deny") ||
            !WriteProcFile("uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tavrel-full-tmp", kSystemTemporaryFolder, "tmpfs", 0, "size=64k") != 0)
        return false;
    std::ofstream filler(std::string(kSystemTemporaryFolder) + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    // Full: not one more byte goes in.
    std::ofstream more(std::string(kSystemTemporaryFolder) + "/more", std::ios::binary);
    return !(more << 'x' << std::flush);
}

// Whether a child may make one, or why not.
std::string WhyNoOwnFileSystem() {
    const pid_t child = fork();
    if (child == 0) _exit(FillOwnSystemTemporaryFolder() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return "this machine lets no test mount a file system of its own over /tmp (no mount or user namespace)";
}

// The example scene, the tower a model of its own too, so that the export
// writes the scene, physics and model documents and the model's own physics
// document beside its meshes, material script and logs.
std::string ExampleWithModel() {
    nlohmann::json scene = nlohmann::json::parse(readFile(TAVREL_EXAMPLE_SCENE));
    for (auto& node : scene["nodes"])
        if (node["name"] == "Tower")
            node["userProperties"] = "--Tavrel--\r\nmeshName=tower\r\nexportPhysics=true\r\nisModel=true\r\n"
                                     "modelName=tower\r\n--Tavrel--";
    return scene.dump(1);
}

class SystemTemporaryTest : public ::testing::Test {
protected:
    // Outside the system temporary folder, which a case covers: in the
    // working folder the test runs in.
    void SetUp() override {
        dir = fs::current_path() / ("tavrel_system_temporary_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "scene.json", std::ios::binary) << ExampleWithModel();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The files the export writes into a fresh folder "out", with their
    // bytes, but scenehost's own log.
    std::map<std::string, std::string> Export(const ChildSetup& setup, RunResult& r) const {
        fs::remove_all(dir / "out");
        ChildSetup in = setup;
        in.workingFolder = dir;
        r = scenehosttest::runScenehost(dir, {"export", "scene.json", "out/level.scene"}, in);
        std::map<std::string, std::string> files = testsupport::FolderContents(dir / "out");
        files.erase("exportlogs/scenehost.log");
        return files;
    }

    fs::path dir;
};

}  // namespace

TEST_F(SystemTemporaryTest, AnUnusableSystemTemporaryFolderCostsNoDocument) {
    RunResult usual;
    const std::map<std::string, std::string> written = Export({}, usual);
    ASSERT_EQ(usual.exitCode, 0) << usual.err;
    for (const char* document : {"level.scene", "level.scene.physics.opal", "tower.model", "tower.model.physics.opal"})
        ASSERT_EQ(written.count(document), 1u) << document;

    std::ofstream(dir / "a-file") << "not a folder";
    fs::create_directories(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* situation;
        ChildSetup setup;
    };
    const Case cases[] = {
        {"TMPDIR names a file", [&] {
             ChildSetup setup;
             setup.environment = {{"TMPDIR", (dir / "a-file").string()}};
             return setup;
         }()},
        {"TMPDIR names a folder that is not there", [&] {
             ChildSetup setup;
             setup.environment = {{"TMPDIR", (dir / "nowhere").string()}};
             return setup;
         }()},
        {"TMPDIR names a read-only folder", [&] {
             ChildSetup setup;
             setup.environment = {{"TMPDIR", (dir / "read-only").string()}};
             return setup;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        RunResult r;
        EXPECT_EQ(Export(c.setup, r), written);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_empty(dir / "read-only"));
    }
    fs::permissions(dir / "read-only", fs::perms::owner_all);
}

TEST_F(SystemTemporaryTest, AFullSystemTemporaryFolderCostsNoDocument) {
    if (fs::current_path().string().rfind(kSystemTemporaryFolder, 0) == 0)
        GTEST_SKIP() << "the test runs in " << fs::current_path() << ", inside the system temporary folder it fills";
    if (const std::string why = WhyNoOwnFileSystem(); !why.empty()) GTEST_SKIP() << why;
    RunResult usual;
    const std::map<std::string, std::string> written = Export({}, usual);
    ASSERT_EQ(usual.exitCode, 0) << usual.err;

    ChildSetup full;
    full.environment = {{"TMPDIR", kSystemTemporaryFolder}};
    full.beforeStart = FillOwnSystemTemporaryFolder;
    RunResult r;
    EXPECT_EQ(Export(full, r), written);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("There is not enough space on the disk"), std::string::npos) << r.err;
}
