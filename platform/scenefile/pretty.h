// The scene file's layout: objects one member a line, short arrays of
// numbers and texts (a point, a face) on one line, lists of those one
// element a line. Easier to read than one number a line, and stable, so a
// scene written twice gives the same text.
#pragma once

#include <string>

#include "json_cursor.h"

namespace scenefile {

std::string Pretty(const ojson& value);

}  // namespace scenefile
