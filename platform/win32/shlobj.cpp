#include "shlobj.h"

#include "native_path.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {
constexpr std::size_t kMaxDirectoryPath = MAX_PATH - 12;

bool isDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}
}  // namespace

int SHCreateDirectoryExA(HWND, LPCSTR path, const SECURITY_ATTRIBUTES*) {
    if (!path || Win32StandIn::IsNetworkPath(path)) return ERROR_BAD_PATHNAME;
    // Only absolute native paths name a place here; a drive path has no mapping.
    if (Win32StandIn::NativePath(path)[0] != '/') return ERROR_BAD_PATHNAME;
    if (Win32StandIn::HoldsRefusedCharacter(path)) return ERROR_INVALID_NAME;
    std::string p = Win32StandIn::FullNativePath(path);
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    // As on Windows, a directory path leaves room for a file name of 8.3 form.
    if (p.size() >= kMaxDirectoryPath) return ERROR_FILENAME_EXCED_RANGE;
    if (isDirectory(p)) return ERROR_ALREADY_EXISTS;
    if (exists(p)) return ERROR_FILE_EXISTS;

    for (std::size_t pos = 1; pos <= p.size(); ++pos) {
        if (pos != p.size() && p[pos] != '/') continue;
        std::string prefix = p.substr(0, pos);
        if (isDirectory(prefix)) continue;
        if (!Win32StandIn::DeviceNamedBy(prefix).empty()) return ERROR_BAD_PATHNAME;
        // Windows would make the folder without the blanks or dots that end
        // this name, then find no folder of the name the path goes on
        // through; the stand-in makes nothing of such a path.
        const std::string_view name = std::string_view(prefix).substr(prefix.rfind('/') + 1);
        if (Win32StandIn::KeptNameLength(name) != name.size()) return ERROR_PATH_NOT_FOUND;
        if (!Win32StandIn::MayChange(prefix)) return ERROR_ACCESS_DENIED;
        if (mkdir(prefix.c_str(), 0777) != 0 && !isDirectory(prefix))
            return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}
