// What one child process of the animation benchmark does: one stage, with
// whatever it needs run before it unmeasured. Figures go to the result file
// (see stage_figures.h).
#pragma once

#include "stage_request.h"

namespace exportbench {

// Exit code of the child: 0 when the stage did its work.
int RunAnimationStage(const StageRequest& request);

}  // namespace exportbench
