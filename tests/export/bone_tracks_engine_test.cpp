// Skin bones that hold no keys of their own, or whose own keys do not say
// all that moves them, exported through the scene exporter and played by
// the engine: a bone gets a track wherever the transform the engine keeps
// for it (relative to its parent bone, or for a root bone to the mesh's
// node) leaves its bind pose, keyed at every time something that moves it
// is keyed, and the engine skins every vertex where the host's skin puts it.

#include <ostream>
#include <string>
#include <vector>

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>

#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

using testexport::LimbLayout;
using testexport::PositionOf;
using testexport::RotationOf;
using testexport::ScaleOf;
using testexport::SkinnedLimb;
using testexport::Turn;

const Point3 kUp(0, 0, 1);
const Point3 kSide(0, 1, 0);

struct ExpectedTrack {
    const char* bone;
    // Its key times in ticks; none: the bone has no track.
    std::vector<TimeValue> times;
};

struct BoneTrackCase {
    const char* name;
    LimbLayout layout;
    // What moves the limb, once it is bound.
    void (*animate)(SkinnedLimb&);
    std::vector<ExpectedTrack> tracks;
    // The host times at which the engine must show the host's skin.
    std::vector<TimeValue> shown;
};
void PrintTo(const BoneTrackCase& c, std::ostream* os) { *os << c.name; }

// Turns `node` about `axis` from its bound turn of 20 degrees about up, at
// each time by the given degrees.
void KeyTurns(INode* node, const Point3& axis, std::initializer_list<std::pair<TimeValue, float>> turns) {
    for (const auto& [t, degrees] : turns) RotationOf(node)->AddKey(t, Turn(kUp, 20) * Turn(axis, degrees));
}

// Upper under Rig, bound turned by `degrees` about `axis` against the limb.
LimbLayout UnderRigTurned(float degrees, const Point3& axis) {
    LimbLayout layout;
    layout.underRig = true;
    layout.upperTurn = degrees;
    layout.upperTurnAxis = axis;
    return layout;
}

LimbLayout UnderMirror() {
    LimbLayout layout;
    layout.mirroredRig = true;
    return layout;
}

LimbLayout UnderRigAndMirror() {
    LimbLayout layout = UnderMirror();
    layout.underRig = true;
    return layout;
}

// Rig and the limb's node move and turn alike, keyed every eighth of a
// second: every key of one is a key of the other, so Upper stays bound as
// it was in the limb's frame.
void MoveRigAndLimbAlike(SkinnedLimb& l) {
    for (INode* node : {l.rig, l.limb})
        for (TimeValue t = 0; t <= 4800; t += 600) {
            const float s = static_cast<float>(t) / 4800;
            PositionOf(node)->AddKey(t, PointValue(Point3(1 + s, 2 - 0.5f * s, 0.5f + 0.3f * s)));
            KeyTurns(node, Point3(1, 0.2f, 0), {{t, 70 * s}});
        }
}

