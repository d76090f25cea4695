// What the export will write, checked before the first byte goes anywhere: a
// name that is a folder cannot hold the scene document, and no file of the
// export may land on the scene file the host has open, which the export would
// otherwise replace with its own output.
#include "MeshExporter.h"
#include "ModelRecord.h"
#include "TavrelSceneExporter.h"
#include "interface.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"

namespace Tavrel {

bool TavrelSceneExporter::CheckExportFileName() {
    if (!NamesFolder(fileName)) return true;
    CStr text;
    text.printf(LoadResourceString(IDS_EXPORT_NEEDS_FILE_NAME), fileName.data());
    ShowExportWarning(text.data());
    return false;
}

std::vector<CStr> TavrelSceneExporter::PlannedFiles() {
    std::vector<CStr> files{fileName};
    if (HasBindings()) files.push_back(fileName + ".bindings");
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
