#include "SceneGeometry.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "WrittenNumbers.h"
#include "distinct_values.h"
#include "float_lengths.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

constexpr float kPlaneSegmentTolerance = 0.001f;
// The host's standard sphere keeps its segment count in parameter 1.
constexpr int kSphereSegmentsParam = 1;

// A face's vertex in the chosen space; false for an index outside the mesh.
bool FaceVertex(IGameMesh* mesh, DWORD index, bool worldSpace, Point3& out) {
    if (index >= static_cast<DWORD>(mesh->GetNumberOfVerts())) return false;
    return mesh->GetVertex(static_cast<int>(index), out, !worldSpace);
}

}  // namespace

IGameMesh* AsMesh(IGameObject* object) {
    if (!object || object->GetIGameType() != IGameObject::IGAME_MESH) return nullptr;
    return static_cast<IGameMesh*>(object);
}

bool GetTextureTiling(IGameMaterial* material, float& uTiling, float& vTiling) {
    if (!material || material->GetNumberOfTextureMaps() < 1) return false;
    IGameTextureMap* map = material->GetIGameTextureMap(0);
    IGameUVGen* uvGen = map ? map->GetIGameUVGen() : nullptr;
    if (!uvGen) return false;
    float u = 0, v = 0;
    if (!uvGen->GetUTilingData()->GetPropertyValue(u, 0) || !uvGen->GetVTilingData()->GetPropertyValue(v, 0))
        return false;
    uTiling = u;
    vTiling = v;
    return true;
}

bool GetSphereSegments(IGameObject* object, int& x, int& y) {
    x = y = 0;
    Object* hostObject = object ? object->GetMaxObject() : nullptr;
    if (!hostObject || !(hostObject->ClassID() == SPHERE_CLASS_ID)) return false;
    IParamBlock* block = hostObject->GetParamBlock();
    if (!block) return false;
    int segments = 0;
    Interval valid = FOREVER;
    block->GetValue(kSphereSegmentsParam, 0, segments, valid);
    x = segments;
    y = segments / 2 - 1;
    return x > 0 && y > 0;
}

bool GetPlaneSegments(IGameObject* object, int& x, int& y) {
    IGameMesh* mesh = AsMesh(object);
    if (!mesh) return false;
    DistinctValues xs, ys;
    xs.tolerance = ys.tolerance = kPlaneSegmentTolerance;
    for (const Point3& v : mesh->GetMaxMesh()->verts) {
        xs.Add(v.x);
        ys.Add(v.y);
    }
    x = xs.values.Count() - 1;
    y = ys.values.Count() - 1;
    return x >= 1 && y >= 1;
}

Point3 TriangleNormal(const Point3& p0, const Point3& p1, const Point3& p2) {
    // Ordinary triangles keep their normals to the last bit.
    const Point3 cross = CrossProd(p1 - p0, p2 - p1);
    const float squared = cross.LengthSquared();
    if (std::isfinite(squared) && squared > 0) return Normalize(cross);
    // The edges' cross product, and its square long before it, overflow a
    // float for a large triangle, whose unit normal is as finite as any
    // other; a tiny one's square vanishes. Double holds both.
    const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y, az = double(p1.z) - p0.z;
    const double bx = double(p2.x) - p1.x, by = double(p2.y) - p1.y, bz = double(p2.z) - p1.z;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double length = LengthOf(nx, ny, nz);
    if (!(length > 0) || !std::isfinite(length)) return Point3();
    return Point3(static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length));
}

PlaneValues PlaneFromPoints(const Point3& p0, const Point3& p1, const Point3& p2) {
    Point3 n = TriangleNormal(p0, p1, p2);
    const double d = -(double(n.x) * p0.x + double(n.y) * p0.y + double(n.z) * p0.z);
    return PlaneValues{n.x, n.y, n.z, ClampToFloat(d)};
}

