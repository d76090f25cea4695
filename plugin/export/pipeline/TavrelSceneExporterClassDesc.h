// The scene exporter's class descriptor: how the host learns of the exporter
// and creates one per export.
#pragma once

#include "plugapi.h"

// The class identifier of the scene exporter.
constexpr Class_ID TAVREL_SCENE_EXPORTER_CLASS_ID(0x0CEE3D67, 0x034E062F);

class TavrelSceneExporterClassDesc : public ClassDesc {
public:
    int IsPublic() override;
    void* Create(BOOL loading = FALSE) override;
    const char* ClassName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const char* Category() override;
};

namespace Tavrel {

// The one descriptor of the scene exporter, made on first use. The class
// table and the menu's export commands reach this same object.
TavrelSceneExporterClassDesc* GetSceneExporterClassDesc();

}  // namespace Tavrel
