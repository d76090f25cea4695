// What an export makes of animations it cannot write as they stand: a skin
// whose bind pose, key frames or weights hold a number that is not finite
// leaves its mesh without skeleton, names the bone and the skin, and writes
// no skeleton file; an animation that would need more key frames than an
// animation may have stops the export before it samples anything, with no
// mesh or skeleton file written; a note track that holds no animations
// gives none.

#include <OgreAnimation.h>
#include <OgreDataStream.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ConversionEngine.h"
#include "EngineCharacter.h"
#include "KeyTimes.h"
#include "MeshAnimations.h"
#include "SkinnedCharacter.h"
#include "message_boxes.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

using testexport::PositionOf;
using testexport::ScaleOf;
using testexport::SetLocal;
using testexport::SkinnedCharacter;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr TimeValue kLatest = std::numeric_limits<TimeValue>::max();

// The mesh and skeleton files in the folder and below.
std::vector<std::string> MeshAndSkeletonFiles(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        for (const char* end : {".mesh", ".mesh.xml", ".skeleton", ".skeleton.xml"})
            if (name.size() > std::string(end).size() && name.compare(name.size() - std::string(end).size(), std::string::npos, end) == 0)
                found.push_back(name);
    }
    return found;
}

class AnimationLimitsTest : public testexport::SceneExportTest {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // Exports from the folder, wherever skeleton files go.
    int ExportHere(const char* settings) {
        SetSceneSettings(settings);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        const int exported = Export();
        std::filesystem::current_path(previous);
        return exported;
    }

    std::string Boxes() const {
        std::string text;
        for (const auto& box : Win32StandIn::RecordedMessageBoxes()) text += box.text + "\n";
        return text;
    }
};

// ---- numbers that are not finite ------------------------------------------

struct NotFiniteCase {
    const char* name;
    const char* settings;
    // Spoils the character's skin.
    std::function<void(SkinnedCharacter&)> spoil;
    const char* warning;
};
void PrintTo(const NotFiniteCase& c, std::ostream* os) { *os << c.name; }

class NotFiniteSkinTest : public AnimationLimitsTest, public ::testing::WithParamInterface<NotFiniteCase> {};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Small enough that a float holds it (as a denormal) and its inverse does not.
constexpr float kTiny = 1e-45f;

// The skin's bones listed from the last to the first, as a rig may list
// them: a bone then comes before its parent.
void ListChildrenFirst(SkinnedCharacter& c) {
    SkinModifier& skin = *c.skin;
    const int count = static_cast<int>(skin.bones.size());
    std::reverse(skin.bones.begin(), skin.bones.end());
    std::reverse(skin.boneInitTMs.begin(), skin.boneInitTMs.end());
    for (auto& influences : skin.weights)
        for (BoneWeight& influence : influences) influence.bone = count - 1 - influence.bone;
}

// Hips' bind pose with its Z axis shrunk to almost nothing: finite, with a
// determinant that is not 0, but no finite inverse.
void ShrinkHipsBindPose(SkinnedCharacter& c) {
    Matrix3& hips = c.skin->boneInitTMs[0];
    hips.SetRow(2, hips.GetRow(2) * kTiny);
}

const char* const kHipsCannotBeUndone =
    "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Hips\" has a bind pose that "
    "cannot be undone (it flattens space), so the bones under it cannot be placed.";
const char* const kHipsNotFinite =
    "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Hips\" has a bind pose that is "
    "not a finite number.";
const char* const kHandCannotBeUndone =
    "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"HandL\" has a bind pose that "
    "cannot be undone (it flattens space), so the vertices it moves cannot be placed.";
const char* const kSkinCannotBeUndone =
    "The skeleton Body.skeleton is not written: the skin of \"Body\" was bound at a transform that cannot be "
    "undone, so its root bones cannot be placed.";

