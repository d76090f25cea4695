#include "TextFile.h"

#include "ReplacingFile.h"

namespace Tavrel {

bool WriteTextFile(const CStr& path, std::string_view text) {
    ReplacingFile file(path);
    // Translated in blocks, so a large mesh text is not copied whole.
    char block[1 << 16];
    size_t used = 0;
    for (char c : text) {
        if (used + 2 > sizeof block) {
            file.Write(std::string_view(block, used));
            used = 0;
        }
        if (c == '\n') block[used++] = '\r';
        block[used++] = c;
    }
    file.Write(std::string_view(block, used));
    return file.Commit();
}

}  // namespace Tavrel
