// Which level-of-detail settings the engine can use. A value that reads as a
// number the engine cannot use, or as no number at all, leaves a mesh's
// generated levels out at export and is refused by the settings dialogs;
// both say why in the same words.
#pragma once

#include "strclass.h"

namespace Tavrel {

// The reduced levels a mesh can have besides its full one: the engine
// counts all of its levels in 16 bits.
constexpr int kMostLodLevels = 65534;

enum class LodFault {
    None,
    NotANumber,
    NotAWholeNumber,
    BelowOne,
    TooManyLevels,
    NotFinite,
    NotAboveZero,
    // Finite as written, and beyond a float once scaled and summed over the levels.
    TooFar,
    NotAShare,
    NotAVertexCount,
};

// A count of reduced levels ("numLodLevels"): a whole number from 1 to
// kMostLodLevels, as `atoi` reads it.
LodFault LodCountFault(const CStr& text);
// The distance between levels ("lodDistance"): a finite number above 0.
LodFault LodDistanceFault(const CStr& text);
// The reduction of each level: a share from 0 to 100 percent, or a vertex
// count from 0.
LodFault LodReductionFault(const CStr& text, bool byVertexCount);

// What the fault says of its value ("not a number"), from the string table.
CStr LodFaultText(LodFault fault);

}  // namespace Tavrel
