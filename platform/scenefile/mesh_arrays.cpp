#include "mesh_arrays.h"

#include <cmath>

namespace scenefile {

namespace {
// The largest value of each place of a face [v0, v1, v2, smoothing groups,
// material id]; a map face has the first three. Whether an index names a
// vertex is checked once the mesh is read, as its vertices may come later.
constexpr std::uint64_t kFaceLimits[] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF};

std::size_t MostValues(MeshArrayKind kind) { return kind == MeshArrayKind::Faces ? 5 : 3; }

}  // namespace

void MeshArrayCapture::Start(MeshArrayKind kind) {
    kind_ = kind;
    inElement_ = false;
}

bool MeshArrayCapture::StartArray() {
    if (inElement_) return false;
    inElement_ = true;
    count_ = 0;
    return true;
}

bool MeshArrayCapture::Float(double value) { return kind_ == MeshArrayKind::Points && Coordinate(value); }

bool MeshArrayCapture::Integer(std::int64_t value) {
    if (value >= 0) return Unsigned(static_cast<std::uint64_t>(value));
    return kind_ == MeshArrayKind::Points && Coordinate(static_cast<double>(value));
}

bool MeshArrayCapture::Unsigned(std::uint64_t value) {
    return kind_ == MeshArrayKind::Points ? Coordinate(static_cast<double>(value)) : Index(value);
}

// As a number is read anywhere else: a double within the range of a float.
bool MeshArrayCapture::Coordinate(double value) {
    if (!inElement_ || count_ == 3 || !std::isfinite(value) || std::fabs(value) > 3.4e38) return false;
    coordinates_[count_++] = static_cast<float>(value);
    return true;
}

bool MeshArrayCapture::Index(std::uint64_t value) {
    if (!inElement_ || count_ == MostValues(kind_) || value > kFaceLimits[count_]) return false;
    indices_[count_++] = value;
    return true;
}

bool MeshArrayCapture::EndArray(bool& complete) {
    complete = !inElement_;
    if (complete) return true;
    inElement_ = false;
    if (count_ < 3) return false;
    const auto index = [&](std::size_t i) { return static_cast<DWORD>(indices_[i]); };
    if (kind_ == MeshArrayKind::Points) {
        points_.Add(Point3(coordinates_[0], coordinates_[1], coordinates_[2]));
    } else if (kind_ == MeshArrayKind::MapFaces) {
        mapFaces_.Add(TVFace(index(0), index(1), index(2)));
    } else {
        Face face;
        face.setVerts(index(0), index(1), index(2));
        if (count_ > 3) face.smGroup = index(3);
        if (count_ > 4) face.matID = static_cast<MtlID>(indices_[4]);
        faces_.Add(face);
    }
    return true;
}

void MeshArrayCapture::Finish(MeshArrays& arrays, const json* placeholder) {
    if (kind_ == MeshArrayKind::Points) arrays.points_[placeholder] = points_.Join();
    else if (kind_ == MeshArrayKind::Faces) arrays.faces_[placeholder] = faces_.Join();
    else arrays.mapFaces_[placeholder] = mapFaces_.Join();
    kind_ = MeshArrayKind::None;
}

}  // namespace scenefile
