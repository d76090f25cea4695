// A plug-in library loaded the way the host loads one: mapped, its five
// exports and DllMain found, DllMain called with the module's handle, and the
// class table read through the exports.
#pragma once

#include "plugapi.h"

#include <memory>
#include <string>
#include <vector>

namespace SceneHost {

class PluginLibrary {
public:
    // Loads the library at `path`. Null with `error` set when the file is not
    // there, cannot be loaded, lacks an export or refuses to attach.
    static std::unique_ptr<PluginLibrary> Load(const std::string& path, std::string& error);
    // Detaches (DllMain with DLL_PROCESS_DETACH) and unloads.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return path_; }
    HINSTANCE handle() const { return handle_; }

    ULONG LibVersion() const { return libVersion_(); }
    const char* LibDescription() const { return libDescription_(); }
    ULONG CanAutoDefer() const { return canAutoDefer_(); }
    // The class table, in table order (an entry may be null).
    std::vector<ClassDesc*> Classes() const;

private:
    PluginLibrary() = default;

    std::string path_;
    void* library_ = nullptr;
    HINSTANCE handle_ = nullptr;
    DllMainFn dllMain_ = nullptr;
    LibDescriptionFn libDescription_ = nullptr;
    LibNumberClassesFn libNumberClasses_ = nullptr;
    LibClassDescFn libClassDesc_ = nullptr;
    LibVersionFn libVersion_ = nullptr;
    CanAutoDeferFn canAutoDefer_ = nullptr;
};

// scenehost's default plug-in: TavrelSceneExporter.gup next to the program.
std::string DefaultPluginPath();

}  // namespace SceneHost
