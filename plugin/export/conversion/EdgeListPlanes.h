#pragma once

// The engine's edge lists keep each triangle's plane as (n, w): n the cross
// product of two edges, not made unit, and w = -n . v0, both in float. For a
// mesh far out or large (a vertex beyond about 1e13, or an edge beyond 1e19)
// they overflow to infinities and NaNs, which the binary mesh would hold.
// Shadows use only the sign of the plane at a point, so any positive multiple
// of it serves: such planes are replaced with planes of unit normal taken in
// double; every other plane keeps the engine's numbers.

#include <OgrePrerequisites.h>

namespace Tavrel {

void MakeEdgeListPlanesFinite(Ogre::Mesh& mesh);

} // namespace Tavrel