TEST_P(NotFiniteSkinTest, TheMeshIsWrittenWithoutItsSkeletonAndTheWarningNamesTheBone) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, "animationName=walk\r\nscale=2");
    notes->AddNote(4800, "end of walk");
    // A clip the skeleton would leave out: the skeleton that is not written
    // leaves nothing out, so no warning names it.
    notes->AddNote(4800, "animationName=walk");
    notes->AddNote(9600, "");
    c.skin->AddNoteTrack(notes);
    GetParam().spoil(c);

    EXPECT_EQ(ExportHere(GetParam().settings), 0);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find(GetParam().warning), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("The mesh is written without its skeleton."), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Body.skeleton"), std::string::npos) << boxes;
    // Left out on purpose and said so once: no failed write besides.
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u) << boxes;
    EXPECT_EQ(boxes.find("could not write"), std::string::npos) << boxes;
    // No text or binary of the skeleton, here or anywhere the export writes.
    std::vector<std::string> files = MeshAndSkeletonFiles(directory);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Body.mesh", "Body.mesh.xml"}));

    // The engine reads a mesh without skeleton or bone assignments.
    Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
    std::ifstream* file = new std::ifstream(directory / "Body.mesh", std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream("Body.mesh", file, true));
    Ogre::MeshPtr mesh =
        Ogre::MeshManager::getSingleton().create("body", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    engine.meshSerializer().importMesh(stream, mesh.get());
    EXPECT_FALSE(mesh->hasSkeleton());
    ASSERT_GE(mesh->getNumSubMeshes(), 1);
    EXPECT_TRUE(mesh->getSubMesh(0)->getBoneAssignments().empty());
    EXPECT_EQ(mesh->getSubMesh(0)->vertexData->vertexCount, 20u);
    mesh.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Skins, NotFiniteSkinTest,
    ::testing::Values(
        NotFiniteCase{"BindPose", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          Matrix3 broken = c.skin->boneInitTMs[1];
                          broken.SetRow(3, Point3(kNaN, 0, 0));
                          c.skin->boneInitTMs[1] = broken;
                      },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Spine\" has a "
                      "bind pose that is not a finite number."},
        // The parent's bind pose flattens space: the parent is named, not
        // the child that cannot be placed under it.
        NotFiniteCase{"FlatParentBindPose", "upAxis=y",
                      [](SkinnedCharacter& c) { c.skin->boneInitTMs[0].SetRow(0, Point3(0, 0, 0)); },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Hips\" has a "
                      "bind pose that cannot be undone (it flattens space), so the bones under it cannot be placed."},
        // The parent is named for its own bind pose, wherever the skin lists
        // it: a determinant that is not 0 does not make a transform undoable.
        NotFiniteCase{"TinyAxisParentBindPose", "upAxis=y", ShrinkHipsBindPose, kHipsCannotBeUndone},
        NotFiniteCase{"TinyAxisParentBindPoseListedAfterItsChild", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          ShrinkHipsBindPose(c);
                          ListChildrenFirst(c);
                      },
                      kHipsCannotBeUndone},
        // A bone without children bound flat, to nothing or to an axis
        // 1e-30 long, whose square no float holds: the engine would undo it
        // to skin the vertices it moves.
        NotFiniteCase{"FlatLeafBindPose", "upAxis=y",
                      [](SkinnedCharacter& c) { c.skin->boneInitTMs[6].SetRow(0, Point3(0, 0, 0)); },
                      kHandCannotBeUndone},
        NotFiniteCase{"TinyAxisLeafBindPose", "upAxis=z",
                      [](SkinnedCharacter& c) {
                          Matrix3& head = c.skin->boneInitTMs[4];
                          head.SetRow(1, head.GetRow(1) * 1e-30f);
                      },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Head\" has a "
                      "bind pose that cannot be undone (it flattens space), so the vertices it moves cannot be "
                      "placed."},
        NotFiniteCase{"TinyAxisInnerBindPose", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          Matrix3& chest = c.skin->boneInitTMs[2];
                          chest.SetRow(2, chest.GetRow(2) * 1e-30f);
                      },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Chest\" has a "
                      "bind pose that cannot be undone (it flattens space), so the bones under it cannot be placed."},
        NotFiniteCase{"FlatLeafBindPoseListedFirst", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          c.skin->boneInitTMs[6].SetRow(0, Point3(0, 0, 0));
                          ListChildrenFirst(c);
                      },
                      kHandCannotBeUndone},
        // An infinite translation, which no scene file can hold.
        NotFiniteCase{"InfiniteParentTranslationListedAfterItsChild", "upAxis=z",
                      [](SkinnedCharacter& c) {
                          c.skin->boneInitTMs[0].SetRow(3, Point3(0, 0, kInfinity));
                          ListChildrenFirst(c);
                      },
                      kHipsNotFinite},
        // Chest, listed after the neck and the arm under it.
        NotFiniteCase{"InfiniteTranslationOfABranchingBoneListedAfterItsChildren", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          c.skin->boneInitTMs[2].SetRow(3, Point3(-kInfinity, 1, 0));
                          ListChildrenFirst(c);
                      },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Chest\" has a "
                      "bind pose that is not a finite number."},
        // The root bones are bound relative to the skin's own transform.
        NotFiniteCase{"FlatSkinTransform", "upAxis=y",
                      [](SkinnedCharacter& c) { c.skin->skinInitTM.SetRow(0, Point3(0, 0, 0)); }, kSkinCannotBeUndone},
        NotFiniteCase{"TinyAxisSkinTransformListedAfterItsChildren", "upAxis=z",
                      [](SkinnedCharacter& c) {
                          c.skin->skinInitTM.SetRow(1, c.skin->skinInitTM.GetRow(1) * kTiny);
                          ListChildrenFirst(c);
                      },
                      kSkinCannotBeUndone},
        // Hips flattens space at half a second, which the time scale of 2
        // makes 1 second of the clip; Spine, under it, is turned toward a
        // target there, which no turn of its own gives: it cannot be placed
        // then.
        NotFiniteCase{"AimedChildOfAParentFlatAtAKeyFrame", "upAxis=y",
                      [](SkinnedCharacter& c) {
                          for (TimeValue t : {0, 4800}) ScaleOf(c.hips)->AddKey(t, PointValue(Point3(1, 1, 1)));
                          ScaleOf(c.hips)->AddKey(2400, PointValue(Point3(1, 1, 0)));
                          INode* target = GetCOREInterface()->Scene().CreateNode("Target");
                          SetLocal(target, Point3(3, -2, 1), Quat(), Point3(1, 1, 1));
                          c.spine->SetTarget(target);
                          c.spine->GetTMController()->SetRotationController(new LookAtRotationControl);
                      },
                      "The skeleton Body.skeleton is not written: in the skin of \"Body\", the bone \"Hips\" has a "
                      "transform at 1 seconds of the animation \"walk\" that cannot be undone (it flattens space), so "
                      "the bones under it cannot be placed."},
        // A key far out, which the export's scale takes beyond the float range.
        NotFiniteCase{"KeyFrameBeyondTheFloats", "upAxis=y\r\nscale=100",
                      [](SkinnedCharacter& c) { PositionOf(c.hips)->AddKey(2400, PointValue(Point3(2, 1, 1e37f))); },
                      "in the skin of \"Body\", the bone \"Hips\" has a transform at 1 seconds of the animation "
                      "\"walk\" that is not a finite number."},
        NotFiniteCase{"Weight", "upAxis=z",
                      [](SkinnedCharacter& c) { c.skin->weights[3][1].weight = kNaN; },
                      "in the skin of \"Body\", the bone \"Spine\" has a weight on vertex 3 that is not a finite "
                      "number."}),
    [](const ::testing::TestParamInfo<NotFiniteCase>& info) { return std::string(info.param.name); });

