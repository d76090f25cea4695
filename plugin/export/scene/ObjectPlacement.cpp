#include "ObjectPlacement.h"

#include "IGame/IGame.h"
#include "float_lengths.h"
#include "inode.h"

namespace Tavrel {

namespace {

// The host's axes as the export's Y-up axes see them: (x, y, z) is (x, z, -y).
const Matrix3 kHostToYUp(Point3(1, 0, 0), Point3(0, 0, -1), Point3(0, 1, 0), Point3(0, 0, 0));

bool HasObjectOffset(INode* node) {
    return node->GetObjOffsetPos() != Point3() || node->GetObjOffsetRot() != Quat() ||
           node->GetObjOffsetScale().s != Point3(1, 1, 1);
}

// The node's object offset as the host composes it: the object's transform
// is the offset followed by the node's transform.
Matrix3 ObjectOffset(INode* node) {
    return node->GetObjTMBeforeWSM(0) * Inverse(node->GetNodeTM(0));
}

Matrix3 Transposed3x3(const Matrix3& m) {
    return Matrix3(Point3(m[0].x, m[1].x, m[2].x), Point3(m[0].y, m[1].y, m[2].y),
                   Point3(m[0].z, m[1].z, m[2].z), Point3(0, 0, 0));
}

const Matrix3 kIdentity(1);

}  // namespace

const Matrix3& HostToExportAxesMatrix(bool zUp) { return zUp ? kIdentity : kHostToYUp; }

ObjectPlacement::ObjectPlacement(const Matrix3& transform, bool hasOffset, bool mirrored)
    : transform_(transform), hasOffset_(hasOffset), mirrored_(mirrored) {
    // Normals go by the inverse transpose; a mirror alone is its own.
    Matrix3 inverse = hasOffset ? Inverse(transform_) : transform_;
    inverse.NoTrans();
    normalTransform_ = hasOffset ? Transposed3x3(inverse) : inverse;
    reversesWinding_ = transform_.Determinant() < 0;
}

ObjectPlacement ObjectPlacement::InHostAxes(IGameNode* node) {
    INode* hostNode = node ? node->GetMaxNode() : nullptr;
    if (!hostNode) return ObjectPlacement();
    const bool hasOffset = HasObjectOffset(hostNode);
    // The mirror fix negates X in the export's axes, which is X in the
    // host's axes too.
    const bool mirrored = node->GetWorldTM(0).Determinant() < 0;
    if (!hasOffset && !mirrored) return ObjectPlacement();
    Matrix3 transform = hasOffset ? ObjectOffset(hostNode) : Matrix3(1);
    if (mirrored) transform = transform * ScaleMatrix(Point3(-1, 1, 1));
    return ObjectPlacement(transform, hasOffset, mirrored);
}

ObjectPlacement ObjectPlacement::InExportAxes(IGameNode* node, bool zUp) {
    ObjectPlacement host = InHostAxes(node);
    if (zUp || host.IsIdentity()) return host;
    return ObjectPlacement(Inverse(kHostToYUp) * host.transform_ * kHostToYUp, host.hasOffset_, host.mirrored_);
}

Point3 ObjectPlacement::Position(const Point3& p) const { return IsIdentity() ? p : p * transform_; }

Point3 ObjectPlacement::Direction(const Point3& d) const {
    return IsIdentity() ? d : VectorTransform(d, transform_) + Point3(0, 0, 0);
}

Point3 ObjectPlacement::Normal(const Point3& n) const {
    if (IsIdentity()) return n;
    // Adding +0 writes a negated zero as 0, as the positions have it.
    const Point3 turned = VectorTransform(n, normalTransform_) + Point3(0, 0, 0);
    // A mirror alone keeps lengths exactly; an offset may scale.
    if (!hasOffset_) return turned;
    const double length = LengthOf(turned);
    return length > 0 ? turned * static_cast<float>(LengthOf(n) / length) : turned;
}

}  // namespace Tavrel
