// The scene settings that name where the export writes. A path on a drive or
// a network share that this system cannot reach would send the files
// somewhere else than the user asked (a file named after the whole path in
// the working folder, or a folder at the root), so such a setting stops the
// export before anything is written.
#include <iterator>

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

// The root that a path names with a drive ("C:\") or a network share
// ("\\server\share\"); empty for any other path.
CStr NamedRoot(const CStr& path) {
    if (path.Length() > 1 && path[1] == ':') return path.Substr(0, 2) + "\\";
    if (path.Length() < 2 || !IsPathSeparator(path[0]) || !IsPathSeparator(path[1])) return CStr();
    int end = 2;
    for (int separators = 0; end < path.Length(); ++end)
        if (IsPathSeparator(path[end]) && ++separators == 2) break;
    return path.Substr(0, end) + "\\";
}

bool IsReachable(const CStr& root) { return GetDriveTypeA(root.data()) > DRIVE_NO_ROOT_DIR; }

}  // namespace

bool TavrelSceneExporter::CheckPathSettings() {
    for (const CStr* key : kPathSettingKeys) {
        CStr value;
        if (!sceneSettings.Get(*key, value)) continue;
        const CStr root = NamedRoot(value);
        if (root.isNull() || IsReachable(root)) continue;
        const char* format = LoadResourceString(IDS_UNREACHABLE_PATH_SETTING);
        CStr text;
        text.printf(format ? format : "%s %s", key->data(), value.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

}  // namespace Tavrel
