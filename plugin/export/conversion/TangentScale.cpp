#include "TangentScale.h"

#include "ScopeExit.h"

#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tavrel {

namespace {

// Up to here float squares of edges and of their products with texture
// coordinate steps stay finite; positions are scaled down only beyond it.
constexpr int kLargestExponent = 40;

std::vector<Ogre::VertexData*> VertexDataOf(Ogre::Mesh& mesh)
{
    std::vector<Ogre::VertexData*> data;
    if (mesh.sharedVertexData)
        data.push_back(mesh.sharedVertexData);
    for (Ogre::SubMesh* sub : mesh.getSubMeshes())
        if (!sub->useSharedVertices && sub->vertexData)
            data.push_back(sub->vertexData);
    return data;
}

// Calls `visit` with the three floats of every position.
template <class Visit>
void ForEachPosition(Ogre::VertexData& data, Ogre::HardwareBuffer::LockOptions lockOptions, Visit visit)
{
    const Ogre::VertexElement* element = data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!element)
        return;
    const Ogre::HardwareVertexBufferSharedPtr buffer = data.vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, lockOptions);
    unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
    for (size_t v = 0; v < buffer->getNumVertices(); ++v, vertex += buffer->getVertexSize()) {
        float* xyz = nullptr;
        element->baseVertexPointerToElement(vertex, &xyz);
        visit(xyz);
    }
}

void ScalePositions(Ogre::Mesh& mesh, int exponent)
{
    for (Ogre::VertexData* data : VertexDataOf(mesh))
        ForEachPosition(*data, Ogre::HardwareBuffer::HBL_NORMAL, [exponent](float* xyz) {
            for (int i = 0; i < 3; ++i)
                xyz[i] = std::ldexp(xyz[i], exponent);
        });
}

} // namespace

void WithPositionsInTangentRange(Ogre::Mesh& mesh, const std::function<void()>& buildTangents)
{
    float largest = 0;
    for (Ogre::VertexData* data : VertexDataOf(mesh))
        ForEachPosition(*data, Ogre::HardwareBuffer::HBL_READ_ONLY, [&largest](const float* xyz) {
            for (int i = 0; i < 3; ++i)
                largest = std::max(largest, std::fabs(xyz[i]));
        });
    const int exponent = std::isfinite(largest) ? std::ilogb(std::max(largest, 1.0f)) : 0;
    if (exponent <= kLargestExponent) {
        buildTangents();
        return;
    }
    // Vertices the engine splits for the tangents are copies of scaled ones:
    // scaling back after covers them too.
    ScalePositions(mesh, kLargestExponent - exponent);
    const ScopeExit back([&] { ScalePositions(mesh, exponent - kLargestExponent); });
    buildTangents();
}

} // namespace Tavrel
