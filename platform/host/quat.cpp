/*
 * Converts rotations between angle-axis, quaternion, matrix and Euler forms, and combines
 * quaternions by product, inverse and spherical interpolation. The constructors from an axis or a
 * matrix normalize their input, so the quaternions they build are unit length. MakeMatrix is the
 * single way back to a matrix, and GetEuler reads its angles off that matrix. AngAxisFromQ
 * normalizes a copy first, so any non-zero quaternion gives a valid angle and axis.
 */
#include "quat.h"

#include <algorithm>
#include <cmath>

#include "matrix3.h"

AngAxis::AngAxis(const Quat& q) { AngAxisFromQ(q, &angle, axis); }

// The axis is normalized first, so its length does not matter: axis (0,0,2) with angle pi gives
// (0,0,1,0), because sin(pi/2) is 1 and cos(pi/2) is 0.
Quat::Quat(const AngAxis& aa) {
    Point3 a = aa.axis.Normalize();
    float s = std::sin(aa.angle * 0.5f);
    x = a.x * s;
    y = a.y * s;
    z = a.z * s;
    w = std::cos(aa.angle * 0.5f);
}

Quat::Quat(const Matrix3& src) {
    // The rotation of the matrix's axes, scale removed.
    Matrix3 m = src;
    m.NoScale();
    float trace = m[0].x + m[1].y + m[2].z;
    // The largest of the trace and the three diagonal entries picks which component comes from the
    // square root, which keeps s away from zero before the divisions. For the identity the trace
    // is 3, so s is 4, w is 1 and x, y and z are 0.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        w = 0.25f * s;
        x = (m[2].y - m[1].z) / s;
        y = (m[0].z - m[2].x) / s;
        z = (m[1].x - m[0].y) / s;
    } else if (m[0].x > m[1].y && m[0].x > m[2].z) {
        float s = std::sqrt(1.0f + m[0].x - m[1].y - m[2].z) * 2.0f;
        w = (m[2].y - m[1].z) / s;
        x = 0.25f * s;
        y = (m[0].y + m[1].x) / s;
        z = (m[0].z + m[2].x) / s;
    } else if (m[1].y > m[2].z) {
        float s = std::sqrt(1.0f + m[1].y - m[0].x - m[2].z) * 2.0f;
        w = (m[0].z - m[2].x) / s;
        x = (m[0].y + m[1].x) / s;
        y = 0.25f * s;
        z = (m[1].z + m[2].y) / s;
    } else {
        float s = std::sqrt(1.0f + m[2].z - m[0].x - m[1].y) * 2.0f;
        w = (m[1].x - m[0].y) / s;
        x = (m[0].z + m[2].x) / s;
        y = (m[1].z + m[2].y) / s;
        z = 0.25f * s;
    }
    // Removes the drift left by rounding in the divisions above.
    Normalize();
}

Quat Quat::operator*(const Quat& q) const {
    return Quat(w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z);
}

// A zero quaternion has no direction, so it becomes the identity instead of being divided by zero.
Quat& Quat::Normalize() {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l > 0) { x /= l; y /= l; z /= l; w /= l; }
    else Identity();
    return *this;
}

// The conjugate divided by the squared norm, so non-unit quaternions invert too: (0,0,0,2) gives
// (0,0,0,0.5). A zero quaternion gives the identity.
Quat Quat::Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n == 0) return Quat();
    return Quat(-x / n, -y / n, -z / n, w / n);
}

void Quat::MakeMatrix(Matrix3& m, bool keepTrans) const {
    // The translation is read before Set, because Set zeroes it; keepTrans puts it back.
    Point3 t = m.GetTrans();
    m.Set(Point3(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)),
          Point3(2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)),
          Point3(2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)), Point3());
    if (keepTrans) m.SetTrans(t);
}

void AngAxisFromQ(const Quat& src, float* angle, Point3& axis) {
    Quat q = src;
    q.Normalize();
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // s is never negative, so the angle lies in 0 to 2pi, and a negative w gives more than pi. For
    // (0,0,1,0), s is 1 and the angle is 2*atan2(1,0), which is pi.
    float a = 2.0f * std::atan2(s, q.w);
    if (angle) *angle = a;
    // No rotation: any axis serves; the host answers with X.
    axis = s > 1e-12f ? Point3(q.x / s, q.y / s, q.z / s) : Point3::XAxis;
}

float QDot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Slerp(const Quat& a, const Quat& src, float t) {
    Quat b = src;
    float d = QDot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative takes the
    // shorter arc.
    if (d < 0) { b = -b; d = -d; }
    float wa = 1 - t, wb = t;
    // Close to parallel, sin(theta) nears zero, so the plain weights 1-t and t are kept and the
    // normalize below restores unit length.
    if (d < 0.9995f) {
        float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat r(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
    return r.Normalize();
}

void Quat::GetEuler(float* ax, float* ay, float* az) const {
    Matrix3 m;
    MakeMatrix(m);
    // Rows of Rx * Ry * Rz: row 0 = (cy cz, cy sz, -sy), row 1 ends in sx cy,
    // row 2 in cx cy.
    const float sy = std::clamp(-m[0][2], -1.0f, 1.0f);
    if (ay) *ay = std::asin(sy);
    if (std::fabs(sy) < 0.99999f) {
        if (ax) *ax = std::atan2(m[1][2], m[2][2]);
        if (az) *az = std::atan2(m[0][1], m[0][0]);
    } else {
        // Gimbal lock: the turn about X and about Z are one; all of it goes to X.
        if (ax) *ax = std::atan2(-m[2][1], m[1][1]);
        if (az) *az = 0;
    }
}
