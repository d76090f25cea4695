// The scene settings that name where the export writes. A path on a drive or
// a network share that this system cannot reach, or one that names a device
// (as the platform reads names), would send the files somewhere else than the
// user asked (a file named after the whole path in the working folder, a
// folder at the root, a port or the console), so such a setting stops the
// export before anything is written, saying which of the two it is. Either
// slash counts wherever Windows takes either.
#include <string_view>

#include "TavrelSceneExporter.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "vocabulary.h"
#include "windows.h"

namespace Tavrel {

namespace {

const CStr* const kPathSettingKeys[] = {&Key::kExportPath, &Key::kMeshPath, &Key::kMaterialPath, &Key::kModelPath,
                                        &Key::kMaterialFileName};

// The start of a path in Windows' device namespace, '/' standing for either
// separator: "\\.\COM1".
constexpr std::string_view kDevicePrefix = "//./";
// The starts of paths in the file and object namespaces, which lead to drives
// and shares: "\\?\C:\long", "\??\C:\x".
constexpr std::string_view kNamespacePrefixes[] = {"//?/", "/?" "?/"};

bool StartsWith(const CStr& path, std::string_view prefix) {
    if (path.Length() < int(prefix.size())) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (prefix[i] == '/' ? !IsPathSeparator(path[int(i)]) : path[int(i)] != prefix[i]) return false;
    return true;
}

// A device path, or one with a device for a folder or file in any of its
// parts ("out/con.material", "COM9/meshes"), as the platform reads each part.
bool NamesDevicePath(const CStr& path) { return StartsWith(path, kDevicePrefix) || DevicePartOffset(path) >= 0; }

// The root that a path names with a drive ("C:\") or a network share
// ("\\server\share\", "//server/share/"); empty for any other path.
CStr NamedRoot(const CStr& path) {
    if (path.Length() > 1 && path[1] == ':') return path.Substr(0, 2) + "\\";
    if (path.Length() < 2 || !IsPathSeparator(path[0]) || !IsPathSeparator(path[1])) return CStr();
    int end = 2;
    for (int separators = 0; end < path.Length(); ++end)
        if (IsPathSeparator(path[end]) && ++separators == 2) break;
    return path.Substr(0, end) + "\\";
}

bool IsReachable(const CStr& root) { return GetDriveTypeA(root.data()) > DRIVE_NO_ROOT_DIR; }

bool IsUnreachablePlace(const CStr& path) {
    for (std::string_view prefix : kNamespacePrefixes)
        if (StartsWith(path, prefix)) return true;
    const CStr root = NamedRoot(path);
    return !root.isNull() && !IsReachable(root);
}

// The message for a setting whose path cannot be written; 0 for one that can.
unsigned RefusalOf(const CStr& path) {
    if (NamesDevicePath(path)) return IDS_DEVICE_PATH_SETTING;
    if (IsUnreachablePlace(path)) return IDS_UNREACHABLE_PATH_SETTING;
    return 0;
}

}  // namespace

bool TavrelSceneExporter::CheckPathSettings() {
    for (const CStr* key : kPathSettingKeys) {
        CStr value;
        if (!sceneSettings.Get(*key, value)) continue;
        const unsigned refusal = RefusalOf(value);
        if (!refusal) continue;
        const char* format = LoadResourceString(refusal);
        CStr text;
        text.printf(format ? format : "%s %s", key->data(), value.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

}  // namespace Tavrel
