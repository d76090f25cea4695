// The export's meshes and material script. The mesh exporter runs first: it
// adds the materials of the meshes to the used-material map.
#include "ExportWrites.h"
#include "MaterialExporter.h"
#include "MeshExporter.h"
#include "TavrelSceneExporter.h"

namespace Tavrel {

bool TavrelSceneExporter::ExportMeshesAndMaterials() {
    bool built = true;
    if (settings.exportMeshes) {
        MeshExporter meshExporter(settings, scene, hostInterface, sceneSettings, nodeInfos, plan);
        built = meshExporter.Export(usedMaterials) && !meshExporter.RefusedAny();
        for (const UnwrittenFile& file : meshExporter.UnwrittenFiles()) NoteUnsavedFile(file);
        // A file one mesh left out, another may have written (a shared
        // skeleton): only what is not on disk is said to be left out.
        LogLeftOutFiles(hostInterface, ExportWrites::Current()->NotWritten(meshExporter.LeftOutFiles()));
    }
    if (settings.exportMaterials) {
        MaterialExporter materialExporter(settings, scene, hostInterface, sceneSettings);
        materialExporter.Export(usedMaterials);
        for (const UnwrittenFile& file : materialExporter.UnwrittenFiles()) NoteUnsavedFile(file);
    }
    return built;
}

}  // namespace Tavrel
