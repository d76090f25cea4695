/*
 * Registers the scene exporter with the host: the descriptor marks it public, gives its class and
 * superclass identifiers, and loads its class name and category from the plugin's string
 * resources. Every call to Create makes a separate exporter, and one shared descriptor object is
 * kept.
 */
#include "TavrelSceneExporterClassDesc.h"

#include "TavrelSceneExporter.h"
#include "messages.h"
#include "resource.h"

int TavrelSceneExporterClassDesc::IsPublic() { return 1; }
// The loading flag is ignored, and a new exporter is returned on each call.
void* TavrelSceneExporterClassDesc::Create(BOOL /*loading*/) { return new Tavrel::TavrelSceneExporter; }
const char* TavrelSceneExporterClassDesc::ClassName() {
    return Tavrel::LoadResourceString(IDS_EXPORTER_CLASS_NAME);
}
SClass_ID TavrelSceneExporterClassDesc::SuperClassID() { return SCENE_EXPORT_CLASS_ID; }
Class_ID TavrelSceneExporterClassDesc::ClassID() { return TAVREL_SCENE_EXPORTER_CLASS_ID; }
const char* TavrelSceneExporterClassDesc::Category() { return Tavrel::LoadResourceString(IDS_CATEGORY); }

namespace Tavrel {

TavrelSceneExporterClassDesc* GetSceneExporterClassDesc() {
    // A function-local static is built on the first call, so every caller receives the same
    // address.
    static TavrelSceneExporterClassDesc descriptor;
    return &descriptor;
}

}  // namespace Tavrel
