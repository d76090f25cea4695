// Text files written the way the host's runtime writes them in text mode:
// every "\n" of the text is stored as CR LF.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "strclass.h"

namespace Tavrel {

class ReplacingFile;

// Replaces the file with `text`, through the checked writer of ReplacingFile.h.
// False, with the earlier file left as it was and the last error of the
// failure, when it could not be written.
bool WriteTextFile(const CStr& path, std::string_view text);
// The same for a text given in pieces, written one after the other.
bool WriteTextFile(const CStr& path, const std::vector<std::string>& pieces);
// The text in a temporary file beside `path` (see ReplacingFile::CloseUnreplaced),
// for a text that is converted but not kept: whatever is at `path` stays.
// Null, with the last error of the failure, when it could not be written.
std::unique_ptr<ReplacingFile> WriteUnkeptTextFile(const CStr& path, const std::vector<std::string>& pieces);

}  // namespace Tavrel
