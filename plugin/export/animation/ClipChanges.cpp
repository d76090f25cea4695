/*
 * Works out, for one clip, each place where the export writes something other than what the clip's
 * settings and note keys ask, and turns those records into warning texts. ClipChanges runs the
 * time-scale, entry and sampling checks in that order, then adds the zero-length and past-range
 * cases; each check pushes ClipChange records whose values fill the kind's string-table text.
 * UncountedNoteTracks, LeftOutMorphers and FindMissedWeightKeys gather the other records from a
 * node. The Line functions print each record with string-table formats. The sampling checks count
 * steps with SampleCount, so the steps they reason about are the ones BuildSampleTimes produces.
 */
#include "ClipChanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "KeyTimes.h"
#include "MeshAnimations.h"
#include "TrackKeyFrameLimit.h"
#include "interface.h"
#include "max.h"
#include "mesh_animation_settings.h"
#include "messages.h"
#include "node_lookups.h"
#include "notetrack.h"
#include "number_text.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The line of each kind of change, by ClipChange::Kind.
constexpr UINT kChangeTexts[] = {
    IDS_CLIP_NUMBER_READ_AS,    IDS_CLIP_NOT_ABOVE_ZERO,    IDS_CLIP_READ_NOT_ABOVE_ZERO, IDS_CLIP_SETTING_OVERRULED,
    IDS_CLIP_UNKNOWN_SETTING,   IDS_CLIP_BONE_NOT_IN_SCENE, IDS_CLIP_UNKNOWN_YES_NO,      IDS_CLIP_FINER_THAN_TICKS,
    IDS_CLIP_INTERVAL_ROUNDED,  IDS_CLIP_INSTANT,           IDS_CLIP_PAST_RANGE,
};

// The owners of note tracks, by NodeAnimationTrackSlot.
constexpr UINT kOwnerWords[] = {IDS_NOTE_TRACK_OF_MORPHER, IDS_NOTE_TRACK_OF_PHYSIQUE, IDS_NOTE_TRACK_OF_SKIN,
                                IDS_NOTE_TRACK_OF_OBJECT};

// The string-table text filled with up to four texts.
CStr Formatted(UINT id, std::vector<CStr> values) {
    // The vector is taken by value, so padding it to exactly four leaves the caller's vector
    // unchanged. Padding means the printf always gets four arguments, and any values past the
    // fourth are dropped.
    values.resize(4);
    CStr text;
    // A text with fewer than four specifiers leaves the trailing arguments unread.
    text.printf(LoadResourceString(id), values[0].data(), values[1].data(), values[2].data(), values[3].data());
    return text;
}

// Passes through float, so the seconds read as FloatToString writes any float setting.
CStr Seconds(double seconds) { return FloatToString(static_cast<float>(seconds)); }
// Converts ticks to seconds, e.g. 2400 ticks at 4800 a second gives 0.5.
CStr SecondsAt(TimeValue t) { return Seconds(static_cast<double>(t) / TIME_TICKSPERSEC); }

// The first entry of the key, when it holds a value: an empty one means unset.
const KeyedValue* SetValue(const KeyedValues& values, const CStr& key) {
    // Keys match without regard to case. Only the first entry with the key counts, so an empty
    // first entry hides a later duplicate that holds a value.
    CStr lower = key;
    lower.toLower();
    for (const KeyedValue& entry : values.entries)
        if (entry.lowerKey == lower) return entry.value.isNull() ? nullptr : &entry;
    return nullptr;
}

// A number setting that the export reads as far as it is a number, and uses
// only above 0; `otherwise` is what serves in its place.
void CheckNumber(std::vector<ClipChange>& changes, const KeyedValue& entry, const CStr& otherwise) {
    // `read` is how many characters form the leading number; if fewer than the whole text, the
    // rest was ignored.
    const std::size_t size = entry.value.str().size();
    std::size_t read = 0;
    // With "12fps", read is 2 of 5, so `partly` is true and the value 12 gives a ReadAsNumber
    // record whose number text is "12".
    const float value = ClampToFloat(ReadLeadingDouble(entry.value.data(), size, &read));
    const bool partly = read < size;
    const CStr number = FloatToString(value);
    // The negated comparison also catches NaN. A value at or below zero is replaced by
    // `otherwise`, and the record says whether the text was only partly a number.
    if (!(value > 0)) {
        changes.push_back(partly ? ClipChange{ClipChange::Kind::ReadAsNotAboveZero, {entry.key, entry.value, number, otherwise}}
                                 : ClipChange{ClipChange::Kind::NotAboveZero, {entry.key, entry.value, otherwise}});
    } else if (partly) {
        // A number above 0 followed by text is still used, but the record shows what was read.
        changes.push_back({ClipChange::Kind::ReadAsNumber, {entry.key, entry.value, number}});
    }
}

