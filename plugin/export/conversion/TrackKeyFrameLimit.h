// The most key frames one animation track can hold in the engine.
#pragma once

#include <cstdint>
#include <limits>

namespace Tavrel {

// The engine numbers a track's key frames with a 16-bit index (its key frame
// accessors and the counts of its binary mesh and skeleton files), so a track
// of more key frames would be cut to the count modulo 65,536 on writing, and
// the skeleton's optimisation would stop the process on an assertion.
constexpr std::int64_t kMaxTrackKeyFrames = std::numeric_limits<std::uint16_t>::max();

}  // namespace Tavrel
