#include "ReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "XmlText.h"
#include "windows.h"

namespace Tavrel {

namespace {

// The temporary file is named like the target with its first character
// replaced, so that its path is never longer than the target's (a path that
// fits the host's limit keeps fitting) and it lies on the same file system.
// A name that is taken by some other file is never touched: the next mark is
// tried.
constexpr char kTemporaryMarks[] = {'~', '#', '@', '%', '_', '!'};

HANDLE CreateTemporaryBeside(const CStr& target, CStr& temporary) {
    int nameStart = target.Length();
    while (nameStart > 0 && target[nameStart - 1] != '\\' && target[nameStart - 1] != '/') --nameStart;
    if (nameStart == target.Length()) return INVALID_HANDLE_VALUE;  // no file name
    for (char mark : kTemporaryMarks) {
        if (target[nameStart] == mark) continue;
        temporary = target;
        temporary[nameStart] = mark;
        HANDLE file = CreateFileA(temporary.data(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

ReplacingFile::ReplacingFile(const CStr& target) : target_(target) {
    file_ = CreateTemporaryBeside(target_, temporary_);
    ok_ = file_ != INVALID_HANDLE_VALUE;
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Write(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        ok_ = WriteFile(file_, bytes.data(), chunk, &written, nullptr) && written == chunk;
        bytes.remove_prefix(chunk);
    }
    return ok_;
}

bool ReplacingFile::Commit() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    const bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    const bool replaced = ok_ && closed &&
                          MoveFileExA(temporary_.data(), target_.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (replaced) temporary_ = CStr();
    Discard();
    return replaced;
}

void ReplacingFile::Discard() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    if (!temporary_.isNull()) {
        DeleteFileA(temporary_.data());
        temporary_ = CStr();
    }
    ok_ = false;
}

bool ReplaceFileContents(const CStr& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.Write(bytes);
    return file.Commit();
}

bool SaveXmlDocument(TiXmlDocument& document, const CStr& target) {
    MakeFitForXml(document);
    // TinyXML's own printing to a file (its printer to memory places the end
    // tag after a CDATA text differently), then read back whole.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> printed(std::tmpfile(), &std::fclose);
    if (!printed || !document.SaveFile(printed.get()) || std::fflush(printed.get()) != 0) return false;
    const long size = std::ftell(printed.get());
    if (size < 0) return false;
    std::string text(static_cast<size_t>(size), '\0');
    std::rewind(printed.get());
    if (std::fread(text.data(), 1, text.size(), printed.get()) != text.size()) return false;
    return ReplaceFileContents(target, text);
}

}  // namespace Tavrel
