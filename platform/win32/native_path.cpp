#include "native_path.h"

namespace Win32StandIn {

std::string NativePath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

bool HasDrive(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IsNetworkPath(const char* path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    return path && separator(path[0]) && separator(path[1]);
}

}  // namespace Win32StandIn
