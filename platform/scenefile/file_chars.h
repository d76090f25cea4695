// A scene file read as a stream of characters through one small buffer,
// for the parser to take one at a time. A large scene's text is parsed once
// and never needed again, and holding all of it would touch as much fresh
// memory as the file is long: on a machine where the system hands out each
// fresh page at a cost, that costs as much as parsing the text.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

namespace scenefile {

class FileChars {
public:
    FileChars();
    ~FileChars();
    FileChars(const FileChars&) = delete;
    FileChars& operator=(const FileChars&) = delete;

    // False when the file cannot be opened for reading. A read error ends
    // the characters as the file's end would.
    bool Open(const std::string& path);

    // The characters from the file's start; every copy reads on from where
    // the last one stopped, as an input iterator does.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(FileChars* file) : file_(file) {}

        reference operator*() const { return *file_->at_; }
        Iterator& operator++() {
            if (++file_->at_ == file_->end_) file_->Refill();
            return *this;
        }
        // Iterators compare only by whether they are at the end.
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        bool AtEnd() const { return !file_ || file_->at_ == file_->end_; }
        FileChars* file_ = nullptr;
    };

    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

private:
    void Refill();

    int file_ = -1;
    std::unique_ptr<char[]> buffer_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

}  // namespace scenefile
