// Geometric values that the scene and physics writers derive from the host
// scene: texture tiling, sphere and grid segments, planes, the mirror fix of
// transforms, relative transforms and a few measures of a mesh.
//
// IGame is initialised with the export's coordinate system, so IGame's
// positions and matrices are already in export axes; the host Mesh that an
// IGame mesh wraps is in the object's own host coordinates. Everything is
// read at time 0. A false result leaves the outputs as they were.
#pragma once

#include "IGame/IGame.h"
#include "IGame/IGameObject.h"
#include "ObjectPlacement.h"
#include "box3.h"
#include "point3.h"

class TiXmlElement;

namespace Tavrel {

// The points p with normal · p + d = 0; the normal has unit length.
struct PlaneValues {
    float x = 0, y = 0, z = 0;
    float d = 0;
};

// The U and V tiling of the material's first texture map's UV generator.
bool GetTextureTiling(IGameMaterial* material, float& uTiling, float& vTiling);
// Segments of the host's standard sphere: around, and rings (around / 2 - 1).
// Both are set to 0 first; true when both are positive.
bool GetSphereSegments(IGameObject* object, int& x, int& y);
// Quads of a flat grid mesh along its local X and Y: distinct vertex
// coordinates (0.001 apart or more) less one. True when both are at least 1.
bool GetPlaneSegments(IGameObject* object, int& x, int& y);

// The unit normal of the triangle, its corners turning counter-clockwise
// about it; the zero vector for a triangle of no area.
Point3 TriangleNormal(const Point3& p0, const Point3& p1, const Point3& p2);
PlaneValues PlaneFromPoints(const Point3& p0, const Point3& p1, const Point3& p2);
// The plane of the mesh's first face, in world or object space; object
// space as the node holds the object when a placement is given. False for
// an object that is not a mesh, a mesh without faces, a face whose vertex
// indices lie outside the mesh, and a degenerate face (no normal).
bool GetFirstFacePlane(IGameObject* object, bool worldSpace, PlaneValues& plane,
                       const ObjectPlacement* placement = nullptr);
// "planeX", "planeY", "planeZ" and "planeD".
void SetPlaneAttributes(TiXmlElement* element, const PlaneValues& plane);

// Makes a mirrored transform (negative determinant) right-handed by negating
// its X axis, so that it splits into a proper rotation and a positive scale.
void FixMirroredMatrix(GMatrix& m);
// The scale and the rotation of a transform, as GMatrix's Scaling and
// Rotation give them, also for a scale beyond the square root of the float
// range (about 1.8e19), which those take through its square and call
// infinite.
Point3 ScaleOf(const GMatrix& m);
Quat RotationOf(const GMatrix& m);
// The node's transform under `parent`: the node's mirror-fixed world
// transform in the frame of the parent's mirror-fixed world transform, so
// that composing it with what is written for the parent gives what is
// written for the node.
GMatrix GetRelativeTransform(IGameNode* node, IGameNode* parent, TimeValue t);

// The wrapped host mesh's box in host object coordinates; the empty box of a
// mesh without vertices has extents of -infinity, which are never written.
bool GetMeshBoundingBox(IGameObject* object, Box3& box);
// The largest length of a vertex weighted per axis: (1, 1, 1) the radius
// about the object's origin, (1, 1, 0) the radius about its Z axis. With
// `placement`, the vertices are first placed by it (p · placement: moved,
// turned and scaled), so that the radius is measured about another point.
// In double: the radius of finite vertices may lie past the largest float.
double GetMeshRadius(IGameMesh* mesh, const Point3& axisWeights, const Matrix3* placement = nullptr);
// The extent of the wrapped host mesh along its Z axis, after `placement`
// when given.
float GetMeshHeight(IGameMesh* mesh, const Matrix3* placement = nullptr);

// The object as an IGame mesh, or none.
IGameMesh* AsMesh(IGameObject* object);

}  // namespace Tavrel
