// The checked writer every file of an export goes through: what it leaves in
// the folder whatever names are there already, which leftovers of killed runs
// it removes, and what it keeps of the file it replaces.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExportWrites.h"
#include "OtherProcesses.h"
#include "ReplacingFile.h"
#include "TextFile.h"
#include "windows.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Fault = Win32StandIn::FileFault;

// What is in a folder: each name, with the bytes of a file or "/" for a
// folder.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            contents[name] = "/";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        contents[name] = bytes.str();
    }
    return contents;
}

std::string TemporaryName(pid_t process, unsigned serial, const std::string& target) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "~tavrel-%08x-%04x~", unsigned(process), serial);
    return prefix + target;
}

using testsupport::EndedProcess;
using testsupport::RunningProcess;

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tavrel_replacing_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Win32StandIn::SetFileFault(Fault::None);
        fs::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The name of the temporary file a writer of `target` takes, as the run
    // `process` would have named it.
    std::string TemporaryOf(const std::string& target, pid_t process) const {
        const Tavrel::ReplacingFile writer(Path(target).c_str());
        std::string name = fs::path(writer.TemporaryPath().data()).filename().string();
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", unsigned(process));
        return name.replace(std::string("~tavrel-").size(), 8, digits);
    }
    void Plant(const std::string& name, const std::string& bytes) const {
        if (bytes == "/")
            fs::create_directory(folder / name);
        else
            std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

}  // namespace

// Whatever names lie beside the target, and whichever step of the write
// fails, the writer changes the target and nothing else: every other name
// keeps its bytes, and no file of its own stays behind.
TEST_F(ReplacingFileTest, TheWriterChangesOnlyTheFileItWasAskedToWrite) {
    const RunningProcess running;
    const pid_t ended = EndedProcess();
    const std::string target = "box.mesh";
    struct Names {
        const char* what;
        std::map<std::string, std::string> planted;
    };
    std::map<std::string, std::string> ownRun;
    for (unsigned serial = 0; serial < 40; ++serial) ownRun[TemporaryName(getpid(), serial, target)] = "own run";
    const Names namesPresent[] = {
        {"names that an earlier writer tried in turn",
         {{"~ox.mesh", "user 1"}, {"#ox.mesh", "user 2"}, {"@ox.mesh", "user 3"}, {"%ox.mesh", "user 4"},
          {"_ox.mesh", "user 5"}, {"!ox.mesh", "user 6"}}},
        {"names near the temporary form",
         {{"~tavrel-zzzzzzzz-0000~box.mesh", "not hex"},
          {"~tavrel-" + std::string(8, 'A') + "-0000~box.mesh", "upper case"},
          {"~TAVREL-00000001-0000~box.mesh", "other marker"},
          {TemporaryName(ended, 0, "box.mesh.bak"), "another file's"},
          {TemporaryName(ended, 0, target) + "~", "longer"},
          {TemporaryName(ended, 0, target).erase(20, 1), "a digit short"},
          {"box.mesh.tmp", "user's"},
          {"~box.mesh", "user's"}}},
        {"names of this run's own form", ownRun},
        {"a temporary file of a run that still runs", {{TemporaryName(running.id(), 7, target), "running"}}},
        {"a folder of the exact form of an ended run", {{TemporaryName(ended, 0, target), "/"}}},
    };
    struct Failure {
        const char* what;
        Fault fault;
        const char* ending;
        bool written;
    };
    const Failure failures[] = {
        {"nothing fails", Fault::None, "", true},
        {"the temporary file cannot be created", Fault::CannotCreate, "box.mesh", false},
        {"the disk fills", Fault::DiskFull, "box.mesh", false},
        {"the close fails", Fault::CloseFails, "box.mesh", false},
        {"the target cannot be replaced", Fault::CannotReplace, "/box.mesh", false},
    };
    for (const Names& names : namesPresent) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(names.what) + ", " + failure.what);
            SetUp();
            for (const auto& [name, bytes] : names.planted) Plant(name, bytes);
            Plant(target, "earlier");
            auto expected = FolderContents(folder);
            Win32StandIn::SetFileFault(failure.fault, failure.ending);
            EXPECT_EQ(Tavrel::ReplaceFileContents(Path(target).c_str(), "new"), failure.written);
            Win32StandIn::SetFileFault(Fault::None);
            if (failure.written) expected[target] = "new";
            EXPECT_EQ(FolderContents(folder), expected);
            TearDown();
        }
    }
}

