#include "TextFile.h"

#include <cstdio>
#include <memory>

namespace Tavrel {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

bool WriteTextFile(const CStr& path, std::string_view text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.data(), "wb"));
    if (!file) return false;
    // Translated in blocks, so a large mesh text is not copied whole.
    char block[1 << 16];
    size_t used = 0;
    bool ok = true;
    auto flush = [&] {
        ok = ok && std::fwrite(block, 1, used, file.get()) == used;
        used = 0;
    };
    for (char c : text) {
        if (used + 2 > sizeof block) flush();
        if (c == '\n') block[used++] = '\r';
        block[used++] = c;
    }
    flush();
    std::FILE* raw = file.release();
    return (std::fclose(raw) == 0) && ok;
}

}  // namespace Tavrel
