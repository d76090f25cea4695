// Small scenes that several tests build in the stand-in's model.
#pragma once

#include <vector>

#include "max.h"
#include "modifier.h"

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

// The faces of a grid of n x n quads over (n + 1) x (n + 1) vertices listed
// row by row, two triangles a quad, in smoothing group 1 and material 0.
inline std::vector<FaceSpec> GridFaces(int n) {
    std::vector<FaceSpec> faces;
    faces.reserve(size_t(n) * size_t(n) * 2);
    const auto at = [n](int x, int y) { return DWORD(y * (n + 1) + x); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1), 1, 0});
            faces.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1), 1, 0});
        }
    return faces;
}

// Gives the node the mesh under a skin that binds every vertex wholly to
// `bone` where node and bone stand now.
inline SkinModifier* SkinToOneBone(HostScene& scene, INode* node, TriObject* mesh, INode* bone) {
    IDerivedObject* derived = scene.Create<IDerivedObject>(mesh);
    auto* skin = new SkinModifier;
    skin->skinInitTM = node->GetObjectTM(0);
    skin->AddBone(bone, bone->GetNodeTM(0));
    skin->weights.assign(mesh->mesh.verts.size(), {BoneWeight{0, 1.0f}});
    derived->AddModifier(skin);
    node->SetObjectRef(derived);
    return skin;
}

inline void SetPosition(INode* node, const Point3& p) {
    static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController())->SetDefault(PointValue(p));
}

}  // namespace testscene
