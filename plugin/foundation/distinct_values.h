// A set of floats that treats values closer than a tolerance as one.
#pragma once

#include "tab.h"

namespace Tavrel {

struct DistinctValues {
    Tab<float> values;
    float tolerance = 0.0f;

    // Appends `value` unless a kept value lies within the tolerance; returns
    // whether it was appended.
    bool Add(float value);
};

}  // namespace Tavrel
