/*
 * Maps KERNEL32 file calls onto POSIX calls. Every path first goes through nativePlace, which
 * refuses drive, network, badly named and overlong paths and yields the full native path; calls
 * that change files also pass writablePath and the device check. CreateFileA and openExisting wrap
 * a descriptor and its native path in an OpenFile, whose address is the HANDLE that WriteFile,
 * ReadFile, the query calls and CloseHandle take. FindFirstFileA reads a whole matching listing
 * into a Search whose address is its handle; FindNextFileA hands entries out until FindClose
 * deletes it. One process-wide fault rule and one rename observer, set through the Win32StandIn
 * functions at the end, are consulted by the creating, writing, closing and renaming calls.
 */
#include "fileapi.h"

#include "errhandlingapi.h"
#include "kernel_objects.h"
#include "native_path.h"
#include "winbase.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Translates errno from lookups into a Windows code; any errno not listed, such as ENAMETOOLONG or
// ELOOP, becomes ERROR_PATH_NOT_FOUND.
DWORD errorOf(int error) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    default: return ERROR_PATH_NOT_FOUND;
    }
}

// The full native path (native_path.h) that a call acts on, or empty with
// the last error set: drives, network shares and device paths name no place
// here, a name with a character Windows refuses is no name, and a path whose full form is MAX_PATH characters or more is too
// long for Windows, however short the path as given.
std::string nativePlace(LPCSTR path, bool pattern = false) {
    // A null or empty path is refused with ERROR_PATH_NOT_FOUND; the drive and network tests look
    // at the path as given, before it is made full.
    if (!path || !*path || Win32StandIn::IsNetworkPath(path) || Win32StandIn::HasDrive(path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    // A search pattern's own part holds its wildcards; only its folders are names.
    const std::string names = pattern ? std::string(path, std::string_view(path).find_last_of("\\/") + 1) : path;
    if (Win32StandIn::HoldsRefusedCharacter(names.c_str())) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    std::string full = Win32StandIn::FullNativePath(path);
    if (full.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    return full;
}

}  // namespace

// stat follows symbolic links, so a link reports its target; write access is judged for this
// process by access(), and a directory that cannot be written keeps DIRECTORY and gains READONLY.
DWORD GetFileAttributesA(LPCSTR path) {
    const std::string p = nativePlace(path);
    if (p.empty()) return INVALID_FILE_ATTRIBUTES;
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
    const std::string p = nativePlace(path);
    if (p.empty()) return FALSE;
    if (!Win32StandIn::DeviceNamedBy(p).empty() || !Win32StandIn::MayChange(p)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat st{};
    // A failed stat, for instance on a dangling link, is not an error here: unlink then reports
    // the failure or removes the link itself.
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

// The single process-wide fault; pathEnding is held in native form so that meets can compare it
// with the native paths the calls carry.
struct FaultRule {
    Win32StandIn::FileFault fault = Win32StandIn::FileFault::None;
    std::string pathEnding;
};

// Function-local statics are built on first use and shared by all threads; nothing here locks
// them.
FaultRule& faultRule() {
    static FaultRule rule;
    return rule;
}

std::function<void(const std::string&)>& renameObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// Compares raw characters, not whole names: an ending "b.mesh" also matches "/x/ab.mesh", and an
// empty ending matches every path.
bool meets(Win32StandIn::FileFault fault, const std::string& path) {
    const FaultRule& rule = faultRule();
    if (rule.fault != fault) return false;
    return path.size() >= rule.pathEnding.size() &&
           path.compare(path.size() - rule.pathEnding.size(), rule.pathEnding.size(), rule.pathEnding) == 0;
}

// Adds the codes that writing can meet; every other errno falls back to errorOf.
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

// Owns one descriptor; CloseHandle calls Close exactly once and then deletes the object. path is
// only used to match the fault rule.
class OpenFile : public Win32StandIn::KernelObject {
public:
    OpenFile(int fd, std::string path) : fd(fd), path(std::move(path)) {}
    bool Close() override {
        const bool closed = close(fd) == 0;
        // errno is saved before meets and SetLastError run, so the close error reported is the one
        // close produced.
        const int error = errno;
        if (closed && !meets(Win32StandIn::FileFault::CloseFails, path)) return true;
        // A successful close under the CloseFails fault still reports ERROR_DISK_FULL; the
        // descriptor is closed either way.
        SetLastError(closed ? ERROR_DISK_FULL : writeErrorOf(error));
        return false;
    }
    const int fd;
    const std::string path;  // native
};

// The native form of a path that may be written, or empty with the last
// error set; a path outside the folder that tests confined changes to is
// refused (ERROR_ACCESS_DENIED).
std::string writablePath(LPCSTR path) {
    std::string p = nativePlace(path);
    // When p is empty nativePlace has already set the error, so only the confinement check sets
    // one here.
    if (!p.empty() && !Win32StandIn::MayChange(p)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    return p;
}

// A file is never moved onto a device or out of one.
bool isDevice(const std::string& path) {
    // Sets the last error as a side effect when it returns true, so callers can return FALSE at
    // once.
    if (Win32StandIn::DeviceNamedBy(path).empty()) return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

// What a device opens as here: the null device, which reads as empty and
// keeps nothing written to it.
constexpr char kDeviceStandIn[] = "/dev/null";

// Opens what is at the path to read it, or only to ask what it is (then as
// a place alone, which opens no pipe, socket or device, and a directory too
// when `directories`).
HANDLE openExisting(LPCSTR path, bool onlyToQuery, bool directories) {
    const std::string p = nativePlace(path);
    if (p.empty()) return INVALID_HANDLE_VALUE;
    const bool device = !Win32StandIn::DeviceNamedBy(p).empty();
    // O_PATH opens only the place, so fstat works but reading does not; a device name opens
    // /dev/null, never a file of that name.
    const int fd = open(device ? kDeviceStandIn : p.c_str(), (onlyToQuery ? O_PATH : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(errorOf(errno));
        return INVALID_HANDLE_VALUE;
    }
    struct stat st{};
    // A failed fstat is also reported as ERROR_ACCESS_DENIED, and the descriptor is closed before
    // returning.
    if (fstat(fd, &st) != 0 || (S_ISDIR(st.st_mode) && !directories)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The caller owns the new object; CloseHandle deletes it.
    return new OpenFile(fd, p);
}

OpenFile* openFileOf(HANDLE file) {
    // dynamic_cast yields null for any other KernelObject, such as a process, so the file calls
    // refuse it with ERROR_INVALID_PARAMETER.
    return file == INVALID_HANDLE_VALUE || !file
               ? nullptr
               : dynamic_cast<OpenFile*>(static_cast<Win32StandIn::KernelObject*>(file));
}

// Windows keeps a read-only file and never puts a file over a directory.
bool mayReplace(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0; }

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD flags,
                   HANDLE) {
    // Only three access and disposition pairs are accepted; anything else, such as GENERIC_WRITE
    // with OPEN_EXISTING, is ERROR_INVALID_PARAMETER.
    if (disposition == OPEN_EXISTING && access == 0)
        return openExisting(path, true, (flags & FILE_FLAG_BACKUP_SEMANTICS) != 0);
    if (disposition == OPEN_EXISTING && access == GENERIC_READ) return openExisting(path, false, false);
    if (access != GENERIC_WRITE || disposition != CREATE_NEW) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string p = writablePath(path);
    if (p.empty()) return INVALID_HANDLE_VALUE;
    // Checked after confinement and before anything is created, so this fault leaves no file
    // behind.
    if (meets(Win32StandIn::FileFault::CannotCreate, p)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const bool device = !Win32StandIn::DeviceNamedBy(p).empty();
    // O_EXCL makes an existing file fail with EEXIST (ERROR_FILE_EXISTS); a device opens /dev/null
    // without O_CREAT, so nothing is made.
    const int fd = device ? open(kDeviceStandIn, O_WRONLY | O_CLOEXEC)
                          : open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A new file is not found only where its folder is not: Windows says
        // the path is not found then.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : writeErrorOf(errno));
        return INVALID_HANDLE_VALUE;
    }
    return new OpenFile(fd, p);
}

BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information) {
    OpenFile* open = openFileOf(file);
    struct stat st{};
    if (!open || !information || fstat(open->fd, &st) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    const auto index = static_cast<unsigned long long>(st.st_ino);
    information->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Folds the high 32 bits of the device number into the low ones so that they still count:
    // st_dev 0x100000005 gives 5 ^ 1 = 4.
    information->dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev ^ (static_cast<unsigned long long>(st.st_dev) >> 32));
    information->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    information->nFileSizeLow = static_cast<DWORD>(size);
    information->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
    // 64-bit values are split into halves: a size of 0x140000000 bytes gives nFileSizeHigh 1 and
    // nFileSizeLow 0x40000000.
    information->nFileIndexHigh = static_cast<DWORD>(index >> 32);
    information->nFileIndexLow = static_cast<DWORD>(index);
    return TRUE;
}

DWORD GetFileType(HANDLE file) {
    OpenFile* open = openFileOf(file);
    struct stat st{};
    if (!open || fstat(open->fd, &st) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FILE_TYPE_UNKNOWN;
    }
    // A device name opened as /dev/null therefore reports FILE_TYPE_CHAR.
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_DISK;
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, void*) {
    OpenFile* open = openFileOf(file);
    if (written) *written = 0;
    if (!open) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool full = meets(Win32StandIn::FileFault::DiskFull, open->path);
    // Under DiskFull, half the bytes, rounded down, are written: size 7 writes 3, sets *written to
    // 3 and then fails with ERROR_DISK_FULL.
    const DWORD wanted = full ? size / 2 : size;
    const char* bytes = static_cast<const char*>(data);
    DWORD done = 0;
    while (done < wanted) {
        const ssize_t n = ::write(open->fd, bytes + done, wanted - done);
        // An interrupted write is retried; a write that returns 0 is treated as a full disk.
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

BOOL ReadFile(HANDLE file, LPVOID data, DWORD size, LPDWORD read, void*) {
    OpenFile* open = openFileOf(file);
    // Zeroed first so that every failure reports nothing read.
    if (read) *read = 0;
    if (!open || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ssize_t n;
    // A single read, retried only on EINTR, so fewer than size bytes may come back; 0 means the
    // end of the file.
    do n = ::read(open->fd, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        SetLastError(errorOf(errno));
        return FALSE;
    }
    if (read) *read = static_cast<DWORD>(n);
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
    OpenFile* open = openFileOf(file);
    struct stat st{};
    if (!open || !size || fstat(open->fd, &st) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Directories, devices and pipes report size 0.
    size->QuadPart = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
    return TRUE;
}

// Files and processes (processthreadsapi.h) alike.
BOOL CloseHandle(HANDLE object) {
    if (!object || object == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Every non-null, valid-looking handle is taken as a KernelObject; it is deleted even when
    // Close fails, so the handle is gone either way.
    auto* kernelObject = static_cast<Win32StandIn::KernelObject*>(object);
    const bool closed = kernelObject->Close();
    delete kernelObject;
    return closed;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    std::string source = writablePath(from);
    if (source.empty()) return FALSE;
    std::string target = writablePath(to);
    if (target.empty() || isDevice(source) || isDevice(target)) return FALSE;
    struct stat st{};
    // lstat judges a symbolic link at the target by the link itself. Without the replace flag an
    // existing target gives ERROR_ALREADY_EXISTS, or ERROR_ACCESS_DENIED for a directory; with it,
    // a directory or read-only file gives ERROR_ACCESS_DENIED.
    if (lstat(target.c_str(), &st) == 0 && (!(flags & MOVEFILE_REPLACE_EXISTING) || !mayReplace(st))) {
        SetLastError(S_ISDIR(st.st_mode) || (flags & MOVEFILE_REPLACE_EXISTING) ? ERROR_ACCESS_DENIED
                                                                               : ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (meets(Win32StandIn::FileFault::CannotReplace, target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // rename replaces the target in one step; failures go through writeErrorOf, whose fallback for
    // an unlisted errno is ERROR_PATH_NOT_FOUND.
    if (rename(source.c_str(), target.c_str()) != 0) {
        SetLastError(writeErrorOf(errno));
        return FALSE;
    }
    // The observer runs only after success, and with the native target path.
    if (renameObserver()) renameObserver()(target);
    return TRUE;
}

BOOL ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD, void*, void*) {
    // Backups are not made, so any non-null backup name is refused.
    if (backup) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string target = writablePath(replaced);
    if (target.empty()) return FALSE;
    std::string source = writablePath(replacement);
    if (source.empty() || isDevice(source) || isDevice(target)) return FALSE;
    struct stat st{};
    // The file being replaced must already exist; a missing one is ERROR_FILE_NOT_FOUND.
    if (lstat(target.c_str(), &st) != 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : errorOf(errno));
        return FALSE;
    }
    // A symbolic link skips the permission check; rename then replaces the link, not the file it
    // points to.
    if (!S_ISLNK(st.st_mode) && !mayReplace(st)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (meets(Win32StandIn::FileFault::CannotReplace, target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Only a regular target passes its owner and mode on to the replacement.
    if (S_ISREG(st.st_mode)) {
        // The owner first: changing it may clear the set-id bits that the
        // mode then puts back. Only a privileged process may give a file away.
        if (chown(source.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM) {
            SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
            return FALSE;
        }
        // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
        if (chmod(source.c_str(), st.st_mode & 07777) != 0) {
            SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
            return FALSE;
        }
    }
    // Every rename failure gives this one code; the replacement may already carry the target's
    // owner and mode by then.
    if (rename(source.c_str(), target.c_str()) != 0) {
        SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        return FALSE;
    }
    if (renameObserver()) renameObserver()(target);
    return TRUE;
}

// ---- listing folders ----------------------------------------------------

namespace {

// A snapshot of the matching entries taken by FindFirstFileA; next indexes the entry to hand out,
// and later changes to the directory are not seen.
class Search {
public:
    std::vector<WIN32_FIND_DATAA> found;
    std::size_t next = 0;
};

// Windows' wildcards: '*' any run of characters, '?' any one.
bool matchesWildcards(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    // '*' first tries matching nothing, then consumes one name character; characters compare
    // exactly, case included. Example: "?.txt" matches "a.txt" but not "ab.txt".
    if (*pattern == '*') return matchesWildcards(pattern + 1, name) || (*name && matchesWildcards(pattern, name + 1));
    return *name && (*pattern == '?' || *pattern == *name) && matchesWildcards(pattern + 1, name + 1);
}

// At the end it sets ERROR_NO_MORE_FILES, which FindFirstFileA replaces with ERROR_FILE_NOT_FOUND.
bool takeNext(Search& search, WIN32_FIND_DATAA* found) {
    if (search.next >= search.found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    *found = search.found[search.next++];
    return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
    const std::string p = nativePlace(pattern, true);
    if (p.empty() || !found) {
        // When p is empty, nativePlace has already set the error.
        if (!found) SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::size_t slash = p.rfind('/');
    // A pattern directly under the root, such as "/x*", has its slash at 0 and lists "/".
    const std::string folder = slash == 0 ? "/" : p.substr(0, slash);
    const std::string names = p.substr(slash + 1);
    DIR* listing = opendir(folder.c_str());
    if (!listing) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    for (const dirent* entry; (entry = readdir(listing)) != nullptr;) {
        // readdir also returns "." and "..", so a pattern such as "*" lists them too.
        if (!matchesWildcards(names.c_str(), entry->d_name) || std::strlen(entry->d_name) >= MAX_PATH) continue;
        WIN32_FIND_DATAA data;
        struct stat st{};
        // lstat does not follow links, so a link to a directory is listed as a normal file.
        const bool isFolder = lstat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        data.dwFileAttributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        std::strcpy(data.cFileName, entry->d_name);
        search->found.push_back(data);
    }
    closedir(listing);
    // An empty result frees the Search through unique_ptr and reports ERROR_FILE_NOT_FOUND.
    if (!takeNext(*search, found)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The caller owns the Search from here; FindClose deletes it.
    return search.release();
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found) {
    if (!search || search == INVALID_HANDLE_VALUE || !found) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Each call hands out one entry and advances next; after the last one it returns FALSE with
    // ERROR_NO_MORE_FILES.
    return takeNext(*static_cast<Search*>(search), found);
}

BOOL FindClose(HANDLE search) {
    if (!search || search == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    delete static_cast<Search*>(search);
    return TRUE;
}

UINT GetDriveTypeA(LPCSTR rootPath) {
    // Sets no last error. Example: "/" gives DRIVE_FIXED, while "C:\" and a relative path, whose
    // native form lacks a leading '/', give DRIVE_NO_ROOT_DIR.
    if (!rootPath || Win32StandIn::IsNetworkPath(rootPath)) return DRIVE_NO_ROOT_DIR;
    const std::string p = Win32StandIn::NativePath(rootPath);
    return !p.empty() && p[0] == '/' && !Win32StandIn::HasDrive(p) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

namespace Win32StandIn {

void SetFileFault(FileFault fault, const std::string& pathEnding) {
    // The ending is made native so that one written with '\' still matches native paths; None also
    // clears the ending.
    faultRule() = FaultRule{fault, fault == FileFault::None ? std::string() : NativePath(pathEnding.c_str())};
}

void SetFileRenameObserver(std::function<void(const std::string&)> observer) {
    // Replaces any earlier observer; an empty one is skipped, since the rename calls test it
    // before calling.
    renameObserver() = std::move(observer);
}

}  // namespace Win32StandIn
