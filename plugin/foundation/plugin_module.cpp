/*
 * Keeps the plug-in's module handle in one file-scoped variable for later reads.
 */
#include "plugin_module.h"

namespace Tavrel {
namespace {
HINSTANCE pluginModule = nullptr;
}

HINSTANCE PluginModuleHandle() { return pluginModule; }
void SetPluginModuleHandle(HINSTANCE module) { pluginModule = module; }

}  // namespace Tavrel
