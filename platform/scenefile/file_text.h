// The whole text of a scene file, read into a buffer of the file's size that
// is never zeroed first and, when large, is backed by huge pages: reading tens
// of megabytes into a string zeroes them and takes a page fault per 4 KiB,
// which costs about as much as parsing them. The file is
// copied rather than mapped, so that a file another program cuts short while
// it is read gives a short text (and a parse error), never a fault.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace scenefile {

class FileText {
public:
    // False when the file cannot be opened for reading.
    bool Open(const std::string& path);
    std::string_view Text() const { return std::string_view(buffer_.get(), size_); }

private:
    struct Free {
        void operator()(char* block) const;
    };
    void Reserve(std::size_t capacity);

    std::unique_ptr<char, Free> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace scenefile
