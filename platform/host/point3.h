// The host's vectors: Point2, Point3, Point4 and the colour types. Point3's
// '*' with another Point3 multiplies component-wise, '%' is the dot product
// and '^' the cross product, as in the host.
#pragma once

#include <cmath>

#include "windef.h"

class Point2 {
public:
    float x = 0, y = 0;
    Point2() = default;
    Point2(float x_, float y_) : x(x_), y(y_) {}
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }
    bool operator==(const Point2& o) const { return x == o.x && y == o.y; }
};

class Point3 {
public:
    float x = 0, y = 0, z = 0;
    Point3() = default;
    // Any mix of numbers, as float.
    template <class X, class Y, class Z>
    Point3(X x_, Y y_, Z z_) : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    Point3 operator-() const { return Point3(-x, -y, -z); }
    Point3 operator+(const Point3& o) const { return Point3(x + o.x, y + o.y, z + o.z); }
    Point3 operator-(const Point3& o) const { return Point3(x - o.x, y - o.y, z - o.z); }
    Point3 operator*(const Point3& o) const { return Point3(x * o.x, y * o.y, z * o.z); }
    Point3 operator/(const Point3& o) const { return Point3(x / o.x, y / o.y, z / o.z); }
    Point3 operator*(float f) const { return Point3(x * f, y * f, z * f); }
    Point3 operator/(float f) const { return Point3(x / f, y / f, z / f); }
    float operator%(const Point3& o) const { return x * o.x + y * o.y + z * o.z; }
    Point3 operator^(const Point3& o) const {
        return Point3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    Point3& operator+=(const Point3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Point3& operator-=(const Point3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    Point3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Point3& o) const { return !(*this == o); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float LengthSquared() const { return x * x + y * y + z * z; }
    // The unit vector; the zero vector stays zero (the stand-in's choice).
    Point3 Normalize() const {
        float l = Length();
        return l > 0 ? *this / l : Point3();
    }

    static const Point3 Origin;
    static const Point3 XAxis;
    static const Point3 YAxis;
    static const Point3 ZAxis;
};

inline Point3 operator*(float f, const Point3& p) { return p * f; }
inline float Length(const Point3& p) { return p.Length(); }
inline float DotProd(const Point3& a, const Point3& b) { return a % b; }
inline Point3 CrossProd(const Point3& a, const Point3& b) { return a ^ b; }
inline Point3 Normalize(const Point3& p) { return p.Normalize(); }
inline Point3 FNormalize(const Point3& p) { return p.Normalize(); }

class Point4 {
public:
    float x = 0, y = 0, z = 0, w = 0;
    Point4() = default;
    Point4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Point4(const Point3& p, float w_) : x(p.x), y(p.y), z(p.z), w(w_) {}
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    bool operator==(const Point4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Colours: three components, and with alpha.
class Color {
public:
    float r = 0, g = 0, b = 0;
    Color() = default;
    Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    explicit Color(const Point3& p) : r(p.x), g(p.y), b(p.z) {}
    // From and to a packed 8-bit value, red in the low byte (a COLORREF).
    explicit Color(DWORD rgb)
        : r(static_cast<float>(rgb & 0xFF) / 255.0f), g(static_cast<float>((rgb >> 8) & 0xFF) / 255.0f),
          b(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f) {}
    DWORD toRGB() const { return Byte(r) | (Byte(g) << 8) | (Byte(b) << 16); }
    operator Point3() const { return Point3(r, g, b); }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }

    // A component as the host's platform turns it into a byte: times 255,
    // rounded, its low 8 bits kept, with no clamping, so a component beyond
    // 0..1 wraps around (1.5 becomes 127, about 0.5; -0.25 becomes 193). The
    // platform leaves a component that is no number, or past any integer,
    // undefined; here it becomes 0.
    static DWORD Byte(float f) {
        const double rounded = std::trunc(static_cast<double>(f) * 255.0 + 0.5);
        if (!(std::fabs(rounded) < 9.0e15)) return 0;
        return static_cast<DWORD>(static_cast<long long>(rounded) & 0xFF);
    }
};

class AColor {
public:
    float r = 0, g = 0, b = 0, a = 1;
    AColor() = default;
    AColor(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    operator Point4() const { return Point4(r, g, b, a); }
};
