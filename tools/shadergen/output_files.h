// The script files of shadergen: written in the current directory, in binary
// mode so that "\n" stays the line end on every platform.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrel::ShaderGen {

// Opens `file_name` in binary mode for reading ('r') or writing ('w').
std::fstream open_output_file(const std::string& file_name, char mode);

// Writes `text` as the whole file. A file that cannot be written is reported
// on the standard error stream and false is returned; the caller goes on.
bool write_text_file(const std::string& file_name, std::string_view text);
// The whole file, or nothing (reported on the standard error stream).
std::optional<std::string> read_text_file(const std::string& file_name);

}  // namespace Tavrel::ShaderGen
