#include "path_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "text_helpers.h"
#include "windows.h"

namespace Tavrel {

namespace {

// The runtime's split of a path. The parts get buffers as large as the path,
// so that a path longer than the host's limit is split right instead of
// coming back empty: such a path then fails where a file is written, and is
// named there, rather than turning into a short path that names another place.
struct PathParts {
    explicit PathParts(const CStr& path)
        : size(std::max<size_t>(_MAX_PATH, size_t(path.Length()) + 1)),
          buffers(4 * size, '\0'),
          drive(&buffers[0]),
          dir(&buffers[size]),
          title(&buffers[2 * size]),
          ext(&buffers[3 * size]) {
        _splitpath_s(path.data(), drive, size, dir, size, title, size, ext, size);
    }

    size_t size;
    std::vector<char> buffers;
    char* drive;
    char* dir;
    char* title;
    char* ext;
};

// The runtime's join, which cuts a result at the host's limit; a longer one
// is joined in full (split parts carry their ':', separators and dot).
CStr MakePath(const char* drive, const char* dir, const char* title, const char* ext) {
    const CStr joined = CStr(drive ? drive : "") + (dir ? dir : "") + (title ? title : "") + (ext ? ext : "");
    if (joined.Length() >= _MAX_PATH) return joined;
    char path[_MAX_PATH];
    _makepath(path, drive, dir, title, ext);
    return CStr(path);
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

char SeparatorFor(const CStr& path) { return path.first('\\') >= 0 ? '\\' : '/'; }

void EnsureTrailingSlash(CStr& path) {
    if (path.Length() > 0 && IsPathSeparator(path[path.Length() - 1])) return;
    path += SeparatorFor(path);
}

CStr GetFileName(const CStr& path) {
    const PathParts parts(path);
    return CStr(parts.title) + parts.ext;
}

int GetFileNameOffset(const CStr& path) { return path.Length() - GetFileName(path).Length(); }

CStr GetFileTitle(const CStr& path) { return CStr(PathParts(path).title); }

CStr GetFileExtension(const CStr& path, bool withDot) {
    const PathParts parts(path);
    return CStr(parts.ext[0] == '.' && !withDot ? parts.ext + 1 : parts.ext);
}

CStr RemoveFileExtension(const CStr& path) {
    const PathParts parts(path);
    return MakePath(parts.drive, parts.dir, parts.title, nullptr);
}

void LowerCaseFileExtension(CStr& path) {
    // The runtime's buffers cannot hold a longer path; leave it as it is.
    if (path.Length() >= _MAX_PATH) return;
    CStr extension = GetFileExtension(path, true);
    path = RemoveFileExtension(path) + extension.toLower();
}

CStr GetDirectory(const CStr& path) {
    const PathParts parts(path);
    return MakePath(parts.drive, parts.dir, nullptr, nullptr);
}

CStr DeviceNameOf(const CStr& path) {
    // The platform's own rule decides: the full path of a device is the
    // device's path ("\\.\NUL").
    const CStr full = GetFullPath(GetFileName(path));
    return full.Length() > 4 && full.Substr(0, 4) == "\\\\.\\" ? full.Substr(4, full.Length() - 4) : CStr();
}

bool NamesDevice(const CStr& path) { return !DeviceNameOf(path).isNull(); }

int DevicePartOffset(const CStr& path) {
    int start = 0;
    for (int i = 0; i <= path.Length(); ++i) {
        if (i < path.Length() && !IsPathSeparator(path[i])) continue;
        if (i > start && NamesDevice(path.Substr(start, i - start))) return start;
        start = i + 1;
    }
    return -1;
}

CStr WithKeepableFileName(const CStr& path) {
    const int start = GetFileNameOffset(path);
    const CStr folder = path.Substr(0, start), name = path.Substr(start, path.Length() - start);
    if (name.Length() > 0 && name[0] == '.')
        return name.last('.') == 0 ? folder + "_" + name : folder + "_" + name.Substr(1, name.Length() - 1);
    if (NamesDevice(name)) return folder + "_" + name;
    return path;
}

CStr GetFullPath(const CStr& path) {
    char full[_MAX_PATH];
    return _fullpath(full, path.data(), sizeof full) ? CStr(full) : path;
}

int GetFullPathLength(const CStr& path) {
    char* full = _fullpath(nullptr, path.data(), 0);
    if (!full) return path.Length();
    const int length = int(std::strlen(full));
    std::free(full);
    return length;
}

CStr MakeAbsolutePath(const CStr& path, const CStr& base) {
    if (path.Length() > 1 && path[1] == ':') return path;
    CStr joined(base);
    if (!joined.isNull()) EnsureTrailingSlash(joined);
    int start = 0;
    while (start < path.Length() && IsPathSeparator(path[start])) ++start;
    joined += path.Substr(start, path.Length() - start);
    return GetFullPath(joined);
}

PathIdentity IdentityAt(const CStr& path) {
    // Shared every way, so that a file another program has open is still
    // seen as there.
    HANDLE file = CreateFileA(path.data(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION information{};
    PathIdentity identity;
    if (GetFileInformationByHandle(file, &information)) {
        static constexpr PathIdentity::Kind kKindOfType[] = {PathIdentity::Kind::Nothing, PathIdentity::Kind::File,
                                                             PathIdentity::Kind::Device, PathIdentity::Kind::Pipe};
        const DWORD type = GetFileType(file);
        identity.kind = information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? PathIdentity::Kind::Folder
                        : type < std::size(kKindOfType)                        ? kKindOfType[type]
                                                                               : PathIdentity::Kind::Nothing;
        identity.volume = information.dwVolumeSerialNumber;
        identity.index = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    }
    CloseHandle(file);
    return identity;
}

CStr ComparablePath(const CStr& path) {
    CStr full = GetFullPath(path);
    for (int i = 0; i < full.Length(); ++i)
        if (IsPathSeparator(full[i])) full[i] = '/';
    return full.toLower();
}

bool IsSameFile(const CStr& first, const CStr& second) {
    const PathIdentity a = IdentityAt(first), b = IdentityAt(second);
    if (a.kind != PathIdentity::Kind::Nothing || b.kind != PathIdentity::Kind::Nothing) return a.SameAs(b);
    return ComparablePath(first) == ComparablePath(second);
}

bool NamesFolder(const CStr& path) {
    if (path.Length() > 0 && IsPathSeparator(path[path.Length() - 1])) return true;
    const CStr name = GetFileName(path);
    if (name == "." || name == "..") return true;
    const DWORD attributes = GetFileAttributesA(path.data());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateDirectoryTree(const CStr& directory) { SHCreateDirectoryExA(nullptr, directory.data(), nullptr); }

void CreateFileDirectory(const CStr& fileName) { CreateDirectoryTree(GetDirectory(fileName)); }

}  // namespace Tavrel
