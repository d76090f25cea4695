#include "ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "XmlText.h"
#include "temporary_names.h"
#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace Tavrel {

namespace {

// A new file beside the target, or INVALID_HANDLE_VALUE.
HANDLE CreateTemporaryBeside(const CStr& target, CStr& temporary) {
    std::string created;
    HANDLE file = temporaries::CreateBeside(target.data(), "~tavrel-", created);
    if (file != INVALID_HANDLE_VALUE) temporary = created.c_str();
    return file;
}

// The finished temporary file in the target's place. An earlier file keeps
// its attributes and permissions; where there is none yet, the file moves.
bool PutInPlace(const CStr& temporary, const CStr& target) {
    if (ReplaceFileA(target.data(), temporary.data(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr))
        return true;
    return GetLastError() == ERROR_FILE_NOT_FOUND &&
           MoveFileExA(temporary.data(), target.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

ReplacingFile::ReplacingFile(const CStr& target) : target_(target) {
    // No error of an earlier call stands for this writer's.
    SetLastError(ERROR_SUCCESS);
    file_ = CreateTemporaryBeside(target_, temporary_);
    ok_ = file_ != INVALID_HANDLE_VALUE;
    if (!ok_) error_ = GetLastError();
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Write(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        ok_ = WriteFile(file_, bytes.data(), chunk, &written, nullptr) && written == chunk;
        if (!ok_) error_ = GetLastError();
        bytes.remove_prefix(chunk);
    }
    return ok_;
}

bool ReplacingFile::Commit() {
    if (file_ == INVALID_HANDLE_VALUE) return Failed();
    const bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (ok_ && !closed) error_ = GetLastError();
    const bool replaced = ok_ && closed && PutInPlace(temporary_, target_);
    if (ok_ && closed && !replaced) error_ = GetLastError();
    if (replaced) temporary_ = CStr();
    Discard();
    return replaced || Failed();
}

bool ReplacingFile::CloseUnreplaced() {
    if (file_ == INVALID_HANDLE_VALUE) return Failed();
    const bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (ok_ && !closed) error_ = GetLastError();
    ok_ = ok_ && closed;
    return ok_ || Failed();
}

bool ReplacingFile::Failed() const {
    SetLastError(error_);
    return false;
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
    // Printing fails in this process's own temporary folder, not at the
    // target; a full disk is said as the file calls say it, any other cause
    // is not known to them.
    auto unprinted = [] {
        SetLastError(errno == ENOSPC || errno == EFBIG || errno == EDQUOT ? ERROR_DISK_FULL : ERROR_SUCCESS);
        return false;
    };
    if (!printed || !document.SaveFile(printed.get()) || std::fflush(printed.get()) != 0) return unprinted();
    const long size = std::ftell(printed.get());
    if (size < 0) return unprinted();
    std::string text(static_cast<size_t>(size), '\0');
    std::rewind(printed.get());
    if (std::fread(text.data(), 1, text.size(), printed.get()) != text.size()) return unprinted();
    return ReplaceFileContents(target, text);
}

}  // namespace Tavrel
