// The level benchmarks' host scenes: a level of props that are instances of
// a few objects, each object's props sharing one mesh file through their
// "meshName", as a level designer exports a level; and a level of ground
// tiles, each a mesh of its own.
#pragma once

class HostScene;

namespace exportbench {

// How many objects the props are instances of.
constexpr int kLevelObjects = 20;

// `props` props, "Prop<i>", instances of kLevelObjects curved grids of about
// `triangles` faces each, turned, scaled and spread over the ground; every
// third one a box body of the physics document. The scene settings export
// meshes, materials and OPAL physics, with binary output.
void BuildLevel(long props, long triangles, HostScene& scene);

// What a level of tiles exports: meshes with binary output, meshes as texts
// only, or no meshes at all.
enum class TileOutput { Binary, TextOnly, NoMeshes };

// `tiles` ground tiles, "Tile<i>", side by side, each its own object: a
// curved grid of `cells` by `cells` cells (two faces each) with its own mesh
// file of the default name (its node's), and one material.
void BuildTileLevel(long tiles, int cells, TileOutput output, HostScene& scene);

}  // namespace exportbench
