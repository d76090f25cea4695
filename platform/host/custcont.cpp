#include "custcont.h"

namespace {
int initCount = 0;
HINSTANCE lastModule = nullptr;
}  // namespace

// The stand-in's controls need no registration; the call is only counted.
void InitCustomControls(HINSTANCE module) {
    ++initCount;
    lastModule = module;
}

namespace HostStandIn {
int CustomControlsInitCount() { return initCount; }
HINSTANCE CustomControlsModule() { return lastModule; }
}  // namespace HostStandIn
