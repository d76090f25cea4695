/*
 * Turns the Windows-style paths that the plug-in writes into native paths and answers the name
 * checks that the file calls make. FullNativePath is the core: it flips separators, makes the path
 * absolute against the working folder, resolves "." and ".." as text, and trims the last part with
 * KeptNameLength. DeviceNamedBy checks a path's last part against the legacy device table through
 * isDevice. MayChange compares a full path against the confinement folder, which
 * ConfineFileChanges stores in one process-wide string.
 */
#include "native_path.h"

#include "fileapi.h"

#include <cctype>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Win32StandIn {

namespace {

// Devices by their whole name: the console, its two buffers as CreateFile
// opens them, the printer, the auxiliary port and the null device.
constexpr std::string_view kDevices[] = {"CON", "CONIN$", "CONOUT$", "PRN", "AUX", "NUL"};
// Ports by their stem and one digit; the superscript digits (1252 code page)
// count as digits here as they do on Windows.
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};
constexpr std::string_view kDeviceDigits = "0123456789\xB9\xB2\xB3";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Compares the strings byte by byte after std::toupper, so case folds as the current C locale
// folds it.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isDevice(std::string_view stem) {
    for (std::string_view device : kDevices)
        if (equalsNoCase(stem, device)) return true;
    // A port is its stem plus exactly one character from kDeviceDigits: "com1" matches, while
    // "com10" and "com" do not.
    for (std::string_view ports : kNumberedDevices)
        if (stem.size() == ports.size() + 1 && equalsNoCase(stem.substr(0, ports.size()), ports) &&
            kDeviceDigits.find(stem.back()) != std::string_view::npos)
            return true;
    return false;
}

// The folder that file changes are confined to; empty when they are not.
std::string& confinement() {
    static std::string root;
    return root;
}

}  // namespace

std::string NativePath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string FullNativePath(const char* path) {
    std::string whole = NativePath(path);
    bool trailing = !whole.empty() && whole.back() == '/';
    if (whole.empty() || whole[0] != '/') {
        std::vector<char> cwd(4096);
        // If getcwd fails, the path is joined to an empty folder and so reads from the root.
        whole = std::string(getcwd(cwd.data(), cwd.size()) ? cwd.data() : "") + "/" + whole;
    }
    std::vector<std::string_view> parts;
    const std::string_view text(whole);
    std::size_t start = 0;
    // Runs one index past the end, so the final part, which has no separator after it, is still
    // taken.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '/') continue;
        const std::string_view part = text.substr(start, i - start);
        if (part == "..") {
            // A ".." above the root is dropped: "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = i + 1;
    }
    if (!trailing && !parts.empty()) {
        // Only a last part with no trailing separator is trimmed, so "out/level.scene." ends in
        // "level.scene".
        parts.back() = parts.back().substr(0, KeptNameLength(parts.back()));
        // A last part of blanks and dots alone names the folder it is in.
        if (parts.back().empty()) {
            parts.pop_back();
            trailing = true;
        }
    }
    std::string out;
    for (std::string_view part : parts) (out += '/') += part;
    // An empty result is the root, "/".
    if (out.empty() || trailing) out += '/';
    return out;
}

std::size_t KeptNameLength(std::string_view part) {
    std::size_t length = part.size();
    // "." and ".." are folders, not names that end in dots.
    if (part == "." || part == "..") return length;
    while (length > 0 && (part[length - 1] == ' ' || part[length - 1] == '.')) --length;
    return length;
}

bool HoldsRefusedCharacter(const char* path) {
    if (!path) return false;
    // A ':' passes only at index 1, where a drive's colon stands: "C:x" passes, and "a:b:c" is
    // refused for its second colon.
    for (std::size_t i = 0; path[i]; ++i)
        if (std::string_view("?|<>*\"").find(path[i]) != std::string_view::npos || (path[i] == ':' && i != 1))
            return true;
    return false;
}

bool HasDrive(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IsNetworkPath(const char* path) {
    return path && isSeparator(path[0]) && isSeparator(path[1]);
}

std::string DeviceNamedBy(const std::string& path) {
    // Walks back to the last separator, or stops right after a leading "C:", so "C:nul" yields
    // "nul".
    std::size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]) && !(start == 2 && path[1] == ':')) --start;
    // The stem ends at the first dot or colon: "Com1 .txt" gives "Com1 ", and the loop below trims
    // the blank away.
    std::size_t end = path.find_first_of(".:", start);
    if (end == std::string::npos) end = path.size();
    while (end > start && path[end - 1] == ' ') --end;
    const std::string stem = path.substr(start, end - start);
    return isDevice(stem) ? stem : std::string();
}

bool MayChange(const std::string& path) {
    const std::string& root = confinement();
    if (root.empty()) return true;
    std::string whole = FullNativePath(path.c_str());
    // The trailing '/' is dropped so that the folder itself compares equal to the root.
    if (whole.size() > 1 && whole.back() == '/') whole.pop_back();
    // Comparing against root plus '/' keeps "/tmp/box2" outside a root of "/tmp/box".
    return whole == root || whole.compare(0, root.size() + 1, root + "/") == 0;
}

void ConfineFileChanges(const std::string& folder) {
    // An empty folder lifts the confinement; any other folder is made full here, so MayChange
    // compares two paths of the same form.
    std::string root = folder.empty() ? folder : FullNativePath(folder.c_str());
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    confinement() = root;
}

}  // namespace Win32StandIn
