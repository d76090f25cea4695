// A fresh, empty temporary folder that is the working folder while it lives;
// the one before is the working folder again afterwards, and the fresh one
// goes with all in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

class FreshWorkingFolder {
public:
    explicit FreshWorkingFolder(const std::string& prefix = "tavrel_test_")
        : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~FreshWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    FreshWorkingFolder(const FreshWorkingFolder&) = delete;
    FreshWorkingFolder& operator=(const FreshWorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace testsupport
