/*
 * Runs the host's side of the stages: it writes the grid's scene file, loads it into the host's
 * core interface and exports it. StageClock times each step, and the figures go into StageResults.
 * Load and write failures are told on standard error after the program name, and each stage
 * returns 1 when a step fails.
 */
#include "host_export.h"

#include <filesystem>
#include <iostream>

#include "TavrelSceneExporter.h"
#include "interface.h"
#include "scenefile.h"

namespace exportbench {

namespace fs = std::filesystem;

namespace {

bool LoadScene(const std::string& path, const char* program) {
    std::string error;
    if (scenefile::LoadSceneFile(path, *GetCOREInterface(), error)) return true;
    std::cerr << program << ": " << error << "\n";
    return false;
}

// The export runs in the folder of `path`: skeleton files carry no folder
// and land in the current one, as for a host started there.
bool ExportScene(const std::string& path) {
    // The path is made absolute before the folder changes, so a relative output path still names
    // the same file.
    const fs::path target = fs::absolute(path);
    const fs::path before = fs::current_path();
    fs::current_path(target.parent_path());
    Tavrel::TavrelSceneExporter exporter;
    const bool exported = exporter.DoExport(target.string().c_str(), nullptr, GetCOREInterface(), TRUE, 0) == 1;
    // The previous working folder is restored so that later steps resolve relative paths as
    // before.
    fs::current_path(before);
    return exported;
}

}  // namespace

int WriteSceneStage(const GridScene& grid, const std::string& scenePath, const char* program) {
    std::string error;
    if (WriteGridScene(grid, scenePath, error)) return 0;
    std::cerr << program << ": " << error << "\n";
    return 1;
}

int LoadStage(const std::string& scenePath, StageResults& results, const char* program) {
    StageClock clock;
    if (!LoadScene(scenePath, program)) return 1;
    results.Add("load", clock.Stop());
    return 0;
}

int TextExportStage(const std::string& scenePath, const std::string& outputPath, StageResults& results,
                    const char* program) {
    if (!LoadScene(scenePath, program)) return 1;
    // Set after loading, so the loaded file's settings are replaced with text output before the
    // export, outside the timed span.
    GetCOREInterface()->Scene().SetProperty(1, 6, SceneSettingsText(false).c_str());
    StageClock clock;
    if (!ExportScene(outputPath)) return 1;
    results.Add("text", clock.Stop());
    return 0;
}

int WholeExportStage(const std::string& scenePath, const std::string& outputPath, StageResults& results,
                     const char* program) {
    StageClock clock;
    if (!LoadScene(scenePath, program)) return 1;
    results.Add("export-load", clock.Stop());
    if (!ExportScene(outputPath)) return 1;
    results.Add("export", clock.Stop());
    return 0;
}

}  // namespace exportbench