// ---- note tracks that hold no animations ----------------------------------

struct NoteTrackCase {
    const char* name;
    // The skin's note tracks, in order: each note's time and text.
    std::vector<std::vector<std::pair<TimeValue, const char*>>> tracks;
    // The skeleton's animations as the engine reads them.
    std::vector<std::string> animations;
};
void PrintTo(const NoteTrackCase& c, std::ostream* os) { *os << c.name; }

class NoteTrackTest : public AnimationLimitsTest, public ::testing::WithParamInterface<NoteTrackCase> {};

// Only a track of key pairs whose first keys each name their animation
// holds animations; a skin without one has a single animation over the
// scene's range, named after its node.
TEST_P(NoteTrackTest, OnlyAnAnimationNoteTrackGivesAnimations) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    for (const auto& notes : GetParam().tracks) {
        auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        for (const auto& [time, text] : notes) track->AddNote(time, text);
        c.skin->AddNoteTrack(track);
    }
    ASSERT_EQ(ExportHere("upAxis=y"), 1) << Boxes();
    testexport::EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
    std::vector<std::string> names;
    for (unsigned short i = 0; i < engine.Skeleton().getNumAnimations(); ++i)
        names.push_back(engine.Skeleton().getAnimation(i)->getName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, GetParam().animations);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, NoteTrackTest,
    ::testing::Values(
        NoteTrackCase{"OddNumberOfKeys",
                      {{{0, "animationName=walk"}, {4800, "end of walk"}, {9600, "animationName=wave"}}},
                      {"Body"}},
        NoteTrackCase{"OneKey", {{{0, "animationName=walk"}}}, {"Body"}},
        // The third key starts a pair but names no animation; the last key
        // names one, but ends a pair.
        NoteTrackCase{"AnEvenKeyWithoutAName",
                      {{{0, "animationName=walk"}, {4800, "end"}, {9600, "sampleInterval=0.25"}, {14400, "animationName=x"}}},
                      {"Body"}},
        NoteTrackCase{"TheFirstKeyWithoutAName", {{{0, "scale=2"}, {4800, "animationName=walk"}}}, {"Body"}},
        // The first track that holds animations is the one read.
        NoteTrackCase{"AnAnimationTrackAfterOnesThatAreNone",
                      {{{0, "animationName=walk"}, {4800, "end"}, {9600, "animationName=wave"}},
                       {{0, "animationName=walk"}, {4800, "end"}, {9600, "wave"}, {14400, "end"}},
                       {{0, "animationName=walk"}, {4800, "end"}, {9600, "animationName=wave"}, {14400, "end"}},
                       {{0, "animationName=other"}, {4800, "end"}}},
                      {"walk", "wave"}}),
    [](const ::testing::TestParamInfo<NoteTrackCase>& info) { return std::string(info.param.name); });

