// One mesh's normals by smoothing group: faces that share a smoothing-group
// bit at a vertex share one averaged normal there; a face in no group keeps
// its own face normal.
#pragma once

#include <memory>

#include "point3.h"
#include "tab.h"
#include "windef.h"

class Mesh;

namespace Tavrel {

// One entry of a vertex's chain: the summed (after Normalize, the unit)
// normal of the faces whose groups it holds. Copying copies the whole chain.
class VertexNormal {
public:
    VertexNormal() = default;
    VertexNormal(const Point3& n, DWORD groups) : normal(n), smoothingGroups(groups), initialised(true) {}
    VertexNormal(const VertexNormal& other);
    VertexNormal& operator=(const VertexNormal& other);
    VertexNormal(VertexNormal&&) noexcept = default;
    VertexNormal& operator=(VertexNormal&&) noexcept = default;
    ~VertexNormal();

    // Adds a face's normal to the first entry of the chain that shares a
    // group with `groups` (or is still empty), else to a new last entry.
    void Add(DWORD groups, const Point3& faceNormal);
    // Merges every later entry that shares a group with an entry into it,
    // then makes each remaining entry's normal a unit vector.
    void Normalize();
    // The entry a face of `groups` reads: the first from this one on that
    // shares a group, else the one that absorbed such an entry while the
    // chain was normalised, else the last entry.
    const VertexNormal& FindShared(DWORD groups) const;

    // Length of the chain from this entry on.
    int ChainLength() const;

    Point3 normal;
    DWORD smoothingGroups = 0;
    std::unique_ptr<VertexNormal> next;
    bool initialised = false;
    // The groups of the entries merged into this one by Normalize. They do
    // not widen `smoothingGroups`, which decides what merges.
    DWORD absorbedGroups = 0;
};

struct VertexNormalTable {
    Tab<VertexNormal> vertexNormals;  // one chain head per vertex
    Tab<Point3> faceNormals;          // one unit normal per face
    Tab<DWORD> faceSmoothingGroups;   // one mask per face

    // The normal of a face's corner at `vertex`: the face normal for a face
    // in no group, else the shared normal of the vertex's chain for
    // `groups`. Indices out of range give the zero vector.
    Point3 CornerNormal(int face, int vertex, DWORD groups) const;
};

// Fills the table from the mesh's own positions, faces and groups.
void ComputeVertexNormals(VertexNormalTable& table, const Mesh& mesh);

}  // namespace Tavrel
