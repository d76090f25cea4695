// The level benchmarks' host scene: a level of props that are instances of
// a few objects, each object's props sharing one mesh file through their
// "meshName", as a level designer exports a level.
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

}  // namespace exportbench
