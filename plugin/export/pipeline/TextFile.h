// Text files written the way the host's runtime writes them in text mode:
// every "\n" of the text is stored as CR LF.
#pragma once

#include <string_view>

#include "strclass.h"

namespace Tavrel {

// Replaces the file with `text`, through the checked writer of ReplacingFile.h.
// False, with the earlier file left as it was, when it could not be written.
bool WriteTextFile(const CStr& path, std::string_view text);

}  // namespace Tavrel
