#include "path_helpers.h"

#include "text_helpers.h"
#include "windows.h"

namespace Tavrel {

namespace {

// The runtime's split of a path; every part is empty when one does not fit.
struct PathParts {
    char drive[_MAX_PATH] = "";
    char dir[_MAX_PATH] = "";
    char title[_MAX_PATH] = "";
    char ext[_MAX_PATH] = "";

    explicit PathParts(const CStr& path) {
        _splitpath_s(path.data(), drive, sizeof drive, dir, sizeof dir, title, sizeof title, ext, sizeof ext);
    }
};

CStr MakePath(const char* drive, const char* dir, const char* title, const char* ext) {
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

CStr GetFullPath(const CStr& path) {
    char full[_MAX_PATH];
    return _fullpath(full, path.data(), sizeof full) ? CStr(full) : path;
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

void CreateDirectoryTree(const CStr& directory) { SHCreateDirectoryExA(nullptr, directory.data(), nullptr); }

void CreateFileDirectory(const CStr& fileName) { CreateDirectoryTree(GetDirectory(fileName)); }

}  // namespace Tavrel
