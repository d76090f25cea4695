// How many vertices a mesh the export wrote holds, for scenehost's summary:
// from its text when the text is kept, else from its binary file.
#pragma once

#include <cstddef>
#include <string>

namespace SceneHost {

// The "<vertex>" elements of a mesh text.
std::size_t VerticesOfMeshText(const std::string& path);

// The vertices of a binary mesh: those of its shared geometry and of every
// submesh's own, in either byte order; 0 for a file that is no binary mesh.
std::size_t VerticesOfBinaryMesh(const std::string& path);

}  // namespace SceneHost
