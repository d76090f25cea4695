// Stands in for the scene document writers until they are built.
#include "TavrelSceneExporter.h"

namespace Tavrel {

void TavrelSceneExporter::ExportScene() {}

}  // namespace Tavrel
