// scenehost run as a program, as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ReadOnlyFile.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;

namespace {

using scenehosttest::readFile;
using scenehosttest::kNobody;
using scenehosttest::RunResult;

// Each test gets its own folder, made empty by SetUp and removed by TearDown; `run` starts
// scenehost in that folder and returns its exit, its signal and everything it printed, which
// startScenehost sends to the "stdout" and "stderr" files in that same folder.
class SceneHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds the test process's id, so two test programs running at once never share a
        // folder. Every test of one process reuses the name, which works because TearDown removes
        // the folder before the next test's SetUp makes it again.
        dir = fs::temp_directory_path() / ("tavrel_scenehost_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    // This also removes the child's "stdout" and "stderr" files. A test that makes a folder
    // read-only gives back owner permissions right after its run, so that this removal is not
    // blocked.
    void TearDown() override { fs::remove_all(dir); }

    // Run in the test's folder, so that the paths it prints, relative to the
    // current folder, are short. `asUser`: run as that unprivileged user when
    // the test runs as root.
    RunResult run(const std::vector<std::string>& args, uid_t asUser = 0) {
        // Defaults: no file size limit, no changed signals or environment, and standard output
        // goes to the folder's "stdout" file.
        scenehosttest::ChildSetup limits;
        limits.asUser = asUser;
        // The child's current folder is the test folder, so relative arguments such as
        // "scene.json" or "edited.json" name files in it, and the paths scenehost prints are
        // relative to it.
        limits.workingFolder = dir;
        return scenehosttest::runScenehost(dir, args, limits);
    }

    // Writes `text` byte for byte, in binary so line ends are not translated, replacing any file
    // of that name. Returns the full path, so a test can pass it to scenehost or read it back.
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before any later run reads it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // The folder made by SetUp; every path a test checks lies under it.
    fs::path dir;
};

// Plug-in paths come from build definitions. Going by the tests below, this fixture offers two
// classes, a global utility and a material, but no scene exporter.
const std::string kFixture = TAVREL_FIXTURE_PLUGIN;
// A library that lacks the exports scenehost requires of a plug-in.
const std::string kNoExports = TAVREL_NO_EXPORTS_FIXTURE;
// An exporter whose behaviour is chosen by the TAVREL_FIXTURE_FAULT environment variable, which
// the signal tests set: a named fault, or "wait".
const std::string kFaultyExporter = TAVREL_FAULTY_EXPORTER_FIXTURE;
#if defined(__SANITIZE_ADDRESS__)
// True in builds that define __SANITIZE_ADDRESS__, as an address-sanitized build does. The crash
// tests then expect the sanitizer's report in the log, and they accept that the sanitizer's
// handler may end the process with an exit instead of the signal.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// The smallest scene file: an empty scene.
const std::string kEmptyScene = R"({"format": "tavrel-host-scene", "version": 1})";

}  // namespace

// The listing is compared whole: the plug-in line, its version and description, the class count,
// and one line per class with its index, name, category, super class id and class id. Any change
// to this format must be made here too. A correct run prints nothing on standard error.
TEST_F(SceneHostTest, ListsTheClassesOfAPluginLoadedThroughItsExports) {
    RunResult r = run({"classes", "--plugin", kFixture});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Plug-in: " + kFixture +
                  "\n"
                  "LibVersion: 0x23281500\n"
                  "LibDescription: \"Fixture Plug-in\"\n"
                  "Classes: 2\n"
                  "  0: name \"Fixture Utility\", category \"Fixture\", super class 0x000010E0 (global utility), "
                  "class id (0x12345678, 0x9ABCDEF0)\n"
                  "  1: name \"Fixture Material\", category \"Fixture\", super class 0x00000C00 (material), "
                  "class id (0x00000001, 0x00000002)\n");
    EXPECT_EQ(r.err, "");
}

// Each bad plug-in ends with exit code 1, an error whose start is fixed, and nothing on standard
// output.
TEST_F(SceneHostTest, ReportsWhatIsWrongWithThePluginAndFails) {
    // A file that exists and is not a folder but holds text, so loading it as a library fails.
    fs::path notALibrary = write("notes.gup", "just text");
    struct Case {
        std::string plugin;
        std::string message;
    };
    // The cases are a missing file, a library without the plug-in exports, a file that is not a
    // library, and a folder. Only the start of each message is pinned: for the text file, the
    // reason the loader gives follows the colon and is not checked.
    const Case cases[] = {
        {(dir / "missing.gup").string(), "scenehost: plug-in file not found: " + (dir / "missing.gup").string()},
        {kNoExports, "scenehost: " + kNoExports +
                         " is not a plug-in: it does not export DllMain, LibDescription, LibNumberClasses, "
                         "LibClassDesc, LibVersion, CanAutoDefer"},
        {notALibrary.string(), "scenehost: cannot load plug-in " + notALibrary.string() + ": "},
        {dir.string(), "scenehost: plug-in path is a directory, not a library: " + dir.string()},
    };
    for (const Case& c : cases) {
        RunResult r = run({"classes", "--plugin", c.plugin});
        EXPECT_EQ(r.exitCode, 1) << c.plugin;
        // Compares a prefix: substr(0, n) on an error shorter than n returns the whole error,
        // which then cannot equal the message, so a short error fails as well.
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// With no --plugin, scenehost looks for TavrelSceneExporter.gup in the folder that holds its own
// executable. The test only searches for the plug-in line and the class count, so the rest of the
// listing is free to change.
TEST_F(SceneHostTest, FindsThePluginNextToItselfByDefault) {
    RunResult r = run({"classes"});
    // The folder of the scenehost binary, whose path comes from the build.
    fs::path expected = fs::path(TAVREL_SCENEHOST).parent_path() / "TavrelSceneExporter.gup";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Plug-in: " + expected.string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Classes: 2"), std::string::npos) << r.out;
}

// The fixture given here offers no scene exporter. The error therefore names the scene file only
// if the scene is read and checked before the plug-in is loaded; the other order would fail with
// "offers no scene exporter" instead.
TEST_F(SceneHostTest, ExportReportsABadOrMissingSceneBeforeItLoadsThePlugin) {
    // JSON cut off inside an array, so the scene cannot be parsed.
    fs::path bad = write("bad.json", "{\"nodes\": [1, 2,");
    RunResult r = run({"export", bad.string(), (dir / "out.scene").string(), "--plugin", kFixture});
    EXPECT_EQ(r.exitCode, 1);
    // rfind(x, 0) == 0 tests that the error starts with x. The parser's own reason follows and is
    // not pinned.
    EXPECT_EQ(r.err.rfind("scenehost: " + bad.string() + ": ", 0), 0u) << r.err;

    fs::path missing = dir / "missing.json";
    r = run({"export", missing.string(), (dir / "out.scene").string(), "--plugin", kFixture});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;
    // A scene that cannot be read leaves no output file behind.
    EXPECT_FALSE(fs::exists(dir / "out.scene"));
}