// ---- animations too long to sample ----------------------------------------

struct TooLongCase {
    const char* name;
    // Builds the scene; gives the key frames the long animation would need,
    // or 0 for an export that goes ahead.
    std::function<std::int64_t(HostScene&)> build;
    // The animation and its node: the one that stops the export, or the one
    // read back from `file` of an export that goes ahead.
    const char* animation;
    const char* node;
    // The track named in the message, or null where the animation in all
    // has too many key frames.
    const char* track = nullptr;
    // The binary an export that goes ahead writes, "<name>.skeleton" or
    // "<name>.mesh", or null; the key frames the engine reads back on each
    // of the animation's tracks there.
    const char* file = nullptr;
    std::vector<std::size_t> keyFramesReadBack = {};
};
void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.name; }

// A sheet of `submeshes` triangles in a row, each of a material of its own,
// morphed toward one target, its weight keyed at 0 and 4800 (to `lifted`, 0
// for a sheet that stays as it is).
INode* MorphedSheet(HostScene& scene, bool morphMode, float lifted = 100, int submeshes = 1) {
    auto sheet = [&](float lift) {
        std::vector<Point3> verts;
        std::vector<testscene::FaceSpec> faces;
        for (int i = 0; i < submeshes; ++i) {
            const auto x = static_cast<float>(i);
            verts.insert(verts.end(), {Point3(x, 0, 0), Point3(x + 1, 0, lift), Point3(x, 1, 0)});
            const auto first = static_cast<DWORD>(3 * i);
            faces.push_back({first, first + 1, first + 2, 1, static_cast<DWORD>(i)});
        }
        return testscene::MakeMesh(scene, verts, faces);
    };
    INode* face = scene.CreateNode("Face");
    auto* derived = scene.Create<IDerivedObject>(sheet(0));
    face->SetObjectRef(derived);
    if (submeshes > 1) {
        auto* multi = scene.Create<MultiMtl>();
        multi->SetName("Strip");
        multi->SetNumSubMtls(submeshes);
        for (int i = 0; i < submeshes; ++i) {
            StdMat* sub = scene.Create<StdMat>();
            sub->SetName(CStr("Part") + std::to_string(i).c_str());
            multi->SetSubMtl(i, sub);
        }
        face->SetMtl(multi);
    }
    INode* target = scene.CreateNode("Lifted");
    target->SetObjectRef(sheet(1));
    auto* morpher = new MorpherModifier;
    auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(target).weight.get());
    weight->AddKey(0, FloatValue(0));
    weight->AddKey(4800, FloatValue(lifted));
    derived->AddModifier(morpher);
    face->SetUserPropBuffer(morphMode ? "vertexAnimationType=morph" : "vertexAnimationSampleInterval=0.01");
    return face;
}

