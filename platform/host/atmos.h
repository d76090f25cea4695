// Atmospheric effects of the scene's environment; the standard fog with its
// colour, type (0 distance fog, 1 layered) and near and far range.
#pragma once

#include "animatable.h"
#include "point3.h"

constexpr SClass_ID ATMOSPHERIC_CLASS_ID = 0x980;
constexpr Class_ID FOG_CLASS_ID(0x10000001, 0);

class Atmospheric : public ReferenceTarget {
public:
    Atmospheric() { SetSuperClassID(ATMOSPHERIC_CLASS_ID); }
    explicit Atmospheric(const Class_ID& id) : Atmospheric() { SetClassID(id); }
};

class StdFog : public Atmospheric {
public:
    StdFog() : Atmospheric(FOG_CLASS_ID) {}
    Color GetColor(TimeValue /*t*/) const { return color; }
    int GetType() const { return type; }
    float GetNear(TimeValue /*t*/) const { return nearRange; }
    float GetFar(TimeValue /*t*/) const { return farRange; }

    Color color{1, 1, 1};
    int type = 0;
    float nearRange = 0, farRange = 1;  // fractions of the camera's range
};
