// The level-of-detail fields that the scene's Meshes page and a mesh node's
// Entity page share (the same controls over the same keys): both refuse on
// OK the values the export cannot use, by one rule and in the same words.
#pragma once

#include "strclass.h"
#include "windows.h"

namespace Tavrel {

// The LOD distance spinners go below 0, so that a distance typed below 0
// reaches the check on OK instead of turning into 0 without a word.
constexpr float kLowestLodDistance = -100000.0f;

// What OK would store in the three fields, each as typed or, untouched, as
// stored; an empty text is not set and passes.
struct LodFieldTexts {
    CStr count;
    CStr distance;
    CStr reduction;
    bool byVertexCount = false;
};

// True when the export can use every value; otherwise the message names the
// first field that it cannot use, its text and why, the focus goes there and
// the result is false.
bool AcceptsLodFields(HWND page, const LodFieldTexts& texts);

}  // namespace Tavrel
