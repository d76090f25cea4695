// The host's unit queries. Unit codes follow the host: inches 0, feet 1,
// miles 2, millimeters 3, centimeters 4, meters 5, kilometers 6.
#pragma once

enum {
    UNITS_INCHES = 0,
    UNITS_FEET = 1,
    UNITS_MILES = 2,
    UNITS_MILLIMETERS = 3,
    UNITS_CENTIMETERS = 4,
    UNITS_METERS = 5,
    UNITS_KILOMETERS = 6,
};

// How many of unit `type` one host system unit is.
double GetMasterScale(int type);
// The unit the host displays values in.
int GetUnitDisplayType();

// Stand-in controls, set by the scene model or a test: one system unit is
// `scale` units of `type`; the display unit is `type`.
void SetSystemUnit(int type, double scale);
void SetUnitDisplayType(int type);
