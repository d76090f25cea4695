// A folder whose full path has a chosen length, for paths near the host's
// limit.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A folder below `base` whose full path, with a separator and `name` after
// it, is `length` characters long; made of parts of at most 100 characters.
inline std::filesystem::path DeepFolder(const std::filesystem::path& base, std::size_t length, const std::string& name) {
    std::filesystem::path folder = base;
    for (char part = 'a';; ++part) {
        const std::size_t left = length - folder.string().size() - 1 - name.size();
        if (left <= 101) return folder / std::string(left - 1, part);
        folder /= std::string(100, part);
    }
}

}  // namespace testsupport
