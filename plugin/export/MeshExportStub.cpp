// Stands in for the mesh exporter and the material script until they are
// built: no mesh or material file is written yet.
#include "TavrelSceneExporter.h"

namespace Tavrel {

void TavrelSceneExporter::ExportMeshesAndMaterials() {}

}  // namespace Tavrel
