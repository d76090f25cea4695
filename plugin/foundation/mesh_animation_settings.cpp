/*
 * Reads, writes and interprets the settings of mesh animations stored in note keys. ReadValue
 * tries four groups in order: the leading fields, the bone-list prefixes, removeBoneTranslation,
 * then the sampling fields. It records the line of each setting it stores, and WriteValues writes
 * the groups in that same order. CollectNoteTrackAnimations builds one serializer per key pair
 * from a node's four tracks, and StoreNoteTrackAnimations writes each back through the noteKey it
 * kept. The remaining functions turn the stored texts into a time scale, a copy flag and a sample
 * interval.
 */
#include "mesh_animation_settings.h"

#include <algorithm>
#include <cstdint>

#include "max.h"
#include "node_lookups.h"
#include "notetrack.h"
#include "settings_fields.h"
#include "settings_lines.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// Tried first when reading, and written first, ahead of the bone and translation lists.
const TextField<MeshAnimationSettings> kLeadingFields[] = {
    {&Key::kAnimationName, &MeshAnimationSettings::animationName},
    {&Key::kScale, &MeshAnimationSettings::scale},
    {&Key::kLength, &MeshAnimationSettings::length},
    {&Key::kCopyFirstKeyToLast, &MeshAnimationSettings::copyFirstKeyToLast},
};

// Tried only after every list prefix has failed, and written last.
const TextField<MeshAnimationSettings> kSamplingFields[] = {
    {&Key::kSampleInterval, &MeshAnimationSettings::sampleInterval},
    {&Key::kSampleRate, &MeshAnimationSettings::sampleRate},
};

// The list entries: "exportBoneTree Bip01 Spine=false" and the like. The
// tree prefix comes first, since "exportBone" begins it too.
struct BonePrefix {
    const CStr* prefix;
    const CStr* tree;
};
// A non-null `tree` word is copied into BoneEntry::tree, which marks the entry as covering the
// bone's descendants.
const BonePrefix kBonePrefixes[] = {
    {&Key::kExportBoneTree, &Word::kTrue},
    {&Key::kExportBone, nullptr},
};

// "prefix name=value" split again from a key and value that KeyedValues split
// at the equals sign.
bool SplitPrefixedEntry(const CStr& key, const CStr& value, CStr& name, CStr& entryValue) {
    // Rejoins the two pieces so the prefixed parser sees a whole line: key "exportBone Bip01" with
    // value "false" becomes "exportBone Bip01=false".
    return ParsePrefixedKeyValue(key + "=" + value, name, entryValue);
}

// The scale that stretches [start, end] to one second; 1 for an empty range.
float NormalizingScale(std::int64_t ticks) {
    // A range of twice TIME_TICKSPERSEC ticks gives 0.5, and half that many ticks gives 2.
    return ticks <= 0 ? 1.0f : static_cast<float>(TIME_TICKSPERSEC / static_cast<double>(ticks));
}

}  // namespace

bool MeshAnimationSettingsSerializer::ReadValue(const CStr& key, const CStr& value, int line,
                                                std::vector<int>& usedLines) {
    bool stored = ReadTextField(kLeadingFields, settings, key, value);
    if (!stored) {
        for (const BonePrefix& entry : kBonePrefixes) {
            // Only the first matching prefix is tried: the break below stops a key that begins
            // with the tree prefix from being retried as a single bone when its split fails.
            if (!StartsWithNoCase(*entry.prefix, key)) continue;
            BoneEntry bone;
            // When the split fails, `stored` stays false, so the key falls through to
            // removeBoneTranslation and then to the sampling fields.
            if (SplitPrefixedEntry(key, value, bone.bone, bone.include)) {
                if (entry.tree) bone.tree = *entry.tree;
                settings.bones.push_back(bone);
                stored = true;
            }
            break;
        }
    }
    if (!stored && StartsWithNoCase(Key::kRemoveBoneTranslation, key)) {
        StringPair axes;
        if (SplitPrefixedEntry(key, value, axes.first, axes.second)) {
            settings.removeBoneTranslations.push_back(axes);
            stored = true;
        }
    }
    if (!stored) stored = ReadTextField(kSamplingFields, settings, key, value);
    // `usedLines` receives a line only when its pair was stored.
    if (stored) usedLines.push_back(line);
    return stored;
}

bool MeshAnimationSettingsSerializer::ReadsSetting(const CStr& key, const CStr& value) {
    // A throwaway reader: the answer depends only on whether ReadValue stores the pair, and the
    // line number 0 and the used list are discarded.
    MeshAnimationSettingsSerializer reader;
    std::vector<int> used;
    return reader.ReadValue(key, value, 0, used);
}

void MeshAnimationSettingsSerializer::WriteValues(CStr& out, const CStr& lineEnd) const {
    // Whatever `out` held before is discarded.
    out = CStr();
    WriteTextFields(kLeadingFields, settings, out, lineEnd);
    // A bone whose tree text ParseBool reads as true is written with the tree prefix; any other
    // bone is written as a single bone.
    for (const BoneEntry& bone : settings.bones)
        AppendPrefixedKeyValueLine(out, ParseBool(bone.tree) ? Key::kExportBoneTree : Key::kExportBone, bone.bone,
                                   bone.include, lineEnd);
    for (const StringPair& axes : settings.removeBoneTranslations)
        AppendPrefixedKeyValueLine(out, Key::kRemoveBoneTranslation, axes.first, axes.second, lineEnd);
    WriteTextFields(kSamplingFields, settings, out, lineEnd);
}

