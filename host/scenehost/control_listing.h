// What the settings commands print with --controls: every page of the open
// dialog and, on each, the controls a script can use, in the script's own
// words (`tab 1040 "Meshes"` reaches a page, ids and quoted texts as actions
// take them).
#pragma once

#include "windef.h"

#include <ostream>

namespace SceneHost {

void PrintDialogControls(HWND dialog, std::ostream& out);

}  // namespace SceneHost
