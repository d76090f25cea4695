// The scene settings that name where the export writes. A path on a drive or
// a network share that this system cannot reach, or one that names a device,
// would send the files somewhere else than the user asked (a file named after
// the whole path in the working folder, a folder at the root, a port or the
// console), so such a setting stops the export before anything is written.
// Either slash counts wherever Windows takes either.
#include <iterator>
#include <string_view>

#include "TavrelSceneExporter.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"
#include "windows.h"

namespace Tavrel {

namespace {

const CStr* const kPathSettingKeys[] = {&Key::kExportPath, &Key::kMeshPath, &Key::kMaterialPath, &Key::kModelPath,
                                        &Key::kMaterialFileName};

// The starts of device paths, '/' standing for either separator: "\\.\COM1",
// "\\?\C:\long", "\??\C:\x".
constexpr std::string_view kDevicePrefixes[] = {"//./", "//?/", "/?" "?/"};

// Names that Windows reads as devices in any folder, with any extension and
// in any case ("nul.material" is the null device).
const char* const kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                             "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                             "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool StartsWithDevicePrefix(const CStr& path) {
    for (std::string_view prefix : kDevicePrefixes) {
        if (path.Length() < int(prefix.size())) continue;
        bool matches = true;
        for (size_t i = 0; i < prefix.size() && matches; ++i)
            matches = prefix[i] == '/' ? IsPathSeparator(path[int(i)]) : path[int(i)] == prefix[i];
        if (matches) return true;
    }
    return false;
}

// A part of a path that is a device name: the text before its first dot,
// without trailing blanks, which Windows drops.
bool IsDeviceName(CStr part) {
    const int dot = part.first('.');
    if (dot >= 0) part = part.Substr(0, dot);
    while (part.Length() > 0 && part[part.Length() - 1] == ' ') part = part.Substr(0, part.Length() - 1);
    for (const char* name : kDeviceNames)
        if (EqualsNoCase(part, name)) return true;
    return false;
}

bool NamesDevice(const CStr& path) {
    if (StartsWithDevicePrefix(path)) return true;
    int start = 0;
    for (int i = 0; i <= path.Length(); ++i) {
        if (i < path.Length() && !IsPathSeparator(path[i])) continue;
        if (IsDeviceName(path.Substr(start, i - start))) return true;
        start = i + 1;
    }
    return false;
}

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

bool IsWritablePlace(const CStr& path) {
    if (NamesDevice(path)) return false;
    const CStr root = NamedRoot(path);
    return root.isNull() || IsReachable(root);
}

}  // namespace

bool TavrelSceneExporter::CheckPathSettings() {
    for (const CStr* key : kPathSettingKeys) {
        CStr value;
        if (!sceneSettings.Get(*key, value) || IsWritablePlace(value)) continue;
        const char* format = LoadResourceString(IDS_UNREACHABLE_PATH_SETTING);
        CStr text;
        text.printf(format ? format : "%s %s", key->data(), value.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

}  // namespace Tavrel