// The sheet of `submeshes` triangles, which stays as it is, its poses
// sampled finer than a tick over the scene's range from 0 to `end`: a key
// frame every tick on the track of each submesh. Gives the key frames in all.
std::int64_t StillPosesEveryTick(HostScene& scene, TimeValue end, int submeshes = 1) {
    MorphedSheet(scene, false, 0, submeshes)->SetUserPropBuffer("vertexAnimationSampleInterval=0.0001");
    scene.animRange = Interval(0, end);
    return (static_cast<std::int64_t>(end) + 1) * submeshes;
}

// A place of the head at t, another than at the ticks around t.
Quat JitteredHead(TimeValue t) {
    return PointValue(Point3(0, 0.001f * static_cast<float>(t % 7), 1));
}

// The sheet of `submeshes` triangles, morphed as it is sampled at every tick
// over the scene's range from 0 to `end`: a key frame every tick on the track
// of each submesh.
void MorphedEveryTick(HostScene& scene, TimeValue end, int submeshes) {
    MorphedSheet(scene, true, 100, submeshes)
        ->SetUserPropBuffer("vertexAnimationType=morph\r\nvertexAnimationSampleInterval=0.0001");
    scene.animRange = Interval(0, end);
}

// The sheet's poses at the key times of its weight, keyed at every tick from
// 0 to `end` over the scene's range from 0 to `end`.
void PosesKeyedEveryTick(HostScene& scene, TimeValue end, int submeshes = 1) {
    INode* face = MorphedSheet(scene, false, 100, submeshes);
    face->SetUserPropBuffer("");
    auto* derived = static_cast<IDerivedObject*>(face->GetObjectRef());
    auto* morpher = static_cast<MorpherModifier*>(derived->GetModifier(0));
    auto* weight = static_cast<KeyframeControl*>(morpher->channels[0].weight.get());
    for (TimeValue t = 0; t <= end; ++t) weight->AddKey(t, FloatValue(static_cast<float>(t % 100)));
    scene.animRange = Interval(0, end);
}

// The skin's head alone, keyed to another place at every tick and sampled at
// every tick of a clip of `keyFrames` ticks within the scene's range: no key
// frame repeats its neighbours, so the engine's optimisation keeps every one.
void HeadSampledEveryTick(HostScene& scene, TimeValue keyFrames) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
    for (TimeValue t = 100; t < 100 + keyFrames; ++t) PositionOf(c.head)->AddKey(t, JitteredHead(t));
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(100, "animationName=one bone\r\nsampleInterval=0.000208333\r\n"
                        "exportBoneTree Hips=false\r\nexportBone Head=true");
    notes->AddNote(100 + keyFrames - 1, "end");
    c.skin->AddNoteTrack(notes);
    scene.animRange = Interval(0, 100 + keyFrames);
}