// The time scale's settings: a scale set wins over a length; "normalize"
// is a word of both.
void CheckTimeScale(std::vector<ClipChange>& changes, const MeshAnimation& animation) {
    const KeyedValue* scale = SetValue(animation.settings, Key::kScale);
    const KeyedValue* length = SetValue(animation.settings, Key::kLength);
    // The text for what replaces an unusable scale or length: the clip's key length in seconds.
    const CStr keyLength = Formatted(IDS_CLIP_USED_KEY_LENGTH, {Seconds(animation.DurationSeconds())});
    const KeyedValue* used = scale ? scale : length;
    // "normalize" is a word, not a number, so it is not checked as one.
    if (used && !EqualsNoCase(used->value, Word::TimeScale::kNormalize)) CheckNumber(changes, *used, keyLength);
    // Both set: the length is recorded as overruled by the scale, whatever their values.
    if (scale && length)
        changes.push_back({ClipChange::Kind::Overruled, {length->key, length->value, scale->key}});
}

// The sampling settings: an interval above 0 wins over a rate; an interval
// of the clip's own that does not divide it, or that is finer than a tick,
// is changed.
void CheckSampling(std::vector<ClipChange>& changes, const MeshAnimation& animation) {
    const KeyedValue* interval = SetValue(animation.settings, Key::kSampleInterval);
    const KeyedValue* rate = SetValue(animation.settings, Key::kSampleRate);
    // The replacement text names the clip's own sampling: samples at its interval when that is
    // above 0, otherwise its key times.
    const CStr sampling = animation.sampleInterval > 0
                              ? Formatted(IDS_CLIP_USED_SAMPLES, {Seconds(animation.sampleInterval)})
                              : CStr(LoadResourceString(IDS_CLIP_USED_KEY_TIMES));
    // An interval overrules the rate only when it parses above 0, so an interval of 0 leaves the
    // rate checked as a number.
    const bool intervalUsed = interval && ParseFloat(interval->value) > 0;
    if (interval) CheckNumber(changes, *interval, sampling);
    if (rate && intervalUsed)
        changes.push_back({ClipChange::Kind::Overruled, {rate->key, rate->value, interval->key}});
    else if (rate)
        CheckNumber(changes, *rate, sampling);

    // The setting the sampling came from: the used interval, else a rate above 0, else none, in
    // which case no interval checks follow.
    const KeyedValue* source = intervalUsed ? interval : rate && ParseFloat(rate->value) > 0 ? rate : nullptr;
    // Widened before subtracting, so TimeValue bounds cannot overflow.
    const std::int64_t ticks = static_cast<std::int64_t>(animation.end) - animation.start;
    if (!source || ticks <= 0) return;
    // A rate becomes its interval, e.g. 30 a second gives 1/30 s, which is 160 ticks.
    const double asked = intervalUsed ? ParseFloat(interval->value) : 1.0 / ParseFloat(rate->value);
    // An interval of one tick as six digits write it (0.000208333) asks
    // for one sample per tick.
    if (asked * TIME_TICKSPERSEC < 0.999) {
        // Records the interval asked and the one-tick interval used. It returns here, so no
        // rounding record is also added.
        changes.push_back({ClipChange::Kind::FinerThanTicks,
                           {source->key, source->value, Seconds(asked), Seconds(1.0 / TIME_TICKSPERSEC)}});
        return;
    }
    // The step count of the clip's own sampleInterval, the same as BuildSampleTimes takes.
    const std::int64_t steps = SampleCount(animation.sampleInterval, animation.start, animation.end) - 1;
    // For a 1 s clip (4800 ticks) with an interval of 0.3, SampleSteps gives ceil(3.33) = 4 steps,
    // so the step is 0.25 s. That is 240 ticks off the interval asked, so it is recorded as
    // rounded. An interval of 0.25 gives 4 steps of 0.25 s and no record.
    const double step = static_cast<double>(ticks) / static_cast<double>(steps) / TIME_TICKSPERSEC;
    // Within half a tick, the samples lie where the interval puts them.
    if (std::fabs(step - asked) * TIME_TICKSPERSEC > 0.5)
        changes.push_back({ClipChange::Kind::RoundedInterval,
                           {source->key, source->value, Seconds(animation.DurationSeconds()), Seconds(step)}});
}

