// The morphed sheet of the vertex animation tests: a grid of 3 × 2 vertices
// whose middle column bulges and whose second row lifts, morphed toward a
// smiling and a frowning copy with weight keys at 0, 2400 and 4800 (at 0
// both weights are 0, so the start shows the base mesh).
#pragma once

#include <vector>

#include "control.h"
#include "scene_builders.h"

namespace testexport {

// The sheet's left two faces take material 0, its right two `rightMaterial`.
inline TriObject* MorphSheet(HostScene& scene, float bulge, float lift, DWORD rightMaterial) {
    std::vector<Point3> verts;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            verts.emplace_back(static_cast<float>(column), static_cast<float>(row),
                               column == 1 ? bulge : lift * static_cast<float>(row));
    return testscene::MakeMesh(scene, verts,
                               {{0, 1, 4, 1, 0}, {0, 4, 3, 1, 0}, {1, 2, 5, 1, rightMaterial}, {1, 5, 4, 1, rightMaterial}});
}

// Adds the morpher toward "Smile" and "Frown" to `derived` and returns it.
inline MorpherModifier* MorphTowardSmileAndFrown(HostScene& scene, IDerivedObject* derived, DWORD rightMaterial) {
    INode* smile = scene.CreateNode("Smile");
    smile->SetObjectRef(MorphSheet(scene, 0.5f, 0, rightMaterial));
    INode* frown = scene.CreateNode("Frown");
    frown->SetObjectRef(MorphSheet(scene, -0.25f, 0.4f, rightMaterial));
    auto* morpher = new MorpherModifier;
    auto* smileWeight = static_cast<KeyframeControl*>(morpher->AddChannel(smile).weight.get());
    auto* frownWeight = static_cast<KeyframeControl*>(morpher->AddChannel(frown).weight.get());
    smileWeight->AddKey(0, FloatValue(0));
    smileWeight->AddKey(2400, FloatValue(100));
    smileWeight->AddKey(4800, FloatValue(50));
    frownWeight->AddKey(0, FloatValue(0));
    frownWeight->AddKey(4800, FloatValue(80));
    derived->AddModifier(morpher);
    return morpher;
}

}  // namespace testexport
