#include "file_chars.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace scenefile {

namespace {
// Small enough to stay in the processor's cache, large enough that reads are
// few.
constexpr std::size_t kBufferSize = std::size_t(256) << 10;
}  // namespace

FileChars::FileChars() = default;

FileChars::~FileChars() {
    if (file_ >= 0) ::close(file_);
}

bool FileChars::Open(const std::string& path) {
    file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file_ < 0) return false;
    buffer_.reset(new char[kBufferSize]);
    at_ = end_ = buffer_.get();
    taken_ = 0;
    Refill();
    return true;
}

void FileChars::Refill() {
    for (;;) {
        const ssize_t got = ::read(file_, buffer_.get(), kBufferSize);
        if (got < 0 && errno == EINTR) continue;
        at_ = buffer_.get();
        end_ = at_ + (got > 0 ? got : 0);
        return;
    }
}

}  // namespace scenefile
