/*
 * Builds the shared skinned character and extra skinned meshes over its bones, with small helpers
 * for turns and for a node's keyframe controllers. BuildSkinnedCharacter places the body and the
 * bone chain first. It then binds the skin at tick 0 and only after that adds the animation keys.
 * AddSkinnedPart reads the character's tick-0 transforms, so it relies on the rig already being
 * built.
 */
#include "SkinnedCharacter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace testexport {

namespace {
// Degrees to radians (pi / 180).
constexpr float kDegree = 0.017453293f;
}

// The axis is normalised, so a caller can pass (1, 1, 0) as it stands.
Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegree)); }

KeyframeControl* PositionOf(INode* node) {
    // These casts assume the node's position, rotation and scale controllers are KeyframeControl.
    return static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController());
}
KeyframeControl* RotationOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetRotationController());
}
KeyframeControl* ScaleOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetScaleController());
}

SkinnedCharacter BuildSkinnedCharacter(HostScene& scene, bool offset) {
    SkinnedCharacter c;
    c.body = scene.CreateNode("Body");
    SetLocal(c.body, Point3(2, 1, 0), Turn(Point3(0, 0, 1), 30), Point3(1, 1, 1));
    std::vector<Point3> verts;
    std::vector<testscene::FaceSpec> faces;
    // The body strip has 7 rows up Z, with vertices 2i (left) and 2i + 1 (right), making vertices
    // 0 to 13. The arm adds pairs 14 to 19 at x 1.5, 2.5 and 3.5, around height 4.
    for (int i = 0; i <= 6; ++i) {
        verts.emplace_back(-0.5f, 0, static_cast<float>(i));
        verts.emplace_back(0.5f, 0.2f, static_cast<float>(i));
    }
    for (int i = 1; i <= 3; ++i) {
        verts.emplace_back(0.5f + i, 0, 3.8f);
        verts.emplace_back(0.5f + i, 0.1f, 4.2f);
    }
    // Row i and row i + 1 are joined by two triangles, giving 12 body faces.
    for (DWORD i = 0; i < 6; ++i) {
        faces.push_back({2 * i, 2 * i + 1, 2 * i + 3, 1, 0});
        faces.push_back({2 * i, 2 * i + 3, 2 * i + 2, 1, 0});
    }
    for (DWORD i = 0; i < 3; ++i) {
        // The first arm quad is joined to the body's right vertices 9 (row 4) and 7 (row 3): its
        // faces are (9, 14, 15) and (9, 15, 7). Each later quad is joined to the pair before it;
        // for i = 1 the faces are (14, 16, 17) and (14, 17, 15).
        const DWORD a = i == 0 ? 9 : 14 + 2 * (i - 1), b = i == 0 ? 7 : 15 + 2 * (i - 1);
        faces.push_back({a, 14 + 2 * i, 15 + 2 * i, 1, 0});
        faces.push_back({a, 15 + 2 * i, b, 1, 0});
    }
    TriObject* tri = testscene::MakeMesh(scene, verts, faces);
    c.derived = scene.Create<IDerivedObject>(tri);
    c.body->SetObjectRef(c.derived);
    // The object offset makes the body's object transform differ from its node transform.
    if (offset) {
        c.body->SetObjOffsetPos(Point3(0.5f, -0.25f, 0.2f));
        c.body->SetObjOffsetRot(Turn(Point3(0, 0, 1), -20));
    }

    c.hips = scene.CreateNode("Hips");
    SetLocal(c.hips, Point3(2, 1, 1), Quat(), Point3(1, 1, 1));
    c.spine = scene.CreateNode("Spine", c.hips);
    SetLocal(c.spine, Point3(0, 0, 1), Turn(Point3(0, 0, 1), 30), Point3(1, 1, 1));
    c.chest = scene.CreateNode("Chest", c.spine);
    SetLocal(c.chest, Point3(0, 0, 1), Quat(), Point3(1, 1, 1));
    c.neck = scene.CreateNode("Neck", c.chest);
    SetLocal(c.neck, Point3(0, 0, 1), Turn(Point3(1, 0, 0), 10), Point3(1, 1, 1));
    c.head = scene.CreateNode("Head", c.neck);
    SetLocal(c.head, Point3(0, 0, 1), Quat(), Point3(1, 1, 1));
    c.arm = scene.CreateNode("ArmL", c.chest);
    SetLocal(c.arm, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
    c.hand = scene.CreateNode("HandL", c.arm);
    SetLocal(c.hand, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));

    c.skin = new SkinModifier;
    // The skin is bound to the body's tick-0 object transform, offset included. The keys added
    // below at tick 0 repeat each keyed bone's local values set here (hips at (2, 1, 1), spine at
    // 30 degrees and scale 1, arm unturned), so the bind pose matches the start of the animation.
    c.skin->skinInitTM = c.body->GetObjectTM(0);
    // The bone indices used by the weights follow this order: Hips 0, Spine 1, Chest 2, Neck 3,
    // Head 4, ArmL 5, HandL 6.
    for (INode* bone : {c.hips, c.spine, c.chest, c.neck, c.head, c.arm, c.hand}) c.skin->AddBone(bone, bone->GetNodeTM(0));
    // Up the body: the two nearest bones of the chain, the third one on
    // every other row; the arm: arm and hand.
    for (int i = 0; i <= 6; ++i) {
        // The row height picks the bones. For row 3, the lower bone is 3 / 2 = 1 (Spine) and the
        // upper is 2 (Chest), and because the row is odd Hips is added at 0.3. Row 6 gives Neck
        // and Head.
        const int lowerBone = std::min(i / 2, 4), upperBone = std::min(lowerBone + 1, 4);
        std::vector<BoneWeight> weights{{lowerBone, 0.6f}, {upperBone, 0.4f}};
        if (i % 2 == 1) weights.push_back({std::max(lowerBone - 1, 0), 0.3f});
        // The weights are pushed twice because each row has two vertices, and the skin's weight
        // list must line up with vertex order.
        c.skin->weights.push_back(weights);
        c.skin->weights.push_back(weights);
    }
    for (int i = 1; i <= 3; ++i) {
        // Along the arm, weight moves from ArmL to HandL as i grows, with Chest fixed at 0.1. For
        // i = 1 the weights are 0.7, 0.3 and 0.1; for i = 3 they are 0.1, 0.9 and 0.1.
        const std::vector<BoneWeight> weights{{5, 1.0f - 0.3f * i}, {6, 0.3f * i}, {2, 0.1f}};
        c.skin->weights.push_back(weights);
        c.skin->weights.push_back(weights);
    }
    c.derived->AddModifier(c.skin);

    // Keys fall every 1200 ticks from 0 to 4800, with s running from 0 to 1. The spine swings one
    // full sine wave of up to 25 degrees about X on top of its 30 degree base turn.
    for (TimeValue t : {0, 1200, 2400, 3600, 4800}) {
        const float s = static_cast<float>(t) / 4800.0f;
        PositionOf(c.hips)->AddKey(t, PointValue(Point3(2, 1 + 0.5f * s, 1 + 0.3f * s)));
        RotationOf(c.spine)->AddKey(t, Turn(Point3(0, 0, 1), 30) * Turn(Point3(1, 0, 0), 25 * std::sin(6.28f * s)));
        ScaleOf(c.spine)->AddKey(t, PointValue(Point3(1, 1, 1) * (1 + 0.2f * s)));
        RotationOf(c.arm)->AddKey(t, Turn(Point3(0, 1, 0), 45 * s));
    }
    // At 4800 the hips reach (2, 1.5, 1.3), and the key at 9600 repeats that value, so they hold
    // still between the two before moving on at 14400.
    PositionOf(c.hips)->AddKey(9600, PointValue(Point3(2, 1.5f, 1.3f)));
    PositionOf(c.hips)->AddKey(14400, PointValue(Point3(3, 1.5f, 2)));
    // Chest, Neck and Head are keyed only from 9600, and their 9600 keys equal their rest values,
    // so they move only in the last segment.
    RotationOf(c.chest)->AddKey(9600, Quat());
    RotationOf(c.chest)->AddKey(14400, Turn(Point3(0, 1, 0), 30));
    RotationOf(c.neck)->AddKey(9600, Turn(Point3(1, 0, 0), 10));
    RotationOf(c.neck)->AddKey(14400, Turn(Point3(1, 1, 0), 40));
    ScaleOf(c.head)->AddKey(9600, PointValue(Point3(1, 1, 1)));
    ScaleOf(c.head)->AddKey(14400, PointValue(Point3(1.5f, 1.5f, 1.5f)));
    // The range covers both keyed spans, 0 to 14400.
    scene.animRange = Interval(0, 14400);
    return c;
}

