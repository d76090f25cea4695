// The host's rotations. A Quat built from an AngAxis (axis, angle) holds
// (axis * sin(angle/2), cos(angle/2)); its matrix turns a row vector by the
// angle clockwise about the axis (looking down the axis towards the origin),
// the host's handedness. RotateXMatrix(a) turns counter-clockwise, so
// Quat(RotateXMatrix(a)) equals Quat(AngAxis(X, -a)). The product q1 * q2
// rotates by q1 first, then by q2, so that MakeMatrix(q1 * q2) equals
// MakeMatrix(q1) * MakeMatrix(q2).
#pragma once

#include "point3.h"

class Matrix3;
class Quat;

class AngAxis {
public:
    Point3 axis;
    float angle = 0;
    AngAxis() = default;
    AngAxis(const Point3& axis_, float angle_) : axis(axis_), angle(angle_) {}
    AngAxis(float x, float y, float z, float angle_) : axis(x, y, z), angle(angle_) {}
    explicit AngAxis(const Quat& q);
};

class Quat {
public:
    float x = 0, y = 0, z = 0, w = 1;
    Quat() = default;
    Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Quat(const AngAxis& aa);
    explicit Quat(const Matrix3& m);

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    Quat operator*(const Quat& q) const;
    Quat& operator*=(const Quat& q) { return *this = *this * q; }
    Quat operator-() const { return Quat(-x, -y, -z, -w); }
    bool operator==(const Quat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quat& q) const { return !(*this == q); }

    Quat& Identity() { x = y = z = 0; w = 1; return *this; }
    bool IsIdentity() const { return x == 0 && y == 0 && z == 0 && (w == 1 || w == -1); }
    Quat& Normalize();
    Quat Conjugate() const { return Quat(-x, -y, -z, w); }
    Quat Inverse() const;
    void MakeMatrix(Matrix3& m, bool keepTrans = false) const;
    // Euler angles in radians, X first: MakeMatrix gives
    // RotateXMatrix(x) * RotateYMatrix(y) * RotateZMatrix(z) (the stand-in's
    // reading of the host's XYZ order).
    void GetEuler(float* ax, float* ay, float* az) const;
};

inline Quat Inverse(const Quat& q) { return q.Inverse(); }
inline Quat Conjugate(const Quat& q) { return q.Conjugate(); }
inline Quat QFromAngAxis(float angle, const Point3& axis) { return Quat(AngAxis(axis, angle)); }
void AngAxisFromQ(const Quat& q, float* angle, Point3& axis);
float QDot(const Quat& a, const Quat& b);
// Spherical interpolation along the shorter arc, t from 0 to 1.
Quat Slerp(const Quat& a, const Quat& b, float t);
