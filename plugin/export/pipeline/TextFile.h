// Text files written the way the host's runtime writes them in text mode:
// every "\n" of the text is stored as CR LF.
#pragma once

#include <string_view>

#include "strclass.h"

namespace Tavrel {

// Replaces the file with `text`. False when the file could not be opened or
// not every byte reached it.
bool WriteTextFile(const CStr& path, std::string_view text);

}  // namespace Tavrel
