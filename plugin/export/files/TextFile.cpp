/*
 * Writes text through a ReplacingFile with every line feed stored as CR LF, staged in a 64 KiB
 * block so that no translated copy of the whole text is made. The public calls either commit the
 * temporary file into its target's place or, for an unkept text, close it and hand the writer to
 * the caller, whose ownership decides how long the temporary file lives.
 */
#include "TextFile.h"

#include "ReplacingFile.h"

#include <algorithm>
#include <cstring>

#include "errhandlingapi.h"

namespace Tavrel {

namespace {

// Translated in blocks, so a large mesh text is not copied whole; the runs
// between line ends are copied at once.
class CrLfWriter {
public:
    explicit CrLfWriter(ReplacingFile& file) : file_(file) {}

    void Write(std::string_view text) {
        for (;;) {
            const size_t lineEnd = text.find('\n');
            // For "a\nb" this puts "a", then "\r\n", and the loop ends with "b" left, which is put
            // after it.
            if (lineEnd == std::string_view::npos) break;
            Put(text.substr(0, lineEnd));
            Put("\r\n");
            text.remove_prefix(lineEnd + 1);
        }
        Put(text);
    }
    bool Flush() {
        // A failed write is remembered by the ReplacingFile, so its Commit or CloseUnreplaced
        // reports it even though the callers ignore this result.
        const bool written = file_.Write(std::string_view(block_, used_));
        used_ = 0;
        return written;
    }

private:
    void Put(std::string_view part) {
        while (!part.empty()) {
            // A full block is flushed before more is copied; a part longer than the free space is
            // split across blocks.
            if (used_ == sizeof block_) Flush();
            const size_t count = std::min(part.size(), sizeof block_ - used_);
            std::memcpy(block_ + used_, part.data(), count);
            used_ += count;
            part.remove_prefix(count);
        }
    }

    ReplacingFile& file_;
    char block_[1 << 16];
    size_t used_ = 0;
};

void WritePieces(ReplacingFile& file, const std::vector<std::string_view>& pieces) {
    CrLfWriter writer(file);
    for (std::string_view piece : pieces) writer.Write(piece);
    writer.Flush();
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& pieces) {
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
    if (file->CloseUnreplaced()) return file;
    // Removing the temporary file must not cost the error that says why.
    const DWORD error = file->Error();
    file.reset();
    SetLastError(error);
    return nullptr;
}

}  // namespace Tavrel