SkinnedPart AddSkinnedPart(HostScene& scene, const SkinnedCharacter& character, const char* name,
                           const std::vector<INode*>& bones, const Point3& nodeShift, const Point3& bindShift) {
    SkinnedPart part;
    part.node = scene.CreateNode(name);
    const Matrix3 bodyTM = character.body->GetNodeTM(0);
    // The node stands at the body's tick-0 position plus nodeShift and takes the body's rotation
    // at scale 1.
    SetLocal(part.node, bodyTM.GetTrans() + nodeShift, Quat(bodyTM), Point3(1, 1, 1));
    // Points beside the bones are taken in the world and brought into the part's object space
    // through this inverse.
    const Matrix3 toObject = Inverse(part.node->GetObjectTM(0));
    std::vector<Point3> verts;
    std::vector<testscene::FaceSpec> faces;
    for (size_t b = 0; b < bones.size(); ++b) {
        const Point3 at = bones[b]->GetNodeTM(0).GetTrans();
        verts.push_back((at + Point3(-0.3f, 0.1f, 0.2f)) * toObject);
        verts.push_back((at + Point3(0.3f, -0.1f, 0.3f)) * toObject);
        // The first bone has no earlier pair. For b = 1, row 2 gives faces (0, 1, 3) and (0, 3,
        // 2), joining pairs 0 and 1.
        if (b == 0) continue;
        const auto row = static_cast<DWORD>(2 * b);
        faces.push_back({row - 2, row - 1, row + 1, 1, 0});
        faces.push_back({row - 2, row + 1, row, 1, 0});
    }
    // With a single bone, a third vertex 0.5 above the first makes one face possible.
    if (bones.size() == 1) {
        verts.push_back(verts[0] + Point3(0, 0, 0.5f));
        faces.push_back({0, 1, 2, 1, 0});
    }
    auto* derived = scene.Create<IDerivedObject>(testscene::MakeMesh(scene, verts, faces));
    part.node->SetObjectRef(derived);
    part.skin = new SkinModifier;
    part.skin->skinInitTM = part.node->GetObjectTM(0);
    for (size_t b = 0; b < bones.size(); ++b)
        part.skin->AddBone(bones[b], bones[b]->GetNodeTM(0) * TransMatrix(b == 0 ? bindShift : Point3(0, 0, 0)));
    for (size_t v = 0; v < verts.size(); ++v) {
        // Vertex v belongs to bone v / 2, clamped to the last bone so that the single-bone third
        // vertex (v = 2) maps to bone 0.
        const int b = static_cast<int>(std::min(v / 2, bones.size() - 1));
        // The next bone wraps to the first, so with 3 bones vertices 4 and 5 go 0.7 to bone 2 and
        // 0.3 to bone 0. With one bone next equals b, and the weight is a single 1.0.
        const int next = static_cast<int>((static_cast<size_t>(b) + 1) % bones.size());
        part.skin->weights.push_back(next == b ? std::vector<BoneWeight>{{b, 1.0f}}
                                               : std::vector<BoneWeight>{{b, 0.7f}, {next, 0.3f}});
    }
    derived->AddModifier(part.skin);
    return part;
}

}  // namespace testexport
