#include "PlanObstacles.h"

#include <string>
#include <unordered_map>

#include "messages.h"
#include "resource.h"
#include "windows.h"

namespace Tavrel {

namespace {

std::string Lowered(const std::string& text) { return CStr(text.c_str()).toLower().str(); }

// Where the last part of a full path begins: after its last separator.
size_t LastPartOffset(const std::string& full) {
    for (size_t i = full.size(); i > 0; --i)
        if (IsPathSeparator(full[i - 1])) return i;
    return 0;
}

// The folder of the part that begins at `name`: without the separator, but
// for a root ("/", "C:\").
std::string FolderBefore(const std::string& full, size_t name) {
    const bool root = name == 1 || (name >= 2 && full[name - 2] == ':');
    return full.substr(0, root ? name : name - 1);
}

// The entry a path names on disk: the folder that is there, as itself
// (whatever path or link reached it), and below it the names that are not
// there yet, in one case, as the host's file system compares names. Two
// planned paths with one entry are one file, the second written over the
// first. A file's own link is not followed: the writers replace a link at a
// file's name rather than write through it.
class DiskEntries {
public:
    std::string EntryOf(const CStr& path) {
        const std::string full = GetFullPath(path).str();
        const size_t name = LastPartOffset(full);
        if (name == 0) return Lowered(full);
        return FolderOf(FolderBefore(full, name)) + "/" + Lowered(full.substr(name));
    }

private:
    // Folders are asked once: the plan's files share a few.
    std::string FolderOf(const std::string& folder) {
        if (const auto known = folders.find(folder); known != folders.end()) return known->second;
        std::string entry;
        const PathIdentity identity = IdentityAt(CStr(folder.c_str()));
        const size_t name = LastPartOffset(folder);
        if (identity.kind != PathIdentity::Kind::Nothing)
            entry = "\n" + std::to_string(identity.volume) + ":" + std::to_string(identity.index);
        else if (name == 0 || name == folder.size())
            entry = Lowered(folder);
        else
            entry = FolderOf(FolderBefore(folder, name)) + "/" + Lowered(folder.substr(name));
        folders.emplace(folder, entry);
        return entry;
    }

    std::unordered_map<std::string, std::string> folders;
};

CStr Formatted(UINT id, const CStr& first, const CStr& second) {
    CStr text;
    text.printf(CStr(LoadResourceString(id)).data(), first.data(), second.data());
    return text;
}

}  // namespace

CStr FileInFolderPath(CStr folder) {
    for (;;) {
        while (folder.Length() > 1 && IsPathSeparator(folder[folder.Length() - 1]))
            folder = folder.Substr(0, folder.Length() - 1);
        if (folder.isNull()) return CStr();
        const DWORD attributes = GetFileAttributesA(folder.data());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return attributes & FILE_ATTRIBUTE_DIRECTORY ? CStr() : folder;
        const CStr parent = GetDirectory(folder);
        if (parent.isNull() || parent == folder) return CStr();
        folder = parent;
    }
}

std::optional<PlanObstacle> FindObstacleOnDisk(const OutputPlan& plan) {
    DiskEntries entries;
    std::unordered_map<std::string, const PlannedFile*> planned;
    for (const PlannedFile& file : plan.Files()) {
        if (const CStr inTheWay = FileInFolderPath(GetDirectory(file.path)); !inTheWay.isNull())
            return PlanObstacle{PlanObstacle::Kind::FileInFolders, &file, nullptr, PathIdentity::Kind::File, inTheWay};
        const PathIdentity::Kind standing = IdentityAt(file.path).kind;
        if (standing != PathIdentity::Kind::Nothing && standing != PathIdentity::Kind::File)
            return PlanObstacle{PlanObstacle::Kind::NotAFile, &file, nullptr, standing, {}};
        const auto [taken, added] = planned.emplace(entries.EntryOf(file.path), &file);
        if (!added) return PlanObstacle{PlanObstacle::Kind::OneFileOnDisk, &file, taken->second, standing, {}};
    }
    return std::nullopt;
}

CStr RefusalOfObstacle(const PlanObstacle& obstacle) {
    const CStr file = DescribePlannedFile(*obstacle.file);
    switch (obstacle.kind) {
    case PlanObstacle::Kind::FileInFolders: return Formatted(IDS_PLANNED_FOLDER_IS_A_FILE, file, obstacle.inTheWay);
    case PlanObstacle::Kind::OneFileOnDisk:
        return Formatted(IDS_PLANNED_FILES_ONE_ON_DISK, DescribePlannedFile(*obstacle.other), file);
    case PlanObstacle::Kind::NotAFile: break;
    }
    // What stands there, by kind: only a folder, a device or a pipe is in the way.
    static constexpr UINT kStandingWords[] = {0, 0, IDS_STANDING_FOLDER, IDS_STANDING_DEVICE, IDS_STANDING_PIPE};
    const CStr standing(LoadResourceString(kStandingWords[static_cast<int>(obstacle.standing)]));
    return Formatted(IDS_PLANNED_FILE_NOT_A_FILE, file, standing);
}

}  // namespace Tavrel
