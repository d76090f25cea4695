#pragma once

// Mesh XML of a flat grid, generated: the large and the LOD-reducible meshes
// of the tests and the benchmark.

#include <cstddef>
#include <string>

namespace Tavrel::Testing {

// A grid of cells x cells quads (two triangles each) in one submesh with
// positions, normals and one texture coordinate set, in the exporter's
// number format (fixed, six decimals).
std::string GridMeshText(std::size_t cells);

} // namespace Tavrel::Testing
