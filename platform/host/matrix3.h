// The host's affine matrix: four rows of three, the three axes then the
// translation. Points are row vectors, p' = p * M, so A * B applies A first.
#pragma once

#include "point3.h"
#include "quat.h"

class Matrix3 {
public:
    Matrix3() { IdentityMatrix(); }
    explicit Matrix3(int /*identity*/) { IdentityMatrix(); }
    Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3) { Set(r0, r1, r2, r3); }

    Matrix3& Set(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3) {
        rows_[0] = r0; rows_[1] = r1; rows_[2] = r2; rows_[3] = r3;
        return *this;
    }
    Matrix3& IdentityMatrix();
    Matrix3& Zero() { rows_[0] = rows_[1] = rows_[2] = rows_[3] = Point3(); return *this; }

    Point3& operator[](int i) { return rows_[i]; }
    const Point3& operator[](int i) const { return rows_[i]; }
    const Point3& GetRow(int i) const { return rows_[i]; }
    void SetRow(int i, const Point3& p) { rows_[i] = p; }
    const Point3& GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3& p) { rows_[3] = p; }
    void NoTrans() { rows_[3] = Point3(); }
    void NoScale();
    void NoRot();

    Matrix3 operator*(const Matrix3& m) const;
    Matrix3& operator*=(const Matrix3& m) { return *this = *this * m; }
    bool operator==(const Matrix3& m) const;
    bool Equals(const Matrix3& m, float epsilon = 1e-6f) const;

    // Appends a transform: the matrix is followed by it.
    void Translate(const Point3& p) { rows_[3] += p; }
    void Scale(const Point3& s, bool trans = false);
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    void SetRotate(const Quat& q);

    // Determinant of the 3x3 part; its sign is the parity.
    float Determinant() const { return (rows_[0] ^ rows_[1]) % rows_[2]; }
    bool Parity() const { return Determinant() < 0; }
    void Invert();

private:
    Point3 rows_[4];
};

// p * M: the point transformed, translation included.
Point3 operator*(const Point3& p, const Matrix3& m);
// The direction transformed, without translation.
Point3 VectorTransform(const Matrix3& m, const Point3& v);
Point3 VectorTransform(const Point3& v, const Matrix3& m);

// The inverse of an affine matrix; a singular matrix gives the identity
// (the stand-in's choice).
Matrix3 Inverse(const Matrix3& m);
Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);
// Counter-clockwise turns about the axes (row vectors).
Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
// Euler angles applied X first, then Y, then Z.
Matrix3 RotateYPRMatrix(float yaw, float pitch, float roll);

// A scale with its own orientation, as the host's scale controllers hold it.
class ScaleValue {
public:
    Point3 s{1.0f, 1.0f, 1.0f};
    Quat q;
    ScaleValue() = default;
    ScaleValue(const Point3& s_) : s(s_) {}
    ScaleValue(const Point3& s_, const Quat& q_) : s(s_), q(q_) {}
    float& operator[](int i) { return s[i]; }
    float operator[](int i) const { return s[i]; }
};

// The parts of an affine matrix: M = scale (k, with the sign f) * rotation q *
// translation t. The stand-in has no stretch rotation: u is the identity.
struct AffineParts {
    Point3 t;
    Quat q;
    Quat u;
    Point3 k;
    float f = 1;
};
void decomp_affine(const Matrix3& m, AffineParts* parts);
