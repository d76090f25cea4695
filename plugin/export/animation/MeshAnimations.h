// The animations of a skinned or morphed mesh, one per note-key pair of the
// note track that the animation kind reads (its own, the skin's, the
// morpher's or the object reference's, where that holds animations; else the
// first of the tracks the Entity page lists), or one over the scene's range
// named after the mesh node when there is no such track. Skeleton, pose and
// morph animations share them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "ClipChanges.h"
#include "keyed_values.h"
#include "maxtypes.h"
#include "strclass.h"
#include "TrackKeyFrameLimit.h"

class Animatable;
class IGameNode;
class Interface;

namespace Tavrel {

struct MeshAnimation {
    CStr name;
    TimeValue start = 0;
    TimeValue end = 0;
    float timeScale = 1;
    bool copyFirstKeyToLast = false;
    // Seconds between samples; 0 or less: the key times.
    float sampleInterval = 0;
    // The note text of the pair's first key; empty without a note track.
    CStr noteText;
    // The one clip over the scene's range of a mesh whose note track holds
    // no clip: nobody set it up.
    bool wholeRange = false;
    KeyedValues settings;

    // From start to end (one tick for an animation of one instant), in
    // seconds: the last key frame lies at end, the engine shows it at the
    // animation's length.
    float DurationSeconds() const;
    float LengthSeconds() const { return DurationSeconds() * timeScale; }
    // A key frame's time in the animation, in seconds.
    float KeyTime(TimeValue t) const;
    // The animation is one instant: every bone holds one pose.
    bool IsInstant() const { return end <= start; }
};

// The most key frames one animation may have: an animation that would need
// more (a long range sampled finely, over many bones or submeshes) stops the
// export before it samples anything, rather than sampling for hours. No one
// of its tracks may hold more than kMaxTrackKeyFrames either.
constexpr std::int64_t kMaxAnimationKeyFrames = 1000000;

// An animation of the mesh node that would need `count` key frames, more
// than `limit`: kMaxAnimationKeyFrames in all, or kMaxTrackKeyFrames on the
// track named `track` (empty for the animation in all). The export stops on
// it as on a mesh that cannot be built.
class TooManyKeyFrames : public std::runtime_error {
public:
    TooManyKeyFrames(const CStr& animation, const CStr& node, const CStr& track, std::int64_t count,
                     std::int64_t limit);
    CStr animation;
    CStr node;
    CStr track;
    std::int64_t count;
    std::int64_t limit;
};

// Raises TooManyKeyFrames when `samples` key frames on each of `tracks`
// tracks are more than an animation may have in all, or when `samples` are
// more than one track may hold; `firstTrack` names the first of the tracks.
void CheckKeyFrameCount(const MeshAnimation& animation, IGameNode* node, std::int64_t samples, std::int64_t tracks,
                        const CStr& firstTrack);

// A clip of the note track that is not exported, and why. The engine
// refuses a skeleton or mesh that holds two animations of one name, and no
// number of a text may be infinite: such a clip is left out alone, so that
// the rest of its skeleton or mesh is written.
struct LeftOutClip {
    enum class Reason {
        // An earlier clip of the track that is exported has its name.
        DuplicateName,
        // `setting` does not read as a finite number.
        NonFiniteSetting,
        // `setting` is finite, but the clip's length it makes is not.
        LengthOverflows,
    };
    CStr node;
    CStr clip;
    // Where the clip lies on the timeline, as the note keys give it.
    TimeValue start = 0;
    TimeValue end = 0;
    Reason reason = Reason::DuplicateName;
    // The setting's key and its value as the note holds them.
    CStr setting;
    CStr value;

    bool operator==(const LeftOutClip& other) const {
        return node == other.node && clip == other.clip && start == other.start && end == other.end &&
               reason == other.reason && setting == other.setting && value == other.value;
    }
};

// What became of the clips of the skeletons and meshes built, in building
// order, for the export's warnings.
struct ClipNotes {
    std::vector<LeftOutClip> leftOut;
    std::vector<AdjustedClip> adjusted;
    std::vector<UncountedNoteTrack> uncounted;
    std::vector<LeftOutMorpher> leftOutMorphers;
    std::vector<MissedWeightKeys> missedWeightKeys;

    // A skeleton or mesh that is not written takes its notes with it.
    struct Mark {
        size_t leftOut = 0, adjusted = 0, uncounted = 0, leftOutMorphers = 0, missedWeightKeys = 0;
    };
    Mark Here() const {
        return {leftOut.size(), adjusted.size(), uncounted.size(), leftOutMorphers.size(), missedWeightKeys.size()};
    }
    void Rollback(const Mark& mark);
};

// The animations of the note track that a kind whose own track is `own`'s
// reads for the mesh node (FindNodeAnimationTrack); `defaultInterval` serves
// where an animation sets none. The clips left out, those written otherwise
// than set up, and the note tracks that hold keys but no clips where the
// whole range is one clip, are noted in `notes`.
std::vector<MeshAnimation> CollectMeshAnimations(Animatable* own, IGameNode* node, Interface* host,
                                                 float defaultInterval, ClipNotes& notes);

// The sample times of an animation that samples: at most `interval` seconds
// apart from its start to its end.
std::vector<TimeValue> SampleTimes(const MeshAnimation& animation, float interval);

}  // namespace Tavrel
