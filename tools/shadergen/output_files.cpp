/*
 * Reads and writes whole text files in binary mode, reporting failures on the standard error
 * stream instead of throwing.
 */
#include "output_files.h"

#include <iostream>
#include <iterator>

namespace Tavrel::ShaderGen {

std::fstream open_output_file(const std::string& file_name, char mode) {
  // Any mode other than 'r' opens for writing and empties an existing file.
  const auto direction = mode == 'r' ? std::ios::in : std::ios::out | std::ios::trunc;
  return std::fstream(file_name, direction | std::ios::binary);
}

bool write_text_file(const std::string& file_name, std::string_view text) {
  std::fstream file = open_output_file(file_name, 'w');
  if (file.is_open()) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
  }
  // Checked after close, so a failed open, write or close all end here.
  if (!file) {
    std::cerr << "Error cannot write " << file_name << "\n";
    return false;
  }
  return true;
}

std::optional<std::string> read_text_file(const std::string& file_name) {
  std::fstream file = open_output_file(file_name, 'r');
  if (!file.is_open()) {
    std::cerr << "Error cannot read " << file_name << "\n";
    return std::nullopt;
  }
  // Copies every character up to end of file into the returned string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace Tavrel::ShaderGen
