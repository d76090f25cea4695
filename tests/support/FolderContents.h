// Every file, folder and link below a folder, with what each holds: a test
// compares two of these to see that a run created, changed or removed
// nothing.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace testsupport {

// Files with their bytes, folders as "/", links as "-> " and their target,
// a pipe as "|", a socket as "=" and a device as "device " and its numbers
// (none of them opened); nothing for a folder that is not there.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    if (!fs::exists(folder)) return contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            contents[name] = "/";
        } else if (entry.is_fifo()) {
            contents[name] = "|";
        } else if (entry.is_socket()) {
            contents[name] = "=";
        } else if (entry.is_character_file() || entry.is_block_file()) {
            struct stat st{};
            contents[name] = "device " + std::to_string(stat(entry.path().c_str(), &st) == 0 ? st.st_rdev : 0);
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            contents[name] = bytes.str();
        }
    }
    return contents;
}

}  // namespace testsupport
