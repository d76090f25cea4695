// Parses a scene document into a JSON tree that is built for size: every
// array is allocated once, at its final length, where the library's own
// builder grows each one element by element. A scene of a large mesh holds
// millions of small arrays (a vertex, a face), so this halves the
// allocations and saves much of the tree's memory.
#pragma once

#include <cstddef>
#include <string>

#include "json_cursor.h"

namespace scenefile {

// Parses `text` into `document`. False when the text is not valid JSON;
// `errorByte` then holds the byte at which the parser gave up.
bool ParseDocument(const std::string& text, json& document, std::size_t& errorByte);

}  // namespace scenefile
