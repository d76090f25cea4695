/*
 * Samples host controllers for IGame. AddTimes gathers key times from a keyframe controller and
 * from the X, Y and Z parts of an Euler controller. KeyTimes sorts and dedups them, and Sample
 * reads either a float controller or the node's local transform at each time into the key table.
 * Quick sampling uses the key times; full sampling uses a fixed frame step over the animation
 * range.
 */
#include <algorithm>

#include "IGame/IGame.h"
#include "interface.h"

namespace {
void AddTimes(Control* c, std::vector<TimeValue>& times) {
    auto* keyframes = dynamic_cast<KeyframeControl*>(c);
    if (keyframes)
        for (const auto& key : keyframes->Keys()) times.push_back(key.time);
    // An Euler controller's keys sit on its axis controllers, so they are gathered too; duplicates
    // are removed in KeyTimes.
    if (c && c->ClassID() == Class_ID(EULER_CONTROL_CLASS_ID, 0)) {
        AddTimes(c->GetXController(), times);
        AddTimes(c->GetYController(), times);
        AddTimes(c->GetZController(), times);
    }
}
}  // namespace

Control* IGameControl::GetMaxControl(IGameControlType type) {
    // A float control answers only IGAME_FLOAT and never reaches a node.
    if (float_) return type == IGAME_FLOAT ? float_ : nullptr;
    Control* tm = node_ ? node_->GetTMController() : nullptr;
    if (!tm) return nullptr;
    switch (type) {
    case IGAME_POS: return tm->GetPositionController();
    case IGAME_ROT: return tm->GetRotationController();
    case IGAME_SCALE: return tm->GetScaleController();
    case IGAME_TM: return tm;
    case IGAME_EULER_X: return tm->GetRotationController() ? tm->GetRotationController()->GetXController() : nullptr;
    case IGAME_EULER_Y: return tm->GetRotationController() ? tm->GetRotationController()->GetYController() : nullptr;
    case IGAME_EULER_Z: return tm->GetRotationController() ? tm->GetRotationController()->GetZController() : nullptr;
    default: return nullptr;
    }
}

std::vector<TimeValue> IGameControl::KeyTimes(IGameControlType type) {
    std::vector<TimeValue> times;
    AddTimes(GetMaxControl(type), times);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// A type with no controller, such as IGAME_POINT3 on a node, gives no times and so counts as not
// animated.
bool IGameControl::IsAnimated(IGameControlType type) { return !KeyTimes(type).empty(); }

bool IGameControl::Sample(IGameKeyTab& keys, IGameControlType type, const std::vector<TimeValue>& times) {
    // The table is cleared first, so with no times it ends empty and the result is false.
    keys.ZeroCount();
    for (TimeValue t : times) {
        IGameKey key;
        key.t = t;
        if (float_) {
            Interval valid = FOREVER;
            float_->GetValue(t, &key.sampleKey.fval, valid);
        } else {
            // A node that has no IGame node in the scene samples as the identity.
            IGameNode* igame = scene_ ? scene_->GetIGameNode(node_) : nullptr;
            GMatrix local = igame ? igame->GetLocalTM(t) : GMatrix();
            key.sampleKey.gval = local;
            key.sampleKey.pval = local.Translation();
            key.sampleKey.qval = local.Rotation();
            key.sampleKey.sval = ScaleValue(local.Scaling());
        }
        keys.Append(1, &key);
    }
    (void)type;
    return keys.Count() > 0;
}

bool IGameControl::GetQuickSampledKeys(IGameKeyTab& keys, IGameControlType type) {
    return Sample(keys, type, KeyTimes(type));
}

bool IGameControl::GetFullSampledKeys(IGameKeyTab& keys, int frameRate, IGameControlType type, bool /*relative*/) {
    Interval range = GetCOREInterface()->GetAnimRange();
    // A frameRate of zero or less is treated as one frame.
    int step = std::max(1, frameRate) * GetTicksPerFrame();
    std::vector<TimeValue> times;
    // The end is included only when it falls on a step; with frameRate 5 over frames 0 to 10, the
    // samples land on frames 0, 5 and 10. The loop stops at one million samples.
    for (TimeValue t = range.Start(); t <= range.End() && times.size() < 1000000; t += step) times.push_back(t);
    return Sample(keys, type, times);
}
