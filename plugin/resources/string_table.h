// The plug-in's string table, compiled into the module that links it.
#pragma once

#include "module_resources.h"

#include <cstddef>

namespace Tavrel {

struct StringTableView {
    const Win32StandIn::StringResource* entries;
    std::size_t count;
};

StringTableView PluginStringTable();

}  // namespace Tavrel