// The skin's clip "several" from 0 to 70000 ticks with the bone rules
// `rules`, its bones keyed at every tick over the ranges `keyed` (from 0 to
// the end given, the head shifted on the way).
void SeveralBonesKeyed(HostScene& scene, const char* rules,
                       const std::vector<std::pair<INode* SkinnedCharacter::*, TimeValue>>& keyed) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
    for (const auto& [bone, end] : keyed)
        for (TimeValue t = 0; t <= end; ++t) PositionOf(c.*bone)->AddKey(t, JitteredHead(t));
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, (std::string("animationName=several\r\n") + rules).c_str());
    notes->AddNote(70000, "end");
    c.skin->AddNoteTrack(notes);
    scene.animRange = Interval(0, 70000);
}

// The key frames of each track of the animation, as the engine reads them
// from the binary mesh or skeleton file in the folder.
std::vector<std::size_t> KeyFramesReadBack(const std::filesystem::path& folder, const std::string& file,
                                           const std::string& animation) {
    std::vector<std::size_t> counts;
    const std::string stem = file.substr(0, file.find('.'));
    if (file.find(".skeleton") != std::string::npos) {
        testexport::EngineCharacter engine(folder.string(), stem + ".mesh", file);
        for (const auto& [handle, track] : engine.Skeleton().getAnimation(animation)->_getNodeTrackList())
            counts.push_back(track->getNumKeyFrames());
        return counts;
    }
    Tavrel::ConversionEngine engine((folder / "reader.log").string(), true);
    std::ifstream* in = new std::ifstream(folder / file, std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(file, in, true));
    Ogre::MeshPtr mesh =
        Ogre::MeshManager::getSingleton().create(stem, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    engine.meshSerializer().importMesh(stream, mesh.get());
    for (const auto& [handle, track] : mesh->getAnimation(animation)->_getVertexTrackList())
        counts.push_back(track->getNumKeyFrames());
    mesh.reset();
    return counts;
}

class TooLongTest : public AnimationLimitsTest, public ::testing::WithParamInterface<TooLongCase> {};

TEST_P(TooLongTest, TheExportStopsNamingTheAnimationAndItsKeyFrames) {
    const std::int64_t count = GetParam().build(*scene);
    const int exported = ExportHere("upAxis=y");
    const std::string boxes = Boxes();
    if (count == 0) {
        EXPECT_EQ(exported, 1) << boxes;
        EXPECT_EQ(boxes, "");
        if (GetParam().file) {
            EXPECT_EQ(KeyFramesReadBack(directory, GetParam().file, GetParam().animation),
                      GetParam().keyFramesReadBack);
        }
        return;
    }
    const char* track = GetParam().track;
    EXPECT_GT(count, track ? Tavrel::kMaxTrackKeyFrames : Tavrel::kMaxAnimationKeyFrames);
    EXPECT_EQ(exported, 0);
    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u) << boxes;
    const std::string where = track ? std::string(" key frames on the track of ") + track + ", more than the 65535 one track"
                                    : std::string(" key frames, more than the 1000000 an animation");
    EXPECT_EQ(boxes, std::string("The export stopped: the animation \"") + GetParam().animation + "\" of \"" +
                         GetParam().node + "\" would need " + std::to_string(count) + where +
                         " may have.\n\nNo mesh or skeleton was written. Sample the animation less often or "
                         "shorten it, and export again.\n");
    EXPECT_TRUE(MeshAndSkeletonFiles(directory).empty());
    // The scene document is written as for any mesh that cannot be built.
    EXPECT_TRUE(std::filesystem::exists(ScenePath()));
}

