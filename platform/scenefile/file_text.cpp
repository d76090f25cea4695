#include "file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scenefile {

bool FileText::Open(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    // One more byte than the file holds, so that its end is seen without
    // growing; anything that is not a regular file (a pipe) grows as it goes.
    struct stat status {};
    const bool sized = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    Reserve(sized ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t(1) << 16);
    for (;;) {
        if (size_ == capacity_) Reserve(2 * capacity_);
        const ssize_t got = ::read(file, buffer_.get() + size_, capacity_ - size_);
        if (got < 0 && errno == EINTR) continue;
        // A read error ends the text as its end would (a folder reads as empty).
        if (got <= 0) break;
        size_ += static_cast<std::size_t>(got);
    }
    ::close(file);
    return true;
}

void FileText::Reserve(std::size_t capacity) {
    std::unique_ptr<char[]> larger(new char[capacity]);  // default-initialised: not zeroed
    if (size_) std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
}

}  // namespace scenefile
