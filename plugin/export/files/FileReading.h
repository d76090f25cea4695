// Reads a file of the export back whole, through the same file calls and so
// the same path rules as the writer (ReplacingFile.h): a path the export
// writes, with either slash, is a path it reads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Tavrel {

// The file's bytes and a NUL after them, in a buffer that is not first
// filled with zeros; false when the file cannot be opened or read whole.
bool ReadWholeFile(const std::string& path, std::unique_ptr<char[]>& bytes, std::size_t& size);

}  // namespace Tavrel
