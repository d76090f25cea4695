/*
 * Keeps floats at least the tolerance apart by a linear scan; a zero tolerance rejects nothing.
 */
#include "distinct_values.h"

#include <cmath>

namespace Tavrel {

bool DistinctValues::Add(float value) {
    for (int i = 0; i < values.Count(); ++i)
        if (std::fabs(values[i] - value) < tolerance) return false;
    TBInsertAt(values, values.Count(), 1, &value);
    return true;
}

}  // namespace Tavrel
