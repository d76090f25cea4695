#include "units.h"

namespace {
// Length of one unit of each type in meters, indexed by unit code.
constexpr double kMeters[] = {0.0254, 0.3048, 1609.344, 0.001, 0.01, 1.0, 1000.0};
constexpr int kUnitCount = sizeof(kMeters) / sizeof(kMeters[0]);

bool validUnit(int type) { return type >= 0 && type < kUnitCount; }

// The host's own defaults: one system unit is one inch, displayed generically
// (the stand-in shows the generic display as inches).
int systemUnitType = UNITS_INCHES;
double systemUnitScale = 1.0;
int displayUnitType = UNITS_INCHES;
}

double GetMasterScale(int type) {
    if (!validUnit(type)) return 1.0;
    return systemUnitScale * kMeters[systemUnitType] / kMeters[type];
}

int GetUnitDisplayType() { return displayUnitType; }

void SetSystemUnit(int type, double scale) {
    if (!validUnit(type) || !(scale > 0.0)) return;
    systemUnitType = type;
    systemUnitScale = scale;
}

void SetUnitDisplayType(int type) {
    if (validUnit(type)) displayUnitType = type;
}
