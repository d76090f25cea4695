// Stands in for the model documents until they are built: no model record is
// ever made yet.
#include "TavrelSceneExporter.h"

namespace Tavrel {

void TavrelSceneExporter::ExportModels() {}

void DeleteModelRecord(ModelRecord* /*record*/) {}

}  // namespace Tavrel
