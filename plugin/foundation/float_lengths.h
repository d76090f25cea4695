// Lengths and distances of vectors of floats. A float squared overflows a
// float beyond about 1.8e19, so a length taken through float squares calls a
// vector as finite as (1e20, 0, 0) infinitely long. A double holds the
// square of every float and the sum of three: where float squares overflow,
// lengths are taken in double, and are finite whenever the vector's numbers
// are. Elsewhere they are the float arithmetic's own, so that the lengths of
// ordinary vectors, and everything written from them, keep their last bit.
#pragma once

#include <cmath>

namespace Tavrel {

inline double SquaredLengthOf(double x, double y, double z) { return x * x + y * y + z * z; }
inline double LengthOf(double x, double y, double z) { return std::sqrt(SquaredLengthOf(x, y, z)); }

// For any vector type of floats with x, y and z: the host's and the engine's.
template <class Vector>
double SquaredLengthOf(const Vector& v) {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    return std::isfinite(squared) ? squared : SquaredLengthOf(double(v.x), double(v.y), double(v.z));
}
// The square root in double of a float is that of float arithmetic.
template <class Vector>
double LengthOf(const Vector& v) {
    return std::sqrt(SquaredLengthOf(v));
}
template <class Vector>
double SquaredDistanceOf(const Vector& a, const Vector& b) {
    const Vector d = a - b;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    return std::isfinite(squared) ? squared
                                  : SquaredLengthOf(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
}

}  // namespace Tavrel