const BoneTrackCase kCases[] = {
    {"UnderKeyedNonBoneParent", {true},
     [](SkinnedLimb& l) {
         for (TimeValue t : {0, 2400, 4800}) {
             const float s = static_cast<float>(t) / 4800;
             PositionOf(l.rig)->AddKey(t, PointValue(Point3(1, 2 + 0.5f * s, 0.5f + 0.3f * s)));
         }
         KeyTurns(l.rig, Point3(1, 0, 0), {{0, 0}, {2400, 35}, {4800, 60}});
     },
     {{"Upper", {0, 2400, 4800}}, {"Lower", {}}},
     {0, 2400, 4800}},
    {"AwayFromBindPoseWithoutKeys", {},
     [](SkinnedLimb& l) { testexport::SetLocal(l.lower, Point3(1, 0, 0), Turn(kUp, 90), Point3(1, 1, 1)); },
     {{"Upper", {}}, {"Lower", {0, 4800}}},
     {0, 2400, 4800}},
    {"RootBoneInAMovingMeshNode", {},
     [](SkinnedLimb& l) {
         PositionOf(l.limb)->AddKey(1200, PointValue(Point3(1, 2, 0.5f)));
         PositionOf(l.limb)->AddKey(3600, PointValue(Point3(2, 2.5f, 0.5f)));
         KeyTurns(l.limb, kUp, {{1200, 0}, {3600, 30}});
     },
     {{"Upper", {0, 1200, 3600, 4800}}, {"Lower", {}}},
     {0, 1200, 3600, 4800}},
    {"KeyedRootBoneUnderKeyedNonBoneParent", {true},
     [](SkinnedLimb& l) {
         KeyTurns(l.rig, Point3(1, 0, 0), {{0, 0}, {2400, 35}, {4800, 60}});
         RotationOf(l.upper)->AddKey(1200, Quat());
         RotationOf(l.upper)->AddKey(3600, Turn(kSide, 30));
     },
     {{"Upper", {0, 1200, 2400, 3600, 4800}}, {"Lower", {}}},
     {0, 1200, 2400, 3600, 4800}},
    {"BoneUnderNonBoneUnderKeyedBone", {false, true},
     [](SkinnedLimb& l) { KeyTurns(l.upper, kSide, {{0, 0}, {2400, 45}, {4800, 90}}); },
     {{"Upper", {0, 2400, 4800}}, {"Lower", {0, 2400, 4800}}},
     {0, 2400, 4800}},
    {"UnderKeyedParentBone", {},
     [](SkinnedLimb& l) { KeyTurns(l.upper, kSide, {{0, 0}, {2400, 45}, {4800, 90}}); },
     {{"Upper", {0, 2400, 4800}}, {"Lower", {}}},
     {0, 2400, 4800}},
    // Nothing but its own keys moves either bone: their tracks are their
    // keys, without the animation's start, and its end, where the engine
    // shows the last key frame.
    {"OwnKeysSuffice", {},
     [](SkinnedLimb& l) {
         KeyTurns(l.upper, kSide, {{0, 0}, {1200, 10}, {3600, 30}, {4800, 40}});
         RotationOf(l.lower)->AddKey(1200, Quat());
         RotationOf(l.lower)->AddKey(3600, Turn(kUp, 70));
     },
     {{"Upper", {0, 1200, 3600, 4800}}, {"Lower", {1200, 3600, 4800}}},
     {0, 1200, 3600, 4800}},
    // Mirror holds both the limb and Upper: its keys move the two alike, so
    // they bring no time into Upper's track, which keeps its own keys as
    // they are.
    {"KeyedAncestorOfTheMeshAndItsRootBone", UnderMirror(),
     [](SkinnedLimb& l) {
         PositionOf(l.mirror)->AddKey(600, PointValue(Point3(-0.5f, 0.3f, 0)));
         PositionOf(l.mirror)->AddKey(2400, PointValue(Point3(1, -0.7f, 0.4f)));
         PositionOf(l.mirror)->AddKey(4200, PointValue(Point3(0.5f, 0.3f, -1)));
         RotationOf(l.mirror)->AddKey(600, Turn(kUp, 15));
         RotationOf(l.mirror)->AddKey(4200, Turn(kUp, 15) * Turn(kSide, 50));
         KeyTurns(l.upper, kSide, {{1200, 0}, {3600, 40}});
     },
     {{"Upper", {1200, 3600, 4800}}, {"Lower", {}}},
     {0, 1200, 3600, 4800}},
    // Mirror, the first ancestor the limb and Upper share, and World above
    // it move both alike, each keyed at times of its own, which stay out of
    // Upper's track; Rig (between Upper and Mirror), Holder (between the limb
    // and Mirror) and the limb move one of the two, and their keys come in.
    {"KeyedAncestorsAboveAndBelowTheSharedOne", UnderRigAndMirror(),
     [](SkinnedLimb& l) {
         INode* world = GetCOREInterface()->Scene().CreateNode("World");
         world->AttachChild(l.mirror);
         INode* holder = GetCOREInterface()->Scene().CreateNode("Holder", l.mirror);
         holder->AttachChild(l.limb);
         PositionOf(holder)->AddKey(2100, PointValue(Point3(0, 0, 0)));
         PositionOf(world)->AddKey(300, PointValue(Point3(0, 0, 0)));
         PositionOf(world)->AddKey(3900, PointValue(Point3(0.5f, -0.4f, 0.2f)));
         RotationOf(world)->AddKey(3900, Turn(Point3(1, 0, 0), 25));
         PositionOf(l.mirror)->AddKey(600, PointValue(Point3(-0.5f, 0.3f, 0)));
         PositionOf(l.mirror)->AddKey(2400, PointValue(Point3(1, -0.7f, 0.4f)));
         PositionOf(l.mirror)->AddKey(4200, PointValue(Point3(0.5f, 0.3f, -1)));
         KeyTurns(l.rig, kSide, {{1800, 10}});
         PositionOf(l.limb)->AddKey(3000, PointValue(Point3(1.2f, 2, 0.4f)));
         KeyTurns(l.upper, kSide, {{1200, 0}, {3600, 40}});
     },
     {{"Upper", {0, 1200, 1800, 2100, 3000, 3600, 4800}}, {"Lower", {}}},
     {0, 300, 600, 1200, 1800, 2100, 2400, 3000, 3600, 3900, 4200, 4800}},
    // Upper is moved by Rig and the limb only, and alike: it holds its bind
    // pose in the limb's frame, so it gets no track, whatever its bind turn;
    // a half turn's rotation may come out of one matrix as a quaternion and
    // out of the next as its negation, which is the same rotation.
    {"HeldInItsBindPoseByWhatMovesIt", UnderRigTurned(0, kUp), MoveRigAndLimbAlike,
     {{"Upper", {}}, {"Lower", {}}},
     {0, 2400, 4800}},
    {"HeldInABindPoseOfAHalfTurn", UnderRigTurned(180, Point3(1, 1, 1)), MoveRigAndLimbAlike,
     {{"Upper", {}}, {"Lower", {}}},
     {0, 2400, 4800}},
    // About a diagonal two axes tie, and the key frames' rotations come out
    // a full turn from the bind pose's.
    {"HeldInABindPoseOfAHalfTurnAboutADiagonal", UnderRigTurned(180, Point3(1, 1, 0)), MoveRigAndLimbAlike,
     {{"Upper", {}}, {"Lower", {}}},
     {0, 2400, 4800}},
    {"HeldInABindPoseOfAWholeTurn", UnderRigTurned(360, kSide), MoveRigAndLimbAlike,
     {{"Upper", {}}, {"Lower", {}}},
     {0, 2400, 4800}},
};

class BoneTrackTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<BoneTrackCase> {};

TEST_P(BoneTrackTest, TheEngineSkinsLikeTheHostAtEveryKeyTime) {
    const BoneTrackCase& c = GetParam();
    SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, c.layout);
    c.animate(limb);
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    const std::string skeletonText = testexport::ReadFile(directory / "Limb.skeleton.xml");
    for (const ExpectedTrack& track : c.tracks)
        EXPECT_EQ(testexport::TrackKeyTimes(skeletonText, "Limb", track.bone), track.times) << track.bone;

    testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, "Limb", 0, limb.limb, c.shown, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Bones, BoneTrackTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BoneTrackCase>& info) { return std::string(info.param.name); });

// A bone bound far from its parent (the export's scale puts Lower 1e20 and
// 1e30 along Upper): its motion is measured against that reach, which a
// float square cannot hold, and still gives it a track.
class FarBoneTest : public testexport::SceneExportTest {};

TEST_F(FarBoneTest, ABoneBoundFarFromItsParentKeepsItsTrack) {
    for (const char* scale : {"1e20", "1e30"}) {
        SCOPED_TRACE(scale);
        scene = &GetCOREInterface()->NewScene();
        SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, {});
        // Lower is moved half its bound distance on along Upper, without keys.
        testexport::SetLocal(limb.lower, Point3(1.5f, 0, 0), Quat(), Point3(1, 1, 1));
        SetSceneSettings((std::string("upAxis=y\r\nscale=") + scale).c_str());
        ASSERT_EQ(ExportFromFolder(), 1);
        const std::string skeletonText = testexport::ReadFile(directory / "Limb.skeleton.xml");
        EXPECT_EQ(testexport::TrackKeyTimes(skeletonText, "Limb", "Lower"), (std::vector<TimeValue>{0, 4800}));
        testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
        const Ogre::Animation* animation = engine.Skeleton().getAnimation("Limb");
        EXPECT_TRUE(animation->hasNodeTrack(engine.Skeleton().getBone("Lower")->getHandle()));
    }
}

