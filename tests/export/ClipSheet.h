// The morphed and skinned sheet of the clip tests, with note tracks where a
// case puts them, and the clips the engine reads back from its binary mesh
// and skeleton.
#pragma once

#include <OgreMesh.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ConversionEngine.h"
#include "ConversionSkeleton.h"
#include "maxtypes.h"

class HostScene;

namespace testexport {

// An animation state as the engine makes it: its name and length, seconds.
struct Clip {
    std::string name;
    float length;
};
using Clips = std::vector<Clip>;  // in name order, as the engine keeps them

// Where a case puts a note track.
enum class Owner {
    Morpher,     // the sheet's morpher (the upper one, when it has two)
    Skin,        // the sheet's skin
    BaseObject,  // the mesh object beneath the sheet's modifiers
    OtherObject, // the object of the morph target "Smile"
    Bone,        // the bone node
    SheetNode,   // the sheet's node itself
};

struct NoteTrackSpec {
    Owner owner;
    std::vector<std::pair<TimeValue, const char*>> keys;
};

struct SheetSetup {
    bool skin = false;
    // Morphers toward "Smile" and "Frown", each added above the one before.
    int morphers = 0;
    const char* animationType = "";
    std::vector<NoteTrackSpec> tracks;
    // Lines of the sheet's own settings.
    const char* nodeSettings = "";
};

// The sheet "Sheet", morphed toward "Smile" and "Frown", skinned to "Bone",
// which rises over the first second; the scene's range is that second.
// False when a track's owner is not there.
bool BuildClipSheet(HostScene& scene, const SheetSetup& setup);

// The binary mesh and, when given, the binary skeleton, read as the engine
// reads them.
class EngineClips {
public:
    EngineClips(const std::filesystem::path& folder, const std::string& mesh, const std::filesystem::path& skeleton);
    ~EngineClips();

    // The states an entity of the mesh gets for its vertex animations (the
    // mesh's skeleton link is not followed: it lies in no resource location).
    Clips Vertex() const;
    Clips Skeleton() const;
    // The states of an entity of the mesh with its skeleton: one per name.
    // The mesh keeps the skeleton from then on.
    Clips Entity();
    // The key frames of the first track of a clip; -1 without the clip.
    int SkeletonKeyFrames(const std::string& clip) const;
    int VertexKeyFrames(const std::string& clip) const;
    // The names of the mesh's poses, in order.
    std::vector<std::string> Poses() const;

private:
    Tavrel::ConversionEngine engine_;
    Tavrel::ConversionSkeleton skeleton_;
    Ogre::MeshPtr mesh_;
    bool hasSkeleton_ = false;
};

void ExpectClips(const Clips& got, const Clips& want, const char* what);

}  // namespace testexport
