// Comparisons of host vectors within a tolerance, for the stand-in's tests.
#pragma once

#include <gtest/gtest.h>

#include "point3.h"

inline void ExpectPoint(const Point3& p, float x, float y, float z, float eps = 1e-4f) {
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
    EXPECT_NEAR(p.z, z, eps);
}
