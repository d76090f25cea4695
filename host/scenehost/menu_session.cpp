/*
 * Brings up a menu-ready host: Start loads the scene, then the plug-in, registers its classes, and
 * creates and starts the first global utility class it offers. Action then looks up menu commands
 * in the action table the plug-in published, and the destructor stops the utility before
 * unregistering the classes.
 */
#include "menu_session.h"

#include "iFnPub.h"
#include "interface.h"

namespace SceneHost {
namespace {
const char* const kActionInterface = "Global_Interface";
}  // namespace

MenuSession::~MenuSession() {
    if (utility_) utility_->Stop();
    for (ClassDesc* desc : classes_)
        if (desc) GetCOREInterface()->UnregisterClassDesc(desc);
}

bool MenuSession::Start(const Options& options, std::string& error) {
    scene_ = MakeSceneSession();
    if (!scene_->Load(options.scenePath, error)) return false;
    const std::string path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
    plugin_ = PluginLibrary::Load(path, error);
    if (!plugin_) return false;
    classes_ = plugin_->Classes();
    scene_->RegisterClasses(classes_);
    for (ClassDesc* desc : classes_) {
        if (!desc) continue;
        GetCOREInterface()->RegisterClassDesc(desc);
        // Only the first global utility descriptor is instantiated; later ones are registered but
        // never created.
        if (!utility_ && desc->SuperClassID() == GUP_CLASS_ID) utility_ = static_cast<GUP*>(desc->Create(FALSE));
    }
    if (!utility_) {
        error = "the plug-in " + plugin_->path() + " offers no global utility";
        return false;
    }
    utility_->Start();
    return true;
}

ActionItem* MenuSession::Action(int id, std::string& error) const {
    // The first matching interface whose table holds the id wins.
    for (FPInterfaceDesc* published : HostStandIn::PublishedInterfaces())
        if (published->internal_name == kActionInterface && published->action_table)
            if (ActionItem* action = published->action_table->GetAction(id)) return action;
    error = "the plug-in publishes no action " + std::to_string(id) + " in " + kActionInterface;
    return nullptr;
}

}  // namespace SceneHost
