// Small scenes that several tests build in the stand-in's model.
#pragma once

#include <vector>

#include "max.h"

namespace testscene {

// A triangle mesh object with the given corners and faces (three indices,
// smoothing mask, material id each).
struct FaceSpec {
    DWORD a, b, c, smoothing, material;
};

inline TriObject* MakeMesh(HostScene& scene, const std::vector<Point3>& verts, const std::vector<FaceSpec>& faces) {
    TriObject* tri = scene.Create<TriObject>();
    tri->mesh.verts.assign(verts.begin(), verts.end());
    for (const FaceSpec& f : faces) {
        Face face;
        face.setVerts(f.a, f.b, f.c);
        face.setSmGroup(f.smoothing);
        face.setMatID(static_cast<MtlID>(f.material));
        tri->mesh.faces.push_back(face);
    }
    return tri;
}

inline void SetPosition(INode* node, const Point3& p) {
    static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController())->SetDefault(PointValue(p));
}

}  // namespace testscene
