/*
 * Implements the matrix operations under the row-vector convention. A product transforms each axis
 * row of the left matrix as a direction and its translation row as a point. The methods that
 * append a transform multiply the given matrix on the right. Inverse builds the 3x3 inverse from
 * cross products and then solves for the translation. decomp_affine splits a matrix into
 * translation, axis lengths, a mirror sign and a rotation.
 */
#include "matrix3.h"

#include <cmath>

const Point3 Point3::Origin(0.0f, 0.0f, 0.0f);
const Point3 Point3::XAxis(1.0f, 0.0f, 0.0f);
const Point3 Point3::YAxis(0.0f, 1.0f, 0.0f);
const Point3 Point3::ZAxis(0.0f, 0.0f, 1.0f);

Matrix3& Matrix3::IdentityMatrix() {
    return Set(Point3::XAxis, Point3::YAxis, Point3::ZAxis, Point3::Origin);
}

Matrix3 Matrix3::operator*(const Matrix3& m) const {
    Matrix3 r;
    // Axis rows are directions, so they ignore m's translation; row 3 is a point, so it picks it
    // up.
    for (int i = 0; i < 3; ++i) r.rows_[i] = VectorTransform(rows_[i], m);
    r.rows_[3] = rows_[3] * m;
    return r;
}

bool Matrix3::operator==(const Matrix3& m) const {
    for (int i = 0; i < 4; ++i)
        if (rows_[i] != m.rows_[i]) return false;
    return true;
}

bool Matrix3::Equals(const Matrix3& m, float epsilon) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(rows_[i][j] - m.rows_[i][j]) > epsilon) return false;
    return true;
}

void Matrix3::NoScale() {
    for (int i = 0; i < 3; ++i) rows_[i] = rows_[i].Normalize();
}

void Matrix3::NoRot() {
    for (int i = 0; i < 3; ++i) {
        // Each axis keeps only its length, placed on the diagonal: a row 0 of (0,2,0) becomes
        // (2,0,0).
        float l = rows_[i].Length();
        rows_[i] = Point3();
        rows_[i][i] = l;
    }
}

void Matrix3::Scale(const Point3& s, bool trans) {
    // By default the translation is put back, so scaling does not move the origin. A translation
    // of (1,0,0) scaled by 2 stays (1,0,0), and becomes (2,0,0) only when trans is true.
    Point3 t = rows_[3];
    *this = *this * ScaleMatrix(s);
    if (!trans) rows_[3] = t;
}

void Matrix3::RotateX(float angle) { *this = *this * RotateXMatrix(angle); }
void Matrix3::RotateY(float angle) { *this = *this * RotateYMatrix(angle); }
void Matrix3::RotateZ(float angle) { *this = *this * RotateZMatrix(angle); }

void Matrix3::SetRotate(const Quat& q) {
    Point3 t = rows_[3];
    // MakeMatrix overwrites the whole matrix, so the translation saved above is restored
    // afterwards.
    q.MakeMatrix(*this);
    rows_[3] = t;
}

void Matrix3::Invert() { *this = Inverse(*this); }

Point3 operator*(const Point3& p, const Matrix3& m) { return VectorTransform(p, m) + m[3]; }

Point3 VectorTransform(const Point3& v, const Matrix3& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }
Point3 VectorTransform(const Matrix3& m, const Point3& v) { return VectorTransform(v, m); }

Matrix3 Inverse(const Matrix3& m) {
    // The 3x3 part inverts through its adjugate: the columns of the inverse
    // are the cross products of the rows, divided by the determinant.
    float det = m.Determinant();
    // A singular or non-finite determinant yields the identity.
    if (det == 0 || !std::isfinite(det)) return Matrix3();
    Point3 c0 = (m[1] ^ m[2]) / det;
    Point3 c1 = (m[2] ^ m[0]) / det;
    Point3 c2 = (m[0] ^ m[1]) / det;
    // c0, c1 and c2 are columns, so they are written transposed into the rows.
    Matrix3 r(Point3(c0.x, c1.x, c2.x), Point3(c0.y, c1.y, c2.y), Point3(c0.z, c1.z, c2.z), Point3());
    // The inverse must send the transformed origin back to zero, so its translation is -t * R^-1.
    r.SetTrans(-VectorTransform(m[3], r));
    return r;
}

Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m;
    m.SetTrans(p);
    return m;
}

Matrix3 ScaleMatrix(const Point3& s) {
    return Matrix3(Point3(s.x, 0.0f, 0.0f), Point3(0.0f, s.y, 0.0f), Point3(0.0f, 0.0f, s.z), Point3());
}

Matrix3 RotateXMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3(Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, c, s), Point3(0.0f, -s, c), Point3());
}

Matrix3 RotateYMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3(Point3(c, 0.0f, -s), Point3(0.0f, 1.0f, 0.0f), Point3(s, 0.0f, c), Point3());
}

Matrix3 RotateZMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Matrix3(Point3(c, s, 0.0f), Point3(-s, c, 0.0f), Point3(0.0f, 0.0f, 1.0f), Point3());
}

Matrix3 RotateYPRMatrix(float yaw, float pitch, float roll) {
    // With row vectors the left factor applies first: pitch about X, then yaw about Y, then roll
    // about Z.
    return RotateXMatrix(pitch) * RotateYMatrix(yaw) * RotateZMatrix(roll);
}

void decomp_affine(const Matrix3& m, AffineParts* parts) {
    if (!parts) return;
    parts->t = m.GetTrans();
    parts->u = Quat();
    // A mirrored matrix keeps a proper rotation: the sign goes to the scale.
    parts->f = m.Determinant() < 0 ? -1.0f : 1.0f;
    Matrix3 r = m;
    r.NoTrans();
    for (int i = 0; i < 3; ++i) {
        float l = r[i].Length();
        parts->k[i] = l;
        // Dividing by l*f flips every axis of a mirrored matrix, which leaves r a proper rotation
        // while k keeps positive lengths. A zero-length axis is replaced by the unit axis on the
        // diagonal.
        r[i] = l > 0 ? r[i] / (l * parts->f) : Point3();
        if (l == 0) r[i][i] = 1.0f;
    }
    parts->q = Quat(r);
}
