// The colour a colour swatch is given. The host's platform turns a colour
// component into a byte without clamping it, so a component beyond 0..1
// would wrap around (1.5 would show, and save, as about 0.5): each component
// is held to 0..1 first, and one that is no number becomes 0.
#pragma once

#include "point3.h"
#include "windef.h"

namespace Tavrel {

COLORREF SwatchColor(const Color& colour);

}  // namespace Tavrel
