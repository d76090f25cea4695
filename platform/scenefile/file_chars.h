// A scene file read as a stream of characters through one small buffer,
// for the parser to take one at a time. A large scene's text is parsed once
// and never needed again, and holding all of it would touch as much fresh
// memory as the file is long: on a machine where the system hands out each
// fresh page at a cost, that costs as much as parsing the text.
//
// The stream has the members the fast reader asks of its input (Peek, Take,
// Tell); it reads nothing but through them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace scenefile {

class FileChars {
public:
    using Ch = char;

    FileChars();
    ~FileChars();
    FileChars(const FileChars&) = delete;
    FileChars& operator=(const FileChars&) = delete;

    // False when the file cannot be opened for reading. A read error ends
    // the characters as the file's end would.
    bool Open(const std::string& path);

    // The next character, '\0' at the end.
    char Peek() const { return at_ != end_ ? *at_ : '\0'; }
    char Take() {
        if (at_ == end_) return '\0';
        const char c = *at_++;
        ++taken_;
        if (at_ == end_) Refill();
        return c;
    }
    std::size_t Tell() const { return taken_; }
    // Whether every character of the file was taken: a '\0' in the file
    // reads like its end.
    bool AtEnd() const { return at_ == end_; }

    // Unused by a reader that does not parse in place.
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    void Flush() {}
    std::size_t PutEnd(char*) { return 0; }

private:
    void Refill();

    int file_ = -1;
    std::unique_ptr<char[]> buffer_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::size_t taken_ = 0;
};

}  // namespace scenefile
