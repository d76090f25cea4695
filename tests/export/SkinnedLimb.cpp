/*
 * Builds a two-bone skinned limb whose layout (mirroring, rig parent, elbow, object offset, mesh
 * as bone) comes from LimbLayout. Three checks follow. ExpectEngineSkinsLikeHost compares the
 * engine's blended vertices with the host's deformed mesh at given ticks.
 * ExpectMeshStandsWhereHostSkinsIt checks that an exported mesh's vertices match the host's
 * skinned tick-0 vertices both ways. TrackKeyTimes reads key-frame ticks from skeleton XML. The
 * comparisons convert host points to the engine's axes and then into the node's document frame,
 * and measure distances against the mesh's bounding diameter.
 */
#include "SkinnedLimb.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>

#include "EngineCharacter.h"
#include "EngineVertices.h"
#include "IGame/IGame.h"
#include "SkinnedCharacter.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace testexport {

namespace {

const Point3 kLimbPosition(1, 2, 0.5f);
const Point3 kUp(0, 0, 1);

// Where the scene document places the node: its world transform, a mirror
// taken out of it as a negated X.
GMatrix DocumentFrame(IGameNode* node, TimeValue t) {
    GMatrix world = node->GetWorldTM(t);
    // A negative determinant means the transform mirrors. Negating X ahead of the world transform
    // makes the determinant positive again.
    if (world.Determinant() < 0) world = GMatrix(ScaleMatrix(Point3(-1, 1, 1))) * world;
    return world;
}

Point3 Host(const Ogre::Vector3& v) { return Point3(v.x, v.y, v.z); }

const TiXmlElement* Child(const TiXmlElement* parent, const char* name, const char* attribute = nullptr,
                          const std::string& value = {}) {
    // The first child with the given name is returned, optionally only one whose attribute equals
    // value. A null parent gives null, so chained calls yield null as soon as any step is missing.
    for (const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr; e;
         e = e->NextSiblingElement(name))
        if (!attribute || (e->Attribute(attribute) && value == e->Attribute(attribute))) return e;
    return nullptr;
}

}  // namespace

