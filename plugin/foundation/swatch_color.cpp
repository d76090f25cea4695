/*
 * Holds each colour component to 0..1, with a NaN component as 0, before the host turns the colour
 * into a COLORREF.
 */
#include "swatch_color.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {

COLORREF SwatchColor(const Color& colour) {
    auto held = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    return Color(held(colour.r), held(colour.g), held(colour.b)).toRGB();
}

}  // namespace Tavrel
