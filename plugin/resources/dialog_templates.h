// The plug-in's dialog templates, compiled into the module that links them.
#pragma once

#include "module_resources.h"

#include <cstddef>

namespace Tavrel {

struct DialogTemplateView {
    const Win32StandIn::DialogTemplate* entries;
    std::size_t count;
};

DialogTemplateView PluginDialogTemplates();

}  // namespace Tavrel
