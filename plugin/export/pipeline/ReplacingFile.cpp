#include "ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "XmlText.h"
#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace Tavrel {

namespace {

constexpr char kMarker[] = "~tavrel-";
constexpr int kMarkerLength = sizeof kMarker - 1;
constexpr int kProcessDigits = 8, kSerialDigits = 4;
// "~tavrel-", the process, '-', the serial and '~' before the target's name.
constexpr int kPrefixLength = kMarkerLength + kProcessDigits + 1 + kSerialDigits + 1;
constexpr unsigned kSerials = 1u << (4 * kSerialDigits);

// Counted up over the whole run, so that no two temporary files of one run
// share a name.
std::atomic<unsigned> nextSerial{0};

CStr Hex(unsigned value, int digits) {
    CStr text;
    text.printf("%0*x", digits, value);
    return text;
}

bool IsHex(const CStr& text, int start, int count) {
    for (int i = start; i < start + count; ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

// Whether the process that made a temporary file has ended. A process that
// cannot be looked at (another user's) counts as running.
bool RunHasEnded(DWORD process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = STILL_ACTIVE;
    const bool known = GetExitCodeProcess(handle, &code);
    CloseHandle(handle);
    return known && code != STILL_ACTIVE;
}

// The temporary files of one target. The part of the target's name that
// follows the prefix is cut where the temporary path would reach the host's
// path limit, so that a target that fits keeps a temporary that fits.
class TemporaryNames {
public:
    explicit TemporaryNames(const CStr& target) {
        int nameStart = target.Length();
        while (nameStart > 0 && !IsSeparator(target[nameStart - 1])) --nameStart;
        folder_ = target.Substr(0, nameStart);
        const int room = MAX_PATH - 1 - nameStart - kPrefixLength;
        if (nameStart == target.Length() || room < 0) return;  // no file name, or no room for the prefix
        name_ = target.Substr(nameStart, std::min(room, target.Length() - nameStart));
        usable_ = true;
    }

    bool Usable() const { return usable_; }
    CStr PathFor(DWORD process, unsigned serial) const {
        return folder_ + kMarker + Hex(process, kProcessDigits) + "-" + Hex(serial, kSerialDigits) + "~" + name_;
    }

    // Deletes the temporary files of this target that runs which have ended
    // left behind: only names of exactly this form, never a folder.
    void RemoveStale() const {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder_ + kMarker + "*~" + name_).data(), &found);
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            const CStr name(found.cFileName);
            DWORD process = 0;
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTemporaryName(name, process) &&
                process != GetCurrentProcessId() && RunHasEnded(process))
                DeleteFileA((folder_ + name).data());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }

private:
    static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

    bool IsTemporaryName(const CStr& name, DWORD& process) const {
        const int serialStart = kMarkerLength + kProcessDigits + 1;
        if (name.Length() != kPrefixLength + name_.Length() || name.Substr(0, kMarkerLength) != kMarker ||
            !IsHex(name, kMarkerLength, kProcessDigits) || name[serialStart - 1] != '-' ||
            !IsHex(name, serialStart, kSerialDigits) || name[kPrefixLength - 1] != '~' ||
            name.Substr(kPrefixLength, name_.Length()) != name_)
            return false;
        process = static_cast<DWORD>(std::strtoul(name.Substr(kMarkerLength, kProcessDigits).data(), nullptr, 16));
        return true;
    }

    CStr folder_;
    CStr name_;
    bool usable_ = false;
};

// A new file beside the target, or INVALID_HANDLE_VALUE. A name that is taken
// is never touched: the next serial is tried.
HANDLE CreateTemporaryBeside(const CStr& target, CStr& temporary) {
    const TemporaryNames names(target);
    if (!names.Usable()) return INVALID_HANDLE_VALUE;
    names.RemoveStale();
    for (unsigned tries = 0; tries < kSerials; ++tries) {
        const CStr path = names.PathFor(GetCurrentProcessId(), nextSerial++ % kSerials);
        HANDLE file =
            CreateFileA(path.data(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporary = path;
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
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
    const bool replaced = ok_ && closed && PutInPlace(temporary_, target_);
    if (replaced) temporary_ = CStr();
    Discard();
    return replaced;
}

bool ReplacingFile::CloseUnreplaced() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    const bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    ok_ = ok_ && closed;
    return ok_;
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
