// The mesh text of one large grid: vertex merging, normals and text, per
// mesh size. The cost per face stays flat as the grid grows.
#include <benchmark/benchmark.h>

#include "MeshExportScene.h"

namespace {

using Tavrel::MeshFileRecord;
using Tavrel::Testing::MakeGrid;
using Tavrel::Testing::MeshExportScene;

void BM_GridMeshText(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MeshExportScene scene;
    scene.AddMeshNode("grid", MakeGrid(scene.host, n), nullptr, state.range(1) ? "simpleMesh=true" : "");
    scene.Prepare();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<MeshFileRecord> records;
        Tavrel::MeshExporter exporter = scene.MakeExporter();
        exporter.BuildMeshes(records, scene.usedMaterials);
        bytes = records.at(0).meshText.size();
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(n) * n * 2);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["faces"] = double(n) * n * 2;
}

BENCHMARK(BM_GridMeshText)
    ->ArgsProduct({{100, 250, 500}, {0, 1}})
    ->ArgNames({"n", "simple"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
