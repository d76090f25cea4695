// Mesh animations (skeleton, morph and pose animations cut out of the scene's
// timeline) live in note tracks: every pair of consecutive note keys is one
// animation from the first key's time to the second's, and the first key's
// note holds the animation's settings as settings lines without markers.
// This file reads and writes those settings, collects every animation of a
// node for the Entity page, and derives an animation's time scale and sample
// interval for the exporter.
#pragma once

#include <cstdint>
#include <vector>

#include "keyed_values.h"
#include "maxtypes.h"
#include "settings_serializer.h"

class Animatable;
class DefNoteTrack;
class INode;
class NoteKey;
class NoteTrack;

namespace Tavrel {

// Where a node's mesh animations were found.
enum MeshAnimationKind {
    kMeshAnimationNone = 0,
    kMeshAnimationObject = 1,
    kMeshAnimationMorpher = 2,
    kMeshAnimationPhysique = 3,
    kMeshAnimationSkin = 4,
};

// A bone the animation includes or excludes; `tree` "true" covers its
// descendants as well.
struct BoneEntry {
    CStr bone;
    CStr include;
    CStr tree;
};

struct MeshAnimationSettings {
    CStr animationName;
    CStr scale;   // a number or "normalize"
    CStr length;  // seconds
    CStr copyFirstKeyToLast;
    StringPairList removeBoneTranslations;  // {bone, axes among x, y, z}
    std::vector<BoneEntry> bones;
    CStr sampleInterval;  // seconds between samples
    CStr sampleRate;      // samples per second
};

class MeshAnimationSettingsSerializer : public SettingsSerializer {
public:
    MeshAnimationSettingsSerializer() : SettingsSerializer(false) {}

    int kind = kMeshAnimationNone;
    TimeValue start = TIME_NegInfinity;
    TimeValue end = TIME_NegInfinity;
    NoteKey* noteKey = nullptr;  // the key whose note holds the settings
    MeshAnimationSettings settings;

    // Whether the line key=value is one of an animation's settings (a bone
    // entry only with a bone named), as a load reads it.
    static bool ReadsSetting(const CStr& key, const CStr& value);

protected:
    bool ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) override;
    void WriteValues(CStr& out, const CStr& lineEnd) const override;
};

// The animation note tracks of a node, in the order morpher, Physique, skin,
// object (FindNodeAnimationTracks: the ones the export reads), and one
// serializer per key pair.
struct NoteTrackAnimations {
    INode* node = nullptr;
    NoteTrack* tracks[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<MeshAnimationSettingsSerializer> animations;
};

// The track's keys: the host's default note tracks carry them; none for a
// track of any other kind.
DefNoteTrack* NoteKeysOf(NoteTrack* track);
// An even number of keys, at least 2, each even-numbered key's note holding
// "animationName".
bool IsAnimationNoteTrack(NoteTrack* track);
// The first animation note track of the animatable; none for none.
NoteTrack* FindAnimationNoteTrack(Animatable* animatable);

void CollectNoteTrackAnimations(INode* node, NoteTrackAnimations& animations);
// Writes every animation's settings back into the note of its key.
void StoreNoteTrackAnimations(NoteTrackAnimations& animations);

// The ticks an animation from start to end lasts in the engine: from its
// first key frame at start to its last at end, so that at its length it
// shows the pose at end. An animation of one instant (or a reversed range)
// lasts one tick, as the engine needs a length above 0. In 64 bits, so that
// no range overflows.
std::int64_t AnimationClipTicks(TimeValue start, TimeValue end);
// How much faster than the scene the animation runs, from its "scale" and
// "length" texts over the key range [start, end]; never 0 or below.
float ComputeAnimationTimeScale(const CStr& scale, const CStr& length, TimeValue start, TimeValue end);
float GetAnimationTimeScale(const KeyedValues& values, TimeValue start, TimeValue end);
bool GetCopyFirstKeyToLast(const KeyedValues& values);
// Seconds between samples from "sampleInterval", else "sampleRate"; 0 when
// neither sets a positive interval.
float GetSampleInterval(const KeyedValues& values);

}  // namespace Tavrel
