// What one child process of the benchmark does: one stage of an export, with
// whatever the stage needs run before it, unmeasured. Each stage appends its
// figures to a result file as "name seconds cpu-seconds peak-MiB" lines (and
// "vertices N" for the reading stage).
#pragma once

#include "stage_request.h"

namespace exportbench {

// Exit code of the child: 0 when the stage did its work.
int RunStage(const StageRequest& request);

}  // namespace exportbench