// A valid scene with a plug-in that loads but has no exporter fails with exit code 1 and an exact
// message; "--answer no" shows that a valid option does not change this. With kNoExports, loading
// fails first.
TEST_F(SceneHostTest, ExportNeedsAPluginThatOffersTheSceneExporter) {
    fs::path scene = write("scene.json", kEmptyScene);
    RunResult r = run({"export", scene.string(), (dir / "out.scene").string(), "--plugin", kFixture, "--answer", "no"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "scenehost: the plug-in " + kFixture + " offers no scene exporter\n");

    r = run({"export", scene.string(), (dir / "out.scene").string(), "--plugin", kNoExports});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is not a plug-in"), std::string::npos) << r.err;
}

// Each case breaks the command line in a different way: no command, an unknown command, an extra
// argument, an option with no value, an option of another command, a missing output path, an
// --answer value that is not accepted, and --verbose given to classes. Each must give exit code 2,
// an error starting "scenehost: ", and the usage.
TEST_F(SceneHostTest, AWrongCommandLineShowsTheUsageAndExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frob"},
        {"classes", "extra"},
        {"classes", "--plugin"},
        {"classes", "--selected"},
        {"export", "scene.json"},
        {"export", "scene.json", "out.scene", "--answer", "maybe"},
        {"classes", "--verbose"},
    };
    for (const auto& args : cases) {
        RunResult r = run(args);
        // PrintToString names the failing argument list in the message.
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.err.rfind("scenehost: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    }
}

// Top-level help goes to standard output with exit code 0. It names both commands' usage, the exit
// codes, and how to get a command's own help.
TEST_F(SceneHostTest, HelpDescribesTheCommands) {
    RunResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("scenehost classes [--plugin PATH]"), std::string::npos);
    EXPECT_NE(r.out.find("scenehost export SCENE.json OUT.scene"), std::string::npos);
    EXPECT_NE(r.out.find("Exit codes"), std::string::npos);
    EXPECT_NE(r.out.find("scenehost COMMAND --help"), std::string::npos);
}

// Each command's --help is its own: its usage lines, every option it takes
// and no other (each of those the command refuses), and its exit codes. A
// wrong command line of a command shows that command's help.
TEST_F(SceneHostTest, EachCommandsHelpShowsItsUsageOptionsAndExitCodes) {
    // `options` are the options the command accepts besides --help. `signals` says whether its
    // help must contain the sentence about an export ended by a signal.
    struct Case {
        const char* command;
        std::set<std::string> options;
        bool signals;  // whether a signal can end it mid-export
    };
    // One sample of each option, with a value where it takes one; an empty value marks a flag.
    // Every option a command does not accept is tried on that command.
    const std::vector<std::pair<std::string, std::string>> everyOption = {
        {"--plugin", "x.gup"}, {"--script", "a.actions"}, {"--controls", ""}, {"--select", "Tower"},
        {"--selected", ""},    {"--answer", "yes"},       {"--verbose", ""},
    };
    // export and menu-export are the commands that run an export, so they are the only ones whose
    // help mentions signals. menu-export does not accept --answer.
    const Case cases[] = {
        {"classes", {"--plugin"}, false},
        {"export", {"--plugin", "--selected", "--answer", "--verbose"}, true},
        {"menu-export", {"--plugin", "--selected", "--verbose"}, true},
        {"scene-settings", {"--plugin", "--script", "--controls"}, false},
        {"object-settings", {"--plugin", "--script", "--controls", "--select"}, false},
    };
    // True when the help opens with the line "Usage:" and, in the block up to the first blank
    // line, every line that starts "  scenehost " names this command, with at least one such line.
    // For "Usage:\n  scenehost classes [--plugin PATH]\n\n", this gives true for "classes" and
    // false for "export".
    const auto usageLinesName = [](const std::string& help, const std::string& command) {
        // With no blank line, find returns npos and substr keeps the whole text.
        const std::string usage = help.substr(0, help.find("\n\n"));
        std::istringstream lines(usage);
        std::string line;
        std::getline(lines, line);
        if (line != "Usage:") return false;
        int named = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("  scenehost ", 0) != 0) continue;  // a usage line's continuation
            // The trailing space makes the command match as a whole word, so a line for
            // scene-settings does not pass for a command named "scene".
            if (line.rfind("  scenehost " + command + " ", 0) != 0) return false;
            ++named;
        }
        // A usage block with no scenehost line is refused.
        return named > 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The three spellings (command then --help, --help then command, command then -h) must
        // each give the same command help.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{c.command, "--help"}, {"--help", c.command}, {c.command, "-h"}}) {
            const RunResult r = run(args);
            // ASSERT ends this command's checks when the help fails, since everything below reads
            // its text.
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(usageLinesName(r.out, c.command)) << r.out;
            std::set<std::string> listed;
            std::istringstream lines(r.out);
            // An option line starts with two spaces and "--". Its name runs to the next space, so
            // "  --plugin PATH  ..." yields "--plugin". A line with no later space yields the rest
            // of the line.
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("  --", 0) == 0) listed.insert(line.substr(2, line.find(' ', 2) - 2));
            std::set<std::string> wanted = c.options;
            wanted.insert("--help");
            // Set equality means the help lists every accepted option and --help, with none
            // missing and none extra.
            EXPECT_EQ(listed, wanted) << r.out;
            // The text as read, its lines wrapped anywhere.
            std::string flat;
            // A whitespace character is skipped when the last one kept is already a space; every
            // other whitespace character becomes a space. For example "1 failure\n   (" becomes "1
            // failure (", so a phrase matches wherever the help wraps it.
            for (char ch : r.out)
                if (!(std::isspace(static_cast<unsigned char>(ch)) && !flat.empty() && flat.back() == ' '))
                    flat += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
            EXPECT_NE(flat.find("Exit codes: 0 success, 1 failure ("), std::string::npos) << r.out;
            EXPECT_NE(flat.find("2 wrong command line."), std::string::npos) << r.out;
            // The sentence must be present exactly when `signals` is true, so any other command
            // that mentions it also fails.
            EXPECT_EQ(flat.find("An export ended by a signal ends as that signal ends a process.") != std::string::npos,
                      c.signals)
                << r.out;
        }
        // An option the command does not take fails with exit code 2. The error says which command
        // the option belongs to and that it is not this one, then, after a blank line, shows this
        // command's usage.
        for (const auto& [option, value] : everyOption) {
            if (c.options.count(option)) continue;
            std::vector<std::string> args{c.command, option};
            if (!value.empty()) args.push_back(value);
            const RunResult r = run(args);
            EXPECT_EQ(r.exitCode, 2) << option;
            EXPECT_EQ(r.err.rfind("scenehost: " + option + " belongs to ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(std::string(", not to ") + c.command + "\n"), std::string::npos) << r.err;
            // The part after the first blank line of the error must be this command's usage block,
            // in the same form as its help.
            EXPECT_TRUE(usageLinesName(r.err.substr(r.err.find("\n\n") + 2), c.command)) << r.err;
        }
    }
    // An unknown command is an error even with --help: exit code 2 and no help.
    const RunResult unknown = run({"frob", "--help"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err.rfind("scenehost: unknown command 'frob'\n", 0), 0u) << unknown.err;
}

// The default plug-in's global utility runs the export as its menu command would. The listing line
// spells the file "Level.scene" in lower case, while the closing line keeps "Level.SCENE" as
// given; both spellings are pinned. The empty scene gives 2 files.
TEST_F(SceneHostTest, MenuExportRunsTheGlobalUtilitysExportCommand) {
    fs::path scene = write("scene.json", kEmptyScene);
    fs::path out = dir / "Level.SCENE";
    RunResult r = run({"menu-export", scene.string(), out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("  Level.scene  ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("2 files, 0 meshes, 0 vertices in "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Exported Level.SCENE from the menu\n"), std::string::npos) << r.out;

    // The fixture has no global utility, so menu-export fails with exit code 1.
    r = run({"menu-export", scene.string(), out.string(), "--plugin", kFixture});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("offers no global utility"), std::string::npos) << r.err;

    // menu-export does not accept --answer, so this is a wrong command line.
    r = run({"menu-export", scene.string(), out.string(), "--answer", "yes"});
    EXPECT_EQ(r.exitCode, 2);
}

// Exports the example scene with the default plug-in. The closing line names the target relative
// to the current folder. Only five of the written files are checked here.
TEST_F(SceneHostTest, ExportWritesTheExampleSceneThroughThePlugin) {
    fs::path out = dir / "tower.scene";
    RunResult r = run({"export", TAVREL_EXAMPLE_SCENE, out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Exported tower.scene\n"), std::string::npos) << r.out;
    // The mesh log is written under exportlogs next to the scene file.
    for (const char* name : {"tower.scene", "tower.mesh", "base.mesh", "tower.material", "exportlogs/tower.mesh.log"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// Quiet by default: the files written with their sizes and a summary, no line
// of the engine's log; --verbose shows the log as it comes.
TEST_F(SceneHostTest, AnExportPrintsItsFilesAndSummaryAndVerboseShowsTheLog) {
    fs::path out = dir / "tower.scene";
    RunResult r = run({"export", TAVREL_EXAMPLE_SCENE, out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The size is read after the run, so the listed byte count must equal what was actually
    // written.
    EXPECT_NE(r.out.find("  tower.mesh  " + std::to_string(fs::file_size(dir / "tower.mesh")) +
                         " bytes\n"),
              std::string::npos)
        << r.out;
    // These counts belong to the example scene: 19 files, 4 meshes, 92 vertices. The listing test
    // below expects the same 19 lines, so a change to the scene means changing both.
    EXPECT_NE(r.out.find("19 files, 4 meshes, 92 vertices in "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("MeshSerializer"), std::string::npos) << r.out;
    // The engine's lines missing from the console must be in the saved log instead.
    const std::string log = readFile(dir / "exportlogs" / "scenehost.log");
    EXPECT_NE(log.find("MeshSerializer export successful."), std::string::npos) << log;

    // The same target again: this run replaces the files of the first one.
    r = run({"export", TAVREL_EXAMPLE_SCENE, out.string(), "--verbose"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With --verbose the log goes to standard error as it comes, and no summary is printed.
    EXPECT_NE(r.err.find("MeshSerializer export successful."), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find(" files, "), std::string::npos) << r.out;
}

// Two nodes of one name: with prompts suppressed the export stops, says why
// and leaves nothing; answered Cancel it is cancelled, which is no success.
TEST_F(SceneHostTest, AStoppedOrCancelledExportFailsAndSaysWhy) {
    // Two nodes share the name Box01, with different ids. This raises a question during the
    // export.
    fs::path scene = write("twins.json", R"({"format": "tavrel-host-scene", "version": 1,
        "nodes": [{"name": "Box01", "id": "a"}, {"name": "Box01", "id": "b"}]})");
    // A separate empty output folder, so is_empty proves that nothing was written, logs included.
    fs::path outDir = dir / "out";
    fs::create_directories(outDir);
    const std::string target = (outDir / "twins.scene").string();

    // Without --answer the question cannot be asked. The export stops, says why, and points to
    // --answer.
    RunResult r = run({"export", scene.string(), target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("The export stopped: there is more than one object named Box01"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--answer"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(outDir));

    // Answering Cancel is reported with exit code 1. The target is named relative to the current
    // folder ("out/twins.scene") even though it was given as a full path.
    r = run({"export", scene.string(), target, "--answer", "cancel"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("[answered Cancel]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scenehost: the export to out/twins.scene was cancelled\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(outDir));
}

// --selected on a scene with nothing selected exports nothing and says so,
// from the command and from the menu alike.
TEST_F(SceneHostTest, ExportingTheSelectionOfNothingFails) {
    // A single node and no "selection" key, so --selected finds nothing to export.
    write("scene.json", R"({"format": "tavrel-host-scene", "version": 1, "nodes": [{"name": "Box01"}]})");
    // Both commands must refuse with the same message, with nothing on standard output.
    for (const char* command : {"export", "menu-export"}) {
        SCOPED_TRACE(command);
        RunResult r = run({command, "scene.json", "out/scene.scene", "--selected"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "scenehost: nothing is selected in scene.json, so --selected has nothing to export: list the "
                         "nodes in the scene file's \"selection\"\n");
        EXPECT_EQ(r.out, "");
        // Even the output folder is not made, so the check comes before anything is created.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// Whatever form of path the user gives, every file is listed relative to
// the current folder.
TEST_F(SceneHostTest, TheFilesWrittenAreListedRelativeToTheCurrentFolder) {
    // The same target in three spellings: relative, absolute, and with "." and "..". Each must
    // give the same listing.
    fs::create_directories(dir / "out");
    for (const std::string& target : {std::string("out/tower.scene"), (dir / "out" / "tower.scene").string(),
                                      std::string("./out/../out/tower.scene")}) {
        SCOPED_TRACE(target);
        RunResult r = run({"export", TAVREL_EXAMPLE_SCENE, target});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        int listed = 0;
        // File lines start with two spaces. The name runs up to the double space before the size,
        // so "  out/tower.mesh  1024 bytes" gives "out/tower.mesh".
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("  ", 0) == 0) {
                ++listed;
                const fs::path file = line.substr(2, line.find("  ", 2) - 2);
                // Each name must be relative, already normal (no "." or ".." left in it), and a
                // regular file under the test folder.
                EXPECT_TRUE(file.is_relative()) << line;
                EXPECT_EQ(file, file.lexically_normal()) << line;
                EXPECT_TRUE(fs::is_regular_file(dir / file)) << line;
            }
        // One listed line per written file, matching the summary's 19.
        EXPECT_EQ(listed, 19);
        // The closing lines are pinned whole, including the log's path under the target's
        // exportlogs folder.
        EXPECT_NE(r.out.find("\nExported out/tower.scene\nThe plug-in's output is in out/exportlogs/scenehost.log\n"),
                  std::string::npos)
            << r.out;
    }
}

// An export that could not write files names each with the system's reason,
// as the plug-in met it, and no --answer: no question stopped it.
TEST_F(SceneHostTest, FilesThatCouldNotBeWrittenAreNamedWithTheReason) {
    // `header` is the report's first line and `lines` must follow it. Each row runs the example
    // export into its own `target`.
    struct Case {
        const char* what;
        const char* target;
        const char* header;
        std::vector<std::string> lines;
    } cases[] = {
        // What stands in a file's way is refused before anything is written
        // (output_plan_test.cpp); a read-only file, which the host does not
        // replace, is met only as it is replaced.
        {"a read-only material script", "out/tower.scene",
         "scenehost: export to out/tower.scene failed: 1 file could not be written:\n",
         {"  out/tower.material: Access is denied.\n"}},
    };
    // The folder must exist before a file can be placed in it.
    fs::create_directories(dir / "out");
    // The material script that the export will write is already in place as a read-only file, so
    // the failure comes only when the plug-in tries to replace it.
    testsupport::PlaceReadOnlyFile(dir / "out" / "tower.material");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run({"export", TAVREL_EXAMPLE_SCENE, c.target});
        EXPECT_EQ(r.exitCode, 1);
        // Each expected line is searched for from the header on, so it must come after the header.
        const std::size_t report = r.err.find(c.header);
        ASSERT_NE(report, std::string::npos) << r.err;
        for (const std::string& line : c.lines) EXPECT_NE(r.err.find(line, report), std::string::npos) << line << r.err;
        // No --answer hint: a file that cannot be written is not a question that an answer could
        // settle.
        EXPECT_EQ(r.err.find("--answer"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Exported"), std::string::npos) << r.out;
    }
}

// A read-only output folder, as a user who may not write there: every file is
// named in the warning, the earlier files stay as they were.
TEST_F(SceneHostTest, AReadOnlyOutputFolderFailsAndKeepsTheEarlierFiles) {
    // Under root, the run uses the kNobody user, since root could write into the folder anyway;
    // with no such user the test is skipped. When not root, `asUser` has no effect and the test's
    // own user meets the same refusal.
    if (getuid() == 0 && getpwuid(kNobody) == nullptr) GTEST_SKIP() << "no unprivileged user to run as";
    // Earlier files with known contents, so that it can be checked afterwards that each is
    // unchanged.
    fs::path outDir = dir / "readonly";
    fs::create_directories(outDir / "exportlogs");
    for (const char* name : {"tower.scene", "tower.mesh", "tower.material", "exportlogs/tower.mesh.log"})
        std::ofstream(outDir / name) << "earlier " << name;
    // Read and search only, for everyone: entries in the folder cannot be added, removed or
    // renamed except by root.
    fs::permissions(outDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(outDir / "exportlogs", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The unprivileged user reads the scene and writes its console files here.
    fs::permissions(dir, fs::perms::all);
    // A copy of the example scene that the unprivileged user can read.
    fs::path scene = write("tower.json", readFile(TAVREL_EXAMPLE_SCENE));
    fs::permissions(scene, fs::perms::all);

    // Runs as kNobody when the test is root.
    RunResult r = run({"export", scene.string(), (outDir / "tower.scene").string()}, kNobody);
    // Owner permissions are given back right after the run, before any ASSERT below can leave the
    // test, so TearDown can remove the folders.
    fs::permissions(outDir, fs::perms::owner_all);
    fs::permissions(outDir / "exportlogs", fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The warning that lists the files the export could not write.
    EXPECT_NE(r.err.find("The export could not write these files:"), std::string::npos) << r.err;
    // The stop came from no question: --answer would not help. Why the files
    // could not be written is the system's word for it.
    EXPECT_EQ(r.err.find("--answer"), std::string::npos) << r.err;
    const std::size_t report = r.err.find("scenehost: export to readonly/tower.scene failed: ");
    ASSERT_NE(report, std::string::npos) << r.err;
    // The report names each file relative to the current folder with the system's reason. It
    // includes files that had no earlier copy, such as the mesh XML and the physics file.
    for (const char* name : {"tower.scene", "tower.mesh.xml", "tower.material", "tower.scene.physics.opal"})
        EXPECT_NE(r.err.find(std::string("  readonly/") + name + ": Access is denied.\n", report), std::string::npos)
            << name << "\n"
            << r.err;
    // The same files also appear under their full paths, as the plug-in met them.
    for (const char* name : {"tower.scene", "tower.mesh.xml", "tower.material", "tower.scene.physics.opal"})
        EXPECT_NE(r.err.find((outDir / name).string() + ": Access is denied.\n"), std::string::npos)
            << name << "\n"
            << r.err;
    // Each earlier file keeps exactly the text written above.
    for (const char* name : {"tower.scene", "tower.mesh", "tower.material", "exportlogs/tower.mesh.log"})
        EXPECT_EQ(readFile(outDir / name), std::string("earlier ") + name) << name;
    std::set<std::string> files;
    // fs::relative gives paths such as "exportlogs/tower.mesh.log". The set must hold only the
    // earlier entries, so no new file and no partial file is left in the folder.
    for (const auto& entry : fs::recursive_directory_iterator(outDir)) files.insert(fs::relative(entry.path(), outDir));
    EXPECT_EQ(files, (std::set<std::string>{"exportlogs", "tower.scene", "tower.mesh", "tower.material",
                                            "exportlogs/tower.mesh.log"}));
}

TEST_F(SceneHostTest, SceneSettingsEditsTheSceneWithTheScriptAndSavesIt) {
    fs::path out = dir / "edited.json";
    // The example script drives the scene settings dialog; the result is saved to a new file, not
    // over the example.
    RunResult r = run({"scene-settings", TAVREL_EXAMPLE_SCENE, out.string(), "--script", TAVREL_EXAMPLE_SCRIPT});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first line names the saved file relative to the current folder.
    EXPECT_EQ(r.out.rfind("Scene settings stored; saved edited.json\n", 0), 0u) << r.out;
    const std::string saved = readFile(out);
    // The settings text as the scene file keeps it, its line ends escaped.
    for (const char* line : {"Scene notes kept by the artist.", "generateLod=true", "numLodLevels=2",
                             "lodDistance=50", "fogMode=linear", "shadowTechnique=stencilModulative",
                             "shadowColor=0.25098,0.25098,0.376471", "scale=meters/100",
                             "renameBitmap stone.tga=stone.dds", "physicsExportType=opal"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    // The rest of the scene comes along.
    EXPECT_NE(saved.find("\"Tower\""), std::string::npos);
}

// Each script fails in its own way: an unknown control, a misspelled action, a missing list item,
// a missing tab, actions left after the dialog closed, a script that ends with the dialog open,
// and one that ends with the dialog opened by a button still open. Each run must give exit code 1,
// the error, and no saved file.
TEST_F(SceneHostTest, SceneSettingsWithAScriptThatGoesWrongSavesNothing) {
    fs::path out = dir / "edited.json";
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"check 1069\nok\n",
         "bad.actions, line 1: no visible control 1069 in 'Tavrel - Scene Settings'; the visible controls are 1040, "
         "1 'OK', 2 'Cancel', 1019 'Y', 1029 'Z', 1030 'Scale', 1031 'Divided by', 1004 'Standard'"},
        {"tab 1040 \"Meshes\"\nchek 1069\n",
         "bad.actions, line 2: unknown action 'chek'; the actions are click, check, uncheck, type, choose, tab, ok, "
         "cancel, close, pick, file\n"},
        {"choose 1012 \"Cubic\"\nok\n",
         "bad.actions, line 1: list 1012 in 'Tavrel - Scene Settings' has no 'Cubic'; its items are 'None', "
         "'Linear', 'Exp', 'Exp2'\n"},
        {"tab 1040 \"Lights\"\nok\n",
         "bad.actions, line 1: tab control 1040 in 'Tavrel - Scene Settings' has no selectable tab 'Lights'; its "
         "tabs are 'General', 'User Data', 'Meshes', 'Materials', 'Bitmaps', 'Shadows', 'Directories'\n"},
        {"ok\nok\n", "bad.actions, 1 actions left after the dialog closed\n"},
        {"tab 1040 \"Meshes\"\ncheck 1069\n",
         "scenehost: bad.actions ends with 'Tavrel - Scene Settings' still open: end it with ok (to keep the "
         "changes) or cancel\nscenehost: nothing saved\n"},
        {"tab 1040 \"Bitmaps\"\nclick 1079\ntype 1080 \"a.tga\"\n",
         "scenehost: bad.actions ends with 'Rename Bitmap' still open"},
    };
    for (const Case& c : cases) {
        // The same file name for each case, so each script replaces the one before.
        fs::path script = write("bad.actions", c.script);
        RunResult r = run({"scene-settings", TAVREL_EXAMPLE_SCENE, out.string(), "--script", script.string()});
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // A failed script saves nothing, not even a partial scene.
        EXPECT_FALSE(fs::exists(out)) << c.script;
    }
    // Without --script (or --controls), scene-settings has nothing to do, so this is a wrong
    // command line.
    RunResult r = run({"scene-settings", TAVREL_EXAMPLE_SCENE, out.string()});
    EXPECT_EQ(r.exitCode, 2);
}

// Tabs are found by caption without regard to case, as list items are.
TEST_F(SceneHostTest, SceneSettingsFindsTabsAndItemsWithoutRegardToCase) {
    // Lower- and upper-case captions and items that differ from the dialog's own spelling must
    // still be found.
    write("case.actions", "tab 1040 \"meshes\"\ncheck 1069\ntab 1040 \"GENERAL\"\nchoose 1012 \"linear\"\nok\n");
    // Relative paths resolve in the test folder, the child's current folder.
    RunResult r = run({"scene-settings", TAVREL_EXAMPLE_SCENE, "edited.json", "--script", "case.actions"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The success output also shows the stored settings text, so the changed keys can be checked
    // there.
    EXPECT_NE(r.out.find("generateLod=true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fogMode=linear"), std::string::npos) << r.out;
}

// --controls lists every page with the controls a script can use, in the
// script's own words, and saves nothing.
TEST_F(SceneHostTest, ControlsListsEveryPageOfTheSettingsDialogs) {
    // `lines` must each appear whole, in this order. Lines printed between them are allowed.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;  // in this order, each whole
    } cases[] = {
        {{"scene-settings", TAVREL_EXAMPLE_SCENE, "--controls"},
         {"dialog \"Tavrel - Scene Settings\"",
          "  1040  tab control     tabs \"General\", \"User Data\", \"Meshes\", \"Materials\", \"Bitmaps\", \"Shadows\", "
          "\"Directories\"",
          "  1     button          \"OK\"", "  2     button          \"Cancel\"", "", "tab 1040 \"General\"",
          "  1019  radio button    \"Y\"  in \"Up Axis\"", "  1029  radio button    \"Z\"  in \"Up Axis\"",
          "  1030  drop-down list  \"Scale\"  items \"Standard\", \"Active\", \"Meters\", \"Kilometers\", \"Feet\", "
          "\"Miles\"",
          "  1031  edit            \"Divided by\"  in \"Scale\"",
          "  1021  number field    \"Near Distance\"  in \"Environment Range\"", "tab 1040 \"User Data\"",
          "tab 1040 \"Meshes\"", "  1069  check box       \"Generate LOD\"  in \"Level-of-Detail (LOD) Settings\"",
          "tab 1040 \"Materials\"", "tab 1040 \"Bitmaps\"", "  1079  button          \"Add...\"  in \"Rename Bitmaps\"",
          "tab 1040 \"Shadows\"", "  1074  colour swatch   \"Color\"  in \"General Settings\"",
          "tab 1040 \"Directories\"", "  1039  edit            \"Log\"  in \"Other Directories\""}},
        {{"object-settings", TAVREL_EXAMPLE_SCENE, "--controls", "--select", "Tower"},
         {"dialog \"Tavrel - Object Settings - Tower\"",
          "  1039  tab control     tabs \"General\", \"User Data\", \"Entity\"", "tab 1039 \"General\"",
          "  1003  drop-down list  \"Visibility\"  in \"Rendering\"  items \"Default\", \"Visible\", \"Hidden\", "
          "\"Tree Visible\", \"Tree Hidden\"",
          "tab 1039 \"User Data\"", "tab 1039 \"Entity\"", "  1042  edit            \"Mesh Name\"  in \"Mesh\"",
          "  1081  list view       \"Mesh Animations\"", "  1082  button          \"Edit...\"  in \"Mesh Animations\"",
          // The dialogs behind the buttons, under the actions that open them.
          "", "dialog \"Tavrel - Animation Settings\"  after tab 1039 \"Entity\", choose 1081 #N, click 1082",
          "  1083  edit            \"Name\"", "  1016  drop-down list  \"Time Scale\"",
          "  1027  check box       \"Copy First Animation Key To Last\"  in \"Skeleton Animation\"",
          "  1088  button          \"Add...\"  in \"Skeleton Animation\"",
          "  1090  button          \"Add Bone...\"  in \"Skeleton Animation\"",
          "", "dialog \"Remove Bone Translations\"  after click 1088 in \"Tavrel - Animation Settings\"",
          "  1089  edit            \"Bone Name\"", "  1026  check box       \"X\"",
          "", "dialog \"Include/Exclude Bone\"  after click 1090 in \"Tavrel - Animation Settings\"",
          "  1089  edit            \"Bone Name\"", "  1004  radio button    \"Include\"",
          "  1022  check box       \"Apply to bone and descendants\"", "  2     button          \"Cancel\""}},
    };
    // Read before the runs, to prove afterwards that --controls changes nothing.
    const std::string before = readFile(TAVREL_EXAMPLE_SCENE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        RunResult r = run(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::istringstream text(r.out);
        std::vector<std::string> printed;
        for (std::string line; std::getline(text, line);) printed.push_back(line);
        // Searching from the last match on keeps the order. If a line is missing, `at` stays at
        // the end and every later line is reported as missing too.
        auto at = printed.begin();
        for (const std::string& line : c.lines) {
            at = std::find(at, printed.end(), line);
            EXPECT_NE(at, printed.end()) << "missing or out of order: " << line << "\n" << r.out;
        }
        // No printed line may end in a space, so column padding must be trimmed. For an empty line
        // the expression gives an empty string and passes; a line of only spaces fails.
        for (const std::string& line : printed) EXPECT_EQ(line, line.substr(0, line.find_last_not_of(' ') + 1));
    }
    // A dialog opened by a button is listed only where that button is.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scene-settings", TAVREL_EXAMPLE_SCENE, "--controls"},
          std::vector<std::string>{"object-settings", TAVREL_EXAMPLE_SCENE, "--controls", "--select", "Sky"}}) {
        RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find("Animation Settings"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Include/Exclude Bone"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("  after "), std::string::npos) << r.out;
    }
    // The example scene is byte for byte as before.
    EXPECT_EQ(readFile(TAVREL_EXAMPLE_SCENE), before);
    // --controls takes no output path and no --script, and export does not accept it.
    EXPECT_EQ(run({"scene-settings", TAVREL_EXAMPLE_SCENE, "out.json", "--controls"}).exitCode, 2);
    EXPECT_EQ(run({"scene-settings", TAVREL_EXAMPLE_SCENE, "--controls", "--script", "a.actions"}).exitCode, 2);
    EXPECT_EQ(run({"export", TAVREL_EXAMPLE_SCENE, "out.scene", "--controls"}).exitCode, 2);
}

TEST_F(SceneHostTest, ObjectSettingsEditsTheSelectedNodeWithTheScriptAndSavesIt) {
    // The saved scene keeps the text with its line ends escaped.
    struct Case {
        // `stored` is the node's userProperties as the saved JSON writes it, with \r\n escaped.
        // `select` is added to the command line as given, and is empty when the scene's own
        // selection is used.
        const char* what;
        std::string script;
        std::vector<std::string> select;
        const char* node;
        const char* stored;
    } cases[] = {
        {"the example", TAVREL_EXAMPLE_OBJECT_SCRIPT, {"--select", "Tower"}, "Tower",
         "tall one\\r\\n\\r\\n--Tavrel--\\r\\ngenerateLod=true\\r\\nnumLodLevels=2\\r\\nlodReductionType=percent\\r\\n"
         "lodReductionAmount=25\\r\\nvisibility=hidden\\r\\nisModel=true\\r\\nmodelName=tower\\r\\n"
         "renderQueue=overlay+2\\r\\nmeshName=tower-mesh\\r\\nexportPhysics=true\\r\\n--Tavrel--"},
        {"the scene's own selection", write("hide.actions", "choose 1003 \"Hidden\"\nok\n").string(), {}, "Tower",
         "tall one\\r\\n\\r\\n--Tavrel--\\r\\nvisibility=hidden\\r\\nmeshName=tower\\r\\nexportPhysics=true\\r\\n"
         "--Tavrel--"},
        {"another node", write("mesh.actions", "tab 1039 \"Entity\"\ntype 1042 \"steeple\"\nok\n").string(),
         {"--select", "Spire"}, "Spire", "--Tavrel--\\r\\nmeshName=steeple\\r\\n--Tavrel--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path out = dir / "edited.json";
        std::vector<std::string> args{"object-settings", TAVREL_EXAMPLE_SCENE, out.string(), "--script", c.script};
        args.insert(args.end(), c.select.begin(), c.select.end());
        RunResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind("Object settings stored; saved edited.json\n", 0), 0u) << r.out;
        const std::string saved = readFile(out);
        // The node must still be in the saved scene under its name.
        EXPECT_NE(saved.find(std::string("\"name\": \"") + c.node + "\""), std::string::npos);
        EXPECT_NE(saved.find(std::string("\"userProperties\": \"") + c.stored + "\""), std::string::npos) << saved;
        // The other nodes keep their text.
        EXPECT_NE(saved.find("\"userProperties\": \"--Tavrel--\\r\\ntype=skyBox\\r\\n--Tavrel--\""), std::string::npos);
        // Removed so the next case reads a fresh save, and so the final check can see that a
        // failed run wrote nothing.
        fs::remove(out);
    }
    // An unknown node is a failure with exit code 1, and no file is saved.
    RunResult r = run({"object-settings", TAVREL_EXAMPLE_SCENE, (dir / "edited.json").string(), "--script",
                       TAVREL_EXAMPLE_OBJECT_SCRIPT, "--select", "Nope"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no node 'Nope' in the scene"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "edited.json"));
}

// A mesh's clips keep their settings in note keys, not in the node's text:
// after a session in the animation settings dialog scenehost names the
// clips whose settings changed and prints their new note texts, and it names
// none where the dialog only wrote the same settings back.
TEST_F(SceneHostTest, ObjectSettingsNamesTheClipsTheDialogChanged) {
    // Selects the first clip in list 1081, opens it with 1082, sets time scale 1016 to "Scale"
    // with 2 in 1084, and confirms. editLook does the same for the second clip with a sample rate
    // of 10.
    const std::string editWalk = "choose 1081 #0\nclick 1082\nchoose 1016 \"Scale\"\ntype 1084 \"2\"\nok\n";
    const std::string editLook =
        "choose 1081 #1\nclick 1082\nchoose 1086 \"Samples Per Second\"\ntype 1085 \"10\"\nok\n";
    // The printed block for a clip: its name, then its note text with \r\n between the keys.
    const std::string walkScaled = "Clip \"walk\":\nanimationName=walk\r\nscale=2\n";
    struct Case {
        const char* what;
        std::string script;
        std::string printed;
        std::vector<std::string> saved;  // note texts the saved scene holds, as the scene file writes them
    };
    // OK on the Entity page stores the node's (empty) block of settings.
    const std::string stored = "Object settings stored";
    // The end of the first line, then the node's empty settings block between its two markers.
    const std::string text = "; saved edited.json\n--Tavrel--\r\n--Tavrel--\n";
    // One clip changed, two clips changed (named in the order they were edited), and a clip opened
    // and confirmed without changes, which names no clip and prints no note.
    const Case cases[] = {
        {"one clip's time scale", editWalk, stored + "; clip settings stored for \"walk\"" + text + walkScaled,
         {"animationName=walk\\r\\nscale=2"}},
        {"two clips", editWalk + editLook,
         stored + "; clip settings stored for \"walk\" and \"look\"" + text + walkScaled +
             "Clip \"look\":\nanimationName=look\r\nexportBoneTree Walker Arm=false\r\nsampleRate=10\n",
         {"animationName=walk\\r\\nscale=2", "animationName=look\\r\\nexportBoneTree Walker Arm=false\\r\\nsampleRate=10"}},
        {"a clip opened and confirmed as it was", "choose 1081 #1\nclick 1082\nok\n", stored + text, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script switches to the Entity page, runs the case's actions, and ends with an ok
        // that closes the object settings dialog; each ok inside the actions closes only the
        // animation dialog.
        const fs::path script = write("clips.actions", "tab 1039 \"Entity\"\n" + c.script + "ok\n");
        const RunResult r = run({"object-settings", TAVREL_EXAMPLE_SCENE, "edited.json", "--script", script.string(),
                                 "--select", "Walker"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The whole standard output is pinned.
        EXPECT_EQ(r.out, c.printed);
        const std::string saved = readFile(dir / "edited.json");
        // Each note is checked in its escaped form as the start of a "note" value.
        for (const std::string& note : c.saved) EXPECT_NE(saved.find("\"note\": \"" + note), std::string::npos) << note;
        // Removed so each case saves to a fresh file.
        fs::remove(dir / "edited.json");
    }
}

// A plug-in that dies during a quiet export, by any fatal signal scenehost
// watches, or in which a sanitizer finds a fault, is never silent: the
// console says what happened and names the file that holds the plug-in's
// output and the report, that file holds them, and the process ends as the
// fault ends it, never going on to say "Exported".
TEST_F(SceneHostTest, APluginThatDiesDuringAnExportSaysSoAndNamesItsLog) {
    // `words` is the start of the console error, and the log's path follows it. `report` is text
    // the log must hold; an empty value matches anywhere, so for illegal and abort only the
    // plug-in's own line is checked.
    struct Case {
        const char* fault;
        bool needsSanitizer;
        std::string words;
        const char* report;  // what the log holds besides the plug-in's own line
        int signal;          // what ends the process without a sanitizer; 0: an exit
    };
    const std::string logNamed = "; the plug-in's output and the report are in ";
    const std::string crashed = "scenehost: the plug-in crashed during the export (";
    // Each fault is passed to the faulty exporter by name. SEGV, BUS and FPE give a sanitizer
    // report in sanitized builds. The overflow and undefined rows report their fault only through
    // a sanitizer, so they end with an exit, not a signal.
    const Case cases[] = {
        {"crash", false, crashed + "SIGSEGV, an invalid memory access)" + logNamed,
         kSanitized ? "AddressSanitizer: SEGV" : "", SIGSEGV},
        {"bus", false, crashed + "SIGBUS, a bus error)" + logNamed, kSanitized ? "AddressSanitizer: BUS" : "", SIGBUS},
        {"divide", false, crashed + "SIGFPE, an arithmetic fault)" + logNamed, kSanitized ? "AddressSanitizer: FPE" : "",
         SIGFPE},
        {"illegal", false, crashed + "SIGILL, an illegal instruction)" + logNamed, "", SIGILL},
        {"abort", false, "scenehost: the plug-in aborted during the export (SIGABRT)" + logNamed, "", SIGABRT},
        {"overflow", true, "scenehost: a sanitizer reported a fault in the plug-in during the export" + logNamed,
         "AddressSanitizer: heap-buffer-overflow", 0},
        {"undefined", true, "scenehost: a sanitizer reported a fault in the plug-in during the export" + logNamed,
         "runtime error: signed integer overflow", 0},
    };
    const fs::path scene = write("empty.json", kEmptyScene);
    // A row at a time: a failed assertion ends its row only.
    const auto check = [&](const Case& c) {
        // Without a sanitizer nothing notices these faults, so the row is skipped.
        if (c.needsSanitizer && !kSanitized) return;  // nothing reports a quiet fault
        // Each fault gets its own temporary folder, so the log's folder can be checked exactly.
        const fs::path temporary = dir / ("tmp-" + std::string(c.fault));
        fs::create_directories(temporary);
        scenehosttest::ChildSetup setup;
        setup.workingFolder = dir;
        // TAVREL_FIXTURE_FAULT picks the fault. TMPDIR sets where the captured plug-in output is
        // kept, which is the file the error must name.
        setup.environment = {{"TAVREL_FIXTURE_FAULT", c.fault}, {"TMPDIR", temporary.string()}};
        const RunResult r =
            scenehosttest::runScenehost(dir, {"export", scene.string(), std::string("out-") + c.fault + ".scene", "--plugin", kFaultyExporter}, setup);
        EXPECT_NE(r.exitCode, 0);
        // Under a sanitizer its own handler may end the process, with an exit.
        if (!kSanitized && c.signal) {
            EXPECT_EQ(r.signal, c.signal) << r.exitCode;
        }
        // ASSERT, since the path is cut out of the error below.
        ASSERT_EQ(r.err.rfind(c.words, 0), 0u) << r.err;
        // The log path is the rest of the first line: for "<words>P\n" this gives P.
        const std::string named = r.err.substr(c.words.size(), r.err.find('\n') - c.words.size());
        // P may be relative to the test folder or absolute. Joining it to the folder and
        // normalising it gives one absolute path, whose folder must be this row's temporary
        // folder.
        EXPECT_EQ(fs::absolute(dir / named).lexically_normal().parent_path(), temporary) << named;
        const std::string log = readFile(dir / named);
        EXPECT_NE(log.find("fixture: exporting "), std::string::npos) << log;
        EXPECT_NE(log.find(c.report), std::string::npos) << log;
        EXPECT_EQ(r.out, "");
        // No output file is made for a failed export.
        EXPECT_FALSE(fs::exists(dir / (std::string("out-") + c.fault + ".scene")));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        check(c);
    }
}

// A signal sent to scenehost while the plug-in exports ends the export. A
// fatal one is told as a crash, with the log it leaves; a stopping one in
// one line that says what the folder may now hold, the captured output is
// removed, and the process ends as the signal ends it. One the process was
// started ignoring (as under nohup) stays ignored.
TEST_F(SceneHostTest, ASignalSentDuringAnExportEndsItAndSaysSo) {
    // `logKept` is true for fatal signals, whose captured output stays for the crash report.
    // `ignored` marks the row whose signal is ignored from the start.
    struct Case {
        int signal;
        const char* told;  // the console's first words; empty: the export goes on
        bool logKept;
        bool ignored = false;
    };
    // The fixed end of the line for a stopping signal.
    const std::string stopped = "; its folder may hold files of both the earlier export and this one\n";
    // Two fatal signals, three stopping ones, and SIGHUP again when ignored from the start, as
    // under nohup.
    const Case cases[] = {
        {SIGSEGV, "scenehost: the plug-in crashed during the export (SIGSEGV, an invalid memory access); the plug-in's "
                  "output and the report are in ", true},
        {SIGFPE, "scenehost: the plug-in crashed during the export (SIGFPE, an arithmetic fault); the plug-in's "
                 "output and the report are in ", true},
        {SIGTERM, "scenehost: the export to out.scene was stopped by SIGTERM", false},
        {SIGINT, "scenehost: the export to out.scene was stopped by SIGINT", false},
        {SIGHUP, "scenehost: the export to out.scene was stopped by SIGHUP", false},
        {SIGHUP, "", false, true},
    };
    const fs::path scene = write("empty.json", kEmptyScene);
    // A lambda, so a failed ASSERT ends only its row.
    const auto check = [&](const Case& c) {
        // A new temporary folder and no earlier out.scene for each row, so the empty-folder and
        // "Exported" checks see only this row's run.
        const fs::path temporary = dir / "tmp";
        fs::remove_all(temporary);
        fs::create_directories(temporary);
        fs::remove(dir / "out.scene");
        scenehosttest::ChildSetup setup;
        setup.workingFolder = dir;
        // With "wait", the plug-in writes part of the scene and waits, so the signal arrives in
        // the middle of the export.
        setup.environment = {{"TAVREL_FIXTURE_FAULT", "wait"}, {"TMPDIR", temporary.string()}};
        // Set in the child before scenehost starts, so scenehost begins with the signal already
        // ignored.
        if (c.ignored) setup.ignoredSignals = {c.signal};
        const pid_t child = scenehosttest::startScenehost(dir, {"export", scene.string(), "out.scene", "--plugin", kFaultyExporter}, setup);
        // The plug-in waits once its scene document is written in part.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(dir / "out.scene.part") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Without the partial file the signal would not arrive during the export, so the row stops
        // here.
        ASSERT_TRUE(fs::exists(dir / "out.scene.part"));
        kill(child, c.signal);
        if (c.ignored) {
            // Gives the ignored signal time to arrive. Then the go file lets the waiting plug-in
            // finish; had the signal taken effect, it would already show.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            write("out.scene.go", "");
        }
        // Waits for the child and reads what it printed.
        const RunResult r = scenehosttest::finishScenehost(dir, child);
        // Removed so the next row waits for its own partial file.
        fs::remove(dir / "out.scene.part");
        fs::remove(dir / "out.scene.go");
        // An empty `told` means the export goes on to success without any word of a stop.
        if (!*c.told) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err.find("stopped"), std::string::npos) << r.err;
            EXPECT_NE(r.out.find("\nExported out.scene\n"), std::string::npos) << r.out;
            return;
        }
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(r.err.rfind(c.told, 0), 0u) << r.err;
        // A stopping signal ends the process with that signal, prints exactly one line, and leaves
        // the temporary folder empty.
        if (!c.logKept) {
            EXPECT_EQ(r.signal, c.signal) << r.exitCode;
            EXPECT_EQ(r.err, c.told + stopped);
            EXPECT_TRUE(fs::is_empty(temporary)) << "the captured output is removed";
            return;
        }
        // Under a sanitizer, its handler may end the process with an exit instead.
        if (!kSanitized) {
            EXPECT_EQ(r.signal, c.signal) << r.exitCode;
        }
        // The path after `told` is read without the test folder in front of it, so it must be the
        // full path under the absolute TMPDIR.
        const std::string named = r.err.substr(std::strlen(c.told), r.err.find('\n') - std::strlen(c.told));
        EXPECT_EQ(fs::path(named).parent_path(), temporary) << named;
        EXPECT_NE(readFile(named).find("fixture: exporting "), std::string::npos) << named;
    };
    for (const Case& c : cases) {
        // strsignal gives the signal's readable name for the trace.
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignored ? ", ignored" : ""));
        check(c);
    }
}

// A stop signal at any moment of a run says that the run stopped and how far
// it had come, leaves no captured output behind and ends the process as the
// signal ends it: before the export (scenehost reading its scene from a pipe
// that gives nothing yet), and after it, once its log is saved (printing its
// report into a pipe that is full).
TEST_F(SceneHostTest, AStopSignalAtAnyMomentOfARunSaysHowFarItCame) {
    // One temporary folder shared by both phases; each phase checks that it is empty afterwards.
    const fs::path temporary = dir / "tmp";
    fs::create_directories(temporary);
    scenehosttest::ChildSetup setup;
    setup.workingFolder = dir;
    // No fault variable, so the default plug-in is used.
    setup.environment = {{"TMPDIR", temporary.string()}};
    // Sends SIGTERM, then waits for the child and collects its output.
    const auto stop = [&](pid_t child) {
        kill(child, SIGTERM);
        return scenehosttest::finishScenehost(dir, child);
    };
    {
        SCOPED_TRACE("before the export");
        const fs::path scene = dir / "piped.json";
        // A named pipe as the scene file. scenehost's open of it waits for a writer, and its read
        // waits for data.
        ASSERT_EQ(mkfifo(scene.c_str(), 0600), 0);
        const pid_t child = scenehosttest::startScenehost(dir, {"export", "piped.json", "out.scene"}, setup);
        // Opened once scenehost opens its end: it reads its scene then.
        const int writer = open(scene.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        // Stopped while it reads, before any export.
        const RunResult r = stop(child);
        // Closed only after the child has ended, so scenehost never saw end of file.
        close(writer);
        EXPECT_EQ(r.signal, SIGTERM) << r.exitCode;
        EXPECT_EQ(r.err, "scenehost: the run was stopped by SIGTERM before the export to out.scene began; nothing "
                         "was written\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / "out.scene"));
        // Nothing was captured before the export, so the folder stays empty.
        EXPECT_TRUE(fs::is_empty(temporary));
    }
    {
        SCOPED_TRACE("after the export");
        const fs::path report = dir / "report";
        // A named pipe filled to capacity, so anything scenehost prints into it waits for room.
        const scenehosttest::FullPipe pipe(report);
        // IsFull is false if the pipe could not be made or opened; the phase cannot run then.
        ASSERT_TRUE(pipe.IsFull());
        // scenehost's standard output goes into the full pipe instead of the "stdout" file, so
        // printing its report blocks.
        setup.standardOutput = report;
        const pid_t child = scenehosttest::startScenehost(dir, {"export", TAVREL_EXAMPLE_SCENE, "out.scene"}, setup);
        // Once the log is saved the export is over, and the report waits
        // for room in the pipe.
        const fs::path log = dir / "exportlogs" / "scenehost.log";
        // Polls for up to 30 seconds for the saved log, which marks the end of the export.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(log) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(log));
        // Stopped while its report waits on the pipe.
        const RunResult r = stop(child);
        EXPECT_EQ(r.signal, SIGTERM) << r.exitCode;
        // The error says the export ended but its report may be cut short.
        EXPECT_EQ(r.err, "scenehost: the run was stopped by SIGTERM after the export to out.scene ended; its report "
                         "may not be printed in full\n");
        // The export had finished, so its scene file stays.
        EXPECT_TRUE(fs::exists(dir / "out.scene"));
        // Even after a finished export, the captured output is removed on a stop.
        EXPECT_TRUE(fs::is_empty(temporary)) << "the captured output is removed";
    }
}
