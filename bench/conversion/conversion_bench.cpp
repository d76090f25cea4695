// Time of one conversion of a generated grid mesh text, for grids of growing
// size: the cost per vertex must stay flat (no quadratic step in the reader,
// the writer or the driver). Run: build/plain/bench/conversion/bench_conversion

#include "ConversionDriver.h"
#include "GridMeshText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("tavrel-bench-" + name)).string();
}

Tavrel::ConversionOptions Options(const std::string& source, const std::string& destination, const char* kind)
{
    Tavrel::ConversionOptions options;
    options.sourcePath = source;
    options.destinationPath = destination;
    options.sourceKind = kind;
    options.logFilePath = TempPath("conversion.log");
    options.relayoutVertexBuffers = true;
    options.silent = true;
    return options;
}

// Grid cells per side; the grid has (cells + 1)^2 vertices and 2 cells^2 faces.
void GridSizes(benchmark::internal::Benchmark* b)
{
    for (int cells : {100, 300, 700})
        b->Arg(cells);
}

void BM_TextToBinary(benchmark::State& state)
{
    const std::size_t cells = static_cast<std::size_t>(state.range(0));
    const std::string text = TempPath("grid.mesh.xml"), binary = TempPath("grid.mesh");
    std::ofstream(text) << Tavrel::Testing::GridMeshText(cells);
    for (auto _ : state) {
        if (!Tavrel::RunConversion(Options(text, binary, "xml")).written)
            state.SkipWithError("conversion failed");
    }
    state.counters["vertices"] = double((cells + 1) * (cells + 1));
    state.counters["vertices/s"] =
        benchmark::Counter(double((cells + 1) * (cells + 1)) * state.iterations(), benchmark::Counter::kIsRate);
    std::remove(text.c_str());
    std::remove(binary.c_str());
}
BENCHMARK(BM_TextToBinary)->Apply(GridSizes)->Unit(benchmark::kMillisecond);

void BM_BinaryToText(benchmark::State& state)
{
    const std::size_t cells = static_cast<std::size_t>(state.range(0));
    const std::string text = TempPath("grid-in.mesh.xml"), binary = TempPath("grid-in.mesh"),
                      out = TempPath("grid-out.mesh.xml");
    std::ofstream(text) << Tavrel::Testing::GridMeshText(cells);
    if (!Tavrel::RunConversion(Options(text, binary, "xml")).written)
        state.SkipWithError("conversion failed");
    for (auto _ : state) {
        if (!Tavrel::RunConversion(Options(binary, out, "mesh")).written)
            state.SkipWithError("conversion failed");
    }
    state.counters["vertices/s"] =
        benchmark::Counter(double((cells + 1) * (cells + 1)) * state.iterations(), benchmark::Counter::kIsRate);
    std::remove(text.c_str());
    std::remove(binary.c_str());
    std::remove(out.c_str());
}
BENCHMARK(BM_BinaryToText)->Apply(GridSizes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
