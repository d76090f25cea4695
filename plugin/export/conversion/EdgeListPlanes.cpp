/*
 * Replaces every non-finite triangle plane in a mesh's edge lists with one recomputed in double
 * precision from the vertex positions. MakeEdgeListPlanesFinite visits the edge list of each LOD
 * level, and MakePlanesFinite recomputes each plane that has an infinite or NaN component through
 * UnitPlane. A vertex set's positions are read when a triangle first needs them and kept for the
 * triangles after it. Edge lists must already be built when this runs.
 */
#include "EdgeListPlanes.h"

#include "float_lengths.h"

#include <OgreEdgeListBuilder.h>
#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreVertexIndexData.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace Tavrel {

namespace {

// A plane with any infinite or NaN component, the distance w included, counts as not finite.
bool IsFinite(const Ogre::Vector4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Returns an empty vector when there is no position element. Otherwise it reads three floats from
// each vertex of the buffer that holds positions, stepping by that buffer's vertex size.
std::vector<Ogre::Vector3> PositionsOf(const Ogre::VertexData& data)
{
    const Ogre::VertexElement* element = data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!element)
        return {};
    const Ogre::HardwareVertexBufferSharedPtr buffer = data.vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    std::vector<Ogre::Vector3> positions(buffer->getNumVertices());
    unsigned char* vertex = static_cast<unsigned char*>(lock.pData);
    for (Ogre::Vector3& p : positions) {
        float* xyz = nullptr;
        element->baseVertexPointerToElement(vertex, &xyz);
        p = Ogre::Vector3(xyz[0], xyz[1], xyz[2]);
        vertex += buffer->getVertexSize();
    }
    return positions;
}

// The plane of the triangle as the engine orients it, with a unit normal.
Ogre::Vector4 UnitPlane(const Ogre::Vector3& v0, const Ogre::Vector3& v1, const Ogre::Vector3& v2)
{
    // The edges and their cross product are computed in double, so products of large float
    // coordinates do not overflow to infinity.
    const double a[3] = {double(v1.x) - v0.x, double(v1.y) - v0.y, double(v1.z) - v0.z};
    const double b[3] = {double(v2.x) - v0.x, double(v2.y) - v0.y, double(v2.z) - v0.z};
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = LengthOf(n[0], n[1], n[2]);
    // No area, or corners that are not finite: no side faces a light.
    if (!(length > 0) || !std::isfinite(length))
        return Ogre::Vector4::ZERO;
    // The distance is clamped into float range, so a w of 1e40 is stored as FLT_MAX.
    const double w = -(n[0] * v0.x + n[1] * v0.y + n[2] * v0.z) / length;
    return Ogre::Vector4(float(n[0] / length), float(n[1] / length), float(n[2] / length),
                         float(std::fmax(-FLT_MAX, std::fmin(w, FLT_MAX))));
}

void MakePlanesFinite(Ogre::EdgeData& edges)
{
    std::vector<std::vector<Ogre::Vector3>> positions(edges.edgeGroups.size());
    for (size_t t = 0; t < edges.triangles.size() && t < edges.triangleFaceNormals.size(); ++t) {
        Ogre::Vector4& plane = edges.triangleFaceNormals[t];
        if (IsFinite(plane))
            continue;
        const Ogre::EdgeData::Triangle& triangle = edges.triangles[t];
        // A triangle whose vertex set or corner index lies outside the data keeps its plane
        // unchanged.
        if (triangle.vertexSet >= edges.edgeGroups.size())
            continue;
        std::vector<Ogre::Vector3>& set = positions[triangle.vertexSet];
        if (set.empty())
            set = PositionsOf(*edges.edgeGroups[triangle.vertexSet].vertexData);
        const size_t* corner = triangle.vertIndex;
        if (corner[0] < set.size() && corner[1] < set.size() && corner[2] < set.size())
            plane = UnitPlane(set[corner[0]], set[corner[1]], set[corner[2]]);
    }
}

} // namespace

void MakeEdgeListPlanesFinite(Ogre::Mesh& mesh)
{
    // Each LOD level has its own edge list, and a level without one is skipped.
    for (unsigned short level = 0; level < mesh.getNumLodLevels(); ++level)
        if (Ogre::EdgeData* edges = mesh.getEdgeList(level))
            MakePlanesFinite(*edges);
}

} // namespace Tavrel
