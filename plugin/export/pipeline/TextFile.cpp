#include "TextFile.h"

#include "ReplacingFile.h"

namespace Tavrel {

namespace {

bool WriteText(ReplacingFile& file, std::string_view text) {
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
    return file.Write(std::string_view(block, used));
}

}  // namespace

bool WriteTextFile(const CStr& path, std::string_view text) {
    ReplacingFile file(path);
    WriteText(file, text);
    return file.Commit();
}

std::unique_ptr<ReplacingFile> WriteUnkeptTextFile(const CStr& path, std::string_view text) {
    auto file = std::make_unique<ReplacingFile>(path);
    WriteText(*file, text);
    if (!file->CloseUnreplaced()) return nullptr;
    return file;
}

}  // namespace Tavrel
