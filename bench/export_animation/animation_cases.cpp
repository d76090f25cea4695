/*
 * Plans the animation benchmark's cases and drives each one through stages run in child processes.
 * PlanCases lists the unskinned grid first and then one skinned grid for every bones and keys
 * pair. RunCases prepares every case first: it writes the case's scene and text export, then
 * records the text sizes and the key frame count. After that it runs rounds of the measured whole
 * export and, for skinned cases, the skeleton conversion by this program and by the peer
 * converter. Each case works in its own folder under the work folder, named from its bone and key
 * counts. A case that has a failure recorded once preparation ends is left out of every round.
 */
#include "animation_cases.h"

#include <filesystem>
#include <fstream>

namespace exportbench {

namespace fs = std::filesystem;

namespace {

std::string FolderName(const GridScene& grid) {
    // Every case with no bones shares the folder "unskinned". A skinned case gets a folder such as
    // "bones-200-keys-1000".
    if (grid.bones <= 0) return "unskinned";
    return "bones-" + std::to_string(grid.bones) + "-keys-" + std::to_string(grid.keysPerBone);
}

// The first file under `folder` whose name ends in `suffix`.
fs::path FindFile(const fs::path& folder, const std::string& suffix) {
    // Directory order is unspecified, so if several names match, which one comes back is not
    // fixed. A name must be strictly longer than the suffix, so a file named only ".mesh.xml" is
    // passed over.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return entry.path();
    }
    // An empty path means no match, and callers test for it.
    return fs::path();
}

// Line by line: this process stays small, since a child it starts counts
// this process's peak as its own.
long CountKeyframes(const fs::path& skeletonText) {
    std::ifstream in(skeletonText, std::ios::binary);
    long count = 0;
    // This counts lines that hold the opening tag, not the tags themselves.
    for (std::string line; std::getline(in, line);)
        if (line.find("<keyframe ") != std::string::npos) ++count;
    return count;
}

struct CasePaths {
    // Prepare and RunRound each rebuild these paths from the same options and grid, so both stages
    // agree on where the scene and its outputs are.
    explicit CasePaths(const AnimationOptions& options, const GridScene& grid)
        : folder(fs::path(options.work) / FolderName(grid)), scene((folder / "grid.json").string()) {}
    fs::path folder;
    std::string scene;
};

bool Prepare(const AnimationOptions& options, AnimationCase& c) {
    const CasePaths paths(options, c.grid);
    // The stages write into these subfolders and do not create them.
    for (const char* sub : {"text", "export", "convert", "peer"}) fs::create_directories(paths.folder / sub);
    CaseRunner run(options.self, paths.folder.string());
    // The text stage runs only if the scene stage succeeded, and neither is part of the measured
    // rounds.
    if (!run.Stage("scene",
                   {"--scene", paths.scene, "--triangles", std::to_string(c.grid.triangles), "--bones",
                    std::to_string(c.grid.bones), "--keys", std::to_string(c.grid.keysPerBone)},
                   c) ||
        !run.Stage("text", {"--scene", paths.scene, "--output", (paths.folder / "text" / "grid.scene").string()}, c))
        return false;
    const fs::path meshText = FindFile(paths.folder / "text", ".mesh.xml");
    // The size is in MiB: 3145728 bytes / 2^20 = 3.0.
    if (!meshText.empty()) c.meshTextMB = double(fs::file_size(meshText)) / (1 << 20);
    // An unskinned case has no skeleton text, so there is nothing more to record.
    if (!c.Skinned()) return true;
    const fs::path skeletonText = FindFile(paths.folder / "text", ".skeleton.xml");
    if (skeletonText.empty()) {
        c.failure = "the export wrote no skeleton text";
        return false;
    }
    c.skeletonTextMB = double(fs::file_size(skeletonText)) / (1 << 20);
    c.counts["keyframes"] = CountKeyframes(skeletonText);
    return true;
}

bool RunRound(const AnimationOptions& options, AnimationCase& c) {
    const CasePaths paths(options, c.grid);
    CaseRunner run(options.self, paths.folder.string());
    if (!run.Stage("export", {"--scene", paths.scene, "--output", (paths.folder / "export" / "grid.scene").string()},
                   c))
        return false;
    if (!c.Skinned()) return true;
    // Every round converts the skeleton text written during preparation, so each round reads the
    // same input.
    const std::string text = FindFile(paths.folder / "text", ".skeleton.xml").string();
    // The peer converter runs only when it was found, and only after this program's conversion
    // succeeded. Both converters read the same text.
    return run.Process("convert",
                       {options.self, "--stage", "convert-skeleton", "--source", text, "--output",
                        (paths.folder / "convert" / "grid.skeleton").string(), "--result",
                        (paths.folder / "unused.txt").string()},
                       c) &&
           (options.peer.empty() ||
            run.Process("peer",
                        {options.peer, "-q", "-log", (paths.folder / "peer" / "grid.skeleton.log").string(), text,
                         (paths.folder / "peer" / "grid.skeleton").string()},
                        c));
}

}  // namespace

std::vector<AnimationCase> PlanCases(const AnimationOptions& options) {
    // With bones 10,50,200 and keys 100,1000 this gives 1 + 3×2 = 7 cases.
    std::vector<AnimationCase> cases(1);
    cases[0].grid = MakeGridScene(options.triangles, Smoothing::OneGroup);
    for (long bones : options.bones)
        for (long keys : options.keys) {
            AnimationCase c;
            c.grid = MakeGridScene(options.triangles, Smoothing::OneGroup, int(bones), int(keys));
            cases.push_back(c);
        }
    return cases;
}

void RunCases(const AnimationOptions& options, std::vector<AnimationCase>& cases) {
    for (AnimationCase& c : cases) Prepare(options, c);
    // With repeat 2 and 7 cases, each case's export stage runs twice, in the order 1..7, 1..7.
    for (int round = 0; round < options.repeat; ++round)
        for (AnimationCase& c : cases)
            if (c.failure.empty()) RunRound(options, c);
}

}  // namespace exportbench
