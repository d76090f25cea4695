#include "saved_file.h"

#include <algorithm>
#include <limits>

#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "temporary_names.h"
#include "winbase.h"
#include "windows.h"

namespace scenefile {

namespace {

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
    constexpr std::string_view kMarker = "~scenehost-";
    // One file's save: its folder's listing is read once, for the leftovers
    // of killed runs that saved this file.
    temporaries::RemoveLeftovers({path}, kMarker);
    std::string created;
    HANDLE file = temporaries::CreateBeside(path, kMarker, created);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, bytes);
    const bool closed = CloseHandle(file);
    const bool saved =
        written && closed &&
        (ReplaceFileA(path.c_str(), created.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr) ||
         (GetLastError() == ERROR_FILE_NOT_FOUND && MoveFileExA(created.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)));
    if (!saved) {
        // The caller names the cause of the failure, not of the clean-up.
        const DWORD error = GetLastError();
        DeleteFileA(created.c_str());
        SetLastError(error);
    }
    return saved;
}

}  // namespace scenefile
