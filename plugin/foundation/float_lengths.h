// Lengths and distances of vectors of floats. A float squared overflows a
// float beyond about 1.8e19, so a length taken through float squares calls a
// vector as finite as (1e20, 0, 0) infinitely long. A double holds the
// square of every float and the sum of three, with more precision than a
// float result needs: lengths are taken in double, and are finite whenever
// the vector's numbers are.
#pragma once

#include <cmath>

namespace Tavrel {

inline double SquaredLengthOf(double x, double y, double z) { return x * x + y * y + z * z; }
inline double LengthOf(double x, double y, double z) { return std::sqrt(SquaredLengthOf(x, y, z)); }

// For any vector type with x, y and z: the host's and the engine's.
template <class Vector>
double SquaredLengthOf(const Vector& v) {
    return SquaredLengthOf(v.x, v.y, v.z);
}
template <class Vector>
double LengthOf(const Vector& v) {
    return LengthOf(v.x, v.y, v.z);
}
template <class Vector>
double SquaredDistanceOf(const Vector& a, const Vector& b) {
    return SquaredLengthOf(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
}

}  // namespace Tavrel
