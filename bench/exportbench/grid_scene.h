// The benchmarks' host scenes: one grid mesh of a given number of triangles,
// unskinned or skinned to a tree of animated bones, written as a scene file
// the way the stand-in host writes one.
#pragma once

#include <string>

class HostScene;
class TriObject;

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
//
// With `bones` > 0 the grid is skinned to that many bones in a binary tree
// (bone k's parent is bone (k - 1) / 2), spread along the grid, every vertex
// weighted to the bone of its band of columns and the next one. Each bone
// has `keysPerBone` rotation keys a tenth of a second apart (the root bone
// position keys too), and the skin two clips: the first half of the keys
// exported at key times ("keyed"), the second half sampled every tenth of a
// second ("sampled").
struct GridScene {
    long triangles = 0;
    Smoothing smoothing = Smoothing::OneGroup;
    int columns = 0;
    int rows = 0;
    int bones = 0;
    int keysPerBone = 0;
};

// Cells as near square as the count allows; `triangles` must be even.
GridScene MakeGridScene(long triangles, Smoothing smoothing, int bones = 0, int keysPerBone = 0);

// The scene settings text of the grid's scene (document property 1/6).
std::string SceneSettingsText(bool binaryOutput);

// The grid's mesh alone, as an object of `scene`.
TriObject* BuildGridMesh(const GridScene& grid, HostScene& scene);

// Builds the grid's scene into `scene`, an empty one.
void BuildGridScene(const GridScene& grid, HostScene& scene);

// Writes the scene file; false with `error` set.
bool WriteGridScene(const GridScene& grid, const std::string& path, std::string& error);

}  // namespace exportbench
