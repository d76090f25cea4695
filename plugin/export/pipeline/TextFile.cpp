/*
 * Writes text files with each "\n" stored as "\r\n", through a ReplacingFile. The public overloads
 * turn their text or strings into views and pass them to WritePieces, which streams them through a
 * fixed block buffer. WriteTextFile then commits the file. WriteUnkeptTextFile instead closes it
 * without replacing the target, and hands the open file back to the caller.
 */
#include "TextFile.h"

#include "ReplacingFile.h"

namespace Tavrel {

namespace {

// Translated in blocks, so a large mesh text is not copied whole.
class CrLfWriter {
public:
    explicit CrLfWriter(ReplacingFile& file) : file_(file) {}

    void Write(std::string_view text) {
        for (char c : text) {
            // Two free bytes are kept so that a newline's CR and LF always land in the same block.
            // With a 65536-byte block and 65535 bytes used, the block is flushed first.
            if (used_ + 2 > sizeof block_) Flush();
            if (c == '\n') block_[used_++] = '\r';
            block_[used_++] = c;
        }
    }
    bool Flush() {
        const bool written = file_.Write(std::string_view(block_, used_));
        used_ = 0;
        return written;
    }

private:
    ReplacingFile& file_;
    // The buffer is 65536 bytes, so a large text reaches the file in several writes.
    char block_[1 << 16];
    size_t used_ = 0;
};

void WritePieces(ReplacingFile& file, const std::vector<std::string_view>& pieces) {
    CrLfWriter writer(file);
    for (std::string_view piece : pieces) writer.Write(piece);
    writer.Flush();
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& pieces) {
    // The views point into the caller's strings, so those strings must outlive the write.
    return std::vector<std::string_view>(pieces.begin(), pieces.end());
}

bool WriteTextFile(const CStr& path, const std::vector<std::string_view>& pieces) {
    ReplacingFile file(path);
    WritePieces(file, pieces);
    return file.Commit();
}

}  // namespace

bool WriteTextFile(const CStr& path, std::string_view text) { return WriteTextFile(path, std::vector<std::string_view>{text}); }

bool WriteTextFile(const CStr& path, const std::vector<std::string>& pieces) {
    return WriteTextFile(path, ViewsOf(pieces));
}

std::unique_ptr<ReplacingFile> WriteUnkeptTextFile(const CStr& path, const std::vector<std::string>& pieces) {
    auto file = std::make_unique<ReplacingFile>(path);
    WritePieces(*file, ViewsOf(pieces));
    // Null is returned when the file could not be closed; otherwise the caller takes ownership of
    // the file.
    if (!file->CloseUnreplaced()) return nullptr;
    return file;
}

}  // namespace Tavrel