bool GetFirstFacePlane(IGameObject* object, bool worldSpace, PlaneValues& plane,
                       const ObjectPlacement* placement) {
    IGameMesh* mesh = AsMesh(object);
    FaceEx* face = mesh && mesh->GetNumberOfFaces() > 0 ? mesh->GetFace(0) : nullptr;
    if (!face) return false;
    Point3 p[3];
    for (int c = 0; c < 3; ++c)
        if (!FaceVertex(mesh, face->vert[c], worldSpace, p[c])) return false;
    if (placement && !worldSpace) {
        for (Point3& corner : p) corner = placement->Position(corner);
        // Geometry turned inside out keeps its face's side.
        if (placement->ReversesWinding()) std::swap(p[1], p[2]);
    }
    // Three collinear points span no plane.
    if (TriangleNormal(p[0], p[1], p[2]) == Point3()) return false;
    plane = PlaneFromPoints(p[0], p[1], p[2]);
    return true;
}

void SetPlaneAttributes(TiXmlElement* element, const PlaneValues& plane) {
    if (!AreWritableNumbers({plane.x, plane.y, plane.z, plane.d}, element->Value())) return;
    SetNumberAttribute(element, "planeX", plane.x);
    SetNumberAttribute(element, "planeY", plane.y);
    SetNumberAttribute(element, "planeZ", plane.z);
    SetNumberAttribute(element, "planeD", plane.d);
}

void FixMirroredMatrix(GMatrix& m) {
    static const GMatrix mirror(ScaleMatrix(Point3(-1, 1, 1)));
    if (m.Determinant() < 0) m = mirror * m;
}

namespace {

// Whether a row's length can be had in float arithmetic.
bool HasFloatLengths(const GMatrix& m) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(Point3(m[i].x, m[i].y, m[i].z).LengthSquared())) return false;
    return true;
}

double RowLength(const GMatrix& m, int i) { return LengthOf(m[i].x, m[i].y, m[i].z); }

// The rotation and mirror of m: its rows of unit length, no translation.
GMatrix UnitRows(const GMatrix& m) {
    Matrix3 rows;
    for (int i = 0; i < 3; ++i) {
        const double length = RowLength(m, i);
        rows.SetRow(i, length > 0 ? Point3(static_cast<float>(m[i].x / length), static_cast<float>(m[i].y / length),
                                           static_cast<float>(m[i].z / length))
                                  : Point3());
    }
    rows.SetRow(3, Point3());
    return GMatrix(rows);
}

}  // namespace

Point3 ScaleOf(const GMatrix& m) {
    // Ordinary transforms keep their numbers to the last bit.
    if (HasFloatLengths(m)) return m.Scaling();
    const float sign = UnitRows(m).Determinant() < 0 ? -1.0f : 1.0f;
    return Point3(ClampToFloat(RowLength(m, 0)), ClampToFloat(RowLength(m, 1)), ClampToFloat(RowLength(m, 2))) * sign;
}

Quat RotationOf(const GMatrix& m) { return HasFloatLengths(m) ? m.Rotation() : UnitRows(m).Rotation(); }

GMatrix GetRelativeTransform(IGameNode* node, IGameNode* parent, TimeValue t) {
    // Both sides are fixed before the parent is divided out: the parent is
    // written mirror-fixed, so only its fixed transform gives the child back
    // where the host shows it.
    GMatrix world = node->GetWorldTM(t);
    GMatrix parentWorld = parent->GetWorldTM(t);
    FixMirroredMatrix(world);
    FixMirroredMatrix(parentWorld);
    GMatrix m = world * parentWorld.Inverse();
    FixMirroredMatrix(m);
    return m;
}

bool GetMeshBoundingBox(IGameObject* object, Box3& box) {
    IGameMesh* mesh = AsMesh(object);
    if (!mesh) return false;
    box = mesh->GetMaxMesh()->getBoundingBox();
    return true;
}

double GetMeshRadius(IGameMesh* mesh, const Point3& axisWeights, const Matrix3* placement) {
    double largest = 0;
    for (const Point3& v : mesh->GetMaxMesh()->verts) {
        const Point3 placed = placement ? v * *placement : v;
        largest = std::max(largest, SquaredLengthOf(placed * axisWeights));
    }
    return std::sqrt(largest);
}

float GetMeshHeight(IGameMesh* mesh, const Matrix3* placement) {
    const Mesh* hostMesh = mesh->GetMaxMesh();
    if (hostMesh->getNumVerts() == 0) return 0;
    // A move changes no extent.
    Matrix3 linear = placement ? *placement : Matrix3(1);
    linear.NoTrans();
    Box3 box = hostMesh->getBoundingBox(placement ? &linear : nullptr);
    return box.pmax.z - box.pmin.z;
}

}  // namespace Tavrel
