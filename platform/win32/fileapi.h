// KERNEL32 file calls as the plug-in uses them, mapped to POSIX. Both '\' and
// '/' separate; a drive path ("C:\...") or a network path ("\\server\share")
// names no place here and is not found. As on Windows, a call acts on the
// path's full form (native_path.h): ".." is resolved by name, and, without
// long-path support, a path whose full form is MAX_PATH characters or more
// is refused (ERROR_FILENAME_EXCED_RANGE), however short it is as given. A path whose file name is a device
// ("out\NUL.mesh", "com1", native_path.h) names the device in any folder, as
// on Windows: no file of that name is made, read, replaced or deleted.
#pragma once

#include "windef.h"

#include <functional>
#include <string>

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// FILE_ATTRIBUTE_DIRECTORY for a directory, FILE_ATTRIBUTE_NORMAL for a file,
// with FILE_ATTRIBUTE_READONLY added when it cannot be written;
// INVALID_FILE_ATTRIBUTES (and the last error) when there is nothing there.
DWORD GetFileAttributesA(LPCSTR path);
// Deletes a file (never a directory). FALSE, with the last error, on failure.
BOOL DeleteFileA(LPCSTR path);

// Creating, writing and reading files: what a checked replacement of a file
// and reading a whole file need.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_NEW = 1;        // fails with ERROR_FILE_EXISTS when the file is there
constexpr DWORD OPEN_EXISTING = 3;     // fails with ERROR_FILE_NOT_FOUND when nothing is there
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;  // lets a directory be opened
// Share modes: what others may do with a file while it is open (ignored here,
// where nothing locks a file).
constexpr DWORD FILE_SHARE_READ = 0x1, FILE_SHARE_WRITE = 0x2, FILE_SHARE_DELETE = 0x4;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// Opens a new file for writing (access GENERIC_WRITE, disposition CREATE_NEW),
// an existing one for reading (GENERIC_READ, OPEN_EXISTING; a directory is
// ERROR_ACCESS_DENIED), or, with access 0 and OPEN_EXISTING, what is at the
// path only to ask what it is (GetFileInformationByHandle, GetFileType); a
// directory needs FILE_FLAG_BACKUP_SEMANTICS then, as on Windows, and what is
// opened only to ask is not opened as such: a pipe, a socket or a device is
// asked without its other end or the device noticing. Share mode, security and
// template are ignored. INVALID_HANDLE_VALUE, with the last error, on failure.
// A device opens as the device: this machine has no console, printer or ports
// behind the names, so every device reads as empty and takes whatever is
// written to it without keeping it, as the null device does.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Writes every byte or fails: FALSE with ERROR_DISK_FULL when the file system
// took only part of them (`written` says how many).
BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, void* overlapped);
// What GetFileInformationByHandle tells of an open file. The volume's serial
// number and the file index together name the file itself, whatever path
// reached it; here they are the device and inode numbers. The stand-in
// leaves the times out: the plug-in does not read them.
struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);
// What an open handle reaches: FILE_TYPE_DISK for a file or a directory,
// FILE_TYPE_CHAR for a device, FILE_TYPE_PIPE for a pipe; FILE_TYPE_UNKNOWN,
// with the last error, for no handle of a file. The stand-in's choices:
// a FIFO and a socket are pipes, and a block device, which no Windows path
// names, is a device like a character device.
constexpr DWORD FILE_TYPE_UNKNOWN = 0x0000, FILE_TYPE_DISK = 0x0001, FILE_TYPE_CHAR = 0x0002,
                FILE_TYPE_PIPE = 0x0003;
DWORD GetFileType(HANDLE file);
// Reads up to `size` bytes; `read` says how many (0 at the end of the file).
BOOL ReadFile(HANDLE file, LPVOID data, DWORD size, LPDWORD read, void* overlapped);
// The size in bytes of an open file.
struct LARGE_INTEGER {
    long long QuadPart = 0;
};
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
// Closes a file handle; FALSE when the file system reports a failure on close.
BOOL CloseHandle(HANDLE file);
// Renames `from` to `to`. With MOVEFILE_REPLACE_EXISTING an existing file at
// `to` is replaced in one step, unless it is read-only (no write permission
// bits), as Windows refuses then (ERROR_ACCESS_DENIED); a directory is never
// replaced, nor a device (ERROR_ACCESS_DENIED).
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

// What GetDriveTypeA says of a root.
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_FIXED = 3;
// DRIVE_FIXED for the native root "/" (and any native path, which lies on
// it), DRIVE_NO_ROOT_DIR for a drive or a network share: none exists here.
UINT GetDriveTypeA(LPCSTR rootPath);

namespace Win32StandIn {

// A fault that files being written meet: what a full disk, a file system that
// fails on close or a target locked by another program does.
enum class FileFault {
    None,
    CannotCreate,   // CreateFileA fails (ERROR_ACCESS_DENIED)
    DiskFull,       // WriteFile stores half of what it is given, then ERROR_DISK_FULL
    CloseFails,     // CloseHandle fails (ERROR_DISK_FULL)
    CannotReplace,  // MoveFileExA onto the file fails (ERROR_ACCESS_DENIED)
};
// Every file whose path ends with `pathEnding` (every file for an empty one)
// meets `fault` from now on; FileFault::None ends it. For CannotReplace the
// path is the target of the rename; for the others the file being written.
void SetFileFault(FileFault fault, const std::string& pathEnding = "");

// For tests that hand hostile paths to the file calls: from now on every call
// that would create, write, move, replace or delete a file, or create a
// folder, outside `folder` (and its subfolders, by the text of the absolute
// path) fails with ERROR_ACCESS_DENIED, so that a path a broken refusal lets
// through creates nothing. An empty folder ends it.
void ConfineFileChanges(const std::string& folder);

// Called after every successful MoveFileExA and ReplaceFileA with the full
// native path of the file put in place (native_path.h), whatever separators
// the call was given: the host program lists the files an export wrote with
// it. An empty observer ends it.
void SetFileRenameObserver(std::function<void(const std::string& path)> observer);

}  // namespace Win32StandIn
