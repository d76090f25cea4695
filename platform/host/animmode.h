// The host's animation modes: auto-key (changes make keys) and set-key mode,
// which an object suspends while it sets its own defaults so that they make
// no keys.
#pragma once

#include "windef.h"

BOOL Animating();
void AnimateOn();
void AnimateOff();
void SuspendSetKeyMode();
void ResumeSetKeyMode();
// Whether set-key mode is on and not suspended.
BOOL GetSetKeyMode();

namespace HostStandIn {
void SetSetKeyMode(bool on);
int SetKeyModeSuspensions();
}  // namespace HostStandIn
