/*
 * Load checks that the path exists and is a file, maps it with dlopen, resolves DllMain and the
 * class-table exports, and calls DllMain to attach. The destructor detaches and unmaps, and
 * Classes reads the table through the resolved exports.
 */
#include "plugin_library.h"

#include "fileapi.h"
#include "libloaderapi.h"
#include "module_resources.h"

#include <dlfcn.h>

namespace SceneHost {
namespace {

template <typename Fn>
bool findExport(void* library, const char* name, Fn& out, std::string& missing) {
    out = reinterpret_cast<Fn>(dlsym(library, name));
    // Missing names accumulate comma-separated, e.g. "DllMain, LibVersion"; every lookup runs, so
    // the error lists all that are missing.
    if (!out) missing += missing.empty() ? name : std::string(", ") + name;
    return out != nullptr;
}

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::Load(const std::string& path, std::string& error) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = "plug-in file not found: " + path;
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        error = "plug-in path is a directory, not a library: " + path;
        return nullptr;
    }
    std::unique_ptr<PluginLibrary> plugin(new PluginLibrary);
    plugin->path_ = path;
    // RTLD_NOW resolves every symbol here, so a missing dependency fails the load instead of a
    // later call; RTLD_LOCAL keeps the plug-in's symbols from other libraries.
    plugin->library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->library_) {
        const char* reason = dlerror();
        error = "cannot load plug-in " + path + ": " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    std::string missing;
    findExport(plugin->library_, "DllMain", plugin->dllMain_, missing);
    findExport(plugin->library_, "LibDescription", plugin->libDescription_, missing);
    findExport(plugin->library_, "LibNumberClasses", plugin->libNumberClasses_, missing);
    findExport(plugin->library_, "LibClassDesc", plugin->libClassDesc_, missing);
    findExport(plugin->library_, "LibVersion", plugin->libVersion_, missing);
    findExport(plugin->library_, "CanAutoDefer", plugin->canAutoDefer_, missing);
    // Every lookup has run; returning destroys the half-built object, whose destructor unmaps the
    // library.
    if (!missing.empty()) {
        plugin->dllMain_ = nullptr;  // never attached, so never detached
        error = path + " is not a plug-in: it does not export " + missing;
        return nullptr;
    }
    plugin->handle_ = Win32StandIn::ModuleHandleOf(reinterpret_cast<const void*>(plugin->dllMain_));
    if (!plugin->dllMain_(plugin->handle_, DLL_PROCESS_ATTACH, nullptr)) {
        plugin->dllMain_ = nullptr;
        error = "plug-in " + path + " refused to load: DllMain returned FALSE";
        return nullptr;
    }
    return plugin;
}

PluginLibrary::~PluginLibrary() {
    // Detach runs before dlclose, while DllMain's code is still mapped.
    if (dllMain_) dllMain_(handle_, DLL_PROCESS_DETACH, nullptr);
    if (library_) dlclose(library_);
}

std::vector<ClassDesc*> PluginLibrary::Classes() const {
    std::vector<ClassDesc*> classes;
    int count = libNumberClasses_();
    for (int i = 0; i < count; ++i) classes.push_back(libClassDesc_(i));
    return classes;
}

std::string DefaultPluginPath() {
    char program[MAX_PATH * 4];
    DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // A length that fills the buffer means a truncated name, so it is dropped and the directory
    // falls back to "."; "/opt/x/scenehost" gives "/opt/x/" plus the plug-in's file name.
    std::string path(program, length < sizeof program ? length : 0);
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    return directory + "/TavrelSceneExporter.gup";
}

}  // namespace SceneHost