SkinnedLimb BuildSkinnedLimb(HostScene& scene, const LimbLayout& layout) {
    SkinnedLimb l;
    if (layout.mirroredRig) {
        l.mirror = scene.CreateNode("Mirror");
        // A mirroring parent with X scale -1 flips everything placed under it.
        SetLocal(l.mirror, Point3(-0.5f, 0.3f, 0), Turn(kUp, 15), Point3(-1, 1, 1));
    }
    l.limb = scene.CreateNode("Limb", l.mirror);
    // mirrored gives the limb node its own X scale of -1.
    SetLocal(l.limb, kLimbPosition, Turn(kUp, 20), layout.mirrored ? Point3(-1, 1, 1) : Point3(1, 1, 1));
    std::vector<Point3> verts;
    std::vector<testscene::FaceSpec> faces;
    // The strip has 4 rows along X, two vertices each (8 vertices), joined into 3 quads.
    for (int row = 0; row <= 3; ++row) {
        verts.emplace_back(static_cast<float>(row), -0.3f, 0.0f);
        verts.emplace_back(static_cast<float>(row), 0.3f, 0.1f);
    }
    for (DWORD row = 0; row < 3; ++row) {
        faces.push_back({2 * row, 2 * row + 1, 2 * row + 3, 1, 0});
        faces.push_back({2 * row, 2 * row + 3, 2 * row + 2, 1, 0});
    }
    auto* derived = scene.Create<IDerivedObject>(testscene::MakeMesh(scene, verts, faces));
    l.limb->SetObjectRef(derived);
    if (layout.offset) {
        l.limb->SetObjOffsetPos(Point3(0.4f, -0.2f, 0.3f));
        l.limb->SetObjOffsetRot(Turn(kUp, -25));
    }

    // The bones along the limb as it lies in the world.
    INode* upperParent = l.mirror;
    // Under a rig placed like the limb, the upper bone needs only its own turn. Without a rig, it
    // carries the limb's position and turn composed with that turn.
    if (layout.underRig) {
        l.rig = scene.CreateNode("Rig", l.mirror);
        SetLocal(l.rig, kLimbPosition, Turn(kUp, 20), Point3(1, 1, 1));
        upperParent = l.rig;
    }
    // With meshIsUpper, the limb node itself is the upper bone.
    if (layout.meshIsUpper) {
        l.upper = l.limb;
    } else {
        l.upper = scene.CreateNode("Upper", upperParent);
        const Quat upperTurn = Turn(layout.upperTurnAxis, layout.upperTurn);
        if (layout.underRig) SetLocal(l.upper, Point3(0, 0, 0), upperTurn, Point3(1, 1, 1));
        else SetLocal(l.upper, kLimbPosition, Turn(kUp, 20) * upperTurn, Point3(1, 1, 1));
    }
    INode* lowerParent = l.upper;
    float reach = 1;
    // The elbow sits 0.5 along X and the lower bone a further 0.5 from it, so the lower bone stays
    // 1 unit from the upper one either way.
    if (layout.elbow) {
        l.elbowNode = scene.CreateNode("Elbow", l.upper);
        SetLocal(l.elbowNode, Point3(0.5f, 0, 0), Quat(), Point3(1, 1, 1));
        lowerParent = l.elbowNode;
        reach = 0.5f;
    }
    l.lower = scene.CreateNode("Lower", lowerParent);
    SetLocal(l.lower, Point3(reach, 0, 0), Quat(), Point3(1, 1, 1));

    l.skin = new SkinModifier;
    // The limb is bound at its tick-0 object transform, and each bone at its tick-0 node
    // transform.
    l.skin->skinInitTM = l.limb->GetObjectTM(0);
    for (INode* bone : {l.upper, l.lower}) l.skin->AddBone(bone, bone->GetNodeTM(0));
    // Row 0 goes wholly to the upper bone, row 1 half to each, and rows 2 and 3 to the lower bone.
    // Each row is pushed twice to match its two vertices.
    const std::vector<std::vector<BoneWeight>> rows{{{0, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}, {{1, 1.0f}}, {{1, 1.0f}}};
    for (const std::vector<BoneWeight>& weights : rows) {
        l.skin->weights.push_back(weights);
        l.skin->weights.push_back(weights);
    }
    derived->AddModifier(l.skin);
    scene.animRange = Interval(0, 4800);
    return l;
}

void ExpectEngineSkinsLikeHost(EngineCharacter& engine, const std::string& animation, TimeValue start, INode* limb,
                               const std::vector<TimeValue>& times, float tolerance) {
    IGameNode* gameLimb = GetIGameInterface()->GetIGameNode(limb);
    ASSERT_NE(gameLimb, nullptr);
    // Tolerances are fractions of the mesh's bounding diameter.
    const float size = engine.Mesh().getBoundingSphereRadius() * 2;
    // A host point of the world in the frame the engine places the limb in.
    auto inFrame = [&](const Point3& world, TimeValue t) {
        // ToSystem converts the host point to the engine's axes, and the inverse document frame at
        // t brings it into the limb's frame.
        return GetConversionManager()->ToSystem(world) * DocumentFrame(gameLimb, t).Inverse();
    };
    // The base object under the derived object is the unskinned mesh.
    auto* rest = static_cast<TriObject*>(static_cast<IDerivedObject*>(limb->GetObjectRef())->GetObjRef());
    for (TimeValue t : times) {
        SCOPED_TRACE(animation + " at tick " + std::to_string(t));
        // The engine is posed in seconds from the animation's start, at 4800 ticks per second.
        engine.Pose(animation, static_cast<float>(t - start) / 4800.0f);
        std::vector<Ogre::Vector3> blended, bound;
        engine.Blend(0, blended, bound);
        ASSERT_EQ(blended.size(), rest->mesh.verts.size());
        auto* posed = static_cast<TriObject*>(limb->EvalWorldState(t).obj);
        const Matrix3 objectTM = limb->GetObjectTM(t);
        for (size_t e = 0; e < blended.size(); ++e) {
            // The host vertex the exported one was made from: where the
            // unskinned mesh lies in the limb's frame at time 0.
            int source = -1;
            // The exported vertices need not keep host order, so each one is matched to the rest
            // vertex whose tick-0 position coincides with bound[e] within 1e-4 of the size. The
            // last match wins.
            for (int v = 0; v < rest->mesh.getNumVerts(); ++v)
                if ((inFrame(rest->mesh.getVert(v) * limb->GetObjectTM(0), 0) - Host(bound[e])).Length() <
                    1e-4f * size)
                    source = v;
            ASSERT_GE(source, 0) << "vertex " << e;
            // The host's skinned position at t comes from the evaluated world state and the object
            // transform at t, taken into the frame at t.
            const Point3 want = inFrame(posed->mesh.getVert(source) * objectTM, t);
            EXPECT_LT((Host(blended[e]) - want).Length(), tolerance * size) << "vertex " << e;
        }
    }
}

void ExpectMeshStandsWhereHostSkinsIt(const Ogre::Mesh& mesh, INode* node, float tolerance) {
    IGameNode* gameNode = GetIGameInterface()->GetIGameNode(node);
    ASSERT_NE(gameNode, nullptr);
    const float size = mesh.getBoundingSphereRadius() * 2;
    ASSERT_GT(size, 0.0f);
    auto* posed = static_cast<TriObject*>(node->EvalWorldState(0).obj);
    const Matrix3 objectTM = node->GetObjectTM(0);
    const GMatrix toFrame = DocumentFrame(gameNode, 0).Inverse();
    std::vector<Point3> skinned;
    for (int v = 0; v < posed->mesh.getNumVerts(); ++v)
        skinned.push_back(GetConversionManager()->ToSystem(posed->mesh.getVert(v) * objectTM) * toFrame);
    std::vector<bool> shown(skinned.size(), false);
    for (unsigned short s = 0; s < mesh.getNumSubMeshes(); ++s) {
        const Ogre::SubMesh* submesh = mesh.getSubMesh(s);
        const auto positions =
            testengine::Positions(submesh->useSharedVertices ? mesh.sharedVertexData : submesh->vertexData);
        for (size_t e = 0; e < positions.size(); ++e) {
            size_t nearest = 0;
            // The closest host vertex is found by a linear search over all of them.
            for (size_t v = 1; v < skinned.size(); ++v)
                if ((skinned[v] - Host(positions[e])).Length() < (skinned[nearest] - Host(positions[e])).Length())
                    nearest = v;
            // The loop above reads no element when skinned is empty, and this assertion stops
            // before skinned[0] is read.
            ASSERT_FALSE(skinned.empty());
            EXPECT_LT((skinned[nearest] - Host(positions[e])).Length(), tolerance * size)
                << "submesh " << s << " vertex " << e;
            shown[nearest] = true;
        }
    }
    // Every host vertex must be nearest to at least one exported vertex, so none may be left
    // unshown.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0);
}

std::vector<TimeValue> TrackKeyTimes(const std::string& skeletonText, const std::string& animation,
                                     const std::string& bone) {
    TiXmlDocument document;
    document.Parse(skeletonText.c_str());
    // The path is animations, then the animation with the given name, then tracks, then the track
    // on the given bone. Any missing step leaves track null and the result empty.
    const TiXmlElement* track = Child(
        Child(Child(Child(document.RootElement(), "animations"), "animation", "name", animation), "tracks"), "track",
        "bone", bone);
    std::vector<TimeValue> times;
    // Only elements named exactly "keyframe" are taken, so a <note/> or a <KeyFrame> among them is
    // skipped.
    for (const TiXmlElement* key = track ? Child(Child(track, "keyframes"), "keyframe") : nullptr; key;
         key = key->NextSiblingElement("keyframe")) {
        double seconds = 0;
        key->QueryDoubleAttribute("time", &seconds);
        // Seconds are turned into rounded ticks, so 0.25 gives 1200. A missing time attribute
        // leaves 0.
        times.push_back(static_cast<TimeValue>(std::lround(seconds * 4800)));
    }
    return times;
}

}  // namespace testexport
