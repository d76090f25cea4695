/*
 * Implements the CRT path helpers over strings that may hold Windows drive paths or native paths.
 * Both separators are accepted everywhere. _splitpath_s and _makepath take a path apart and put
 * one together, and _fullpath builds an absolute form by splitting on separators and resolving "."
 * and ".." against a stack of names. Drive detection, device names and trailing-name trimming come
 * from native_path.h.
 */
#include "crtpath.h"

#include "native_path.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A null output means the caller does not want that part, so it counts as success whatever its
// size.
bool copyPart(const std::string& part, char* out, std::size_t size) {
    if (!out) return true;
    // The part must fit with its terminator: a 2-character drive needs a size of at least 3.
    if (part.size() + 1 > size) return false;
    std::memcpy(out, part.c_str(), part.size() + 1);
    return true;
}

void clearPart(char* out, std::size_t size) {
    if (out && size > 0) out[0] = '\0';
}

std::string currentDirectory() {
    std::vector<char> buf(4096);
    // If the current directory cannot be read, "/" is used instead.
    if (!getcwd(buf.data(), buf.size())) return "/";
    return buf.data();
}

}  // namespace

int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize,
                 char* fname, std::size_t fnameSize, char* ext, std::size_t extSize) {
    std::string p = path ? path : "";
    std::string d, directory, title, extension;
    std::size_t start = 0;
    // A drive is only ever the first two characters; the directory search then starts after it.
    if (Win32StandIn::HasDrive(p)) {
        d = p.substr(0, 2);
        start = 2;
    }
    std::size_t lastSep = std::string::npos;
    // Only the last separator counts: "C:\dir\file.tar.gz" gives drive "C:", dir "\dir\", name
    // "file.tar.gz".
    for (std::size_t i = start; i < p.size(); ++i)
        if (isSeparator(p[i])) lastSep = i;
    std::size_t nameStart = start;
    if (lastSep != std::string::npos) {
        directory = p.substr(start, lastSep + 1 - start);
        nameStart = lastSep + 1;
    }
    std::string name = p.substr(nameStart);
    // The last dot splits title from extension, so "file.tar.gz" gives "file.tar" and ".gz";
    // ".profile" gives an empty title.
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        title = name;
    } else {
        title = name.substr(0, dot);
        extension = name.substr(dot);
    }
    // The || chain stops at the first part that does not fit, but every output is then cleared, so
    // no half-filled result is left.
    if (!copyPart(d, drive, driveSize) || !copyPart(directory, dir, dirSize) ||
        !copyPart(title, fname, fnameSize) || !copyPart(extension, ext, extSize)) {
        clearPart(drive, driveSize);
        clearPart(dir, dirSize);
        clearPart(fname, fnameSize);
        clearPart(ext, extSize);
        return 22;
    }
    return 0;
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (!path) return;
    std::string out;
    if (drive && *drive) {
        // Only the drive's first character is used, and ':' is always added after it.
        out += drive[0];
        out += ':';
    }
    if (dir && *dir) {
        out += dir;
        // The added separator is '\' if the directory contains any '\' at all, otherwise '/'.
        if (!isSeparator(out.back())) out += std::strchr(dir, '\\') ? '\\' : '/';
    }
    if (fname) out += fname;
    if (ext && *ext) {
        if (*ext != '.') out += '.';
        out += ext;
    }
    // Cut to 259 characters so the result and its terminator fit the _MAX_PATH buffer the caller
    // must supply.
    if (out.size() > _MAX_PATH - 1) out.resize(_MAX_PATH - 1);
    std::memcpy(path, out.c_str(), out.size() + 1);
}

namespace {

// Where the result of _fullpath goes.
char* handOut(const std::string& out, char* buffer, std::size_t size) {
    // With no buffer, size is ignored and the result is malloc'ed for the caller to free; a full
    // buffer that is too small gives null.
    if (!buffer) {
        buffer = static_cast<char*>(std::malloc(out.size() + 1));
        if (!buffer) return nullptr;
    } else if (out.size() + 1 > size) {
        return nullptr;
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return buffer;
}

}  // namespace

char* _fullpath(char* buffer, const char* path, std::size_t size) {
    std::string p = path ? path : "";
    const std::string device = Win32StandIn::DeviceNamedBy(p);
    if (!device.empty()) return handOut("\\\\.\\" + device, buffer, size);
    std::string root;
    char separator = '/';
    if (Win32StandIn::HasDrive(p)) {
        // A drive path is rebuilt as "X:\" and joined with '\'; everything else is joined with
        // '/'.
        root = p.substr(0, 2) + "\\";
        separator = '\\';
        p = p.substr(2);
    } else if (!p.empty() && isSeparator(p[0])) {
        root = "/";
    } else {
        std::string cwd = currentDirectory();
        root = "/";
        // A relative path is appended to the current directory; the cwd's leading '/' becomes an
        // empty part, which flush drops.
        p = cwd + "/" + p;
    }
    bool trailing = !p.empty() && isSeparator(p.back());

    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            // ".." at the root has nothing to pop and is ignored, so "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : p) {
        if (isSeparator(c))
            flush();
        else
            part += c;
    }
    // Flushes the last name, which has no separator after it; "/a/b/../c/./d" ends as {"a", "c",
    // "d"}, that is "/a/c/d".
    flush();
    // Windows drops the blanks and dots that end the last name; one of
    // those alone names the folder it is in.
    if (!trailing && !parts.empty()) {
        parts.back().resize(Win32StandIn::KeptNameLength(parts.back()));
        if (parts.back().empty()) {
            parts.pop_back();
            trailing = true;
        }
    }

    std::string out = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    // With no names left, the root alone already ends in a separator, so none is added to "/" or
    // "X:\".
    if (trailing && !parts.empty()) out += separator;
    return handOut(out, buffer, size);
}
