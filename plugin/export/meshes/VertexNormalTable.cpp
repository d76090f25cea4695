/*
 * Computes per-vertex normals split by smoothing group. ComputeVertexNormals stores each face's
 * normal and group mask, then adds the face normal to the chain of each of its three vertices
 * through Add. Only after every face is in does it call Normalize on each chain. CornerNormal then
 * reads a corner through FindShared. Each chain is owned by its head through the unique_ptr links,
 * so copies are deep and destruction walks the whole chain.
 */
#include "VertexNormalTable.h"

#include "SceneGeometry.h"

#include "mesh.h"

namespace Tavrel {

// Copying recurses once per entry of the chain, through the copy of `next`.
VertexNormal::VertexNormal(const VertexNormal& other)
    : normal(other.normal),
      smoothingGroups(other.smoothingGroups),
      next(other.next ? std::make_unique<VertexNormal>(*other.next) : nullptr),
      initialised(other.initialised),
      absorbedGroups(other.absorbedGroups) {}

VertexNormal& VertexNormal::operator=(const VertexNormal& other) {
    // The copy is built first and then moved in, so the old chain is released only after the new
    // one exists; the move assignment frees it through the iterative destructor.
    if (this != &other) *this = VertexNormal(other);
    return *this;
}

// Long chains are unlinked one entry at a time, not by recursion.
VertexNormal::~VertexNormal() {
    // Each step moves the next entry out before the current one is freed, so every entry is
    // destroyed with an empty `next` and no destructor call nests inside another.
    std::unique_ptr<VertexNormal> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

void VertexNormal::Add(DWORD groups, const Point3& faceNormal) {
    VertexNormal* entry = this;
    // Example with masks 1, 2 then 3 at one vertex: the first face fills the empty head (groups
    // 1), the second shares nothing and becomes a second entry (groups 2), and the third shares
    // bit 1 with the head, which becomes groups 3; Normalize later merges the second entry into
    // the head.
    while (entry->initialised && (entry->smoothingGroups & groups) == 0) {
        if (!entry->next) {
            entry->next = std::make_unique<VertexNormal>(faceNormal, groups);
            return;
        }
        entry = entry->next.get();
    }
    entry->normal += faceNormal;
    entry->smoothingGroups |= groups;
    entry->initialised = true;
}

void VertexNormal::Normalize() {
    for (VertexNormal* entry = this; entry; entry = entry->next.get()) {
        VertexNormal* before = entry;
        while (before->next) {
            VertexNormal* candidate = before->next.get();
            // Only the entry's own groups decide a merge, so an entry absorbed here does not pull
            // in further entries through its groups.
            if ((candidate->smoothingGroups & entry->smoothingGroups) == 0) {
                before = candidate;
                continue;
            }
            entry->normal += candidate->normal;
            entry->absorbedGroups |= candidate->smoothingGroups | candidate->absorbedGroups;
            before->next = std::move(candidate->next);  // destroys only the candidate
        }
        entry->normal = entry->normal.Normalize();
    }
}

const VertexNormal& VertexNormal::FindShared(DWORD groups) const {
    const VertexNormal* last = this;
    for (const VertexNormal* entry = this; entry; entry = entry->next.get()) {
        if (entry->smoothingGroups & groups) return *entry;
        last = entry;
    }
    // A face whose group was merged into an earlier entry reads that entry,
    // not whatever entry happens to end the chain.
    for (const VertexNormal* entry = this; entry; entry = entry->next.get())
        if (entry->absorbedGroups & groups) return *entry;
    return *last;
}

int VertexNormal::ChainLength() const {
    int length = 0;
    for (const VertexNormal* entry = this; entry; entry = entry->next.get()) ++length;
    return length;
}

Point3 VertexNormalTable::CornerNormal(int face, int vertex, DWORD groups) const {
    if (face < 0 || face >= faceNormals.Count() || face >= faceSmoothingGroups.Count()) return Point3();
    if (faceSmoothingGroups[face] == 0) return faceNormals[face];
    if (vertex < 0 || vertex >= vertexNormals.Count()) return Point3();
    return vertexNormals[vertex].FindShared(groups).normal;
}

void ComputeVertexNormals(VertexNormalTable& table, const Mesh& mesh) {
    const int vertexCount = mesh.getNumVerts();
    const int faceCount = mesh.getNumFaces();
    // Face normals and masks are overwritten for every face below, so resizing them is enough.
    table.faceNormals.SetCount(faceCount);
    table.faceSmoothingGroups.SetCount(faceCount);
    table.vertexNormals.ZeroCount();
    table.vertexNormals.SetCount(vertexCount);

    for (int f = 0; f < faceCount; ++f) {
        const Face& face = mesh.faces[static_cast<size_t>(f)];
        table.faceSmoothingGroups[f] = face.smGroup;
        table.faceNormals[f] = Point3();
        // A face that names a vertex the mesh does not have adds nothing.
        if (face.v[0] >= static_cast<DWORD>(vertexCount) || face.v[1] >= static_cast<DWORD>(vertexCount) ||
            face.v[2] >= static_cast<DWORD>(vertexCount))
            continue;
        // A degenerate face has no direction; it keeps the zero normal.
        const Point3 faceNormal = TriangleNormal(mesh.getVert(static_cast<int>(face.v[0])),
                                                 mesh.getVert(static_cast<int>(face.v[1])),
                                                 mesh.getVert(static_cast<int>(face.v[2])));
        table.faceNormals[f] = faceNormal;
        for (DWORD v : face.v) table.vertexNormals[static_cast<int>(v)].Add(face.smGroup, faceNormal);
    }
    // Normalize runs only after every face has been added, since a later face could still widen an
    // entry's groups and change what merges.
    for (int v = 0; v < vertexCount; ++v) table.vertexNormals[v].Normalize();
}

}  // namespace Tavrel
