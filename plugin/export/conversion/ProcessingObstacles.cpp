/*
 * Decides, before an optional engine step on a mesh, whether something in the mesh stands in its
 * way, returning a sentence that names the first submesh at fault, or nothing when the step may
 * run. Small helpers pick a submesh's vertex data, shared or its own, and test it for a position
 * element and for a non-empty index buffer. UnpositionedSubMesh runs the position test over the
 * shared data and then over each submesh in order, and both of the first two checks rely on it.
 */
#include "ProcessingObstacles.h"

#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

namespace Tavrel {

namespace {

std::string SubMeshName(std::size_t index)
{
    return "submesh " + std::to_string(index);
}

const Ogre::VertexData* VerticesOf(const Ogre::Mesh& mesh, const Ogre::SubMesh& subMesh)
{
    // A submesh on shared vertices reads the mesh's data, which is null when the mesh has none.
    return subMesh.useSharedVertices ? mesh.sharedVertexData : subMesh.vertexData;
}

bool HasPositions(const Ogre::VertexData* vertexData)
{
    return vertexData && vertexData->vertexCount > 0 &&
           vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
}

const char* OperationName(Ogre::RenderOperation::OperationType type)
{
    switch (type) {
    case Ogre::RenderOperation::OT_TRIANGLE_STRIP: return "a triangle strip";
    case Ogre::RenderOperation::OT_TRIANGLE_FAN: return "a triangle fan";
    default: return "not a triangle list";
    }
}

bool HasFaces(const Ogre::IndexData* indexData)
{
    return indexData && indexData->indexBuffer && indexData->indexCount > 0;
}

// Every step below reads the positions of every submesh.
std::optional<std::string> UnpositionedSubMesh(const Ogre::Mesh& mesh)
{
    // Shared data is tested only when it is present; a submesh that uses it on a mesh without it
    // fails in the loop instead.
    if (mesh.sharedVertexData && !HasPositions(mesh.sharedVertexData))
        return "the shared geometry has no vertex positions";
    for (std::size_t i = 0; i < mesh.getNumSubMeshes(); ++i)
        if (!HasPositions(VerticesOf(mesh, *mesh.getSubMesh(i))))
            return SubMeshName(i) + " has no vertex positions";
    return std::nullopt;
}

} // namespace

std::optional<std::string> EdgeListObstacle(const Ogre::Mesh& mesh)
{
    if (std::optional<std::string> why = UnpositionedSubMesh(mesh))
        return why;
    // The edge builder reads the index buffer of every submesh at every level
    // it builds: the full level, and the generated ones.
    const std::size_t levels = mesh.hasManualLodLevel() ? 1 : mesh.getNumLodLevels();
    for (std::size_t i = 0; i < mesh.getNumSubMeshes(); ++i) {
        const Ogre::SubMesh& sm = *mesh.getSubMesh(i);
        if (!HasFaces(sm.indexData))
            return SubMeshName(i) + " has no faces";
        // getNumLodLevels counts the full level, so with 3 levels the loop checks mLodFaceList[0]
        // for level 1 and [1] for level 2; a shorter list fails at the first level it lacks.
        for (std::size_t level = 1; level < levels; ++level) {
            const Ogre::IndexData* faces = level <= sm.mLodFaceList.size() ? sm.mLodFaceList[level - 1] : nullptr;
            if (!faces || !faces->indexBuffer)
                return SubMeshName(i) + " has no faces at LOD level " + std::to_string(level);
        }
    }
    return std::nullopt;
}

std::optional<std::string> LodGenerationObstacle(const Ogre::Mesh& mesh)
{
    for (std::size_t i = 0; i < mesh.getNumSubMeshes(); ++i) {
        const Ogre::RenderOperation::OperationType type = mesh.getSubMesh(i)->operationType;
        if (type != Ogre::RenderOperation::OT_TRIANGLE_LIST)
            return SubMeshName(i) + " is " + OperationName(type) + "; levels are generated from triangle lists only";
    }
    return UnpositionedSubMesh(mesh);
}

std::optional<std::string> ExtremesObstacle(const Ogre::Mesh& mesh, std::size_t subMeshIndex)
{
    const Ogre::SubMesh& sm = *mesh.getSubMesh(subMeshIndex);
    if (!HasPositions(VerticesOf(mesh, sm)))
        return "it has no vertex positions";
    // Of shared vertices only those its faces use count.
    if (sm.useSharedVertices && !HasFaces(sm.indexData))
        return "it has no faces on the shared vertices";
    // A submesh with its own positioned vertices passes even without faces.
    return std::nullopt;
}

} // namespace Tavrel
