// The host with the plug-in's global utility started, as after the host's
// start-up: the scene loaded, the plug-in's classes known, its menu built.
// The menu's commands are run through the action table the plug-in published.
#pragma once

#include "actiontable.h"
#include "command_line.h"
#include "gup.h"
#include "plugin_library.h"
#include "scene_session.h"

#include <memory>
#include <string>

namespace SceneHost {

class MenuSession {
public:
    ~MenuSession();
    // Loads the scene and the plug-in and starts its global utility; false
    // with `error` when any of it fails.
    bool Start(const Options& options, std::string& error);
    // The published action of that id, or null (with `error` set).
    ActionItem* Action(int id, std::string& error) const;
    // The plug-in's module handle, which holds its dialog templates.
    HINSTANCE PluginHandle() const { return plugin_ ? plugin_->handle() : nullptr; }

private:
    std::unique_ptr<SceneSession> scene_;
    std::unique_ptr<PluginLibrary> plugin_;
    std::vector<ClassDesc*> classes_;
    GUP* utility_ = nullptr;
};

}  // namespace SceneHost
