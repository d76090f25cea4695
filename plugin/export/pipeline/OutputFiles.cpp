// What the export will write, checked before the first byte goes anywhere:
// the scene document needs a name that is a file here, one the platform
// keeps (no device) and one within the host's path limit; every folder the
// export makes must be one the host can make; and no file of the export may
// land on the scene file the host has open, which the export would
// otherwise replace with its own output.
#include "ExportNames.h"
#include "MeshExporter.h"
#include "ModelRecord.h"
#include "TavrelSceneExporter.h"
#include "interface.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "windows.h"

namespace Tavrel {

namespace {

// The message for a scene file name that cannot be written; empty for one
// that can.
CStr RefusalOfSceneFileName(const CStr& fileName) {
    CStr text;
    if (fileName.isNull()) return LoadResourceString(IDS_EXPORT_NEEDS_A_NAME);
    if (NamesFolder(fileName)) {
        text.printf(LoadResourceString(IDS_EXPORT_NEEDS_FILE_NAME), fileName.data());
        return text;
    }
    const int device = DevicePartOffset(fileName);
    if (device >= 0) {
        int end = device;
        while (end < fileName.Length() && !IsPathSeparator(fileName[end])) ++end;
        const CStr part = fileName.Substr(device, end - device);
        const CStr another = fileName.Substr(0, device) + "_" + fileName.Substr(device, fileName.Length() - device);
        text.printf(LoadResourceString(IDS_EXPORT_NAMES_DEVICE), fileName.data(), part.data(),
                    DeviceNameOf(part).data(), another.data());
        return text;
    }
    const int length = GetFullPathLength(fileName);
    if (length > kLongestFilePath)
        text.printf(LoadResourceString(IDS_EXPORT_PATH_TOO_LONG), fileName.data(), length, kLongestFilePath);
    return text;
}

}  // namespace

bool TavrelSceneExporter::CheckExportFileName() {
    const CStr text = RefusalOfSceneFileName(fileName);
    if (text.isNull()) return true;
    ShowExportWarning(text.data());
    return false;
}

bool TavrelSceneExporter::CheckFolders() {
    for (CStr folder : settings.DirectoriesToCreate()) {
        // The host measures a folder without the separator that ends it.
        while (folder.Length() > 1 && IsPathSeparator(folder[folder.Length() - 1]))
            folder = folder.Substr(0, folder.Length() - 1);
        const int length = GetFullPathLength(folder);
        if (length <= kLongestFolderPath || GetFileAttributesA(folder.data()) != INVALID_FILE_ATTRIBUTES) continue;
        CStr text;
        text.printf(LoadResourceString(IDS_EXPORT_FOLDER_TOO_LONG), folder.data(), length, kLongestFolderPath);
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

std::vector<CStr> TavrelSceneExporter::PlannedFiles() {
    std::vector<CStr> files{fileName};
    if (HasBindings()) files.push_back(GetBindingsFileName(fileName));
    if (physics.IsWritten()) files.push_back(PhysicsDocument::FileNameFor(fileName));
    if (settings.exportMeshes) {
        const std::vector<CStr> meshFiles =
            MeshExporter(settings, scene, hostInterface, sceneSettings, nodeInfos).PlannedFiles(meshNodes);
        files.insert(files.end(), meshFiles.begin(), meshFiles.end());
    }
    if (settings.exportMaterials) files.push_back(settings.materialFileName);
    for (const ModelRecord* record : models) {
        const std::vector<CStr> modelFiles = record->FilesSaved(ModelFilePath(*record));
        files.insert(files.end(), modelFiles.begin(), modelFiles.end());
    }
    return files;
}

bool TavrelSceneExporter::CheckOutputFiles() {
    // The host names the scene file it has open; a scene from no file has
    // nothing to lose.
    const CStr sceneFile = hostInterface->GetCurFilePath();
    if (sceneFile.isNull()) return true;
    for (const CStr& file : PlannedFiles()) {
        if (!IsSameFile(file, sceneFile)) continue;
        CStr text;
        text.printf(LoadResourceString(IDS_EXPORT_WOULD_REPLACE_SCENE), file.data(), sceneFile.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

}  // namespace Tavrel
