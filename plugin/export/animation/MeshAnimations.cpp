#include "MeshAnimations.h"

#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "interface.h"
#include "mesh_animation_settings.h"
#include "node_lookups.h"
#include "notetrack.h"
#include "vocabulary.h"

namespace Tavrel {

float MeshAnimation::DurationSeconds() const {
    return static_cast<float>(static_cast<double>(AnimationClipTicks(start, end)) / TIME_TICKSPERSEC);
}

float MeshAnimation::KeyTime(TimeValue t) const {
    const long long ticks = static_cast<long long>(t) - static_cast<long long>(start);
    return static_cast<float>(static_cast<double>(ticks) / 4800.0) * timeScale;
}

TooManyKeyFrames::TooManyKeyFrames(const CStr& animation, const CStr& node, std::int64_t count)
    : std::runtime_error("too many key frames"), animation(animation), node(node), count(count) {}

void CheckKeyFrameCount(const MeshAnimation& animation, IGameNode* node, std::int64_t samples, std::int64_t tracks) {
    // Neither factor is above 2^32, so their product fits.
    const std::int64_t count = samples * tracks;
    if (count > kMaxAnimationKeyFrames) throw TooManyKeyFrames(animation.name, CStr(node->GetName()), count);
}

std::vector<MeshAnimation> CollectMeshAnimations(Animatable* own, IGameNode* node, Interface* host,
                                                 float defaultInterval) {
    std::vector<MeshAnimation> animations;
    DefNoteTrack* track = NoteKeysOf(FindNodeAnimationTrack(node->GetMaxNode(), own));
    if (!track) {
        MeshAnimation whole;
        const Interval range = host->GetAnimRange();
        whole.start = range.Start();
        whole.end = range.End();
        whole.name = CStr(node->GetName());
        whole.sampleInterval = defaultInterval;
        animations.push_back(whole);
        return animations;
    }
    const int count = track->keys.Count();
    if (count < 1 || count % 2 != 0) return animations;
    for (int k = 0; k + 1 < count; k += 2) {
        MeshAnimation animation;
        animation.noteText = track->keys[k]->note;
        animation.settings.Parse(animation.noteText);
        animation.start = track->keys[k]->time;
        animation.end = track->keys[k + 1]->time;
        animation.settings.Get(Key::kAnimationName, animation.name);
        animation.timeScale = GetAnimationTimeScale(animation.settings, animation.start, animation.end);
        animation.copyFirstKeyToLast = GetCopyFirstKeyToLast(animation.settings);
        const float interval = GetSampleInterval(animation.settings);
        animation.sampleInterval = interval != 0 ? interval : defaultInterval;
        animations.push_back(animation);
    }
    return animations;
}

std::vector<TimeValue> SampleTimes(const MeshAnimation& animation, float interval) {
    KeyTimeList times;
    BuildSampleTimes(times, interval, animation.start, animation.end);
    return times;
}

}  // namespace Tavrel
