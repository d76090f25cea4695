// The host's custom controls (buttons, spinners, colour swatches). A plug-in
// initialises them once with its module before its dialogs use them.
#pragma once

#include "windef.h"

void InitCustomControls(HINSTANCE module);

namespace HostStandIn {
// How often InitCustomControls was called, and with which module last.
int CustomControlsInitCount();
HINSTANCE CustomControlsModule();
}  // namespace HostStandIn
