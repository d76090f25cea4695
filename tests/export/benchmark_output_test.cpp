// The files an export of the benchmarks' scenes writes, small versions of
// them, with binary and with text output, stay byte for byte what they were
// when the golden list was made: work that makes the export faster must not
// change a byte of it. The list holds each file's size and FNV-1a hash; when
// an intended change of the output lands, delete the list and run the test
// once to write it anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "grid_scene.h"
#include "node_scenes.h"
#include "scene_export_fixture.h"

namespace {

using exportbench::GridScene;
using exportbench::MakeGridScene;
using exportbench::Smoothing;

struct BenchmarkSceneCase {
    const char* name;
    long triangles;
    Smoothing smoothing;
    int bones;
    int keysPerBone;
};

const BenchmarkSceneCase kCases[] = {
    {"grid_one_group", 200, Smoothing::OneGroup, 0, 0},
    {"grid_group_per_face", 120, Smoothing::GroupPerFace, 0, 0},
    {"skinned_one_group", 240, Smoothing::OneGroup, 6, 9},
    {"skinned_group_per_face", 96, Smoothing::GroupPerFace, 5, 12},
};

// The node benchmarks' scenes, small.
struct NodeSceneCase {
    const char* name;
    std::function<void(HostScene&)> build;
};

const NodeSceneCase kNodeCases[] = {
    {"target_groups", [](HostScene& scene) { exportbench::BuildTargetGroups(3, scene); }},
    {"wide_group_plain",
     [](HostScene& scene) { exportbench::BuildWideGroup(5, exportbench::WideShape::PlainChildren, scene); }},
    {"wide_group_targets",
     [](HostScene& scene) { exportbench::BuildWideGroup(6, exportbench::WideShape::TargetCameras, scene); }},
};

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string GoldenPath() { return std::string(TAVREL_EXPORT_GOLDEN_DIR) + "/benchmark_scenes.hashes"; }

class BenchmarkOutputTest : public testexport::SceneExportTest {
protected:
    // "case/output/file size hash" of every file under `folder`, logs left
    // out: they hold the time of the run.
    void ListFiles(const std::string& label, std::map<std::string, std::string>& list) {
        for (const auto& entry : testexport::fs::recursive_directory_iterator(directory)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".log") continue;
            const std::string bytes = testexport::ReadFile(entry.path());
            char line[64];
            std::snprintf(line, sizeof line, "%zu %016llx", bytes.size(),
                          static_cast<unsigned long long>(Fnv1a(bytes)));
            list[label + "/" + testexport::fs::relative(entry.path(), directory).generic_string()] = line;
        }
    }
};

TEST_F(BenchmarkOutputTest, ExportedFilesOfTheBenchmarkScenesAreUnchanged) {
    std::map<std::string, std::string> written;
    for (const BenchmarkSceneCase& c : kCases) {
        for (bool binary : {true, false}) {
            scene = &GetCOREInterface()->NewScene();
            testexport::fs::remove_all(directory);
            testexport::fs::create_directories(directory);
            const GridScene grid = MakeGridScene(c.triangles, c.smoothing, c.bones, c.keysPerBone);
            exportbench::BuildGridScene(grid, *scene);
            SetSceneSettings(exportbench::SceneSettingsText(binary).c_str());
            // Skeleton files land in the current folder.
            const testexport::fs::path before = testexport::fs::current_path();
            testexport::fs::current_path(directory);
            const int exported = Export();
            testexport::fs::current_path(before);
            ASSERT_EQ(exported, 1) << c.name;
            ListFiles(std::string(c.name) + (binary ? "/binary" : "/text"), written);
        }
    }
    for (const NodeSceneCase& c : kNodeCases) {
        scene = &GetCOREInterface()->NewScene();
        testexport::fs::remove_all(directory);
        testexport::fs::create_directories(directory);
        c.build(*scene);
        ASSERT_EQ(Export(), 1) << c.name;
        ListFiles(c.name, written);
    }
    std::ostringstream text;
    for (const auto& [file, figures] : written) text << file << ' ' << figures << '\n';

    std::ifstream golden(GoldenPath());
    if (!golden) {
        std::ofstream(GoldenPath()) << text.str();
        FAIL() << "no golden list yet: wrote " << GoldenPath() << "; check it and run again";
    }
    std::map<std::string, std::string> expected;
    std::string line;
    while (std::getline(golden, line)) {
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) expected[line.substr(0, blank)] = line.substr(blank + 1);
    }
    for (const auto& [file, figures] : expected) {
        auto it = written.find(file);
        if (it == written.end()) ADD_FAILURE() << file << " is no longer written";
        else EXPECT_EQ(it->second, figures) << file << " changed (size and hash)";
    }
    for (const auto& [file, figures] : written)
        EXPECT_TRUE(expected.count(file)) << file << " is written, but not in the golden list";
}

}  // namespace
