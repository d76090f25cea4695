/*
 * Supplies the tick times at which animations are exported: key times read from a node's transform
 * controllers, and evenly spaced sample times across a clip. Key times come from IGame's
 * quick-sampled keys when the node has an IGame control. Otherwise they come from the host's
 * position/rotation/scale sub-controllers, where the controller's class ID selects the key record
 * type from a table. SampleSteps alone decides the number of steps; SampleCount and
 * BuildSampleTimes both go through it, so a count predicted without building the samples matches
 * the samples built.
 */
#include "KeyTimes.h"

#include <cmath>

#include "IGame/IGame.h"

namespace Tavrel {

namespace {

using KeyCollector = void (*)(KeyTimeList&, IKeyControl*);

// The key record that each keyframe class hands out.
struct KeyRecordOfClass {
    // Compared with a second ID part of 0.
    ULONG_ID classId;
    KeyCollector collect;
};

// TCB, Bezier (hybrid) and linear float keys. A controller of any other class contributes no
// times.
const KeyRecordOfClass kFloatKeys[] = {
    {TCBINTERP_FLOAT_CLASS_ID, &CollectKeyTimes<ITCBFloatKey>},
    {HYBRIDINTERP_FLOAT_CLASS_ID, &CollectKeyTimes<IBezFloatKey>},
    {LININTERP_FLOAT_CLASS_ID, &CollectKeyTimes<ILinFloatKey>},
};
const KeyRecordOfClass kPositionKeys[] = {
    {TCBINTERP_POSITION_CLASS_ID, &CollectKeyTimes<ITCBPoint3Key>},
    {HYBRIDINTERP_POSITION_CLASS_ID, &CollectKeyTimes<IBezPoint3Key>},
    {LININTERP_POSITION_CLASS_ID, &CollectKeyTimes<ILinPoint3Key>},
};
const KeyRecordOfClass kRotationKeys[] = {
    {TCBINTERP_ROTATION_CLASS_ID, &CollectKeyTimes<ITCBRotKey>},
    {HYBRIDINTERP_ROTATION_CLASS_ID, &CollectKeyTimes<IBezQuatKey>},
    {LININTERP_ROTATION_CLASS_ID, &CollectKeyTimes<ILinRotKey>},
};
const KeyRecordOfClass kScaleKeys[] = {
    {TCBINTERP_SCALE_CLASS_ID, &CollectKeyTimes<ITCBScaleKey>},
    {HYBRIDINTERP_SCALE_CLASS_ID, &CollectKeyTimes<IBezScaleKey>},
    {LININTERP_SCALE_CLASS_ID, &CollectKeyTimes<ILinScaleKey>},
};

template <std::size_t N>
void CollectByClass(KeyTimeList& times, Control* controller, IKeyControl* keys,
                    const KeyRecordOfClass (&records)[N]) {
    // Only the first record whose class matches is used.
    const Class_ID id = controller->ClassID();
    for (const KeyRecordOfClass& record : records)
        if (id == Class_ID(record.classId, 0)) {
            record.collect(times, keys);
            return;
        }
}

// The key interface of a transform's sub-controller that holds more than
// one key; a single key does not animate.
IKeyControl* SeveralKeys(Control* controller) {
    // Null when the controller has no key interface or holds fewer than two keys.
    IKeyControl* keys = GetKeyControlInterface(controller);
    return keys && keys->GetNumKeys() > 1 ? keys : nullptr;
}

template <std::size_t N>
bool CollectSubControllerKeyTimes(KeyTimeList& times, Control* controller, const KeyRecordOfClass (&records)[N]) {
    // Returns false only when there are not several keys, which lets the caller fall back to an
    // Euler rotation's axes. A class missing from the table still returns true.
    IKeyControl* keys = SeveralKeys(controller);
    if (!keys) return false;
    CollectByClass(times, controller, keys, records);
    return true;
}

constexpr float kNearZero = 1.1929093e-05f;

// The steps between samples: as many as the interval asks for over the
// length, in single precision as the samples have always been counted, and
// never more than the ticks there are, since finer samples would only repeat
// times (and a tiny interval would ask for endless ones).
std::int64_t SampleSteps(float intervalSeconds, TimeValue start, TimeValue end) {
    const std::int64_t ticks = static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start);
    // A non-positive or NaN interval, or an empty or reversed range, gives 0 steps, which means
    // the start sample alone.
    if (!(intervalSeconds > 0) || ticks <= 0) return 0;
    const float lengthSeconds = static_cast<float>(static_cast<double>(ticks) / TIME_TICKSPERSEC);
    // For 1 s and 0.3 s, ceil(3.33) = 4 steps.
    const float wanted = std::ceil(lengthSeconds / intervalSeconds);
    // A wanted count at or above the tick count is capped at one step per tick. The max keeps at
    // least one step when the quotient rounds to 0, e.g. an infinite interval.
    return wanted < static_cast<float>(ticks) ? std::max<std::int64_t>(static_cast<std::int64_t>(wanted), 1) : ticks;
}

}  // namespace

