/*
 * Turns the note keys read for a mesh into the clips it exports. Each consecutive pair of keys
 * becomes one MeshAnimation, and the first key's note holds that clip's settings; with no such
 * note track there is one clip over the host's animation range instead. Clips are screened in
 * track order. One whose number settings or length are not finite is skipped, then one repeating a
 * kept name, each with an entry in ClipNotes::leftOut. ClipNotes accumulates across meshes, and
 * Here with Rollback lets a caller drop the notes of a mesh or skeleton it does not write.
 * CheckKeyFrameCount runs before sampling and throws TooManyKeyFrames instead of sampling too
 * much.
 */
#include "MeshAnimations.h"

#include <cmath>
#include <optional>
#include <set>

#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "interface.h"
#include "mesh_animation_settings.h"
#include "node_lookups.h"
#include "notetrack.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The clip's settings that are numbers, as the export reads them.
const CStr* const kNumberSettings[] = {&Key::kScale, &Key::kLength, &Key::kSampleInterval, &Key::kSampleRate};

// The clip, left out for `reason`; `setting` names the clip's setting at fault.
LeftOutClip LeftOut(const MeshAnimation& animation, IGameNode* node, LeftOutClip::Reason reason,
                    const CStr& setting = CStr()) {
    LeftOutClip clip;
    clip.node = CStr(node->GetName());
    clip.clip = animation.name;
    clip.start = animation.start;
    clip.end = animation.end;
    clip.reason = reason;
    clip.setting = setting;
    // The value is read only when a setting is named, so a DuplicateName clip carries an empty
    // setting and value.
    if (!setting.isNull()) animation.settings.Get(setting, clip.value);
    return clip;
}

// Why the clip cannot be exported whatever the other clips are: a number
// setting that is not finite, or a time scale that makes its length
// infinite; none when it can.
std::optional<LeftOutClip> UnusableClip(const MeshAnimation& animation, IGameNode* node) {
    CStr value;
    for (const CStr* key : kNumberSettings)
        if (animation.settings.Get(*key, value) && !std::isfinite(ParseFloat(value)))
            return LeftOut(animation, node, LeftOutClip::Reason::NonFiniteSetting, *key);
    // Finite settings can still overflow: a scale of 1e38 on a ten-second clip gives 1e39, which
    // is infinite as a float.
    if (std::isfinite(animation.LengthSeconds())) return std::nullopt;
    // A scale set wins over a length, as the time scale reads them.
    return LeftOut(animation, node, LeftOutClip::Reason::LengthOverflows,
                   animation.settings.Has(Key::kScale) ? Key::kScale : Key::kLength);
}

}  // namespace

float MeshAnimation::DurationSeconds() const {
    return static_cast<float>(static_cast<double>(AnimationClipTicks(start, end)) / TIME_TICKSPERSEC);
}

float MeshAnimation::KeyTime(TimeValue t) const {
    // The difference is taken in long long because two int tick times far apart could overflow
    // int; times before start give negative key times.
    const long long ticks = static_cast<long long>(t) - static_cast<long long>(start);
    return static_cast<float>(static_cast<double>(ticks) / 4800.0) * timeScale;
}

TooManyKeyFrames::TooManyKeyFrames(const CStr& animation, const CStr& node, const CStr& track, std::int64_t count,
                                   std::int64_t limit)
    : std::runtime_error("too many key frames"),
      animation(animation),
      node(node),
      track(track),
      count(count),
      limit(limit) {}

void CheckKeyFrameCount(const MeshAnimation& animation, IGameNode* node, std::int64_t samples, std::int64_t tracks,
                        const CStr& firstTrack) {
    // With no tracks nothing is sampled, so neither limit is checked.
    if (tracks < 1) return;
    // Neither factor is above 2^32, so their product fits.
    const std::int64_t count = samples * tracks;
    // The whole-animation limit is tested first, so an animation over both limits reports its
    // total with an empty track name.
    if (count > kMaxAnimationKeyFrames)
        throw TooManyKeyFrames(animation.name, CStr(node->GetName()), CStr(), count, kMaxAnimationKeyFrames);
    if (samples > kMaxTrackKeyFrames)
        throw TooManyKeyFrames(animation.name, CStr(node->GetName()), firstTrack, samples, kMaxTrackKeyFrames);
}

void ClipNotes::Rollback(const Mark& mark) {
    // Each list is shrunk back to its size when Here was called, which drops exactly the entries
    // pushed since.
    leftOut.resize(mark.leftOut);
    adjusted.resize(mark.adjusted);
    uncounted.resize(mark.uncounted);
    leftOutMorphers.resize(mark.leftOutMorphers);
    missedWeightKeys.resize(mark.missedWeightKeys);
}

std::vector<MeshAnimation> CollectMeshAnimations(Animatable* own, IGameNode* node, Interface* host,
                                                 float defaultInterval, ClipNotes& notes) {
    std::vector<MeshAnimation> animations;
    DefNoteTrack* track = NoteKeysOf(FindNodeAnimationTrack(node->GetMaxNode(), own));
    // Without a note track, the whole-range clip uses defaultInterval, and note tracks that hold
    // keys but no clips are recorded as uncounted.
    if (!track) {
        MeshAnimation whole;
        const Interval range = host->GetAnimRange();
        whole.start = range.Start();
        whole.end = range.End();
        whole.name = CStr(node->GetName());
        whole.wholeRange = true;
        whole.sampleInterval = defaultInterval;
        for (const UncountedNoteTrack& uncounted : UncountedNoteTracks(node->GetMaxNode(), whole.name, whole))
            notes.uncounted.push_back(uncounted);
        animations.push_back(whole);
        return animations;
    }
    const int count = track->keys.Count();
    // An odd key count, or none, yields no clips at all, not even the whole-range one.
    if (count < 1 || count % 2 != 0) return animations;
    std::set<CStr> names;  // of the clips kept
    // Keys pair as 0 with 1, 2 with 3, and so on: four keys give two clips, the first running from
    // key 0's time to key 1's.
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
        // An interval of exactly 0 falls back to defaultInterval; a negative one is kept and means
        // the key times are used.
        animation.sampleInterval = interval != 0 ? interval : defaultInterval;
        // A clip left out takes no name from a later one of the track.
        if (std::optional<LeftOutClip> unusable = UnusableClip(animation, node)) {
            notes.leftOut.push_back(*unusable);
            continue;
        }
        // Only a later clip repeating a kept name is left out; the earlier one stays.
        if (!names.insert(animation.name).second) {
            notes.leftOut.push_back(LeftOut(animation, node, LeftOutClip::Reason::DuplicateName));
            continue;
        }
        // Changes from ClipChanges are only noted; the clip is still exported.
        if (std::vector<ClipChange> changes = ClipChanges(animation, host); !changes.empty())
            notes.adjusted.push_back({CStr(node->GetName()), animation.name, animation.start, animation.end,
                                      std::move(changes)});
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
