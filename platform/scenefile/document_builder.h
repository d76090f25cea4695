// Parses a scene document into a JSON tree that is built for size: every
// array is allocated once, at its final length, where the library's own
// builder grows each one element by element. A scene of a large mesh holds
// millions of small arrays (a vertex, a face), so this halves the
// allocations and saves much of the tree's memory. Those arrays of a mesh
// can also be left out of the tree altogether (mesh_arrays.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "json_cursor.h"

namespace scenefile {

// Where and why parsing gave up. A number beyond the range of a double is an
// out-of-range error of its own, which the library reports without a place.
struct ParseFailure {
    std::size_t byte = 0;
    std::string token;
    bool numberTooLarge = false;
};

// Parses `text` into `document`. False when the text is not valid JSON;
// `failure` then says where and why.
bool ParseDocument(std::string_view text, json& document, ParseFailure& failure);

class MeshArrays;
// Parses `text` into `document` with its mesh arrays taken into `arrays`
// (mesh_arrays.h). False when the text is not valid JSON, has a mesh array
// of an irregular form or repeats a member: the first form then says why.
bool ParseDocument(std::string_view text, json& document, MeshArrays& arrays);
class FileChars;
// The same, reading the file as it goes with a faster reader that gives the
// same events; false for anything but a valid document, whose fault the
// first form then names.
bool ParseDocument(FileChars& file, json& document, MeshArrays& arrays);

}  // namespace scenefile
