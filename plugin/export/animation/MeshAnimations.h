// The animations of a skinned or morphed mesh, one per note-key pair of the
// note track that the animation kind reads (the skin's, the morpher's or the
// object's), or one over the scene's range named after the mesh node when
// there is no such track. Skeleton, pose and morph animations share them.
#pragma once

#include <vector>

#include "keyed_values.h"
#include "maxtypes.h"
#include "strclass.h"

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
    KeyedValues settings;

    // (end - start + 1) ticks, in seconds.
    float DurationSeconds() const;
    float LengthSeconds() const { return DurationSeconds() * timeScale; }
    // A key frame's time in the animation, in seconds.
    float KeyTime(TimeValue t) const;
};

// The animations of `owner`'s first animation note track; `defaultInterval`
// serves where an animation sets none.
std::vector<MeshAnimation> CollectMeshAnimations(Animatable* owner, IGameNode* node, Interface* host,
                                                 float defaultInterval);

// The sample times of an animation that samples: `interval` seconds apart
// over its duration.
std::vector<TimeValue> SampleTimes(const MeshAnimation& animation, float interval);

}  // namespace Tavrel
