// What the engine should show of a host node: its world transform in the
// export's axes, as the scene writers define it.
#pragma once

#include "max.h"

namespace testexport {

// The host's world transform at `t` in the export's axes: for Y up a host
// point (x, y, z) is (x, z, -y). A mirrored node is placed with its X axis
// turned back, so its transform is the mirrored one with the X axis negated;
// the mirror itself goes into the node's geometry, whose x the mesh writer
// negates (the engine placement tests check where its vertices land).
inline Matrix3 ExpectedWorld(INode* node, bool zUp, TimeValue t = 0) {
    Matrix3 world = node->GetNodeTM(t);
    if (!zUp) {
        const Matrix3 toExport(Point3(1, 0, 0), Point3(0, 0, -1), Point3(0, 1, 0), Point3(0, 0, 0));
        world = Inverse(toExport) * world * toExport;
    }
    if (world.Determinant() < 0) world = ScaleMatrix(Point3(-1, 1, 1)) * world;
    return world;
}

}  // namespace testexport
