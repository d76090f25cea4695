// The large arrays of a scene's meshes (vertices, faces, map vertices, map
// faces), taken straight from the parser's events into the types the host
// mesh keeps. In a JSON tree every one of their numbers would be a value of
// its own, about five times the file; the tree keeps an empty array in
// their place instead.
//
// Only arrays of the regular form are taken; anything else in them (a value
// of another type or out of range, an element of another length) makes the
// capture give up, and the document is then read as a whole tree, whose
// reader names the fault.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "block_list.h"
#include "json_cursor.h"
#include "mesh.h"

namespace scenefile {

enum class MeshArrayKind { None, Points, Faces, MapFaces };

// The arrays taken, each under the address of the empty array that stands
// for it in the tree.
class MeshArrays {
public:
    // Moves the array standing behind `placeholder` into `into`; false when
    // the value is not a taken array.
    bool Take(const json& placeholder, std::vector<Point3>& into) { return TakeFrom(points_, placeholder, into); }
    bool Take(const json& placeholder, std::vector<Face>& into) { return TakeFrom(faces_, placeholder, into); }
    bool Take(const json& placeholder, std::vector<TVFace>& into) { return TakeFrom(mapFaces_, placeholder, into); }

private:
    friend class MeshArrayCapture;
    template <class T>
    using Table = std::unordered_map<const json*, std::vector<T>>;

    template <class T>
    static bool TakeFrom(Table<T>& table, const json& placeholder, std::vector<T>& into) {
        auto it = table.find(&placeholder);
        if (it == table.end()) return false;
        into = std::move(it->second);
        table.erase(it);
        return true;
    }

    Table<Point3> points_;
    Table<Face> faces_;
    Table<TVFace> mapFaces_;
};

// Thrown by the reader where a taken array breaks a rule that depends on the
// rest of the mesh (an index past the vertices): the document is then read
// as a whole tree.
struct TakenArrayRejected {};

// Takes one array from the parser's events. Every event returns false when
// the array is not of the regular form.
class MeshArrayCapture {
public:
    bool Active() const { return kind_ != MeshArrayKind::None; }
    void Start(MeshArrayKind kind);

    bool StartArray();
    bool Float(double value);
    bool Integer(std::int64_t value);
    bool Unsigned(std::uint64_t value);
    // `complete` tells whether the array itself ended: it is then to be
    // stored by Finish.
    bool EndArray(bool& complete);
    // Stores the array, at its final size, under `placeholder`.
    void Finish(MeshArrays& arrays, const json* placeholder);

private:
    bool Coordinate(double value);
    bool Index(std::uint64_t value);

    MeshArrayKind kind_ = MeshArrayKind::None;
    bool inElement_ = false;
    std::size_t count_ = 0;  // values of the element so far
    float coordinates_[3] = {0, 0, 0};
    std::uint64_t indices_[5] = {0, 0, 0, 0, 0};
    BlockList<Point3> points_;
    BlockList<Face> faces_;
    BlockList<TVFace> mapFaces_;
};

}  // namespace scenefile
