// What an export writes otherwise than a node's clips were set up: settings
// of a clip it cannot use as written, adjustments it makes to a clip, note
// tracks that hold keys but no clips, morphers it leaves out of the poses,
// and a skeleton clip and a vertex clip of one name that the engine plays as
// one. Each is a record of what was written, for the export's warnings.
#pragma once

#include <optional>
#include <vector>

#include "KeyTimes.h"
#include "maxtypes.h"
#include "strclass.h"

class Animatable;
class INode;
class Interface;

namespace Tavrel {

struct MeshAnimation;

// One thing of a clip not taken as written. `values` are texts in the order
// the kind's line names them.
struct ClipChange {
    enum class Kind {
        // setting, as written, the number read: text follows the number.
        ReadAsNumber,
        // setting, as written, what the export used instead.
        NotAboveZero,
        // setting, as written, the number read, what the export used instead.
        ReadAsNotAboveZero,
        // setting, as written, the setting that is used in its place.
        Overruled,
        // key, as written: no setting of a clip.
        UnknownKey,
        // setting, as written: a bone entry naming no node of the scene.
        NoSuchNode,
        // setting, as written, what it was read as: no yes/no word.
        UnknownYesNo,
        // setting, as written, the interval asked, the interval used.
        FinerThanTicks,
        // setting, as written, the clip's seconds, the interval used.
        RoundedInterval,
        // the keys' time, the length written.
        Instant,
        // the range's start and end, the length written.
        PastRange,
    };
    Kind kind = Kind::UnknownKey;
    std::vector<CStr> values;

    bool operator==(const ClipChange& other) const { return kind == other.kind && values == other.values; }
};

// A clip written otherwise than set up, and every way it was.
struct AdjustedClip {
    CStr node;
    CStr clip;
    TimeValue start = 0;
    TimeValue end = 0;
    std::vector<ClipChange> changes;

    bool operator==(const AdjustedClip& other) const {
        return node == other.node && clip == other.clip && start == other.start && end == other.end &&
               changes == other.changes;
    }
};

// What the export does otherwise than the clip's settings and note keys ask.
std::vector<ClipChange> ClipChanges(const MeshAnimation& animation, Interface* host);

// A note track of a node's morpher, Physique, skin or object that holds
// keys but no clip, so that the node was written with one clip over the
// scene's range.
struct UncountedNoteTrack {
    CStr node;
    // The owner's kind (NodeAnimationTrackSlot) and the track's place among
    // its note tracks, from 1.
    int slot = 0;
    int track = 0;
    int keys = 0;
    // The first even-numbered key whose note sets no "animationName", from
    // 0; -1 when the count of keys is odd.
    int keyWithoutName = -1;
    TimeValue keyTime = 0;
    // The clip written in its place.
    CStr clip;
    TimeValue start = 0;
    TimeValue end = 0;

    bool operator==(const UncountedNoteTrack& other) const {
        return node == other.node && slot == other.slot && track == other.track && keys == other.keys &&
               keyWithoutName == other.keyWithoutName && keyTime == other.keyTime && clip == other.clip &&
               start == other.start && end == other.end;
    }
};

// The note tracks of the node's owners (FindNoteTrackOwners) that hold keys
// but are no clip tracks, once `whole` (named after the node, over the
// scene's range) was written in their place.
std::vector<UncountedNoteTrack> UncountedNoteTracks(INode* node, const CStr& nodeName, const MeshAnimation& whole);

// A node with more than one morpher, whose poses come from the top one.
struct LeftOutMorpher {
    CStr node;
    // Places in the stack, 1 at the top.
    int used = 0;
    int leftOut = 0;

    bool operator==(const LeftOutMorpher& other) const {
        return node == other.node && used == other.used && leftOut == other.leftOut;
    }
};

// Every morpher of the node below the one its poses come from.
std::vector<LeftOutMorpher> LeftOutMorphers(INode* node);

// A skeleton clip and a vertex clip of one name and two lengths, which an
// entity of the mesh plays as one animation state.
struct ClipLengthsDiffer {
    CStr mesh;
    CStr skeleton;  // its file name
    CStr clip;
    float skeletonLength = 0;
    // "pose" or "morph"
    CStr vertexKind;
    float vertexLength = 0;

    bool operator==(const ClipLengthsDiffer& other) const {
        return mesh == other.mesh && skeleton == other.skeleton && clip == other.clip &&
               skeletonLength == other.skeletonLength && vertexKind == other.vertexKind &&
               vertexLength == other.vertexLength;
    }
};

// A morph clip whose samples miss weight keys of the node's morph targets:
// the engine blends the samples around such a key, past the weight it sets.
struct MissedWeightKeys {
    CStr node;
    CStr clip;
    TimeValue start = 0;
    TimeValue end = 0;
    // Seconds between the samples taken.
    float interval = 0;
    int missed = 0;
    int keys = 0;
    // The setting that samples every key, as key=value; empty when no rate
    // within a track's key frames does. It goes into the clip's note, or
    // else the node's settings, in place of the setting `replaces` names
    // when that is not empty.
    CStr keeping;
    bool inNote = true;
    CStr replaces;

    bool operator==(const MissedWeightKeys& other) const {
        return node == other.node && clip == other.clip && start == other.start && end == other.end &&
               interval == other.interval && missed == other.missed && keys == other.keys &&
               keeping == other.keeping && inNote == other.inNote && replaces == other.replaces;
    }
};

// The weight keys (sorted) within the clip that its samples miss, and the
// lowest sample rate that keeps them all; none when every key lies on a
// sample. `node` is the mesh node, whose settings sample a clip without a
// note.
std::optional<MissedWeightKeys> FindMissedWeightKeys(const MeshAnimation& animation, const KeyTimeList& samples,
                                                     const KeyTimeList& weightKeys, INode* node);

// The texts of the warnings, one line per record.
CStr AdjustedClipLine(const AdjustedClip& clip);
CStr UncountedNoteTrackLine(const UncountedNoteTrack& track);
CStr LeftOutMorpherLine(const LeftOutMorpher& morpher);
CStr ClipLengthsDifferLine(const ClipLengthsDiffer& clips);
CStr MissedWeightKeysLine(const MissedWeightKeys& clip);

}  // namespace Tavrel
