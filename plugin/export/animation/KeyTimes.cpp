#include "KeyTimes.h"

#include <cmath>
#include <limits>

#include "IGame/IGame.h"

namespace Tavrel {

namespace {

using KeyCollector = void (*)(KeyTimeList&, IKeyControl*);

// The key record that each keyframe class hands out.
struct KeyRecordOfClass {
    ULONG_ID classId;
    KeyCollector collect;
};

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
    IKeyControl* keys = GetKeyControlInterface(controller);
    return keys && keys->GetNumKeys() > 1 ? keys : nullptr;
}

template <std::size_t N>
bool CollectSubControllerKeyTimes(KeyTimeList& times, Control* controller, const KeyRecordOfClass (&records)[N]) {
    IKeyControl* keys = SeveralKeys(controller);
    if (!keys) return false;
    CollectByClass(times, controller, keys, records);
    return true;
}

constexpr float kNearZero = 1.1929093e-05f;

// A time in seconds as ticks, in single precision, truncated toward zero and
// kept inside the host's times.
TimeValue SecondsToTicks(float seconds) {
    const float ticks = std::trunc(seconds * static_cast<float>(TIME_TICKSPERSEC));
    if (!(ticks > -2147483520.0f)) return std::numeric_limits<TimeValue>::min() + 1;
    if (!(ticks < 2147483520.0f)) return std::numeric_limits<TimeValue>::max();
    return static_cast<TimeValue>(ticks);
}

}  // namespace

void CollectControllerKeyTimes(KeyTimeList& times, Control* controller) {
    IKeyControl* keys = GetKeyControlInterface(controller);
    if (keys) CollectByClass(times, controller, keys, kFloatKeys);
}

void CollectHostTransformKeyTimes(KeyTimeList& times, Control* transform) {
    if (!transform || transform->ClassID() != Class_ID(PRS_CONTROL_CLASS_ID, 0)) return;
    CollectSubControllerKeyTimes(times, transform->GetPositionController(), kPositionKeys);
    Control* rotation = transform->GetRotationController();
    if (!CollectSubControllerKeyTimes(times, rotation, kRotationKeys) && rotation &&
        rotation->ClassID() == Class_ID(EULER_CONTROL_CLASS_ID, 0)) {
        CollectControllerKeyTimes(times, rotation->GetXController());
        CollectControllerKeyTimes(times, rotation->GetYController());
        CollectControllerKeyTimes(times, rotation->GetZController());
    }
    CollectSubControllerKeyTimes(times, transform->GetScaleController(), kScaleKeys);
}

void CollectTransformKeyTimes(KeyTimeList& times, IGameNode* node) {
    if (IGameControl* control = node ? node->GetIGameControl() : nullptr) {
        for (IGameControlType type : {IGAME_POS, IGAME_ROT, IGAME_SCALE}) {
            IGameKeyTab keys;
            control->GetQuickSampledKeys(keys, type);
            for (int i = 0; i < keys.Count(); ++i) times.push_back(keys[i].t);
        }
    } else if (node && node->GetMaxNode()) {
        CollectHostTransformKeyTimes(times, node->GetMaxNode()->GetTMController());
    }
    SortUniqueKeyTimes(times);
}

void SortUniqueKeyTimes(KeyTimeList& times) {
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
}

void ClipKeyTimes(const KeyTimeList& sorted, KeyTimeList& out, TimeValue start, TimeValue end) {
    auto from = std::lower_bound(sorted.begin(), sorted.end(), start);
    for (auto it = from; it != sorted.end() && *it <= end; ++it) out.push_back(*it);
}

void BuildSampleTimes(KeyTimeList& out, float intervalSeconds, float lengthSeconds, TimeValue start) {
    out.clear();
    // Single precision throughout, as the samples have always been placed.
    int steps = 0;
    if (intervalSeconds > 0 && lengthSeconds > 0) {
        const float wanted = std::ceil(lengthSeconds / intervalSeconds);
        // Never more steps than ticks: finer samples would only repeat
        // times, and a tiny interval would ask for endless ones.
        const double ticks = std::min(std::ceil(static_cast<double>(lengthSeconds) * TIME_TICKSPERSEC),
                                      static_cast<double>(std::numeric_limits<int>::max() - 1));
        steps = static_cast<int>(std::min(static_cast<double>(wanted), ticks));
    }
    const float step = steps > 0 ? lengthSeconds / static_cast<float>(steps) : 0.0f;
    out.reserve(static_cast<std::size_t>(steps) + 1);
    float t = static_cast<float>(start) / TIME_TICKSPERSEC;
    for (int i = 0; i <= steps; ++i) {
        out.push_back(SecondsToTicks(t));
        t += step;
    }
}

bool IsNearZeroVector(const Point3& v) {
    return std::fabs(v.x) < kNearZero && std::fabs(v.y) < kNearZero && std::fabs(v.z) < kNearZero;
}

}  // namespace Tavrel
