// A read-only file of the user's at a name the export writes: the host keeps
// such a file rather than replace it, so that write fails only as its file
// is put in place, after every file before it is written. What tests use to
// make one file of an export fail where nothing stands in the plan's way.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline const std::string kReadOnlyFileText = "a read-only file of the user's";

inline void PlaceReadOnlyFile(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << kReadOnlyFileText;
    std::filesystem::permissions(path, std::filesystem::perms(0444));
}

}  // namespace testsupport
