// What scenehost's standard output holds: the report the README shows and
// nothing else, whatever the temporary folder and however deep the output
// folder; a report that cannot be printed fails the command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "DeepFolder.h"
#include "FolderContents.h"
#include "FreshWorkingFolder.h"
#include "ReadOnlyFile.h"
#include "readme_samples.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::readFile;
using scenehosttest::kNobody;
using scenehosttest::RunResult;

namespace {

const std::vector<std::string> kExampleExport = {"export", "examples/tower-scene.json", "out/tower-scene.scene"};

std::vector<std::string> LinesOf(const std::string& text) {
    std::istringstream in(text);
    return readmesamples::Lines(in);
}

// What the README shows the example's export print.
std::vector<std::string> DocumentedReport() {
    for (const readmesamples::Sample& sample : readmesamples::AllSamples())
        if (sample.arguments == kExampleExport) return sample.output;
    return {};
}

// A level of `props` nodes, each with a mesh of its own ("p0", "p1"...): its
// report holds a line for each of their files, many pages of them. With
// `aMeshLeftOut`, a node whose mesh holds a number that is not finite once
// it is placed, which the export leaves out.
std::string LevelOfOwnMeshes(int props, bool aMeshLeftOut = false) {
    std::string nodes = aMeshLeftOut ? R"({"name": "Shard", "object": "Bad", "offset": {"scale": [2, 2, 2]},
  "userProperties": "--Tavrel--\r\nmeshName=q\r\n--Tavrel--"})"
                                     : "";
    for (int i = 0; i < props; ++i)
        nodes += std::string(nodes.empty() ? "" : ", ") + R"({"name": "Prop)" + std::to_string(i) +
                 R"(", "object": "Tri", "userProperties": "--Tavrel--\r\nmeshName=p)" + std::to_string(i) +
                 R"(\r\n--Tavrel--"})";
    return R"({"format": "tavrel-host-scene", "version": 1, "objects": [{"id": "Tri", "class": "mesh",
  "vertices": [[0, 0, 0], [10, 0, 0], [0, 10, 0]], "faces": [[0, 1, 2, 1, 1]]}, {"id": "Bad", "class": "mesh",
  "vertices": [[0, 0, 0], [3e38, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2, 1, 1]]}], "nodes": [)" +
           nodes + "]}";
}

std::string LastLine(const std::string& text) {
    const std::vector<std::string> lines = LinesOf(text);
    return lines.empty() ? "" : lines.back();
}

// The files, folders and links below two folders that differ, or stand in
// one of them alone; with none in either, the first folder's name.
std::vector<std::string> FilesThatDiffer(const fs::path& folder, const fs::path& other) {
    const auto these = testsupport::FolderContents(folder), those = testsupport::FolderContents(other);
    if (these.empty() && those.empty()) return {folder.string()};
    std::vector<std::string> differ;
    for (const auto& [name, contents] : these)
        if (const auto found = those.find(name); found == those.end() || found->second != contents) differ.push_back(name);
    for (const auto& [name, contents] : those)
        if (!these.count(name)) differ.push_back(name);
    return differ;
}

class ConsoleOutputTest : public ::testing::Test {
protected:
    // A folder of the test's own, from which scenehost runs as the README's
    // sample does; `depth` characters of absolute path for its output folder.
    fs::path MakeWork(std::size_t depth = 0, const std::string& name = "work") const {
        fs::path work = dir / name;
        if (depth) {
            const std::size_t room = depth - work.string().size() - std::string("/out").size();
            work /= std::string(room - 1, 'd');
        }
        fs::remove_all(dir / name);
        fs::create_directories(work / "examples");
        fs::copy_file(TAVREL_EXAMPLE_SCENE, work / "examples" / "tower-scene.json");
        return work;
    }

    RunResult Run(const fs::path& work, scenehosttest::ChildSetup setup,
                  const std::vector<std::string>& args = kExampleExport) const {
        setup.workingFolder = work;
        return scenehosttest::runScenehost(dir, args, setup);
    }

