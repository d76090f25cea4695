#pragma once

// What keeps the engine's optional processing steps from running on a mesh
// that the reader accepts: on these meshes the engine crashes, or asks for
// all the memory there is, instead of failing. Each check names the first
// submesh in the way, so that the step is skipped with a clear message
// before the engine is called.

#include <OgrePrerequisites.h>

#include <cstddef>
#include <optional>
#include <string>

namespace Tavrel {

std::optional<std::string> EdgeListObstacle(const Ogre::Mesh& mesh);
std::optional<std::string> LodGenerationObstacle(const Ogre::Mesh& mesh);
// Of one submesh: "it has ...".
std::optional<std::string> ExtremesObstacle(const Ogre::Mesh& mesh, std::size_t subMeshIndex);

} // namespace Tavrel