DefNoteTrack* NoteKeysOf(NoteTrack* track) { return dynamic_cast<DefNoteTrack*>(track); }

bool IsAnimationNoteTrack(NoteTrack* track) {
    DefNoteTrack* keyed = NoteKeysOf(track);
    if (!keyed) return false;
    const int count = keyed->NumKeys();
    // One key spans no range, and an odd count would leave a start key without an end key.
    if (count < 2 || count % 2 != 0) return false;
    for (int i = 0; i < count; i += 2)
        if (!KeyedValues(keyed->keys[i]->note).Has(Key::kAnimationName)) return false;
    return true;
}

NoteTrack* FindAnimationNoteTrack(Animatable* animatable) {
    if (!animatable) return nullptr;
    for (int i = 0; i < animatable->NumNoteTracks(); ++i)
        if (IsAnimationNoteTrack(animatable->GetNoteTrack(i))) return animatable->GetNoteTrack(i);
    return nullptr;
}

void CollectNoteTrackAnimations(INode* node, NoteTrackAnimations& animations) {
    // Everything is reset first, so a null node yields an empty result whose node is null.
    animations = NoteTrackAnimations();
    animations.node = node;
    if (!node) return;
    const NodeAnimationTracks tracks = FindNodeAnimationTracks(node);
    // The slot order is morpher, Physique, skin, object, and `kinds` pairs each slot index with
    // its kind.
    std::copy(tracks.begin(), tracks.end(), animations.tracks);
    const int kinds[4] = {kMeshAnimationMorpher, kMeshAnimationPhysique, kMeshAnimationSkin, kMeshAnimationObject};

    for (int t = 0; t < 4; ++t) {
        DefNoteTrack* track = NoteKeysOf(animations.tracks[t]);
        if (!track) continue;
        // Keys are paired as (0,1), (2,3) and so on, and a trailing odd key is skipped; unlike
        // IsAnimationNoteTrack, this loop does not check the notes.
        for (int i = 0; i + 1 < track->NumKeys(); i += 2) {
            MeshAnimationSettingsSerializer animation;
            animation.kind = kinds[t];
            animation.start = track->keys[i]->time;
            animation.end = track->keys[i + 1]->time;
            // The key is kept so that StoreNoteTrackAnimations writes into the same note it was
            // loaded from.
            animation.noteKey = track->keys[i];
            animation.LoadFromText(track->keys[i]->note);
            animations.animations.push_back(std::move(animation));
        }
    }
}

void StoreNoteTrackAnimations(NoteTrackAnimations& animations) {
    for (MeshAnimationSettingsSerializer& animation : animations.animations) {
        // Serializers without a note key are skipped.
        if (!animation.noteKey) continue;
        // "false" is what an absent setting means already.
        if (EqualsNoCase(animation.settings.copyFirstKeyToLast, Word::kFalse))
            animation.settings.copyFirstKeyToLast = CStr();
        CStr text;
        animation.SaveToText(text);
        animation.noteKey->note = text;
    }
}

std::int64_t AnimationClipTicks(TimeValue start, TimeValue end) {
    // The endpoints are widened before subtracting so the difference cannot overflow 32 bits;
    // start 100 and end 100 give 1 tick.
    return std::max<std::int64_t>(static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start), 1);
}

float ComputeAnimationTimeScale(const CStr& scale, const CStr& length, TimeValue start, TimeValue end) {
    // A reversed range has no length to stretch.
    const std::int64_t ticks = end < start ? 0 : AnimationClipTicks(start, end);
    float result = 1.0f;
    // Scale wins over length when both are set; a scale that is not "normalize" and parses to 0 or
    // below gives 1.
    if (!scale.isNull()) {
        if (EqualsNoCase(scale, Word::TimeScale::kNormalize)) {
            result = NormalizingScale(ticks);
        } else {
            const float value = ParseFloat(scale);
            result = value > 0 ? value : 1.0f;
        }
    } else if (!length.isNull()) {
        if (EqualsNoCase(length, Word::TimeScale::kNormalize)) {
            result = NormalizingScale(ticks);
        } else {
            const float seconds = ParseFloat(length);
            // A length of "2" over TIME_TICKSPERSEC ticks gives 2; over four times that many
            // ticks, it gives 0.5.
            if (seconds > 0 && ticks > 0) result = static_cast<float>(seconds * TIME_TICKSPERSEC / static_cast<double>(ticks));
        }
    }
    // NaN fails the test too.
    return result > 0 ? result : 1.0f;
}

float GetAnimationTimeScale(const KeyedValues& values, TimeValue start, TimeValue end) {
    CStr scale, length;
    // When a key is absent, Get leaves its text as it was constructed, empty.
    values.Get(Key::kScale, scale);
    values.Get(Key::kLength, length);
    return ComputeAnimationTimeScale(scale, length, start, end);
}

bool GetCopyFirstKeyToLast(const KeyedValues& values) {
    CStr copy;
    // Only a present value that ParseBool reads as true counts.
    return values.Get(Key::kCopyFirstKeyToLast, copy) && ParseBool(copy);
}

float GetSampleInterval(const KeyedValues& values) {
    float interval = 0;
    // When neither key yields a positive interval, ReadSampleInterval leaves `interval` at 0.
    ReadSampleInterval(values, Key::kSampleInterval, Key::kSampleRate, interval);
    return interval;
}

}  // namespace Tavrel