// A mesh built before the one that stops the export has its texts in
// temporary files by then: none of them, kept or not, is left behind.
TEST_F(AnimationLimitsTest, AMeshBuiltBeforeTheStopLeavesNoFile) {
    for (const char* output : {"exportTextMesh=true\r\nexportBinaryMesh=true", "exportTextMesh=false"}) {
        SCOPED_TRACE(output);
        scene = &GetCOREInterface()->NewScene();
        INode* crate = scene->CreateNode("Crate");
        crate->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
        SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
        c.body->SetUserPropBuffer("skeletonAnimationSampleInterval=0.1");
        scene->animRange = Interval(0, kLatest);
        Win32StandIn::ResetMessageBoxes();
        EXPECT_EQ(ExportHere((std::string("upAxis=y\r\n") + output).c_str()), 0);
        EXPECT_NE(Boxes().find("No mesh or skeleton was written."), std::string::npos) << Boxes();
        EXPECT_EQ(MeshAndSkeletonFiles(directory), std::vector<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Animations, TooLongTest,
    ::testing::Values(
        // The scene's whole range, sampled for every bone of the skin.
        TooLongCase{"SkeletonOverTheWholeRange",
                    [](HostScene& scene) -> std::int64_t {
                        SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
                        c.body->SetUserPropBuffer("skeletonAnimationSampleInterval=0.1");
                        scene.animRange = Interval(0, kLatest);
                        return Tavrel::SampleCount(0.1f, 0, kLatest) * 7;
                    },
                    "Body", "Body"},
        // A clip of the note track, sampled finely, for the bones its rules
        // leave in.
        TooLongCase{"SkeletonClipForTheBonesLeftIn",
                    [](HostScene& scene) -> std::int64_t {
                        SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
                        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
                        notes->AddNote(0, "animationName=clip\r\nsampleInterval=0.001\r\nexportBoneTree Chest=false");
                        notes->AddNote(4800000, "end");
                        c.skin->AddNoteTrack(notes);
                        return Tavrel::SampleCount(0.001f, 0, 4800000) * 2;
                    },
                    "clip", "Body"},
        // Morph animations always sample, every submesh.
        TooLongCase{"MorphOverTheWholeRange",
                    [](HostScene& scene) -> std::int64_t {
                        MorphedSheet(scene, true);
                        scene.animRange = Interval(-kLatest, kLatest);
                        return Tavrel::SampleCount(0.3333f, -kLatest, kLatest);
                    },
                    "Face", "Face"},
        TooLongCase{"PosesSampledOverALongRange",
                    [](HostScene& scene) -> std::int64_t {
                        MorphedSheet(scene, false);
                        scene.animRange = Interval(0, 100000000);
                        return Tavrel::SampleCount(0.01f, 0, 100000000);
                    },
                    "Face", "Face"},
        // Exactly the key frames an animation may have go ahead; one more
        // stops the export. Samples finer than a tick come a tick apart; 16
        // submeshes keep each track within what one track may hold.
        TooLongCase{"PosesSampledToTheBound",
                    [](HostScene& scene) -> std::int64_t {
                        EXPECT_EQ(StillPosesEveryTick(scene, 62499, 16), Tavrel::kMaxAnimationKeyFrames);
                        return 0;
                    },
                    "Face", "Face", nullptr, "Face.mesh", std::vector<std::size_t>(16, 62500)},
        TooLongCase{"PosesSampledOneKeyFramePastTheBound",
                    [](HostScene& scene) -> std::int64_t { return StillPosesEveryTick(scene, 62500, 16); }, "Face",
                    "Face"},
        // One track past the bound in all is past both: the bound in all is
        // named.
        TooLongCase{"PosesOnOneTrackPastTheBound",
                    [](HostScene& scene) -> std::int64_t { return StillPosesEveryTick(scene, 1000000); }, "Face",
                    "Face"},
        TooLongCase{"SkeletonOfOneBoneOneKeyFramePastTheBound",
                    [](HostScene& scene) -> std::int64_t {
                        HeadSampledEveryTick(scene, 1000001);
                        return 1000001;
                    },
                    "one bone", "Body"},
        // Exactly the key frames the engine numbers on one track go ahead,
        // and it reads them all back; one more stops the export.
        TooLongCase{"SkeletonOfOneBoneToTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        HeadSampledEveryTick(scene, 65535);
                        return 0;
                    },
                    "one bone", "Body", nullptr, "Body.skeleton", {65535}},
        TooLongCase{"SkeletonOfOneBoneOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        HeadSampledEveryTick(scene, 65536);
                        return 65536;
                    },
                    "one bone", "Body", "the bone \"Head\""},
        TooLongCase{"PosesSampledToTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        EXPECT_EQ(StillPosesEveryTick(scene, 65534), Tavrel::kMaxTrackKeyFrames);
                        return 0;
                    },
                    "Face", "Face", nullptr, "Face.mesh", {65535}},
        TooLongCase{"PosesSampledOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t { return StillPosesEveryTick(scene, 65535); }, "Face",
                    "Face", "submesh 0"},
        // At key times the track holds a key frame at each key.
        TooLongCase{"PosesAtKeyTimesToTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        PosesKeyedEveryTick(scene, 65534);
                        return 0;
                    },
                    "Face", "Face", nullptr, "Face.mesh", {65535}},
        TooLongCase{"SkeletonAtKeyTimesOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        SkinnedCharacter c = testexport::BuildSkinnedCharacter(scene, false);
                        for (TimeValue t = 0; t <= 65535; ++t) PositionOf(c.head)->AddKey(t, JitteredHead(t));
                        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
                        notes->AddNote(0, "animationName=keyed");
                        notes->AddNote(65535, "end");
                        c.skin->AddNoteTrack(notes);
                        return 65536;
                    },
                    "keyed", "Body", "the bone \"Head\""},
        TooLongCase{"PosesAtKeyTimesOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        PosesKeyedEveryTick(scene, 65535);
                        return 65536;
                    },
                    "Face", "Face", "submesh 0"},
        // Of several tracks, the message counts the key frames of one and
        // names the first the animation includes: sampled, every bone the
        // rules leave in has a track of as many key frames as samples.
        TooLongCase{"SkeletonOfSeveralBonesSampledOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        SeveralBonesKeyed(scene, "sampleInterval=0.0001\r\nexportBone Hips=false\r\nexportBone Spine=false",
                                          {});
                        // A sample at every tick of the clip, on each of five tracks.
                        return 70001;
                    },
                    "several", "Body", "the bone \"Chest\""},
        // At key times each track has the key frames of its own bone: the
        // first bone the rules leave in whose track holds too many is named
        // with its own count (Hips, left out, and Neck have more).
        TooLongCase{"SkeletonOfSeveralBonesAtKeyTimesPastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        SeveralBonesKeyed(scene, "exportBone Hips=false",
                                          {{&SkinnedCharacter::hips, 70000},
                                           {&SkinnedCharacter::chest, 65535},
                                           {&SkinnedCharacter::neck, 70000}});
                        // Every tick to 65535 and the clip's end.
                        return 65537;
                    },
                    "several", "Body", "the bone \"Chest\""},
        TooLongCase{"PosesOfSeveralSubmeshesSampledOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t { return StillPosesEveryTick(scene, 65535, 3) / 3; }, "Face",
                    "Face", "submesh 0"},
        TooLongCase{"PosesOfSeveralSubmeshesAtKeyTimesOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        PosesKeyedEveryTick(scene, 65535, 3);
                        return 65536;
                    },
                    "Face", "Face", "submesh 0"},
        TooLongCase{"MorphOfSeveralSubmeshesOneKeyFramePastTheTrackBound",
                    [](HostScene& scene) -> std::int64_t {
                        MorphedEveryTick(scene, 65535, 3);
                        return 65536;
                    },
                    "Face", "Face", "submesh 0"},
        // At key times the range alone needs no key frames: these go ahead.
        TooLongCase{"SkeletonAtKeyTimesOverTheWholeRange",
                    [](HostScene& scene) -> std::int64_t {
                        testexport::BuildSkinnedCharacter(scene, false);
                        scene.animRange = Interval(-kLatest, kLatest);
                        return 0;
                    },
                    "", ""},
        TooLongCase{"PosesAtKeyTimesOverTheWholeRange",
                    [](HostScene& scene) -> std::int64_t {
                        MorphedSheet(scene, false)->SetUserPropBuffer("");
                        scene.animRange = Interval(-kLatest, kLatest);
                        return 0;
                    },
                    "", ""}),
    [](const ::testing::TestParamInfo<TooLongCase>& info) { return std::string(info.param.name); });

}  // namespace
