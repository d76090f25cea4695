// A stop signal once scenehost has kept the plug-in's captured output as
// the log (it could not be saved in the log folder): the line that says the
// run stopped names where that output is, and the output stays there, as
// the line says, rather than going with the capture.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "FreshWorkingFolder.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;
using scenehosttest::readFile;

namespace {

TEST(KeptCaptureStopTest, AStopAfterTheCaptureWasKeptNamesItAndLeavesIt) {
    const testsupport::FreshWorkingFolder folder("tavrel_kept_capture_");
    const fs::path dir = folder.Path(), temporary = dir / "tmp";
    fs::create_directories(temporary);
    // The scene file is where scenehost's log would go: the log is never
    // saved over it, so the capture is kept instead.
    fs::create_directories(dir / "exportlogs");
    fs::copy_file(TAVREL_EXAMPLE_SCENE, dir / "exportlogs" / "scenehost.log");

    // A full pipe for the report: scenehost waits in it once the export is over.
    const fs::path report = dir / "report";
    const scenehosttest::FullPipe pipe(report);
    ASSERT_TRUE(pipe.IsFull());
    scenehosttest::ChildSetup setup;
    setup.workingFolder = dir;
    setup.environment = {{"TMPDIR", temporary.string()}};
    setup.standardOutput = report;
    const pid_t child = scenehosttest::startScenehost(dir, {"export", "exportlogs/scenehost.log", "out.scene"}, setup);
    // The line that says where the capture is kept comes before the report.
    const std::string keptIn = "), so it is kept in ";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string told;
    while (std::chrono::steady_clock::now() < until) {
        told = readFile(dir / "stderr");
        if (const size_t at = told.find(keptIn); at != std::string::npos && told.find('\n', at) != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const size_t at = told.find(keptIn);
    ASSERT_NE(at, std::string::npos) << told;
    const std::string kept = told.substr(at + keptIn.size(), told.find('\n', at) - at - keptIn.size());
    // The report is waiting for room in the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGTERM);
    const scenehosttest::RunResult r = scenehosttest::finishScenehost(dir, child);

    EXPECT_EQ(r.signal, SIGTERM) << r.exitCode;
    const std::string stopped = "scenehost: the run was stopped by SIGTERM after the export to out.scene ended; its "
                                "report may not be printed in full; the plug-in's output is in " + kept + "\n";
    ASSERT_GE(r.err.size(), stopped.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - stopped.size()), stopped) << r.err;
    EXPECT_EQ(fs::path(kept).parent_path(), temporary);
    EXPECT_NE(readFile(kept).find("XMLMeshSerializer"), std::string::npos) << kept;
    EXPECT_EQ(readFile(dir / "exportlogs" / "scenehost.log"), readFile(TAVREL_EXAMPLE_SCENE));
    EXPECT_TRUE(fs::exists(dir / "out.scene"));
}

}  // namespace
