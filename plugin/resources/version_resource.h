// The plug-in's version resource, compiled into the module that links it.
#pragma once

#include "module_resources.h"

namespace Tavrel {

const Win32StandIn::VersionResource& PluginVersionResource();

}  // namespace Tavrel
