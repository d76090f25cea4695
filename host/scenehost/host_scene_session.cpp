// The export command's host: the scene file becomes the core interface's
// scene, and the host's own export command runs the plug-in's exporter.
#include "scene_session.h"

#include "impexp.h"
#include "interface.h"
#include "scenefile.h"

#include <algorithm>

namespace SceneHost {
namespace {

// Scene session over the core interface: Load fills it from a scene file, and the class
// descriptors handed to RegisterClasses are both registered and remembered, so the destructor
// unregisters exactly those and ExportToFile can check its exporter against them.
class HostSceneSession : public SceneSession {
public:
    ~HostSceneSession() override {
        for (ClassDesc* desc : registered_) GetCOREInterface()->UnregisterClassDesc(desc);
    }

    bool Load(const std::string& path, std::string& error) override {
        return scenefile::LoadSceneFile(path, *GetCOREInterface(), error);
    }

    void RegisterClasses(const std::vector<ClassDesc*>& classes) override {
        for (ClassDesc* desc : classes) {
            if (!desc) continue;
            GetCOREInterface()->RegisterClassDesc(desc);
            registered_.push_back(desc);
        }
    }

    bool ExportToFile(const std::string& file, bool suppressPrompts, bool selectedOnly, Class_ID exporter,
                      std::string& error) override {
        Interface* host = GetCOREInterface();
        // The exporter counts as known only when a registered descriptor matches both the
        // scene-export superclass and the requested class id.
        const bool known = std::any_of(registered_.begin(), registered_.end(), [&](ClassDesc* desc) {
            return desc->SuperClassID() == SCENE_EXPORT_CLASS_ID && desc->ClassID() == exporter;
        });
        if (!known) {
            error = "the plug-in offers no scene exporter";
            return false;
        }
        // Prompts map to the host's TRUE/FALSE and selected-only to the SCENE_EXPORT_SELECTED
        // option; a zero return from the host is reported as a failure.
        if (!host->ExportToFile(file.c_str(), suppressPrompts ? TRUE : FALSE,
                                selectedOnly ? SCENE_EXPORT_SELECTED : 0, &exporter)) {
            error = "the exporter reported a failure";
            return false;
        }
        return true;
    }

private:
    std::vector<ClassDesc*> registered_;
};

}  // namespace

std::unique_ptr<SceneSession> MakeSceneSession() { return std::make_unique<HostSceneSession>(); }

}  // namespace SceneHost