// Temporary files that killed runs left behind are removed once the next
// export that writes their file is done, and never stop it; those of other
// files, of runs that still run and of this run stay. The write itself never
// looks for them: naming a temporary file reads no folder's listing.
TEST_F(ReplacingFileTest, LeftoversOfEndedRunsAreRemovedByTheNextExportOfTheirFile) {
    const RunningProcess running;
    const pid_t ended = EndedProcess(), alsoEnded = EndedProcess();
    // A name so long that its temporary name is cut, and one that holds it
    // and reaches the host's limit: their cut names must differ.
    const std::string longName =
        std::string(MAX_PATH - 1 - folder.string().size() - 1 - std::string(".mesh.bak").size(), 'n') + ".mesh";
    const std::string longerName = longName + ".bak";
    const std::string longTemporary = TemporaryOf(longName, ended);
    struct Case {
        const char* situation;
        std::string target;
        std::vector<std::string> removed;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"one partial file of a killed run", "box.mesh", {TemporaryName(ended, 0, "box.mesh")}, {}},
        {"six of two killed runs",
         "box.mesh",
         {TemporaryName(ended, 0, "box.mesh"), TemporaryName(ended, 1, "box.mesh"), TemporaryName(ended, 2, "box.mesh"),
          TemporaryName(alsoEnded, 0, "box.mesh"), TemporaryName(alsoEnded, 0xfffe, "box.mesh"),
          TemporaryName(alsoEnded, 0xffff, "box.mesh")},
         {}},
        {"another file's, also one whose name holds this one's",
         "box.mesh",
         {},
         {TemporaryName(ended, 0, "box.mesh.xml"), TemporaryName(ended, 0, "ox.mesh"),
          TemporaryName(ended, 0, "xbox.mesh"), TemporaryName(ended, 0, "x~box.mesh"),
          TemporaryName(ended, 0, "~box.mesh"), TemporaryName(ended, 0, "box.mesh~box.mesh")}},
        {"a run that still runs and this one", "box.mesh", {},
         {TemporaryName(running.id(), 0, "box.mesh"), TemporaryName(getpid(), 0xabcd, "box.mesh")}},
        {"a cut name of a long file name", longName, {longTemporary}, {TemporaryOf(longerName, ended)}},
        {"a cut name of a longer file name that holds another", longerName, {TemporaryOf(longerName, ended)},
         {longTemporary}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        ASSERT_LT(Path(c.target).size(), size_t(MAX_PATH));
        for (const std::string& name : c.removed) Plant(name, std::string(1000, 'p'));
        for (const std::string& name : c.kept) Plant(name, "kept");
        Plant(c.target, "earlier");
        std::map<std::string, std::string> expected = {{c.target, "new"}};
        for (const std::string& name : c.kept) expected[name] = "kept";
        {
            const Tavrel::ExportWrites writes;
            EXPECT_TRUE(Tavrel::ReplaceFileContents(Path(c.target).c_str(), "new"));
            std::map<std::string, std::string> written = expected;
            for (const std::string& name : c.removed) written[name] = std::string(1000, 'p');
            EXPECT_EQ(FolderContents(folder), written);
            EXPECT_TRUE(writes.Wrote(Path(c.target).c_str()));
        }
        EXPECT_EQ(FolderContents(folder), expected);
        TearDown();
    }
}