// Yes/no words, bone entries naming nodes, and keys that are settings.
void CheckEntries(std::vector<ClipChange>& changes, const MeshAnimation& animation, Interface* host) {
    // A copy setting that is no yes/no word is recorded as read as true.
    if (const KeyedValue* copy = SetValue(animation.settings, Key::kCopyFirstKeyToLast); copy && !IsYesNoWord(copy->value))
        changes.push_back({ClipChange::Kind::UnknownYesNo, {copy->key, copy->value, Word::kTrue}});

    // The note is parsed again so that bone and remove-translation entries come back in structured
    // form.
    MeshAnimationSettingsSerializer read;
    read.LoadFromText(animation.noteText);
    for (const BoneEntry& bone : read.settings.bones) {
        // Rebuilds the key as written: the bone or bone-tree key, a space, and the bone name.
        const CStr key = (ParseBool(bone.tree) ? Key::kExportBoneTree : Key::kExportBone) + " " + bone.bone;
        // A bone missing from the scene is reported as such, whatever its value. The yes/no check
        // applies only to bones that exist and whose include value is not empty.
        if (!host->GetINodeByName(bone.bone))
            changes.push_back({ClipChange::Kind::NoSuchNode, {key, bone.include}});
        else if (!bone.include.isNull() && !IsYesNoWord(bone.include))
            changes.push_back({ClipChange::Kind::UnknownYesNo, {key, bone.include, Word::kTrue}});
    }
    // Each pair holds the node name first and the written value second.
    for (const StringPair& axes : read.settings.removeBoneTranslations)
        if (!host->GetINodeByName(axes.first))
            changes.push_back({ClipChange::Kind::NoSuchNode, {Key::kRemoveBoneTranslation + " " + axes.first, axes.second}});

    // Any entry the serializer does not read as a clip setting, typos included, becomes an
    // UnknownKey record.
    for (const KeyedValue& entry : animation.settings.entries)
        if (!MeshAnimationSettingsSerializer::ReadsSetting(entry.key, entry.value))
            changes.push_back({ClipChange::Kind::UnknownKey, {entry.key, entry.value}});
}

// The key, `offset` ticks into a clip of `ticks`, lies on one of the
// `steps` equal steps that BuildSampleTimes takes, each a whole tick.
bool OnSample(std::int64_t offset, std::int64_t steps, std::int64_t ticks) {
    // Takes the ceiling of offset·steps/ticks: the first sample index whose time is not before the
    // offset.
    const std::int64_t step = (offset * steps + ticks - 1) / ticks;
    // Sample i of BuildSampleTimes lies at floor(ticks·i/steps). With 4800 ticks and 3 steps the
    // samples are 0, 1600, 3200 and 4800. An offset of 1600 gives index 1 and matches; an offset
    // of 1000 also gives index 1, lands on 1600 and fails.
    return ticks * step / steps == offset;
}

// Returns true for an empty key list.
bool OnSamples(const KeyTimeList& keys, TimeValue start, std::int64_t steps, std::int64_t ticks) {
    for (TimeValue key : keys)
        if (!OnSample(static_cast<std::int64_t>(key) - start, steps, ticks)) return false;
    return true;
}

// The lowest sample rate above the clip's own, as its text reads back, whose
// samples lie on every key; empty when a track holds no so many samples.
CStr KeepingRate(const MeshAnimation& animation, const KeyTimeList& keys, std::int64_t fromSteps) {
    // Tries each step count above the current one, below kMaxTrackKeyFrames and no more than one
    // per tick, so the first hit is the lowest such rate.
    const std::int64_t ticks = static_cast<std::int64_t>(animation.end) - animation.start;
    const double seconds = static_cast<double>(ticks) / TIME_TICKSPERSEC;
    for (std::int64_t steps = fromSteps + 1; steps < kMaxTrackKeyFrames && steps <= ticks; ++steps) {
        // The rate is written as text and parsed back, so the test uses the value that a reader of
        // the written setting gets.
        const CStr text = FloatToString(static_cast<float>(static_cast<double>(steps) / seconds));
        const float rate = ParseFloat(text);
        if (!(rate > 0)) continue;
        // SampleSteps' single-precision ceiling can turn the read-back rate into another step
        // count; only a rate that gives exactly `steps` is tested against the keys.
        const std::int64_t taken = SampleCount(1.0f / rate, animation.start, animation.end) - 1;
        if (taken == steps && OnSamples(keys, animation.start, steps, ticks)) return text;
    }
    // An empty text means no rate within the limits puts a sample on every key.
    return CStr();
}

}  // namespace

