// A skinned character in the host stand-in, shared by the tests that export
// it: a body of 7 bones (Hips, Spine, Chest, Neck, Head in a chain, ArmL and
// HandL branching off the chest), a strip of vertices up the body and along
// the arm weighted to one, two or three bones, and bone keys over the first
// and the third second. Its animations are the note track a test adds to
// `skin`.
#pragma once

#include <vector>

#include "max.h"
#include "modifier.h"

namespace testexport {

struct SkinnedCharacter {
    INode* body = nullptr;
    IDerivedObject* derived = nullptr;
    SkinModifier* skin = nullptr;
    INode *hips = nullptr, *spine = nullptr, *chest = nullptr, *neck = nullptr, *head = nullptr, *arm = nullptr,
          *hand = nullptr;
};

// `offset`: the body's object sits off its pivot.
SkinnedCharacter BuildSkinnedCharacter(HostScene& scene, bool offset);

// Another mesh skinned over part of the character's rig, its node standing
// where the body's stands (moved by `nodeShift` in the world): two vertices
// beside each of `bones` (listed in the skin's own order, as its maker
// picked them), weighted 0.7 to that bone and 0.3 to the next one listed.
// The skin binds the first bone listed `bindShift` off where it stands.
struct SkinnedPart {
    INode* node = nullptr;
    SkinModifier* skin = nullptr;
};
SkinnedPart AddSkinnedPart(HostScene& scene, const SkinnedCharacter& character, const char* name,
                           const std::vector<INode*>& bones, const Point3& nodeShift = Point3(0, 0, 0),
                           const Point3& bindShift = Point3(0, 0, 0));

Quat Turn(const Point3& axis, float degrees);
KeyframeControl* PositionOf(INode* node);
KeyframeControl* RotationOf(INode* node);
KeyframeControl* ScaleOf(INode* node);

}  // namespace testexport
