// The samples of scenehost's output in the README and the docs, run as they
// are written: each must show what its command prints today, from the
// repository's top folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "readme_samples.h"

namespace fs = std::filesystem;
using namespace readmesamples;

namespace {

// Runs scenehost in `folder` with its standard output and error in one
// stream, as a terminal shows them; returns that stream's lines.
std::vector<std::string> RunScenehost(const fs::path& folder, const std::vector<std::string>& arguments, int& exitCode) {
    const fs::path output = folder / ".output";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string program = TAVREL_SCENEHOST;
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{program.data()};
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(output);
    std::vector<std::string> lines = Lines(in);
    fs::remove(output);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(ReadmeSamplesTest, EverySampleOfScenehostShowsWhatItPrints) {
    const std::vector<Sample> samples = AllSamples();
    // The README's first sample, the example's export, must stay one of them.
    bool exportSample = false;
    for (const Sample& sample : samples)
        exportSample |= sample.arguments == std::vector<std::string>{"export", "examples/tower-scene.json",
                                                                     "out/tower-scene.scene"};
    EXPECT_TRUE(exportSample) << "README.md has no sample of: " << kProgram
                              << " export examples/tower-scene.json out/tower-scene.scene";

    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const fs::path folder = fs::temp_directory_path() / ("tavrel_readme_" + std::to_string(getpid()) + "_" +
                                                             std::to_string(i));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_directory_symlink(kSourceDir / "examples", folder / "examples");
        int exitCode = -1;
        const std::vector<std::string> printed = RunScenehost(folder, sample.arguments, exitCode);
        EXPECT_EQ(exitCode, 0) << sample.where;
        EXPECT_TRUE(Matches(sample.output, 0, printed, 0))
            << sample.where << ": the sample shows\n" << Joined(sample.output) << "and the command prints\n"
            << Joined(printed);
        fs::remove_all(folder);
    }
}

// The script that the dialog docs give for the animation settings dialog and
// its bone dialogs does what its comments say on the example's walker.
TEST(ReadmeSamplesTest, TheAnimationSettingsScriptOfTheDocsStoresWhatItSays) {
    std::ifstream in(kSourceDir / "docs" / "dialog-script.md");
    const std::vector<std::string> lines = Lines(in);
    std::string script;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind("A script reaches them", 0) != 0) ++i;
    while (i < lines.size() && lines[i] != "```") ++i;
    while (++i < lines.size() && lines[i] != "```") script += lines[i] + "\n";
    ASSERT_NE(script.find("click 1082"), std::string::npos) << script;

    const fs::path folder = fs::temp_directory_path() / ("tavrel_docs_script_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "animation.actions") << script;
    int exitCode = -1;
    const std::vector<std::string> printed =
        RunScenehost(folder,
                     {"object-settings", (kSourceDir / "examples" / "tower-scene.json").string(), "out.json",
                      "--script", "animation.actions", "--select", "Walker"},
                     exitCode);
    EXPECT_EQ(exitCode, 0) << Joined(printed);
    std::ifstream savedFile(folder / "out.json");
    std::stringstream saved;
    saved << savedFile.rdbuf();
    // The walk's note, as the three dialogs left it.
    EXPECT_NE(saved.str().find("\"animationName=walk\\r\\nscale=2\\r\\nexportBoneTree Walker Head=false\\r\\n"
                               "removeBoneTranslation Walker Hips=x\\r\\n\""),
              std::string::npos)
        << saved.str().substr(0, 200);
    fs::remove_all(folder);
}

}  // namespace
