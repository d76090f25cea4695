#include "ReplacingFile.h"

#include <algorithm>
#include <limits>
#include <string>

#include <tinyxml.h>

#include "ExportWrites.h"
#include "XmlText.h"
#include "temporary_names.h"
#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace Tavrel {

namespace {

constexpr std::string_view kTemporaryMarker = "~tavrel-";

// A new file beside the target, or INVALID_HANDLE_VALUE.
HANDLE CreateTemporaryBeside(const CStr& target, CStr& temporary) {
    std::string created;
    HANDLE file = temporaries::CreateBeside(target.data(), kTemporaryMarker, created);
    if (file == INVALID_HANDLE_VALUE) return file;
    temporary = created.c_str();
    if (ExportWrites* writes = ExportWrites::Current()) writes->NoteTemporary(target);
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
    // A file closed unreplaced in full may still take the target's place.
    const bool closedBefore = file_ == INVALID_HANDLE_VALUE && ok_ && !temporary_.isNull();
    if (file_ == INVALID_HANDLE_VALUE && !closedBefore) return Failed();
    const bool closed = closedBefore || CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (ok_ && !closed) error_ = GetLastError();
    const bool replaced = ok_ && closed && PutInPlace(temporary_, target_);
    if (ok_ && closed && !replaced) error_ = GetLastError();
    if (replaced) {
        temporary_ = CStr();
        if (ExportWrites* writes = ExportWrites::Current()) writes->NoteWritten(target_);
    }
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
    // Printed in memory, never through a folder other than the target's own,
    // so that a full or missing temporary folder of the system costs no
    // document. TinyXML's printer to memory lays a document out as its
    // printing to a file does, but for the end tag after a CDATA text, which
    // it indents as every other end tag.
    TiXmlPrinter printer;
    document.Accept(&printer);
    return ReplaceFileContents(target, std::string_view(printer.CStr(), printer.Size()));
}

void RemoveLeftoverTemporaries(const std::vector<std::string>& targets) {
    temporaries::RemoveLeftovers(targets, kTemporaryMarker);
}

}  // namespace Tavrel
