// The record an export keeps for every node it prepared: the node's
// settings, the states its modifiers had, and, while the node builds its
// mesh, the mesh in the initial pose.
#pragma once

#include <vector>

#include "VertexNormalTable.h"
#include "keyed_values.h"
#include "point3.h"

namespace Tavrel {

// Enabled state of each modifier of a node's modifier stack, by index.
using ModifierStates = std::vector<bool>;

struct NodeInfo {
    // Every key=value line of the node's whole user-property text.
    KeyedValues settings;
    ModifierStates modifierStates;
    // In the export's axes.
    std::vector<Point3> initialPoseVertices;
    VertexNormalTable normalTable;
};

}  // namespace Tavrel
