// One whole run of shadergen's search: the table of every permutation built
// again, then the closest-match scan.
#include <benchmark/benchmark.h>

#include "permutation_search.h"

namespace {

using namespace Tavrel::ShaderGen;

void BM_FindClosestMaterial(benchmark::State& state) {
  const feature_set wanted = program_wanted_features();
  for (auto _ : state) {
    std::string name;
    feature_set found{};
    benchmark::DoNotOptimize(find_closest_material(wanted, name, found, false));
    benchmark::DoNotOptimize(name);
  }
}
BENCHMARK(BM_FindClosestMaterial)->Unit(benchmark::kMillisecond);

void BM_EnumeratePermutations(benchmark::State& state) {
  for (auto _ : state) {
    program_registry registry;
    material_table table;
    enumerate_permutations(registry, table, false);
    state.counters["materials"] = static_cast<double>(table.size());
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_EnumeratePermutations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
