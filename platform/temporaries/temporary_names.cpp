#include "temporary_names.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

#include "crtpath.h"
#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace temporaries {

namespace {

constexpr int kProcessDigits = 8, kSerialDigits = 4;
constexpr unsigned kSerials = 1u << (4 * kSerialDigits);
// '~' and the digits that end a cut name.
constexpr int kDigestLength = 1 + 8;

// Counted up over the whole run, so that no two temporary files of one run
// share a name.
std::atomic<unsigned> nextSerial{0};

std::string Hex(unsigned value, int digits) {
    char text[8];
    char* const end = std::to_chars(std::begin(text), std::end(text), value, 16).ptr;
    std::string hex(std::begin(text), end);
    if (int(hex.size()) < digits) hex.insert(0, std::size_t(digits) - hex.size(), '0');
    return hex;
}

bool IsHex(const std::string& text, std::size_t start, int count) {
    for (std::size_t i = start; i < start + std::size_t(count); ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

// FNV-1a: cheap, and enough to tell apart the few names that begin alike.
std::uint32_t Digest(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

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

// The length of the full path of `folder` (empty, or ending in a
// separator), as the platform measures a path against its limit: a relative
// folder counts with the working folder it lies in.
long FullFolderLength(const std::string& folder) {
    char* full = _fullpath(nullptr, folder.empty() ? "./" : folder.c_str(), 0);
    if (!full) return long(MAX_PATH);
    const long length = long(std::strlen(full));
    std::free(full);
    return length;
}

// The marker, the process, '-', the serial and '~' before the target's name.
std::size_t PrefixLengthOf(std::string_view marker) { return marker.size() + kProcessDigits + 1 + kSerialDigits + 1; }

// What follows the prefix of `name`, with the process that made it, when
// `name` is a temporary file made with `marker`; empty otherwise.
std::string_view NameAfterPrefix(std::string_view name, std::string_view marker, DWORD& process) {
    const std::size_t serialStart = marker.size() + kProcessDigits + 1;
    const std::size_t prefixLength = PrefixLengthOf(marker);
    if (name.size() <= prefixLength) return {};
    const std::string prefix(name.substr(0, prefixLength));
    if (prefix.compare(0, marker.size(), marker) != 0 || !IsHex(prefix, marker.size(), kProcessDigits) ||
        prefix[serialStart - 1] != '-' || !IsHex(prefix, serialStart, kSerialDigits) || prefix[prefixLength - 1] != '~')
        return {};
    process = static_cast<DWORD>(std::strtoul(prefix.substr(marker.size(), kProcessDigits).c_str(), nullptr, 16));
    return name.substr(prefixLength);
}

class TemporaryNames {
public:
    TemporaryNames(const std::string& target, std::string_view marker) : marker_(marker) {
        std::size_t nameStart = target.size();
        while (nameStart > 0 && !IsSeparator(target[nameStart - 1])) --nameStart;
        folder_ = target.substr(0, nameStart);
        const std::string_view whole = std::string_view(target).substr(nameStart);
        if (whole.empty()) return;
        // What the platform's limit leaves for the temporary file's name.
        const long room = long(MAX_PATH) - 1 - FullFolderLength(folder_);
        const long nameRoom = room - long(PrefixLength());
        if (long(whole.size()) <= nameRoom) {
            name_ = whole;
        } else if (nameRoom >= kDigestLength) {
            name_ = std::string(whole.substr(0, std::size_t(nameRoom - kDigestLength))) + "~" + Hex(Digest(whole), 8);
        } else if (room >= 1) {
            // A folder so deep that not even the marker fits: '~' and as many
            // digits of the serial as there is room for, or one digit alone.
            shortDigits_ = int(std::clamp<long>(room - 1, 1, kSerialDigits));
            shortMarked_ = room > 1;
        } else {
            return;
        }
        usable_ = true;
    }

    bool Usable() const { return usable_; }
    // How many names there are to try.
    unsigned Serials() const { return IsShort() ? 1u << (4 * shortDigits_) : kSerials; }
    std::string PathFor(DWORD process, unsigned serial) const {
        if (IsShort()) return folder_ + (shortMarked_ ? "~" : "") + Hex(serial % Serials(), shortDigits_);
        return folder_ + marker_ + Hex(process, kProcessDigits) + "-" + Hex(serial, kSerialDigits) + "~" + name_;
    }

    // The folder, empty or ending in a separator.
    const std::string& Folder() const { return folder_; }
    // What the target's temporary files hold after their prefix; empty for a
    // short name, which tells neither its run nor its target, so that it is
    // never taken for a leftover.
    std::string LeftoverName() const { return IsShort() ? std::string() : name_; }

private:
    std::size_t PrefixLength() const { return PrefixLengthOf(marker_); }

    bool IsShort() const { return shortDigits_ >= 0; }

    std::string marker_;
    std::string folder_;
    std::string name_;
    int shortDigits_ = -1;  // the digits of a short name; -1 for the full form
    bool shortMarked_ = false;  // whether a short name begins with '~'
    bool usable_ = false;
};

}  // namespace

HANDLE CreateBeside(const std::string& target, std::string_view marker, std::string& created) {
    const TemporaryNames names(target, marker);
    if (!names.Usable()) return INVALID_HANDLE_VALUE;
    for (unsigned tries = 0; tries < names.Serials(); ++tries) {
        const std::string path = names.PathFor(GetCurrentProcessId(), nextSerial++ % kSerials);
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            created = path;
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

void RemoveLeftovers(const std::vector<std::string>& targets, std::string_view marker) {
    // The names after the prefix that are leftovers, by folder.
    std::map<std::string, std::set<std::string, std::less<>>> folders;
    for (const std::string& target : targets) {
        const TemporaryNames names(target, marker);
        if (names.Usable() && !names.LeftoverName().empty())
            folders[names.Folder()].insert(names.LeftoverName());
    }
    const DWORD self = GetCurrentProcessId();
    for (const auto& [folder, leftoverNames] : folders) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + std::string(marker) + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            DWORD process = 0;
            const std::string_view name(found.cFileName);
            const std::string_view target = NameAfterPrefix(name, marker, process);
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !target.empty() &&
                leftoverNames.count(target) && process != self && RunHasEnded(process))
                DeleteFileA((folder + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
}

}  // namespace temporaries
