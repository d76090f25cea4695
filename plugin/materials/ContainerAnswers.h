// What the family's containers answer alike, whatever they hold.
#pragma once

#include "animatable.h"

namespace Tavrel {

// Containers name no parameters (REF_STOP) and measure every one in the
// default dimension.
RefResult AnswerAsContainer(PartID partID, RefMessage message);

// A container shows in the schematic view only while it holds a map and the
// view shows maps.
SvGraphNodeReference TraverseContainer(Animatable* container, bool holdsAMap, IGraphObjectManager* gom,
                                       Animatable* owner, int id, DWORD flags);

// Passes the factor to the references `first`, `first + step`, ... once per
// rescaling pass (the host's work flag marks the container as visited).
void RescaleReferencesOnce(ReferenceTarget& container, int first, int step, float factor);

}  // namespace Tavrel