    testsupport::FreshWorkingFolder folder{"tavrel_console_output_"};
    const fs::path dir = folder.Path();
};

}  // namespace

// A temporary folder that cannot hold the captured output (missing,
// read-only, a file) costs the report nothing: the capture falls back to
// /tmp, one line on standard error says so, and standard output is the
// README's report line by line, each size the file's on disk. So in a deep
// output folder, and where the log cannot be saved in the log folder (the
// capture then stays, named by the line and by the report).
TEST_F(ConsoleOutputTest, StandardOutputHoldsTheDocumentedReportWhateverTheTemporaryFolder) {
    enum class Temporary { Sound, Unset, Missing, File, ReadOnly };
    struct Case {
        const char* what;
        Temporary temporary;
        std::string notice;  // the one line on standard error; TMPDIR stands for the folder
        std::size_t depth = 0;
        bool logBlocked = false;  // a folder where the log would be saved
    };
    const std::string fallback = "scenehost: TMPDIR names TMPDIR, which cannot hold the plug-in's output (";
    const Case cases[] = {
        {"a sound TMPDIR", Temporary::Sound, ""},
        {"no TMPDIR", Temporary::Unset, ""},
        {"a TMPDIR that is missing", Temporary::Missing,
         fallback + "No such file or directory), so it is captured in /tmp"},
        {"a TMPDIR that is a file", Temporary::File, fallback + "Not a directory), so it is captured in /tmp"},
        {"a TMPDIR that is read-only", Temporary::ReadOnly, fallback + "Permission denied), so it is captured in /tmp"},
        {"a deep output folder", Temporary::Sound, "", 214},
        {"a log that cannot be saved", Temporary::Sound,
         "scenehost: the plug-in's output could not be saved as out/exportlogs/scenehost.log (Access is denied), so it "
         "is kept in TMPDIR/",
         0, true},
    };
    const std::vector<std::string> documented = DocumentedReport();
    ASSERT_FALSE(documented.empty()) << "README.md shows no report of the example's export";
    ASSERT_EQ(documented.back(), "The plug-in's output is in out/exportlogs/scenehost.log");
    // A row at a time: a failed assertion ends its row only.
    const auto check = [&](const Case& c) {
        const bool asNobody = c.temporary == Temporary::ReadOnly && getuid() == 0;
        if (asNobody && getpwuid(kNobody) == nullptr) return;  // root writes into read-only folders
        const fs::path work = MakeWork(c.depth);
        if (c.logBlocked) fs::create_directories(work / "out" / "exportlogs" / "scenehost.log");
        const fs::path temporary = dir / "tmp";
        fs::remove_all(temporary);
        if (c.temporary == Temporary::Sound || c.temporary == Temporary::ReadOnly) fs::create_directories(temporary);
        if (c.temporary == Temporary::File) std::ofstream(temporary) << "a file";
        scenehosttest::ChildSetup setup;
        if (c.temporary == Temporary::Unset)
            setup.unsetEnvironment = {"TMPDIR"};
        else
            setup.environment = {{"TMPDIR", temporary.string()}};
        if (asNobody) {
            setup.asUser = kNobody;
            for (fs::path p = work; p != dir.parent_path(); p = p.parent_path()) fs::permissions(p, fs::perms::all);
            fs::permissions(work / "examples", fs::perms::all);
            fs::permissions(temporary, fs::perms(0555));
        }

        const RunResult r = Run(work, setup);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string notice = c.notice;
        if (const std::size_t at = notice.find("TMPDIR,"); at != std::string::npos)
            notice.replace(at, 6, temporary.string());
        if (const std::size_t at = notice.find("TMPDIR/"); at != std::string::npos)
            notice.replace(at, 6, temporary.string());
        // The log's place: as the README shows it, or the capture kept.
        std::string log = "out/exportlogs/scenehost.log";
        const bool mayFallBack = c.depth > 0;  // as long as no temporary name fits beside it there
        if (c.logBlocked || (mayFallBack && !r.err.empty())) {
            const std::string kept = "scenehost: the plug-in's output could not be saved as out/exportlogs/scenehost.log";
            ASSERT_EQ(r.err.rfind(c.logBlocked ? notice : kept, 0), 0u) << r.err;
            log = r.err.substr(r.err.rfind(" so it is kept in ") + 18);
            log.pop_back();
            EXPECT_EQ(fs::path(log).parent_path(), temporary);
        } else {
            EXPECT_EQ(r.err, notice.empty() ? "" : notice + "\n");
        }
        EXPECT_EQ(r.err.find('\n'), r.err.empty() ? std::string::npos : r.err.size() - 1) << "one line:\n" << r.err;
        EXPECT_NE(readFile(fs::path(log).is_absolute() ? fs::path(log) : work / log).find("MeshSerializer"),
                  std::string::npos)
            << log;

        std::vector<std::string> expected = documented;
        expected.back() = "The plug-in's output is in " + log;
        const std::vector<std::string> printed = LinesOf(r.out);
        ASSERT_EQ(printed.size(), expected.size()) << r.out;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            EXPECT_EQ(readmesamples::Normalised(printed[i]), readmesamples::Normalised(expected[i])) << "line " << i + 1;
            const std::size_t sizeAt = printed[i].rfind("  ");
            if (printed[i].rfind("  ", 0) == 0 && sizeAt > 2) {
                const std::string file = printed[i].substr(2, sizeAt - 2);
                EXPECT_EQ(printed[i].substr(sizeAt + 2), std::to_string(fs::file_size(work / file)) + " bytes");
            }
        }
        // Nothing of the capture is left in the temporary folder, but what a line names.
        if (fs::is_directory(temporary)) {
            for (const auto& entry : fs::directory_iterator(temporary)) {
                EXPECT_EQ(entry.path().string(), log);
            }
            fs::permissions(temporary, fs::perms::owner_all);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// A report that cannot be printed in full (standard output on a full disk,
// closed, or a pipe whose reader has gone, before the report or after its
// first line as `| head -n 1`) fails the command, and says so on standard
// error, whatever the plug-in printed there meanwhile: the export runs to
// its end, every file it writes is what an export whose report is printed
// writes, the plug-in's output is kept as its log (not lost in the report),
// and nothing of its capture is left in the temporary folder.
TEST_F(ConsoleOutputTest, AReportThatCannotBePrintedFailsTheCommand) {
    enum class Output { FullDisk, Closed, ReaderGone, ReaderGoneAfterALine };
    struct Case {
        const char* what;
        Output output;
        std::vector<std::string> args;
        const char* why;
    };
    const std::vector<std::string> levelExport = {"export", "level.json", "out/level.scene"};
    std::vector<std::string> verboseExport = kExampleExport;
    verboseExport.push_back("--verbose");
    const Case cases[] = {
        {"an export to a full disk", Output::FullDisk, kExampleExport, "No space left on device"},
        {"a verbose export to a full disk", Output::FullDisk, verboseExport, "No space left on device"},
        {"an export with standard output closed", Output::Closed, kExampleExport, "it is closed"},
        {"an export whose reader has gone", Output::ReaderGone, kExampleExport, "nothing reads it any more"},
        {"a verbose export whose reader has gone", Output::ReaderGone, verboseExport, "nothing reads it any more"},
        {"a level whose reader goes after a line", Output::ReaderGoneAfterALine, levelExport,
         "nothing reads it any more"},
        {"the plug-in's classes to a full disk", Output::FullDisk, {"classes"}, "No space left on device"},
        {"the help with standard output closed", Output::Closed, {"--help"}, "it is closed"},
        {"the help whose reader has gone", Output::ReaderGone, {"--help"}, "nothing reads it any more"},
    };
    const auto make = [&](const std::string& name) {
        const fs::path work = MakeWork(0, name);
        std::ofstream(work / "level.json") << LevelOfOwnMeshes(300);
        return work;
    };
    const fs::path temporary = dir / "tmp";
    // A row at a time: a failed assertion ends its row only.
    const auto check = [&](const Case& c) {
        const bool exports = c.args.front() == "export";
        // What the same command writes where its report is printed.
        const fs::path printed = make("printed");
        scenehosttest::ChildSetup setup;
        const RunResult normal = Run(printed, setup, c.args);
        ASSERT_EQ(normal.exitCode, 0) << normal.err;

        const fs::path work = make("work");
        fs::remove_all(temporary);
        fs::create_directories(temporary);
        setup.environment = {{"TMPDIR", temporary.string()}};
        int pipeEnds[2] = {-1, -1};
        if (c.output == Output::FullDisk) setup.standardOutput = "/dev/full";
        if (c.output == Output::Closed) setup.closedStandardOutput = true;
        if (c.output == Output::ReaderGone || c.output == Output::ReaderGoneAfterALine) {
            ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            // One page: the level's report is many times what the pipe and
            // the stream's buffer hold.
            ASSERT_GE(fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096), 0);
            setup.standardOutputDescriptor = pipeEnds[1];
            if (c.output == Output::ReaderGone) close(pipeEnds[0]);
        }
        setup.workingFolder = work;
        const pid_t pid = scenehosttest::startScenehost(dir, c.args, setup);
        std::string firstLine;
        if (pipeEnds[1] >= 0) close(pipeEnds[1]);
        if (c.output == Output::ReaderGoneAfterALine) {
            for (char next; read(pipeEnds[0], &next, 1) == 1 && next != '\n';) firstLine += next;
            close(pipeEnds[0]);
        }
        const RunResult r = scenehosttest::finishScenehost(dir, pid);

        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::string line = std::string("scenehost: the report could not be printed on standard output (") + c.why +
                                 ")\n";
        // Verbose, the engine's own lines on standard error come first.
        EXPECT_TRUE(r.err == line || (c.args == verboseExport && r.err.size() > line.size() &&
                                      r.err.compare(r.err.size() - line.size(), line.size(), line) == 0))
            << r.err;
        // What the reader took is the report's true first line.
        if (c.output == Output::ReaderGoneAfterALine) {
            EXPECT_EQ(firstLine, LinesOf(normal.out).front());
        }
        if (!exports) return;
        EXPECT_EQ(FilesThatDiffer(work / "out", printed / "out"), std::vector<std::string>());
        EXPECT_EQ(fs::exists(work / "out" / "exportlogs" / "scenehost.log"), c.args != verboseExport);
        EXPECT_TRUE(fs::is_empty(temporary)) << fs::directory_iterator(temporary)->path();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// An export that wrote files but failed, and whose log cannot be saved (a
// read-only file of the user's, which the host keeps, is in the place of
// each), fails, and the plug-in's output is neither lost nor poured onto the
// console: the capture stays, one line says why and where, and the failure's
// last line names it. A file where the log folder goes stops the export
// before it writes anything (output_plan_test.cpp).
TEST_F(ConsoleOutputTest, WhereAFailedExportsLogCannotBeSavedTheCaptureIsKeptAndNamed) {
    const fs::path work = MakeWork();
    fs::create_directories(work / "out" / "exportlogs");
    testsupport::PlaceReadOnlyFile(work / "out" / "tower-scene.material");
    testsupport::PlaceReadOnlyFile(work / "out" / "exportlogs" / "scenehost.log");
    const fs::path temporary = dir / "tmp";
    fs::create_directories(temporary);
    scenehosttest::ChildSetup setup;
    setup.environment = {{"TMPDIR", temporary.string()}};
    const RunResult r = Run(work, setup);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("MeshSerializer"), std::string::npos) << r.err;
    const std::string notice = "\nscenehost: the plug-in's output could not be saved as out/exportlogs/scenehost.log (";
    const std::size_t at = r.err.find(notice);
    ASSERT_NE(at, std::string::npos) << r.err;
    const std::string keptIn = "), so it is kept in ";
    const std::size_t keptAt = r.err.find(keptIn, at) + keptIn.size();
    const std::string kept = r.err.substr(keptAt, r.err.find('\n', keptAt) - keptAt);
    EXPECT_EQ(fs::path(kept).parent_path(), temporary);
    EXPECT_NE(readFile(kept).find("MeshSerializer"), std::string::npos) << kept;
    const std::string last = "scenehost: the plug-in's output is in " + kept + "\n";
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), last.size())), last) << r.err;
}

