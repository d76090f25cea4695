/*
 * Implements the object classes' conversion to triangle meshes, bounding boxes and light and
 * camera state. Any conversion that does not return the object itself creates a new TriObject,
 * which the caller must delete. The sphere rebuilds its mesh from its parameter block on each
 * conversion or box query.
 */
#include "object.h"

#include <algorithm>
#include <cmath>

namespace {
void BoxOf(const Mesh& mesh, Box3& box, Matrix3* tm) { box = mesh.getBoundingBox(tm); }

// Returns a new TriObject holding a copy of the mesh.
TriObject* TriCopyOf(const Mesh& mesh) {
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh;
    return tri;
}

// Indexed by light type code, from OMNI_LIGHT to TDIR_LIGHT.
const Class_ID kLightClasses[] = {Class_ID(0x1011, 0), Class_ID(0x1012, 0), Class_ID(0x1013, 0),
                                  Class_ID(0x1014, 0), Class_ID(0x1015, 0)};
}  // namespace

void Object::GetDeformBBox(TimeValue /*t*/, Box3& box, Matrix3* /*tm*/, BOOL /*useSel*/) { box.Init(); }

TriObject* CreateNewTriObject() { return new TriObject; }

void TriObject::GetDeformBBox(TimeValue /*t*/, Box3& box, Matrix3* tm, BOOL /*useSel*/) { BoxOf(mesh, box, tm); }

SphereObject::SphereObject() {
    SetClassID(SPHERE_CLASS_ID);
    // Defaults at time 0: radius 25 and 32 segments.
    pblock_.SetValue(0, 0, 25.0f);
    pblock_.SetValue(1, 0, 32);
}

int SphereObject::CanConvertToType(Class_ID obtype) { return obtype == triObjectClassID || obtype == ClassID(); }

Object* SphereObject::ConvertToType(TimeValue t, Class_ID obtype) {
    if (obtype == ClassID()) return this;
    if (obtype != triObjectClassID) return nullptr;
    TriObject* tri = CreateNewTriObject();
    BuildMesh(t, tri->mesh);
    return tri;
}

void SphereObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL /*useSel*/) {
    Mesh mesh;
    BuildMesh(t, mesh);
    BoxOf(mesh, box, tm);
}

void SphereObject::BuildMesh(TimeValue t, Mesh& mesh) {
    Interval valid = FOREVER;
    float radius = 0;
    int segments = 0;
    pblock_.GetValue(0, t, radius, valid);
    pblock_.GetValue(1, t, segments, valid);
    // With 32 segments this gives 32 columns and 16 rings: 482 vertices (two poles plus 15 rings
    // of 32) and 960 faces. With 2 segments it gives 4 columns, 2 rings, 6 vertices and 8 faces.
    const int around = std::clamp(segments, 4, 200);
    const int rings = std::max(2, around / 2);
    const float pi = 3.14159265358979f;
    mesh.verts.clear();
    mesh.faces.clear();
    // Vertex layout: the top pole is index 0, then rings - 1 rings of `around` vertices each, then
    // the bottom pole last.
    mesh.verts.push_back(Point3(0.0f, 0.0f, radius));
    for (int r = 1; r < rings; ++r) {
        float phi = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int a = 0; a < around; ++a) {
            float theta = 2 * pi * static_cast<float>(a) / static_cast<float>(around);
            mesh.verts.push_back(Point3(radius * std::sin(phi) * std::cos(theta),
                                        radius * std::sin(phi) * std::sin(theta), radius * std::cos(phi)));
        }
    }
    mesh.verts.push_back(Point3(0.0f, 0.0f, -radius));
    // Wraps the column, so column a + 1 after the last column returns to column 0 and closes the
    // seam.
    auto ring = [&](int r, int a) { return static_cast<DWORD>(1 + (r - 1) * around + (a % around)); };
    auto addFace = [&](DWORD a, DWORD b, DWORD c) {
        Face f;
        f.setVerts(a, b, c);
        f.setSmGroup(1);
        mesh.faces.push_back(f);
    };
    const DWORD bottom = static_cast<DWORD>(mesh.verts.size() - 1);
    for (int a = 0; a < around; ++a) {
        addFace(0, ring(1, a), ring(1, a + 1));
        // Each quad between neighbouring rings becomes two triangles. The caps use one triangle
        // per column, fanned from each pole.
        for (int r = 1; r + 1 < rings; ++r) {
            addFace(ring(r, a), ring(r + 1, a), ring(r + 1, a + 1));
            addFace(ring(r, a), ring(r + 1, a + 1), ring(r, a + 1));
        }
        addFace(bottom, ring(rings - 1, a + 1), ring(rings - 1, a));
    }
}

int GenericObject::CanConvertToType(Class_ID obtype) {
    return obtype == ClassID() || (hasMesh && obtype == triObjectClassID);
}

Object* GenericObject::ConvertToType(TimeValue /*t*/, Class_ID obtype) {
    if (obtype == ClassID()) return this;
    // Each conversion returns a new copy of the mesh.
    return hasMesh && obtype == triObjectClassID ? TriCopyOf(mesh) : nullptr;
}

void GenericObject::GetDeformBBox(TimeValue /*t*/, Box3& box, Matrix3* tm, BOOL /*useSel*/) {
    if (hasMesh) BoxOf(mesh, box, tm);
    else box.Init();
}

GenLight::GenLight(int type) { SetType(type); }

void GenLight::SetType(int type) {
    state.type = type;
    // Codes outside the five standard types keep the previous class ID.
    if (type >= OMNI_LIGHT && type <= TDIR_LIGHT) SetClassID(kLightClasses[type]);
}

RefResult GenLight::EvalLightState(TimeValue /*t*/, Interval& /*valid*/, LightState* ls) {
    if (!ls) return REF_FAIL;
    *ls = state;
    return REF_SUCCEED;
}

RefResult GenCamera::EvalCameraState(TimeValue /*t*/, Interval& /*valid*/, CameraState* cs) {
    if (!cs) return REF_FAIL;
    *cs = state;
    return REF_SUCCEED;
}