// The export's record knows the files it put in place by path as the host
// compares paths (either separator, any case), never a file whose write
// failed or a text converted but not kept; a list of files left out loses
// those that were written, and names each other one once.
TEST_F(ReplacingFileTest, TheExportsRecordKnowsWhatItWrote) {
    fs::create_directories(folder / "sub");
    const Tavrel::ExportWrites writes;
    EXPECT_TRUE(Tavrel::ReplaceFileContents(Path("sub/Rig.skeleton").c_str(), "skeleton"));
    Win32StandIn::SetFileFault(Fault::DiskFull, "Box.mesh");
    EXPECT_FALSE(Tavrel::ReplaceFileContents(Path("sub/Box.mesh").c_str(), "box"));
    Win32StandIn::SetFileFault(Fault::None);
    const auto unkept = Tavrel::WriteUnkeptTextFile(Path("sub/Box.mesh.xml").c_str(), {"text"});
    ASSERT_TRUE(unkept);
    EXPECT_TRUE(writes.Wrote(Path("SUB\\rig.Skeleton").c_str()));
    EXPECT_TRUE(writes.Wrote((folder.string() + "/sub/../sub/Rig.skeleton").c_str()));
    EXPECT_FALSE(writes.Wrote(Path("sub/Box.mesh").c_str()));
    EXPECT_FALSE(writes.Wrote(Path("sub/Box.mesh.xml").c_str()));
    EXPECT_FALSE(writes.Wrote(Path("Rig.skeleton").c_str()));
    const std::vector<Tavrel::UnwrittenFile> leftOut = {
        {Path("sub/Rig.skeleton").c_str(), "a weight"},
        {Path("sub/Box.mesh").c_str(), "a vertex"},
        {Path("sub/box.MESH").c_str(), "a vertex again"},
        {Path("sub/Rig.skeleton.xml").c_str(), "a weight"},
    };
    const std::vector<Tavrel::UnwrittenFile> notWritten = {leftOut[1], leftOut[3]};
    EXPECT_EQ(writes.NotWritten(leftOut), notWritten);
}

// A file that is replaced keeps the permission bits the user gave it; a new
// file gets the usual ones.
TEST_F(ReplacingFileTest, AReplacedFileKeepsItsPermissions) {
    using P = fs::perms;
    const P kUsual = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return P(0666 & ~mask);
    }();
    struct Case {
        const char* situation;
        bool earlier;
        P perms;  // of the earlier file
        P kept;   // of the new one
    };
    const Case cases[] = {
        {"owner only", true, P(0600), P(0600)},
        {"group may read", true, P(0640), P(0640)},
        {"executable", true, P(0755), P(0755)},
        {"others may read, the group not", true, P(0604), P(0604)},
        {"no earlier file", false, P::none, kUsual},
    };
    for (const Case& c : cases) {
        for (const bool text : {false, true}) {
            SCOPED_TRACE(std::string(c.situation) + (text ? ", text" : ", binary"));
            SetUp();
            const std::string target = Path("Level.material");
            if (c.earlier) {
                Plant("Level.material", "earlier");
                fs::permissions(target, c.perms);
            }
            EXPECT_TRUE(text ? Tavrel::WriteTextFile(target.c_str(), "new\n")
                             : Tavrel::ReplaceFileContents(target.c_str(), "new"));
            EXPECT_EQ(fs::status(target).permissions(), c.kept);
            TearDown();
        }
    }
}

// In a folder so deep that not even the temporary file's marker fits beside
// the target, a target whose full path fits the host's limit is still
// written and replaced, with a short temporary name that fits too; names
// already taken beside it are never touched.
TEST_F(ReplacingFileTest, AFileIsWrittenAndReplacedInAFolderTooDeepForTheMarker) {
    for (const std::size_t room : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(22)}) {
        SCOPED_TRACE(room);
        SetUp();
        // The folder leaves `room` characters for a name within the limit.
        const fs::path deep = folder / std::string(100, 'd') /
                              std::string(MAX_PATH - 1 - folder.string().size() - 1 - 100 - 1 - 1 - room, 'e');
        fs::create_directories(deep);
        const std::string target = (deep / std::string(room, 't')).string();
        ASSERT_EQ(target.size(), std::size_t(MAX_PATH - 1));
        // Short names that a temporary could have been given, taken already.
        const std::map<std::string, std::string> taken = {{"0", "kept"}, {"~0", "kept"}, {"~0000", "kept"}};
        for (const auto& [name, bytes] : taken) std::ofstream(deep / name, std::ios::binary) << bytes;
        for (const char* text : {"first", "second"}) {
            SCOPED_TRACE(text);
            EXPECT_TRUE(Tavrel::ReplaceFileContents(target.c_str(), text));
            std::map<std::string, std::string> expected = taken;
            expected[std::string(room, 't')] = text;
            EXPECT_EQ(FolderContents(deep), expected);
        }
        TearDown();
    }
}
