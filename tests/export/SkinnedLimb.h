// A small skinned limb in the host stand-in, laid out as the case needs it,
// and the check that the engine skins it where the host does.
//
// The limb is a strip of four rows of two vertices along its node's X axis,
// bound to two bones: Upper (rows 0 and 1) and Lower (rows 1 to 3), Lower a
// unit along Upper; Upper is a node of its own or the limb's. What moves the bones is up to the case, which animates
// the limb after it was bound.
#pragma once

#include <string>
#include <vector>

#include "max.h"
#include "modifier.h"

namespace Ogre {
class Mesh;
}

namespace testexport {

class EngineCharacter;

struct LimbLayout {
    // Upper hangs under "Rig", a node that is no bone.
    bool underRig = false;
    // "Elbow", a node that is no bone, lies between Upper and Lower.
    bool elbow = false;
    // The limb's node mirrors (a negative X scale).
    bool mirrored = false;
    // The limb's object sits off its pivot.
    bool offset = false;
    // The limb and its bones hang under "Mirror", a node that mirrors.
    bool mirroredRig = false;
    // Upper is bound turned by this many degrees about `upperTurnAxis`
    // against the limb (a half turn: its rotation may come out of a matrix
    // as either of the two quaternions that give it).
    float upperTurn = 0;
    Point3 upperTurnAxis = Point3(0, 0, 1);
    // The limb's own node is its skin's Upper bone, and Lower hangs under it
    // (as imported rigs have it); there is no node "Upper".
    bool meshIsUpper = false;
};

struct SkinnedLimb {
    INode* limb = nullptr;
    SkinModifier* skin = nullptr;
    INode *upper = nullptr, *lower = nullptr;
    INode *rig = nullptr, *elbowNode = nullptr, *mirror = nullptr;
};

SkinnedLimb BuildSkinnedLimb(HostScene& scene, const LimbLayout& layout);

// Poses the engine's skeleton at every host time (in ticks, of the
// animation that starts at `start` with time scale 1) and expects every
// vertex the engine skins to lie where the host's skin puts it, in the
// frame the scene document places the limb's node in, within `tolerance`
// of the model's size.
void ExpectEngineSkinsLikeHost(EngineCharacter& engine, const std::string& animation, TimeValue start, INode* limb,
                               const std::vector<TimeValue>& times, float tolerance);

// Expects every vertex of the mesh, which links no skeleton, to lie where
// the host's skin puts a vertex of the node at time 0, and every vertex the
// host skins there to be shown, in the frame the scene document places the
// node in, within `tolerance` of the mesh's size.
void ExpectMeshStandsWhereHostSkinsIt(const Ogre::Mesh& mesh, INode* node, float tolerance);

// The key times (in ticks from the animation's start) of the bone's track
// in the skeleton text; empty when the bone has no track.
std::vector<TimeValue> TrackKeyTimes(const std::string& skeletonText, const std::string& animation,
                                     const std::string& bone);

}  // namespace testexport
