// The plug-in library's entry: its one-time initialisation and the table of
// class descriptors it reports to the host.
#pragma once

#include "plugapi.h"

namespace Tavrel {

// Stores the module handle, loads the plug-in's version information,
// initialises the host's and the common controls, and fills the class table.
void InitializePlugin(HINSTANCE module);

// The class table as the host reads it.
int PluginClassCount();
ClassDesc* PluginClassDesc(int index);

}  // namespace Tavrel

// The library's exports, as the host's plug-in loader calls them.
extern "C" {
BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID reserved);
const char* LibDescription();
int LibNumberClasses();
ClassDesc* LibClassDesc(int index);
ULONG LibVersion();
ULONG CanAutoDefer();
}
