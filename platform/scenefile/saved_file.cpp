#include "saved_file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>

#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace scenefile {

namespace {

std::atomic<unsigned> nextSerial{0};

// A new file beside `path` that no other file has the name of; taken names
// are never touched.
HANDLE CreateBeside(const std::string& path, std::string& created) {
    const std::size_t nameStart = path.find_last_of("/\\") + 1;
    for (int tries = 0; tries < 0x10000; ++tries) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "~scenehost-%08x-%04x~", unsigned(GetCurrentProcessId()),
                      nextSerial++ & 0xFFFFu);
        const std::string candidate = path.substr(0, nameStart) + prefix + path.substr(nameStart);
        HANDLE file = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            created = candidate;
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written != chunk) return false;
        bytes.remove_prefix(chunk);
    }
    return true;
}

}  // namespace

bool SaveFile(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
    std::string created;
    HANDLE file = CreateBeside(path, created);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, bytes);
    const bool closed = CloseHandle(file);
    const bool saved =
        written && closed &&
        (ReplaceFileA(path.c_str(), created.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr) ||
         (GetLastError() == ERROR_FILE_NOT_FOUND && MoveFileExA(created.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)));
    if (!saved) DeleteFileA(created.c_str());
    return saved;
}

}  // namespace scenefile