// The records come out in the order that AdjustedClipLine later joins them.
std::vector<ClipChange> ClipChanges(const MeshAnimation& animation, Interface* host) {
    std::vector<ClipChange> changes;
    CheckTimeScale(changes, animation);
    CheckEntries(changes, animation, host);
    CheckSampling(changes, animation);
    const CStr length = Seconds(animation.LengthSeconds());
    // A clip whose start and end coincide is recorded with its time and the length written.
    if (animation.start == animation.end)
        changes.push_back({ClipChange::Kind::Instant, {SecondsAt(animation.start), length}});
    const Interval range = host->GetAnimRange();
    // Applies to a clip that starts before the host's animation range or ends after it.
    if (animation.start < range.Start() || animation.end > range.End())
        changes.push_back({ClipChange::Kind::PastRange, {SecondsAt(range.Start()), SecondsAt(range.End()), length}});
    return changes;
}

std::vector<UncountedNoteTrack> UncountedNoteTracks(INode* node, const CStr& nodeName, const MeshAnimation& whole) {
    std::vector<UncountedNoteTrack> found;
    for (const NoteTrackOwner& owner : FindNoteTrackOwners(node)) {
        for (int i = 0; i < owner.owner->NumNoteTracks(); ++i) {
            // Null tracks and tracks without keys hold no clip and are skipped.
            DefNoteTrack* track = NoteKeysOf(owner.owner->GetNoteTrack(i));
            if (!track || track->NumKeys() == 0) continue;
            UncountedNoteTrack entry;
            entry.node = nodeName;
            entry.slot = owner.slot;
            // Track numbers in the record count from 1.
            entry.track = i + 1;
            entry.keys = track->NumKeys();
            entry.clip = whole.name;
            entry.start = whole.start;
            entry.end = whole.end;
            // An even count pairs keys as start and end, so only the even-indexed starts are
            // checked for an animation name. The loop stops at the first start without one. An odd
            // count keeps keyWithoutName at -1 and is always recorded.
            if (entry.keys % 2 == 0) {
                for (int k = 0; k < entry.keys && entry.keyWithoutName < 0; k += 2)
                    if (!KeyedValues(track->keys[k]->note).Has(Key::kAnimationName)) {
                        entry.keyWithoutName = k;
                        entry.keyTime = track->keys[k]->time;
                    }
                // A track that counts is no track that does not.
                if (entry.keyWithoutName < 0) continue;
            }
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<LeftOutMorpher> LeftOutMorphers(INode* node) {
    // The first morpher found is the one whose poses are used. Each later one adds a record
    // pairing its stack position with the first's. Fewer than two morphers give no records.
    const std::vector<StackModifier> morphers = FindModifiers(node, &kMorpherModifierClass, 1);
    std::vector<LeftOutMorpher> leftOut;
    for (size_t i = 1; i < morphers.size(); ++i)
        leftOut.push_back({CStr(node->GetName()), morphers.front().position, morphers[i].position});
    return leftOut;
}

std::optional<MissedWeightKeys> FindMissedWeightKeys(const MeshAnimation& animation, const KeyTimeList& samples,
                                                     const KeyTimeList& weightKeys, INode* node) {
    KeyTimeList keys;
    // Only the weight keys within [start, end] are counted.
    ClipKeyTimes(weightKeys, keys, animation.start, animation.end);
    MissedWeightKeys found;
    // binary_search needs `samples` sorted ascending, as BuildSampleTimes produces them.
    for (TimeValue key : keys)
        if (!std::binary_search(samples.begin(), samples.end(), key)) ++found.missed;
    // No record when every key lies on a sample.
    if (found.missed == 0) return std::nullopt;
    found.node = CStr(node->GetName());
    found.clip = animation.name;
    found.start = animation.start;
    found.end = animation.end;
    // The samples' own step, which divides the clip.
    if (samples.size() > 1)
        found.interval = static_cast<float>(static_cast<double>(samples.back() - samples.front()) /
                                            static_cast<double>(samples.size() - 1) / TIME_TICKSPERSEC);
    // Counts the clipped keys, not every weight key of the node.
    found.keys = static_cast<int>(keys.size());
    // The rate goes where the clip's sampling comes from: its note, else
    // the node's settings, whose mesh-wide sampling wins over the vertex one;
    // an interval set there wins over a rate.
    KeyedValues nodeSettings;
    LoadNodeSettings(node, nodeSettings);
    // Only the return value matters here: whether the mesh-wide keys set a sampling. The interval
    // itself is discarded.
    float unused = 0;
    found.inNote = !animation.noteText.isNull();
    const bool meshWide = ReadSampleInterval(nodeSettings, Key::kMeshAnimationSampleInterval,
                                             Key::kMeshAnimationSampleRate, unused);
    const KeyedValues& settings = found.inNote ? animation.settings : nodeSettings;
    const CStr& intervalKey = found.inNote ? Key::kSampleInterval
                              : meshWide   ? Key::kMeshAnimationSampleInterval
                                           : Key::kVertexAnimationSampleInterval;
    const CStr& rateKey = found.inNote ? Key::kSampleRate
                          : meshWide   ? Key::kMeshAnimationSampleRate
                                       : Key::kVertexAnimationSampleRate;
    CStr interval;
    // `replaces` is set only when the interval key holds a number above 0, since such an interval
    // would otherwise overrule a rate written next to it.
    if (settings.Get(intervalKey, interval) && ParseFloat(interval) > 0) found.replaces = intervalKey;
    // The search starts one step above the samples' own count, e.g. 4 samples are 3 steps and the
    // search begins at 4.
    const CStr rate = KeepingRate(animation, keys, static_cast<std::int64_t>(samples.size()) - 1);
    if (!rate.isNull()) found.keeping = rateKey + "=" + rate;
    return found;
}

CStr AdjustedClipLine(const AdjustedClip& clip) {
    CStr changes;
    for (const ClipChange& change : clip.changes) {
        // Changes are joined with "; ", each filled from kChangeTexts at the position of its kind,
        // so that table must follow the enum's order.
        if (!changes.isNull()) changes += "; ";
        changes += Formatted(kChangeTexts[static_cast<int>(change.kind)], change.values);
    }
    // The clip's heading comes first and the joined changes follow directly.
    return Formatted(IDS_CLIP_ADJUSTED, {clip.clip, clip.node, SecondsAt(clip.start), SecondsAt(clip.end)}) + changes;
}

CStr UncountedNoteTrackLine(const UncountedNoteTrack& track) {
    // With an odd count the reason is the odd count. Otherwise it gives the key's number from 1
    // and its time.
    const CStr why = track.keyWithoutName < 0
                         ? CStr(LoadResourceString(IDS_NOTE_KEYS_ODD))
                         : Formatted(IDS_NOTE_KEY_WITHOUT_NAME, {IntToString(track.keyWithoutName + 1), SecondsAt(track.keyTime)});
    // The slot indexes kOwnerWords, so it must be one of its four positions.
    const CStr owner(LoadResourceString(kOwnerWords[track.slot]));
    CStr line;
    // The argument order and types must match the format's specifiers: strings and ints in this
    // order.
    line.printf(LoadResourceString(IDS_NOTE_TRACK_UNCOUNTED), track.node.data(), track.track, owner.data(), track.keys,
                why.data(), SecondsAt(track.start).data(), SecondsAt(track.end).data(), track.clip.data());
    return line;
}

CStr LeftOutMorpherLine(const LeftOutMorpher& morpher) {
    CStr line;
    line.printf(LoadResourceString(IDS_MORPHER_LEFT_OUT), morpher.node.data(), morpher.used, morpher.leftOut);
    return line;
}

CStr MissedWeightKeysLine(const MissedWeightKeys& clip) {
    // Without a rate there is a text saying none keeps the keys. Otherwise the rate text says
    // whether it goes into the note or onto the node.
    CStr keeping = clip.keeping.isNull() ? CStr(LoadResourceString(IDS_MORPH_KEYS_NO_RATE))
                                         : Formatted(clip.inNote ? IDS_MORPH_KEYS_RATE_IN_NOTE : IDS_MORPH_KEYS_RATE_ON_NODE,
                                                     {clip.keeping});
    // "In place of" is added only when there is both a rate to suggest and an interval it must
    // replace.
    if (!clip.keeping.isNull() && !clip.replaces.isNull())
        keeping += Formatted(IDS_MORPH_KEYS_IN_PLACE_OF, {clip.replaces});
    CStr line;
    line.printf(LoadResourceString(IDS_MORPH_KEYS_MISSED), clip.clip.data(), clip.node.data(),
                SecondsAt(clip.start).data(), SecondsAt(clip.end).data(), Seconds(clip.interval).data(), clip.missed,
                clip.keys, keeping.data());
    return line;
}

CStr ClipLengthsDifferLine(const ClipLengthsDiffer& clips) {
    // The skeleton text and the vertex text are joined with no separator between them.
    return Formatted(IDS_CLIP_LENGTHS_DIFFER, {clips.mesh, clips.clip, clips.skeleton, Seconds(clips.skeletonLength)}) +
           Formatted(IDS_CLIP_LENGTHS_DIFFER_VERTEX, {clips.vertexKind, Seconds(clips.vertexLength)});
}

}  // namespace Tavrel
