// COMCTL32: the common controls (tab and list-view controls) are registered
// once per process before a dialog uses them.
#pragma once

#include "windef.h"

void InitCommonControls();

namespace Win32StandIn {
int CommonControlsInitCount();
}  // namespace Win32StandIn
