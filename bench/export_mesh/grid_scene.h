// The benchmark's host scenes: one grid mesh of a given number of triangles,
// written as a scene file the way the stand-in host writes one.
#pragma once

#include <string>

namespace exportbench {

enum class Smoothing {
    OneGroup,      // every face in smoothing group 1: vertices are shared
    GroupPerFace,  // no two faces that share a vertex share a group: faceted
};

const char* SmoothingName(Smoothing smoothing);

// A curved grid of `triangles` faces (two per cell) with one UV channel that
// follows the vertices, a standard material, and scene settings that export
// meshes and materials with binary output. The surface is curved so that
// faceted faces really get vertices of their own.
struct GridScene {
    long triangles = 0;
    Smoothing smoothing = Smoothing::OneGroup;
    int columns = 0;
    int rows = 0;
};

// Cells as near square as the count allows; `triangles` must be even.
GridScene MakeGridScene(long triangles, Smoothing smoothing);

// The scene settings text of the grid's scene (document property 1/6).
std::string SceneSettingsText(bool binaryOutput);

// Writes the scene file; false with `error` set.
bool WriteGridScene(const GridScene& grid, const std::string& path, std::string& error);

}  // namespace exportbench
