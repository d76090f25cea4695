/*
 * Counts each standard traversal and answers with a reference to the animatable itself with stat
 * 1, so the object gets a node; StandardTraversals returns the count.
 */
#include "schematic.h"

namespace {
int traversals = 0;
}

SvGraphNodeReference SvStdTraverseAnimGraph(Animatable* anim, IGraphObjectManager* /*gom*/, Animatable* /*owner*/,
                                            int /*id*/, DWORD /*flags*/) {
    ++traversals;
    return SvGraphNodeReference{anim, 1};
}

namespace HostStandIn {
int StandardTraversals() { return traversals; }
}  // namespace HostStandIn
