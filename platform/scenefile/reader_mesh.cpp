// The mesh of an object: vertices, faces and map channels, from the tree or,
// for the large arrays, as the parser took them (mesh_arrays.h).
#include <algorithm>

#include "mesh_arrays.h"
#include "reader.h"

namespace scenefile {

namespace {
// The value at `at` as the index of one of `count` things.
DWORD Index(const Cursor& at, long long count, const char* what) {
    const json& v = at.Value();
    bool inside = v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < count;
    if (!inside) at.Fail("the index of one of the " + std::to_string(count) + " " + what);
    return static_cast<DWORD>(v.get<long long>());
}

// Taken indices are whole and within 32 bits; whether they name one of the
// `limit` things is known only here, as the things may come later in the file.
void CheckTaken(const DWORD* first, std::size_t count, std::size_t limit) {
    if (std::any_of(first, first + count, [&](DWORD index) { return index >= limit; })) throw TakenArrayRejected();
}
}  // namespace

void Reader::ReadMesh(const Cursor& c, Mesh& mesh) {
    if (c.Has("vertices")) ReadPoints(c.At("vertices"), mesh.verts);
    if (c.Has("faces")) ReadFaces(c.At("faces"), mesh);
    if (!c.Has("maps")) return;
    Cursor maps = c.At("maps").ExpectArray();
    for (size_t m = 0; m < maps.Size(); ++m) {
        Cursor mc = maps[m];
        mc.ExpectObject({"channel", "vertices", "faces"});
        int channel = static_cast<int>(mc.At("channel").Integer(-NUM_HIDDENMAPS, MAX_MESHMAPS - 1));
        MeshMap& map = mesh.Map(channel);
        if (map.IsUsed()) mc.At("channel").Fail("a channel that no other map of this mesh has");
        ReadPoints(mc.At("vertices"), map.tv);
        // A texture channel is looked up through its faces, one for each face
        // of the mesh; colours and alpha may be looked up by vertex instead.
        if (mc.Has("faces") || (channel > 0 && !mesh.faces.empty())) ReadMapFaces(mc.At("faces"), mesh, map);
    }
}

void Reader::ReadPoints(const Cursor& list, std::vector<Point3>& points) {
    if (arrays_ && arrays_->Take(list.Value(), points)) return;
    list.ExpectArray();
    points.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) points.push_back(list[i].Point());
}

void Reader::ReadFaces(const Cursor& list, Mesh& mesh) {
    if (arrays_ && arrays_->Take(list.Value(), mesh.faces)) {
        for (const Face& face : mesh.faces) CheckTaken(face.v, 3, mesh.verts.size());
        return;
    }
    list.ExpectArray();
    const long long vertexCount = static_cast<long long>(mesh.verts.size());
    mesh.faces.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor f = list[i];
        if (!f.Value().is_array() || f.Size() < 3 || f.Size() > 5)
            f.Fail("a face [v0, v1, v2, smoothing groups, material id]");
        Face face;
        for (size_t k = 0; k < 3; ++k) face.v[k] = Index(f[k], vertexCount, "vertices");
        if (f.Size() > 3) face.smGroup = static_cast<DWORD>(f[3].Word());
        if (f.Size() > 4) face.matID = static_cast<MtlID>(f[4].Integer(0, 0xFFFF));
        mesh.faces.push_back(face);
    }
}

void Reader::ReadMapFaces(const Cursor& list, const Mesh& mesh, MeshMap& map) {
    if (arrays_ && arrays_->Take(list.Value(), map.tf)) {
        if (map.tf.size() != mesh.faces.size()) throw TakenArrayRejected();
        for (const TVFace& face : map.tf) CheckTaken(face.t, 3, map.tv.size());
        return;
    }
    list.ExpectArray();
    if (list.Size() != mesh.faces.size())
        list.Fail("as many map faces as the mesh has faces (" + std::to_string(mesh.faces.size()) + ")");
    const long long count = static_cast<long long>(map.tv.size());
    map.tf.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor f = list[i].ExpectArray(3);
        map.tf.emplace_back(Index(f[0], count, "map vertices"), Index(f[1], count, "map vertices"),
                            Index(f[2], count, "map vertices"));
    }
}

}  // namespace scenefile
