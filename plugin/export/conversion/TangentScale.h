#pragma once

// The engine's tangent vectors are unit vectors, but the engine takes them
// through float squares of the faces' edges: for a mesh whose vertices lie
// beyond about 1e19 they come out zero or NaN, which the binary mesh would
// hold. A tangent does not change when the mesh is scaled, and scaling by a
// power of two is exact: such a mesh is scaled down for the engine's tangents
// and back up after, every position as it was.

#include <OgrePrerequisites.h>

#include <functional>

namespace Tavrel {

void WithPositionsInTangentRange(Ogre::Mesh& mesh, const std::function<void()>& buildTangents);

} // namespace Tavrel
