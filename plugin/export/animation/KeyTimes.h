// The times at which animations are exported: the times at which the
// animator set keys on a node's transform (node and skeleton animations), or
// evenly spaced samples (morph, pose and sampled skeleton animations). All
// times are host ticks, 4800 a second.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "control.h"
#include "point3.h"

class IGameNode;

namespace Tavrel {

using KeyTimeList = std::vector<TimeValue>;

// Appends the time of every key that `keys` hands out as a `KeyRecord`
// (ITCBFloatKey, IBezPoint3Key, ILinRotKey, ...) unless the list holds it.
// The record must be the one of the controller's class.
template <class KeyRecord>
void CollectKeyTimes(KeyTimeList& times, IKeyControl* keys) {
    if (!keys) return;
    for (int i = 0; i < keys->GetNumKeys(); ++i) {
        KeyRecord key;
        keys->GetKey(i, &key);
        if (std::find(times.begin(), times.end(), key.time) == times.end()) times.push_back(key.time);
    }
}

// The key times of a TCB, Bezier or linear float controller; nothing for a
// controller of another class or without a key interface.
void CollectControllerKeyTimes(KeyTimeList& times, Control* controller);
// Appends the key times of the node's position, rotation and scale, then
// sorts the whole list and keeps every time once.
void CollectTransformKeyTimes(KeyTimeList& times, IGameNode* node);
// For a node without an IGame control: the keys of a position, rotation and
// scale transform controller's sub-controllers that hold more than one key
// (the X, Y and Z controllers of an Euler rotation whatever their count).
// Not sorted.
void CollectHostTransformKeyTimes(KeyTimeList& times, Control* transform);
void SortUniqueKeyTimes(KeyTimeList& times);
// Appends to `out` the times of the sorted list within [start, end].
void ClipKeyTimes(const KeyTimeList& sorted, KeyTimeList& out, TimeValue start, TimeValue end);
// Appends `end` to the sorted list unless the list ends there: the engine
// shows an animation's last key frame at its length, and after a last key
// frame before the length it blends back toward the first one.
void EndKeyTimesAt(KeyTimeList& sorted, TimeValue end);
// How many samples `BuildSampleTimes` gives, without building them.
std::int64_t SampleCount(float intervalSeconds, TimeValue start, TimeValue end);
// Replaces `out` with the samples from `start` to `end` in equal steps no
// longer than `intervalSeconds` (within a tick), both ends included: the
// last sample is `end` itself. One sample, `start`, when `end` is not later.
void BuildSampleTimes(KeyTimeList& out, float intervalSeconds, TimeValue start, TimeValue end);
// Every component of `v` is below 1.1929093e-05 in magnitude.
bool IsNearZeroVector(const Point3& v);

}  // namespace Tavrel
