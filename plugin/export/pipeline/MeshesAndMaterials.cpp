// The export's meshes and material script. The mesh exporter runs first: it
// adds the materials of the meshes to the used-material map.
#include "MaterialExporter.h"
#include "MeshExporter.h"
#include "TavrelSceneExporter.h"

namespace Tavrel {

bool TavrelSceneExporter::ExportMeshesAndMaterials() {
    bool built = true;
    if (settings.exportMeshes) {
        MeshExporter meshExporter(settings, scene, hostInterface, sceneSettings, nodeInfos);
        meshExporter.LeaveOutByPlan(meshesLeftOutByPlan, skeletonsLeftOutByPlan);
        built = meshExporter.Export(meshNodes, usedMaterials) && !meshExporter.FilesLeftOut();
        for (const UnwrittenFile& file : meshExporter.UnwrittenFiles()) NoteUnsavedFile(file);
        LogLeftOutFiles(hostInterface, meshExporter.LeftOutFiles());
    }
    if (settings.exportMaterials) {
        MaterialExporter materialExporter(settings, scene, hostInterface, sceneSettings);
        materialExporter.Export(usedMaterials);
        for (const UnwrittenFile& file : materialExporter.UnwrittenFiles()) NoteUnsavedFile(file);
    }
    return built;
}

}  // namespace Tavrel
