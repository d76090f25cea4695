#include "fileapi.h"

#include "errhandlingapi.h"
#include "native_path.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DWORD errorOf(int error) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    default: return ERROR_PATH_NOT_FOUND;
    }
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR path) {
    std::string p = Win32StandIn::NativePath(path);
    if (p.empty() || Win32StandIn::HasDrive(p)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st{};
    if (stat(p.c_str(), &st) != 0) {
        SetLastError(errorOf(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (access(p.c_str(), W_OK) != 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
        // Windows reports a read-only file without the "normal" bit.
        if (attributes & FILE_ATTRIBUTE_NORMAL) attributes &= ~FILE_ATTRIBUTE_NORMAL;
    }
    return attributes;
}

BOOL DeleteFileA(LPCSTR path) {
    std::string p = Win32StandIn::NativePath(path);
    if (p.empty() || Win32StandIn::HasDrive(p)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat st{};
    if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(p.c_str()) != 0) {
        SetLastError(errorOf(errno));
        return FALSE;
    }
    return TRUE;
}