// Where scenehost's log cannot be saved in the log folder (its path would
// pass the host's limit though every file of the export fits, or a folder
// stands at its name), whichever file of the export is not written: the
// captured output stays in the temporary folder, a line on standard error
// says why and names it, and so does the report's last line, on standard
// output after an export that wrote every file, on standard error after one
// that left a file out. Nothing takes the log's name.
TEST_F(ConsoleOutputTest, ALogThatCannotBeSavedIsKeptWhereItWasCapturedAndNamed) {
    struct Case {
        const char* what;
        bool pastTheLimit;  // else a folder at its name
        bool aMeshLeftOut;
        const char* why;
    };
    const Case cases[] = {
        {"a log past the host's limit", true, false, "The filename or extension is too long"},
        {"a log past the host's limit, a mesh left out", true, true, "The filename or extension is too long"},
        {"a folder at the log's name, a mesh left out", false, true, "Access is denied"},
    };
    const fs::path temporary = dir / "tmp";
    // A row at a time: a failed assertion ends its row only.
    const auto check = [&](const Case& c) {
        const fs::path work = MakeWork();
        std::ofstream(work / "level.json") << LevelOfOwnMeshes(2, c.aMeshLeftOut);
        // 236 characters: the longest file of the export, exportlogs/p0.mesh.log,
        // is at the limit, and exportlogs/scenehost.log two past it.
        const fs::path folder = c.pastTheLimit ? testsupport::DeepFolder(work, 236 + 1 + 7, "x.scene") : work / "out";
        const fs::path log = folder / "exportlogs" / "scenehost.log";
        ASSERT_EQ(log.string().size(), c.pastTheLimit ? 261u : log.string().size());
        fs::create_directories(c.pastTheLimit ? folder : log);
        fs::remove_all(temporary);
        fs::create_directories(temporary);
        scenehosttest::ChildSetup setup;
        setup.environment = {{"TMPDIR", temporary.string()}};

        const RunResult r = Run(work, setup, {"export", "level.json", (folder / "x.scene").string()});
        EXPECT_EQ(r.exitCode, c.aMeshLeftOut ? 1 : 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(folder / "exportlogs" / "p1.mesh.log"));
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(temporary)) left.push_back(entry.path());
        ASSERT_EQ(left.size(), 1u) << r.err;
        const std::string kept = left.front().string();
        EXPECT_NE(readFile(kept).find("MeshSerializer"), std::string::npos) << kept;
        const std::string shown = log.lexically_relative(work).string();
        EXPECT_NE(r.err.find("scenehost: the plug-in's output could not be saved as " + shown + " (" + c.why +
                             "), so it is kept in " + kept + "\n"),
                  std::string::npos)
            << r.err;
        if (c.aMeshLeftOut)
            EXPECT_EQ(LastLine(r.err), "scenehost: the plug-in's output is in " + kept);
        else
            EXPECT_EQ(LastLine(r.out), "The plug-in's output is in " + kept);
        EXPECT_EQ(fs::exists(log), !c.pastTheLimit);
        EXPECT_TRUE(c.pastTheLimit || fs::is_empty(log));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}