// Lower, which has no children, keyed to scale 0 where each clip starts,
// held there for half the clip and grown back by its end: the sampled clip carries its track as the keyed one
// does, and the engine shrinks the vertices it moves to nothing as the host
// does.
class ScaledToNothingTest : public testexport::SceneExportTest {};

TEST_F(ScaledToNothingTest, EveryClipCarriesTheTrackOfABoneAtScaleZero) {
    LimbLayout layout;
    layout.underRig = true;
    SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, layout);
    for (const auto& [t, s] :
         {std::pair<TimeValue, float>{0, 0}, {2400, 0}, {4800, 1}, {9600, 0}, {12000, 0}, {14400, 1}})
        ScaleOf(limb.lower)->AddKey(t, PointValue(Point3(s, s, s)));
    KeyTurns(limb.upper, kSide, {{0, 0}, {4800, 30}, {9600, 0}, {14400, 30}});
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : {std::pair<TimeValue, const char*>{0, "animationName=grow"}, {4800, ""},
                                     {9600, "animationName=regrow\r\nsampleInterval=0.25"}, {14400, ""}})
        notes->AddNote(time, note);
    limb.skin->AddNoteTrack(notes);
    scene->animRange = Interval(0, 14400);
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    const std::string skeletonText = testexport::ReadFile(directory / "Limb.skeleton.xml");
    EXPECT_EQ(testexport::TrackKeyTimes(skeletonText, "grow", "Lower"), (std::vector<TimeValue>{0, 2400, 4800}));
    EXPECT_EQ(testexport::TrackKeyTimes(skeletonText, "regrow", "Lower"),
              (std::vector<TimeValue>{0, 1200, 2400, 3600, 4800}));
    testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, "grow", 0, limb.limb, {0, 2400, 4800}, 1e-4f);
    testexport::ExpectEngineSkinsLikeHost(engine, "regrow", 9600, limb.limb, {9600, 10800, 12000, 13200, 14400}, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

// Upper held at scale 0 for a while (flattened along its up axis, or to
// nothing) and turning, while Lower turns about that up axis under it: no
// inverse of Upper's flattened transform gives Lower's, so wherever Upper is
// at 0, at a key time or a sample, Lower keeps its own pose in the host, and
// the engine skins every vertex where the host does at the key frames and
// halfway between them (where the engine's blend of two key frames is the
// host's).
struct FlatParentCase {
    const char* name;
    Point3 heldScale;
    // The clip's note; none: the whole range at the key times.
    const char* note;
    std::vector<TimeValue> shown;
};
void PrintTo(const FlatParentCase& c, std::ostream* os) { *os << c.name; }

const std::vector<TimeValue> kAtKeysAndBetween = {0, 600, 1200, 1800, 2400, 3600, 4800};
const std::vector<TimeValue> kAtSamplesAndBetween = {0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800};
const char* const kSampled = "animationName=Limb\r\nsampleInterval=0.25";

const FlatParentCase kFlatParentCases[] = {
    {"FlattenedAtKeyTimes", Point3(1, 1, 0), nullptr, kAtKeysAndBetween},
    {"FlattenedSampled", Point3(1, 1, 0), kSampled, kAtSamplesAndBetween},
    {"ToNothingAtKeyTimes", Point3(0, 0, 0), nullptr, kAtKeysAndBetween},
    {"ToNothingSampled", Point3(0, 0, 0), kSampled, kAtSamplesAndBetween},
    // An axis 1e-45 long flattens space as one of length 0 does.
    {"FlattenedToADenormalAxisAtKeyTimes", Point3(1, 1, 1e-45f), nullptr, kAtKeysAndBetween},
};

class FlatParentTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<FlatParentCase> {};

TEST_P(FlatParentTest, TheChildKeepsItsOwnPoseWhereItsParentIsAtScaleZero) {
    const FlatParentCase& c = GetParam();
    SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, {});
    for (const auto& [t, held] : {std::pair<TimeValue, bool>{0, false}, {1200, true}, {2400, true}, {4800, false}})
        ScaleOf(limb.upper)->AddKey(t, PointValue(held ? c.heldScale : Point3(1, 1, 1)));
    KeyTurns(limb.upper, kSide, {{0, 0}, {2400, 30}, {4800, 60}});
    for (const auto& [t, degrees] : {std::pair<TimeValue, float>{0, 0}, {1200, 20}, {2400, 40}, {4800, 80}})
        RotationOf(limb.lower)->AddKey(t, Turn(kUp, degrees));
    if (c.note) {
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, c.note);
        notes->AddNote(4800, "");
        limb.skin->AddNoteTrack(notes);
    }
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
    // Lower is never scaled: its key frames say so, Upper's 0 or not.
    const Ogre::NodeAnimationTrack* lower = engine.Skeleton().getAnimation("Limb")->getNodeTrack(
        engine.Skeleton().getBone("Lower")->getHandle());
    for (unsigned short k = 0; k < lower->getNumKeyFrames(); ++k)
        EXPECT_TRUE(lower->getNodeKeyFrame(k)->getScale().positionEquals(Ogre::Vector3(1, 1, 1), 1e-5f))
            << "at " << lower->getNodeKeyFrame(k)->getTime() << ": " << lower->getNodeKeyFrame(k)->getScale();
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, "Limb", 0, limb.limb, c.shown, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Bones, FlatParentTest, ::testing::ValuesIn(kFlatParentCases),
                         [](const ::testing::TestParamInfo<FlatParentCase>& info) { return std::string(info.param.name); });

