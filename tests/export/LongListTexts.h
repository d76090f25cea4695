#pragma once

// Mesh and skeleton texts whose lists (vertices, faces, bone assignments,
// pose offsets, key frames) run to many items, some of them named unlike
// their neighbours: a reader takes any child of a vertex buffer or a face
// list, and a reader that looks for its first "poseoffset" or "keyframe"
// skips what comes before it and then takes every child that follows.

#include <cstddef>
#include <string>

namespace Tavrel::Testing {

// Shared geometry of count vertices (vertex i at (i, i % 7, -i / 2), the
// middle one written <Vertex>), a submesh of count - 2 faces over it (face i
// is i, i + 1, i + 2; the middle one <Face>), count bone assignments (vertex
// i to bone i % 3, the middle one <assignment>), a pose "smile" that moves
// every vertex i by (0, i + 1, 0) and whose middle offset is <PoseOffset>, and an
// animation "talk" of count pose key frames at i / count (the middle one
// <KeyFrame>). The pose and the key frames begin with a <note/>, which the
// readers skip.
std::string LongListMesh(std::size_t count);

// Bones "Hip" and "Spine 1.2" (a child of Hip) and an animation "walk" whose
// track on Hip has count key frames (key frame i at time i / 100, moved to
// (i, 0, 0)), begun by a <note/> and with the middle one written <KeyFrame>.
std::string LongListSkeleton(std::size_t count);

} // namespace Tavrel::Testing
