// The host's identifiers and time values.
#pragma once

#include "windef.h"

// A class identifier: two 32-bit words.
class Class_ID {
public:
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG_ID a, ULONG_ID b) : a_(a), b_(b) {}
    constexpr ULONG_ID PartA() const { return a_; }
    constexpr ULONG_ID PartB() const { return b_; }
    constexpr bool operator==(const Class_ID& o) const { return a_ == o.a_ && b_ == o.b_; }
    constexpr bool operator!=(const Class_ID& o) const { return !(*this == o); }
    // Ordering compares the first word, then the second, so Class_ID can key ordered containers.
    constexpr bool operator<(const Class_ID& o) const { return a_ < o.a_ || (a_ == o.a_ && b_ < o.b_); }

private:
    // A default id has both words set to all ones. It equals only another id built with those same
    // words.
    ULONG_ID a_ = 0xFFFFFFFF;
    ULONG_ID b_ = 0xFFFFFFFF;
};

// A super class identifier.
using SClass_ID = DWORD;

enum : SClass_ID {
    GEN_DERIVOB_CLASS_ID = 0x02,
    GEOMOBJECT_CLASS_ID = 0x10,
    CAMERA_CLASS_ID = 0x20,
    LIGHT_CLASS_ID = 0x30,
    SHAPE_CLASS_ID = 0x40,
    HELPER_CLASS_ID = 0x50,
    SCENE_IMPORT_CLASS_ID = 0xA10,
    SCENE_EXPORT_CLASS_ID = 0xA20,
    GUP_CLASS_ID = 0x10E0,
    OSM_CLASS_ID = 0x810,
    MATERIAL_CLASS_ID = 0xC00,
    TEXMAP_CLASS_ID = 0xC10,
};

// Host time: ticks, 4800 per second.
using TimeValue = int;
// A frame at 30 frames per second is 4800 / 30 = 160 ticks.
constexpr int TIME_TICKSPERSEC = 4800;
// This is the smallest int, so the two bounds span the whole TimeValue range.
constexpr TimeValue TIME_NegInfinity = static_cast<TimeValue>(0x80000000);
constexpr TimeValue TIME_PosInfinity = 0x7FFFFFFF;
