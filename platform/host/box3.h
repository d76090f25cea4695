// The host's axis-aligned box and time interval.
#pragma once

#include <algorithm>
#include <limits>

#include "maxtypes.h"
#include "point3.h"

class Box3 {
public:
    Point3 pmin, pmax;
    Box3() { Init(); }
    Box3(const Point3& lo, const Point3& hi) : pmin(lo), pmax(hi) {}
    // Empty: the minimum above the maximum, so the first point added sets both.
    void Init() {
        constexpr float big = std::numeric_limits<float>::max();
        pmin = Point3(big, big, big);
        pmax = Point3(-big, -big, -big);
    }
    // Empty when any axis is inverted, as after Init or when built from a hi below lo.
    bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    Box3& operator+=(const Point3& p) {
        pmin = Point3(std::min(pmin.x, p.x), std::min(pmin.y, p.y), std::min(pmin.z, p.z));
        pmax = Point3(std::max(pmax.x, p.x), std::max(pmax.y, p.y), std::max(pmax.z, p.z));
        return *this;
    }
    Box3& operator+=(const Box3& b) {
        // Skipping an empty b keeps its inverted corners (max floats) from stretching this box.
        if (!b.IsEmpty()) { *this += b.pmin; *this += b.pmax; }
        return *this;
    }
    const Point3& Min() const { return pmin; }
    const Point3& Max() const { return pmax; }
    Point3 Center() const { return (pmin + pmax) * 0.5f; }
    // Extent per axis, which is negative for an empty box.
    Point3 Width() const { return pmax - pmin; }
    bool Contains(const Point3& p) const {
        // Points on the faces count as inside, and an empty box contains nothing.
        return p.x >= pmin.x && p.x <= pmax.x && p.y >= pmin.y && p.y <= pmax.y && p.z >= pmin.z && p.z <= pmax.z;
    }
};

class Interval {
public:
    Interval() = default;
    constexpr Interval(TimeValue s, TimeValue e) : start_(s), end_(e) {}
    TimeValue Start() const { return start_; }
    TimeValue End() const { return end_; }
    void Set(TimeValue s, TimeValue e) { start_ = s; end_ = e; }
    void SetStart(TimeValue s) { start_ = s; }
    void SetEnd(TimeValue e) { end_ = e; }
    // Both ends count, so Interval(0, 9) lasts 10 ticks.
    TimeValue Duration() const { return end_ - start_ + 1; }
    bool InInterval(TimeValue t) const { return t >= start_ && t <= end_; }
    bool operator==(const Interval& o) const { return start_ == o.start_ && end_ == o.end_; }
    // Intersection, as the host's validity intervals narrow.
    Interval& operator&=(const Interval& o) {
        // Disjoint intervals leave start after end, e.g. [0,5] &= [10,20] gives [10,5].
        start_ = std::max(start_, o.start_);
        end_ = std::min(end_, o.end_);
        return *this;
    }

private:
    // A default Interval equals NEVER, with both ends at TIME_NegInfinity.
    TimeValue start_ = TIME_NegInfinity;
    TimeValue end_ = TIME_NegInfinity;
};

constexpr Interval FOREVER(TIME_NegInfinity, TIME_PosInfinity);
// Start and end are equal, so InInterval holds only at TIME_NegInfinity itself.
constexpr Interval NEVER(TIME_NegInfinity, TIME_NegInfinity);
