/*
 * Holds the animation modes as process-wide flags. Set-key suspensions nest as a count, and
 * set-key mode reads as on only while that count is zero.
 */
#include "animmode.h"

namespace {
bool animating = false;
bool setKeyMode = false;
int suspensions = 0;
}  // namespace

BOOL Animating() { return animating; }
void AnimateOn() { animating = true; }
void AnimateOff() { animating = false; }
void SuspendSetKeyMode() { ++suspensions; }
// A resume without a matching suspend stops at zero, so later suspends still take effect.
void ResumeSetKeyMode() { if (suspensions > 0) --suspensions; }
BOOL GetSetKeyMode() { return setKeyMode && suspensions == 0; }

namespace HostStandIn {
void SetSetKeyMode(bool on) { setKeyMode = on; }
int SetKeyModeSuspensions() { return suspensions; }
}  // namespace HostStandIn
