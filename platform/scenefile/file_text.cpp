#include "file_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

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

void FileText::Free::operator()(char* block) const { std::free(block); }

void FileText::Reserve(std::size_t capacity) {
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const bool large = capacity >= kHugePage;
    if (large) capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    std::unique_ptr<char, Free> larger(
        static_cast<char*>(large ? std::aligned_alloc(kHugePage, capacity) : std::malloc(capacity)));
    if (!larger) throw std::bad_alloc();
    // Only advice: where huge pages are not to be had, the buffer works as is.
    if (large) ::madvise(larger.get(), capacity, MADV_HUGEPAGE);
    if (size_) std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
}

}  // namespace scenefile
