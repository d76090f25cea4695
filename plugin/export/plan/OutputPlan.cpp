#include "OutputPlan.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "windows.h"

namespace Tavrel {

namespace {

// The name the host's file system knows a path by: its full path however
// long (the platform's own normalisation, which drops what it drops), with
// one separator throughout; `key` is that name in one case, as the file
// system compares names.
struct FileSystemName {
    explicit FileSystemName(const CStr& path) {
        char* normalised = _fullpath(nullptr, path.data(), 0);
        full = normalised ? normalised : path.str();
        std::free(normalised);
        while (full.size() > 1 && IsPathSeparator(full.back())) full.pop_back();
        key = full;
        for (char& c : key) c = IsPathSeparator(c) ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string full, key;
};

CStr Formatted(UINT id, const char* first, const char* second = "") {
    CStr text;
    text.printf(LoadResourceString(id), first, second);
    return text;
}

}  // namespace

std::optional<PlanCollision> OutputPlan::FindCollision(const std::vector<CStr>& folders) const {
    // Every folder the files go into, up to the root, and the folders the
    // export makes: a file on one of those names could not be written.
    std::unordered_map<std::string, std::string> folderNames;
    auto addFolders = [&folderNames](const FileSystemName& name, size_t end) {
        for (size_t cut = end; cut != std::string::npos && cut > 0; cut = name.key.rfind('/', cut - 1))
            // Once a folder is known, so are the ones above it.
            if (!folderNames.emplace(name.key.substr(0, cut), name.full.substr(0, cut)).second) break;
    };
    for (const CStr& folder : folders) {
        const FileSystemName name(folder);
        addFolders(name, name.key.size());
    }
    std::unordered_map<std::string, const PlannedFile*> fileNames;
    fileNames.reserve(files.size());
    std::vector<std::string> keys;
    keys.reserve(files.size());
    for (const PlannedFile& file : files) {
        const FileSystemName name(file.path);
        if (const auto taken = fileNames.find(name.key); taken != fileNames.end())
            return PlanCollision{&file, taken->second, {}};
        fileNames.emplace(name.key, &file);
        addFolders(name, name.key.rfind('/'));
        keys.push_back(name.key);
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (const auto folder = folderNames.find(keys[i]); folder != folderNames.end())
            return PlanCollision{&files[i], nullptr, CStr(folder->second.c_str())};
    return std::nullopt;
}

std::vector<OverlongFile> OutputPlan::OverlongFiles() const {
    std::vector<OverlongFile> overlong;
    for (const PlannedFile& file : files) {
        const int length = GetFullPathLength(file.path);
        if (length > kLongestFilePath) overlong.push_back({file, length});
    }
    return overlong;
}

CStr DescribePlannedFile(const PlannedFile& file) {
    CStr text;
    text.printf("%s \"%s\", named by %s", LoadResourceString(file.role), file.path.data(), file.source.data());
    return text;
}

CStr NamedByOutput() { return LoadResourceString(IDS_NAMED_BY_OUTPUT); }

CStr NamedBySceneSetting(const CStr& key) { return Formatted(IDS_NAMED_BY_SCENE_SETTING, key.data()); }

CStr NamedByNode(const CStr& key, bool hasSetting, const CStr& node) {
    return hasSetting ? Formatted(IDS_NAMED_BY_NODE_SETTING, key.data(), node.data())
                      : Formatted(IDS_NAMED_BY_NODE_NAME, node.data());
}

}  // namespace Tavrel
