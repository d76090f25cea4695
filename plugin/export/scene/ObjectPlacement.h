// How an object's own geometry is written under its node. The engine places
// it by what the scene document holds for the node, the node's mirror-fixed
// world transform, so the geometry itself carries what lies between that and
// where the host shows the object: the node's object offset (the host keeps
// a node's pivot apart from its object), then, for a mirrored node, the
// negated X that the mirror fix took out of the node's transform.
//
// Every writer of object-space geometry (mesh vertices and normals, planes,
// boxes, physics shapes, and vertex animations) goes through this one
// transform. A node with neither offset nor mirror has the identity, and its
// values pass through unchanged, bit for bit.
#pragma once

#include "matrix3.h"
#include "point3.h"

class IGameNode;

namespace Tavrel {

// A host point or direction in the export's axes: (x, y, z) is (x, z, -y)
// for Y up; Z up keeps the host's axes.
inline Point3 HostToExportAxes(const Point3& p, bool zUp) { return zUp ? p : Point3(p.x, p.z, -p.y); }
// The same as a transform: p · HostToExportAxesMatrix(zUp).
const Matrix3& HostToExportAxesMatrix(bool zUp);

class ObjectPlacement {
public:
    // The identity: nothing between the object and its node.
    ObjectPlacement() = default;

    // The placement of the node's object at time 0, for points in the host
    // object's own axes.
    static ObjectPlacement InHostAxes(IGameNode* node);
    // The same for points already in the export's axes (Y up unless `zUp`).
    static ObjectPlacement InExportAxes(IGameNode* node, bool zUp);

    bool IsIdentity() const { return !hasOffset_ && !mirrored_; }
    // The node's world transform turns space inside out: the mirror fix
    // took a negated X out of it, which the geometry carries.
    bool IsMirrored() const { return mirrored_; }
    // Whether a face's corners must be written in reverse order to face the
    // way the host shows it: the geometry's transform turns space inside out.
    bool ReversesWinding() const { return reversesWinding_; }

    Point3 Position(const Point3& p) const;
    // A difference of positions: no translation.
    Point3 Direction(const Point3& d) const;
    // A surface normal, of unit length again when it had it.
    Point3 Normal(const Point3& n) const;
    // Points p are placed as p * Transform().
    const Matrix3& Transform() const { return transform_; }

private:
    ObjectPlacement(const Matrix3& transform, bool hasOffset, bool mirrored);

    Matrix3 transform_;
    Matrix3 normalTransform_;
    bool hasOffset_ = false;
    bool mirrored_ = false;
    bool reversesWinding_ = false;
};

}  // namespace Tavrel
