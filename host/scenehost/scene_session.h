// What the export command needs of the host: a scene loaded from its file, the
// plug-in's classes known to the host, and the host's export command.
#pragma once

#include "maxtypes.h"
#include "plugapi.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneHost {

class SceneSession {
public:
    virtual ~SceneSession() = default;
    // Loads the scene file. False with `error` naming the file, the place in
    // it and what was expected.
    virtual bool Load(const std::string& path, std::string& error) = 0;
    // Makes the plug-in's classes known to the host.
    virtual void RegisterClasses(const std::vector<ClassDesc*>& classes) = 0;
    // The host's export command (Interface::ExportToFile). True when the
    // export succeeded; false with `error` when the host could not run it.
    virtual bool ExportToFile(const std::string& file, bool suppressPrompts, bool selectedOnly, Class_ID exporter,
                              std::string& error) = 0;
};

std::unique_ptr<SceneSession> MakeSceneSession();

}  // namespace SceneHost
