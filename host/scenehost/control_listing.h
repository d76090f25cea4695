// What the settings commands print with --controls: every page of the open
// dialog and, on each, the controls a script can use, in the script's own
// words (`tab 1040 "Meshes"` reaches a page, ids and quoted texts as actions
// take them).
#pragma once

#include "windef.h"

#include <ostream>

namespace SceneHost {

// Then the plug-in's dialogs that buttons on those pages open, each headed
// by the actions that open it and listed from its template (`plugin` holds
// the templates), so their lists are as the template has them: empty.
void PrintDialogControls(HWND dialog, HINSTANCE plugin, std::ostream& out);

}  // namespace SceneHost
