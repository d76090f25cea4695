// The whole text of a scene file. A regular file is mapped into memory:
// reading tens of megabytes into a string first zeroes and then copies them,
// which costs about as much as parsing them. Anything else (a pipe, a
// device) is read in large blocks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenefile {

class FileText {
public:
    FileText() = default;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    ~FileText();

    // False when the file cannot be opened for reading.
    bool Open(const std::string& path);
    std::string_view Text() const {
        return mapped_ ? std::string_view(static_cast<const char*>(mapped_), size_) : std::string_view(read_);
    }

private:
    bool Map(const std::string& path);

    void* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
};

}  // namespace scenefile
