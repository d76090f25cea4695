#include "file_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace scenefile {

FileText::~FileText() {
    if (mapped_) ::munmap(mapped_, size_);
}

bool FileText::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (Map(path)) return true;
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        read_.append(block.data(), static_cast<std::size_t>(in.gcount()));
    return true;
}

// An empty file has nothing to map; it is read as any other.
bool FileText::Map(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        // Every page at once, as the parser reads them all in order.
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
        if (at != MAP_FAILED) {
            mapped_ = at;
            size_ = size;
        }
    }
    ::close(file);
    return mapped_ != nullptr;
}

}  // namespace scenefile
