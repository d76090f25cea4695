#include "fileapi.h"

#include "errhandlingapi.h"
#include "native_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// ---- writing files ------------------------------------------------------

namespace {

struct OpenFile {
    int fd = -1;
    std::string path;  // native
};

struct FaultRule {
    Win32StandIn::FileFault fault = Win32StandIn::FileFault::None;
    std::string pathEnding;
};

FaultRule& faultRule() {
    static FaultRule rule;
    return rule;
}

std::function<void(const std::string&)>& renameObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

bool meets(Win32StandIn::FileFault fault, const std::string& path) {
    const FaultRule& rule = faultRule();
    if (rule.fault != fault) return false;
    return path.size() >= rule.pathEnding.size() &&
           path.compare(path.size() - rule.pathEnding.size(), rule.pathEnding.size(), rule.pathEnding) == 0;
}

DWORD writeErrorOf(int error) {
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ERROR_DISK_FULL;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return errorOf(error);
    }
}

// The native form of a path that can be written, or empty with the last
// error set: drives and network shares name no place here, and a path of
// MAX_PATH characters or more is too long for Windows.
std::string writablePath(LPCSTR path) {
    if (!path || !*path || Win32StandIn::IsNetworkPath(path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    if (std::strlen(path) >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    std::string p = Win32StandIn::NativePath(path);
    if (Win32StandIn::HasDrive(p)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    return p;
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD, HANDLE) {
    if (access != GENERIC_WRITE || disposition != CREATE_NEW) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string p = writablePath(path);
    if (p.empty()) return INVALID_HANDLE_VALUE;
    if (meets(Win32StandIn::FileFault::CannotCreate, p)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(writeErrorOf(errno));
        return INVALID_HANDLE_VALUE;
    }
    return new OpenFile{fd, p};
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, void*) {
    auto* open = static_cast<OpenFile*>(file);
    if (written) *written = 0;
    if (!open || file == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool full = meets(Win32StandIn::FileFault::DiskFull, open->path);
    const DWORD wanted = full ? size / 2 : size;
    const char* bytes = static_cast<const char*>(data);
    DWORD done = 0;
    while (done < wanted) {
        const ssize_t n = ::write(open->fd, bytes + done, wanted - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (written) *written = done;
            SetLastError(n < 0 ? writeErrorOf(errno) : ERROR_DISK_FULL);
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    if (full) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE file) {
    auto* open = static_cast<OpenFile*>(file);
    if (!open || file == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool closed = close(open->fd) == 0;
    const int error = errno;
    const bool fails = meets(Win32StandIn::FileFault::CloseFails, open->path);
    delete open;
    if (!closed || fails) {
        SetLastError(closed ? ERROR_DISK_FULL : writeErrorOf(error));
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    std::string source = writablePath(from);
    if (source.empty()) return FALSE;
    std::string target = writablePath(to);
    if (target.empty()) return FALSE;
    struct stat st{};
    if (lstat(target.c_str(), &st) == 0) {
        // Windows keeps a read-only file and never puts a file over a directory.
        if (!(flags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0) {
            SetLastError(S_ISDIR(st.st_mode) || (flags & MOVEFILE_REPLACE_EXISTING) ? ERROR_ACCESS_DENIED
                                                                                   : ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    }
    if (meets(Win32StandIn::FileFault::CannotReplace, target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (rename(source.c_str(), target.c_str()) != 0) {
        SetLastError(writeErrorOf(errno));
        return FALSE;
    }
    if (renameObserver()) renameObserver()(to);
    return TRUE;
}

UINT GetDriveTypeA(LPCSTR rootPath) {
    if (!rootPath || Win32StandIn::IsNetworkPath(rootPath)) return DRIVE_NO_ROOT_DIR;
    const std::string p = Win32StandIn::NativePath(rootPath);
    return !p.empty() && p[0] == '/' && !Win32StandIn::HasDrive(p) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

namespace Win32StandIn {

void SetFileFault(FileFault fault, const std::string& pathEnding) {
    faultRule() = FaultRule{fault, fault == FileFault::None ? std::string() : NativePath(pathEnding.c_str())};
}

void SetFileRenameObserver(std::function<void(const std::string&)> observer) {
    renameObserver() = std::move(observer);
}

}  // namespace Win32StandIn
