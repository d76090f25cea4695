#include "unwritten_files.h"

#include "export_console.h"
#include "message_boxes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SceneHost {
namespace {

namespace fs = std::filesystem;

std::string systemText(int error) { return std::strerror(error); }

std::string inFolder(const fs::path& folder) { return " (the folder " + ShownPath(folder.string()) + ")"; }

}  // namespace

std::vector<std::string> FilesNamedInWarnings() {
    std::vector<std::string> files;
    for (const Win32StandIn::MessageBoxRecord& box : Win32StandIn::RecordedMessageBoxes()) {
        if ((box.type & MB_ICONMASK) != MB_ICONWARNING) continue;
        std::istringstream lines(box.text);
        std::string line;
        if (!std::getline(lines, line) || line.empty() || line.back() != ':') continue;
        while (std::getline(lines, line))
            if (!line.empty()) files.push_back(line);
    }
    return files;
}

std::string WhyNotWritten(const std::string& path) {
    const fs::path file(path);
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (!fs::is_directory(folder, error)) return systemText(fs::exists(folder, error) ? ENOTDIR : ENOENT) + inFolder(folder);
    if (access(folder.c_str(), W_OK | X_OK) != 0) return systemText(errno) + inFolder(folder);
    if (fs::is_directory(file, error)) return systemText(EISDIR);
    if (fs::exists(file, error) && access(file.c_str(), W_OK) != 0) return systemText(errno);
    struct statvfs space {};
    if (statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return systemText(ENOSPC);
    return "the write failed, and no cause of it is left to see";
}

}  // namespace SceneHost
