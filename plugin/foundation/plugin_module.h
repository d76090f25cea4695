// The plug-in's own module handle. The plug-in's start-up stores it; every
// string-table load reads it.
#pragma once

#include "windef.h"

namespace Tavrel {

HINSTANCE PluginModuleHandle();
void SetPluginModuleHandle(HINSTANCE module);

}  // namespace Tavrel
