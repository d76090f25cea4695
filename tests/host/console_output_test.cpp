// What scenehost's standard output holds: the report the README shows and
// nothing else, whatever the temporary folder and however deep the output
// folder; a report that cannot be printed fails the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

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

class ConsoleOutputTest : public ::testing::Test {
protected:
    // A folder of the test's own, from which scenehost runs as the README's
    // sample does; `depth` characters of absolute path for its output folder.
    fs::path MakeWork(std::size_t depth = 0) const {
        fs::path work = dir / "work";
        if (depth) {
            const std::size_t room = depth - work.string().size() - std::string("/out").size();
            work /= std::string(room - 1, 'd');
        }
        fs::remove_all(dir / "work");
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
// or closed) fails the command, and says so on standard error; what the
// export wrote stays, and the plug-in's output is kept, not lost in it.
TEST_F(ConsoleOutputTest, AReportThatCannotBePrintedFailsTheCommand) {
    struct Case {
        const char* what;
        bool closed;  // else on a full disk
        std::vector<std::string> args;
        const char* why;
    };
    const Case cases[] = {
        {"an export to a full disk", false, kExampleExport, "No space left on device"},
        {"an export with standard output closed", true, kExampleExport, "it is closed"},
        {"the plug-in's classes to a full disk", false, {"classes"}, "No space left on device"},
        {"the help with standard output closed", true, {"--help"}, "it is closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path work = MakeWork();
        scenehosttest::ChildSetup setup;
        setup.environment = {{"TMPDIR", dir.string()}};
        if (c.closed)
            setup.closedStandardOutput = true;
        else
            setup.standardOutput = "/dev/full";
        const RunResult r = Run(work, setup, c.args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::string line = std::string("scenehost: the report could not be printed on standard output (") + c.why +
                                 ")\n";
        EXPECT_EQ(r.err, line);
        if (c.args != kExampleExport) continue;
        EXPECT_TRUE(fs::is_regular_file(work / "out" / "tower-scene.scene"));
        EXPECT_NE(readFile(work / "out" / "exportlogs" / "scenehost.log").find("MeshSerializer"), std::string::npos);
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
