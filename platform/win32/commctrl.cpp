#include "commctrl.h"

namespace {
int initCount = 0;
}  // namespace

// The stand-in's controls need no registration; the call is only counted.
void InitCommonControls() { ++initCount; }

namespace Win32StandIn {
int CommonControlsInitCount() { return initCount; }
}  // namespace Win32StandIn