void CollectControllerKeyTimes(KeyTimeList& times, Control* controller) {
    IKeyControl* keys = GetKeyControlInterface(controller);
    if (keys) CollectByClass(times, controller, keys, kFloatKeys);
}

void CollectHostTransformKeyTimes(KeyTimeList& times, Control* transform) {
    // Only a position/rotation/scale transform is read; any other transform adds nothing.
    if (!transform || transform->ClassID() != Class_ID(PRS_CONTROL_CLASS_ID, 0)) return;
    CollectSubControllerKeyTimes(times, transform->GetPositionController(), kPositionKeys);
    Control* rotation = transform->GetRotationController();
    // An Euler rotation's axes are read only when the rotation itself does not show several keys,
    // and then whatever each axis's key count is.
    if (!CollectSubControllerKeyTimes(times, rotation, kRotationKeys) && rotation &&
        rotation->ClassID() == Class_ID(EULER_CONTROL_CLASS_ID, 0)) {
        CollectControllerKeyTimes(times, rotation->GetXController());
        CollectControllerKeyTimes(times, rotation->GetYController());
        CollectControllerKeyTimes(times, rotation->GetZController());
    }
    CollectSubControllerKeyTimes(times, transform->GetScaleController(), kScaleKeys);
}

void CollectTransformKeyTimes(KeyTimeList& times, IGameNode* node) {
    // The IGame control is preferred; the host controllers serve only a node without one.
    if (IGameControl* control = node ? node->GetIGameControl() : nullptr) {
        for (IGameControlType type : {IGAME_POS, IGAME_ROT, IGAME_SCALE}) {
            IGameKeyTab keys;
            control->GetQuickSampledKeys(keys, type);
            // Times are appended unsorted and may repeat, until the final sort removes duplicates.
            for (int i = 0; i < keys.Count(); ++i) times.push_back(keys[i].t);
        }
    } else if (node && node->GetMaxNode()) {
        CollectHostTransformKeyTimes(times, node->GetMaxNode()->GetTMController());
    }
    // This also sorts and deduplicates any times that were already in the list.
    SortUniqueKeyTimes(times);
}

void SortUniqueKeyTimes(KeyTimeList& times) {
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
}

void ClipKeyTimes(const KeyTimeList& sorted, KeyTimeList& out, TimeValue start, TimeValue end) {
    // Requires `sorted`. It starts at the first time not before `start` and stops at the first
    // time past `end`.
    auto from = std::lower_bound(sorted.begin(), sorted.end(), start);
    for (auto it = from; it != sorted.end() && *it <= end; ++it) out.push_back(*it);
}

void EndKeyTimesAt(KeyTimeList& sorted, TimeValue end) {
    // An empty list gets `end` as its only time.
    if (sorted.empty() || sorted.back() < end) sorted.push_back(end);
}

std::int64_t SampleCount(float intervalSeconds, TimeValue start, TimeValue end) {
    // One more sample than steps, because `start` is a sample too.
    return SampleSteps(intervalSeconds, start, end) + 1;
}

void BuildSampleTimes(KeyTimeList& out, float intervalSeconds, TimeValue start, TimeValue end) {
    out.clear();
    const std::int64_t steps = SampleSteps(intervalSeconds, start, end);
    const std::int64_t ticks = static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start);
    out.reserve(static_cast<std::size_t>(steps) + 1);
    out.push_back(start);
    // Zero steps leaves `start` as the only sample.
    if (steps == 0) return;
    // In whole ticks: the last sample is the end exactly, and no two samples
    // share a tick. The remainder's share is taken apart, so that no product
    // overflows.
    const std::int64_t whole = ticks / steps;
    const std::uint64_t remainder = static_cast<std::uint64_t>(ticks % steps);
    for (std::int64_t i = 1; i <= steps; ++i) {
        // For 10 ticks in 4 steps, whole is 2 and the remainder is 2, so the shares are 0, 1, 1
        // and 2, and the samples are 0, 2, 5, 7 and 10.
        const std::uint64_t share = remainder * static_cast<std::uint64_t>(i) / static_cast<std::uint64_t>(steps);
        out.push_back(static_cast<TimeValue>(start + whole * i + static_cast<std::int64_t>(share)));
    }
}

bool IsNearZeroVector(const Point3& v) {
    // Each component must be below the threshold on its own.
    return std::fabs(v.x) < kNearZero && std::fabs(v.y) < kNearZero && std::fabs(v.z) < kNearZero;
}

}  // namespace Tavrel
