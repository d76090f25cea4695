// The "classes" command's report of a loaded plug-in.
#pragma once

#include "plugin_library.h"

#include <ostream>

namespace SceneHost {

void PrintClasses(const PluginLibrary& plugin, std::ostream& out);

}  // namespace SceneHost
