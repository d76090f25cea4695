// The host's triangle mesh: vertices, faces with three vertex indices, a
// smoothing-group mask and a material id, and map channels with their own
// vertices and faces. Channel 0 holds the vertex colours, channel -2 the
// vertex alpha (its vertices' x), channels 1 and up the texture coordinates.
#pragma once

#include <vector>

#include "box3.h"
#include "matrix3.h"

// A material id, as faces carry it.
using MtlID = unsigned short;

class Face {
public:
    DWORD v[3] = {0, 0, 0};
    DWORD smGroup = 0;
    DWORD flags = 0;
    MtlID matID = 0;

    void setVerts(DWORD a, DWORD b, DWORD c) { v[0] = a; v[1] = b; v[2] = c; }
    void setSmGroup(DWORD g) { smGroup = g; }
    DWORD getSmGroup() const { return smGroup; }
    void setMatID(MtlID id) { matID = id; }
    MtlID getMatID() const { return matID; }
    DWORD getVert(int i) const { return v[i]; }
    DWORD* getAllVerts() { return v; }
};

// A map channel's face: three indices into the channel's own vertices.
class TVFace {
public:
    DWORD t[3] = {0, 0, 0};
    TVFace() = default;
    TVFace(DWORD a, DWORD b, DWORD c) { t[0] = a; t[1] = b; t[2] = c; }
    void setTVerts(DWORD a, DWORD b, DWORD c) { t[0] = a; t[1] = b; t[2] = c; }
    DWORD getTVert(int i) const { return t[i]; }
};

using UVVert = Point3;
using VertColor = Point3;

class MeshMap {
public:
    std::vector<UVVert> tv;
    std::vector<TVFace> tf;
    bool IsUsed() const { return !tv.empty() || !tf.empty(); }
    int getNumVerts() const { return static_cast<int>(tv.size()); }
    int getNumFaces() const { return static_cast<int>(tf.size()); }
};

constexpr int MAP_ALPHA = -2;
constexpr int MAP_SHADING = -1;
constexpr int NUM_HIDDENMAPS = 2;
constexpr int MAX_MESHMAPS = 100;

class Mesh {
public:
    std::vector<Point3> verts;
    std::vector<Face> faces;

    int getNumVerts() const { return static_cast<int>(verts.size()); }
    int getNumFaces() const { return static_cast<int>(faces.size()); }
    void setNumVerts(int n) { verts.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void setNumFaces(int n) { faces.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    Point3& getVert(int i) { return verts[static_cast<size_t>(i)]; }
    const Point3& getVert(int i) const { return verts[static_cast<size_t>(i)]; }
    void setVert(int i, const Point3& p) { verts[static_cast<size_t>(i)] = p; }

    // Map channels from -2 (alpha) to MAX_MESHMAPS - 1; a channel that was
    // never set is unused and empty.
    bool mapSupport(int channel) const;
    void setMapSupport(int channel, bool support = true);
    MeshMap& Map(int channel);
    const MeshMap* FindMap(int channel) const;
    int getNumMaps() const;  // one past the highest channel in use
    int getNumMapVerts(int channel) const;
    UVVert* mapVerts(int channel);
    TVFace* mapFaces(int channel);

    // The box of the vertices, transformed by `tm` when given.
    Box3 getBoundingBox(Matrix3* tm = nullptr) const;

private:
    std::vector<MeshMap> maps_;  // index = channel + NUM_HIDDENMAPS
};
