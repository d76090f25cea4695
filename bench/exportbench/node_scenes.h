// The node benchmarks' host scenes: many nodes and no meshes, so that an
// export's time goes to walking, ordering and writing nodes; and a level of
// many small meshes, so that it goes to writing their files.
#pragma once

class HostScene;

namespace exportbench {

// `groups` groups at the top of the scene, "Group<i>", each holding a target
// camera and, after it, its target.
void BuildTargetGroups(long groups, HostScene& scene);

// What the wide group's children are.
enum class WideShape {
    PlainChildren,  // nodes without objects, as a group of markers
    TargetCameras,  // target cameras, each followed by its target
};

const char* WideShapeName(WideShape shape);

// One node at the top, "Props", holding `children` children of the shape:
// for target cameras half of them cameras and half their targets.
void BuildWideGroup(long children, WideShape shape, HostScene& scene);

// `meshes` boxes at the top of the scene, "Crate<i>", each a mesh of its own
// with one material, in a row; scene settings that export meshes and
// materials with text and binary output, so that each box writes its text,
// its binary mesh and its conversion log into one folder.
void BuildMeshFolder(long meshes, HostScene& scene);

}  // namespace exportbench