// A vertex weighted 3e38 to each of its two bones, whose sum no float holds:
// each weight is written as its share, 0.5, which the engine's sum holds, and
// the engine skins the vertex halfway between the bones as the host does.
class OverflowingWeightsTest : public testexport::SceneExportTest {};

TEST_F(OverflowingWeightsTest, WeightsAreWrittenAsSharesOfTheirSum) {
    SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, {});
    KeyTurns(limb.lower, kSide, {{0, 0}, {4800, 60}});
    // The first vertices' one weight is large; the next two vertices' two
    // weights overflow together.
    for (size_t v : {0, 1}) limb.skin->weights[v] = {{0, 3e38f}};
    for (size_t v : {2, 3}) limb.skin->weights[v] = {{0, 3e38f}, {1, 3e38f}};
    // Weights whose sum a float holds are written as the skin gives them.
    for (size_t v : {4, 5}) limb.skin->weights[v] = {{1, 0.25f}};
    SetSceneSettings("upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    const std::string text = testexport::ReadFile(directory / "Limb.mesh.xml");
    size_t halves = 0;
    for (size_t at = text.find("weight=\"0.500000\""); at != std::string::npos; at = text.find("weight=\"0.500000\"", at + 1))
        ++halves;
    EXPECT_EQ(halves, 4u) << text;
    EXPECT_NE(text.find("weight=\"0.250000\""), std::string::npos) << text;
    testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
    for (const auto& [vertex, assignment] : engine.Mesh().getSubMesh(0)->getBoneAssignments())
        EXPECT_TRUE(assignment.weight == 1 || assignment.weight == 0.5f) << vertex << ": " << assignment.weight;
    // The host's skin takes each weight as its share of the vertex's sum;
    // the stand-in sums them in floats, so it is given the shares to pose.
    for (size_t v : {0, 1}) limb.skin->weights[v] = {{0, 1.0f}};
    for (size_t v : {2, 3}) limb.skin->weights[v] = {{0, 0.5f}, {1, 0.5f}};
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::ExpectEngineSkinsLikeHost(engine, "Limb", 0, limb.limb, {0, 2400, 4800}, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

}  // namespace
