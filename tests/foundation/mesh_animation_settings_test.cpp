// Mesh animations in note-track key pairs: their settings, where a node's
// animations are found, and the time scale and sample interval derived from
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "max.h"
#include "mesh_animation_settings.h"
#include "node_lookups.h"

using namespace Tavrel;

namespace {

// Creates a default note track, adds one note for each time and text, and attaches the track to
// owner. The returned pointer lets tests compare which track a lookup chose.
DefNoteTrack* AddTrack(Animatable* owner, std::initializer_list<std::pair<TimeValue, const char*>> keys) {
    auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : keys) track->AddNote(time, note);
    owner->AddNoteTrack(track);
    return track;
}

// Returns the text SaveToText writes, so expectations can compare the whole note.
CStr Save(const MeshAnimationSettingsSerializer& serializer) {
    CStr out;
    serializer.SaveToText(out);
    return out;
}

// A node whose mesh carries a skin, a Physique and a morpher.
struct DeformedNode {
    // Members are built in declaration order, so the mesh exists before the derived object that
    // wraps it. The constructor adds the three modifiers to that object before the node is pointed
    // at it.
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* node = scene.CreateNode("Body");
    TriObject* mesh = scene.Create<TriObject>();
    IDerivedObject* derived = scene.Create<IDerivedObject>(mesh);
    SkinModifier* skin = new SkinModifier(SKIN2_CLASSID);
    PhysiqueModifier* physique = new PhysiqueModifier;
    MorpherModifier* morpher = new MorpherModifier;
    DeformedNode() {
        derived->AddModifier(skin);
        derived->AddModifier(physique);
        derived->AddModifier(morpher);
        node->SetObjectRef(derived);
    }
};

}  // namespace

// Keys are read in any order, but saving writes a fixed order: name, scale, length, copy flag,
// bones, removed translations, sample interval, sample rate. An exportBoneTree line becomes a bone
// with tree set to true and its value as include, and it is written back under that prefix.
TEST(MeshAnimationSettingsTest, EveryKeyIsReadAndWrittenInItsOrder) {
    MeshAnimationSettingsSerializer serializer;
    serializer.LoadFromText(
        "sampleRate=10\r\nexportBone Bip01 Head=true\r\nanimationName=Walk\r\nremoveBoneTranslation Bip01=xz\r\n"
        "exportBoneTree Bip01 Spine=false\r\nscale=2\r\nlength=3\r\ncopyFirstKeyToLast=true\r\nsampleInterval=0.1");
    const MeshAnimationSettings& s = serializer.settings;
    EXPECT_EQ(s.animationName, "Walk");
    EXPECT_EQ(s.scale, "2");
    EXPECT_EQ(s.length, "3");
    EXPECT_EQ(s.copyFirstKeyToLast, "true");
    ASSERT_EQ(s.bones.size(), 2u);
    EXPECT_EQ(s.bones[0].bone, "Bip01 Head");
    EXPECT_EQ(s.bones[0].include, "true");
    EXPECT_EQ(s.bones[0].tree, "");
    EXPECT_EQ(s.bones[1].bone, "Bip01 Spine");
    EXPECT_EQ(s.bones[1].include, "false");
    EXPECT_EQ(s.bones[1].tree, "true");
    ASSERT_EQ(s.removeBoneTranslations.size(), 1u);
    EXPECT_EQ(s.removeBoneTranslations[0].first, "Bip01");
    EXPECT_EQ(s.removeBoneTranslations[0].second, "xz");
    EXPECT_EQ(s.sampleInterval, "0.1");
    EXPECT_EQ(s.sampleRate, "10");
    // No markers: the settings are the whole note.
    EXPECT_EQ(Save(serializer),
              "animationName=Walk\r\nscale=2\r\nlength=3\r\ncopyFirstKeyToLast=true\r\n"
              "exportBone Bip01 Head=true\r\nexportBoneTree Bip01 Spine=false\r\n"
              "removeBoneTranslation Bip01=xz\r\nsampleInterval=0.1\r\nsampleRate=10\r\n");
}

TEST(MeshAnimationSettingsTest, TheUsersOwnLinesStayBeforeTheSettings) {
    MeshAnimationSettingsSerializer serializer;
    // Lines that are no setting, including a comment and an exportBoneTree with no bone name, are
    // written back first and in their order. A blank line follows, then the settings.
    serializer.LoadFromText("animationName=Walk\r\nmood=happy\r\n# a comment\r\nexportBoneTree=true");
    EXPECT_EQ(serializer.settings.animationName, "Walk");
    // An entry without a bone name is no entry and stays as it was written.
    EXPECT_TRUE(serializer.settings.bones.empty());
    EXPECT_EQ(Save(serializer), "mood=happy\r\n# a comment\r\nexportBoneTree=true\r\n\r\nanimationName=Walk\r\n");
}

// A track qualifies only with a nonzero, even number of keys in which the first key of each pair
// names an animation, with the key matched without case. FindAnimationNoteTrack picks the
// qualifying track over the node's failing ones. It gives null for a null node or a node without
// tracks.
TEST(MeshAnimationSettingsTest, AnimationNoteTracksComeInPairsThatNameTheirAnimation) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* node = scene.CreateNode("Box");
    DefNoteTrack* three = AddTrack(node, {{0, "animationName=a"}, {10, ""}, {20, "animationName=b"}});
    DefNoteTrack* unnamedThird = AddTrack(node, {{0, "animationName=a"}, {10, "x"}, {20, "b=1"}, {30, "animationName=c"}});
    DefNoteTrack* empty = AddTrack(node, {});
    DefNoteTrack* good = AddTrack(node, {{0, "ANIMATIONNAME=a"}, {10, ""}, {20, "animationName=b"}, {30, ""}});
    EXPECT_FALSE(IsAnimationNoteTrack(three));
    EXPECT_FALSE(IsAnimationNoteTrack(unnamedThird));
    EXPECT_FALSE(IsAnimationNoteTrack(empty));
    EXPECT_FALSE(IsAnimationNoteTrack(nullptr));
    EXPECT_TRUE(IsAnimationNoteTrack(good));
    EXPECT_EQ(FindAnimationNoteTrack(node), good);
    EXPECT_EQ(FindAnimationNoteTrack(nullptr), nullptr);
    EXPECT_EQ(FindAnimationNoteTrack(scene.CreateNode("Plain")), nullptr);
}

// Each pair of keys is one animation, lasting from the first key's time to the second's, listed by
// track and then by key. noteKey is the key whose note holds the settings, here the morpher
// track's third key. The Physique track holds notes but no pair, so it adds no animation.
TEST(MeshAnimationSettingsTest, ANodesAnimationsComeInTrackOrderThenKeyOrder) {
    DeformedNode body;
    DefNoteTrack* morph = AddTrack(body.morpher, {{0, "animationName=smile"}, {100, ""}, {200, "animationName=frown"}, {300, ""}});
    AddTrack(body.skin, {{400, "animationName=walk\r\nscale=2"}, {500, ""}});
    AddTrack(body.derived, {{600, "animationName=melt"}, {700, ""}});
    // Physique has only a track that is none of the animations'.
    AddTrack(body.physique, {{0, "note"}});

    NoteTrackAnimations found;
    CollectNoteTrackAnimations(body.node, found);
    EXPECT_EQ(found.node, body.node);
    EXPECT_EQ(found.tracks[0], morph);
    EXPECT_EQ(found.tracks[1], nullptr);
    ASSERT_NE(found.tracks[2], nullptr);
    ASSERT_NE(found.tracks[3], nullptr);
    ASSERT_EQ(found.animations.size(), 4u);
    const struct {
        int kind;
        TimeValue start, end;
        const char* name;
    } expected[] = {{2, 0, 100, "smile"}, {2, 200, 300, "frown"}, {4, 400, 500, "walk"}, {1, 600, 700, "melt"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(found.animations[i].kind, expected[i].kind) << i;
        EXPECT_EQ(found.animations[i].start, expected[i].start) << i;
        EXPECT_EQ(found.animations[i].end, expected[i].end) << i;
        EXPECT_EQ(found.animations[i].settings.animationName, expected[i].name) << i;
    }
    EXPECT_EQ(found.animations[1].noteKey, morph->keys[2]);
    EXPECT_EQ(found.animations[2].settings.scale, "2");
}

// The object's animations lie on the object beneath the modifier stack; a
// stack that has a track of its own comes first.
TEST(MeshAnimationSettingsTest, TheObjectsAnimationsAreFoundBeneathTheModifiers) {
    // With no track on the stack, the mesh below it serves as the object's track, and its
    // animations get kMeshAnimationObject.
    DeformedNode body;
    DefNoteTrack* below = AddTrack(body.mesh, {{0, "animationName=melt"}, {100, ""}});
    NoteTrackAnimations found;
    CollectNoteTrackAnimations(body.node, found);
    EXPECT_EQ(found.tracks[3], below);
    ASSERT_EQ(found.animations.size(), 1u);
    EXPECT_EQ(found.animations[0].kind, kMeshAnimationObject);
    EXPECT_EQ(found.animations[0].settings.animationName, "melt");

    // Once the stack has a track of its own, that track is preferred to the mesh's. A null node
    // gives an all-null set.
    DefNoteTrack* stack = AddTrack(body.derived, {{0, "animationName=stack"}, {100, ""}});
    EXPECT_EQ(FindNodeAnimationTracks(body.node)[kObjectAnimationTrack], stack);
    EXPECT_EQ(FindNodeAnimationTracks(nullptr), NodeAnimationTracks{});
}

// A kind reads its own track where that holds animations, else the first
// that the Entity page lists; tracks are added one after the other.
TEST(MeshAnimationSettingsTest, EachKindReadsItsOwnTrackElseTheFirstTheEntityPageLists) {
    // The steps build on one another. The first track holds no pair, so nothing is found. Melt on
    // the mesh is then read by every kind, and so is walk on the skin. Sway on the Physique is
    // read by all but the skin, which keeps its own. Smile on the morpher is read by the morpher,
    // the stack and none, with the morpher skipping its track of plain notes. The lookup order is
    // therefore morpher, Physique, skin, then the object.
    DeformedNode body;
    enum Place { kMorpher, kSkin, kPhysique, kStack, kMesh, kNone };
    Animatable* places[] = {body.morpher, body.skin, body.physique, body.derived, body.mesh, nullptr};
    const struct {
        Place addedTo;
        const char* name;  // none: a track of notes that are no animations
        // The track read by a kind whose own is the morpher, the skin, the
        // Physique, the stack, none: the one added at that step.
        int readMorpher, readSkin, readPhysique, readStack, readNone;
    } steps[] = {
        {kMorpher, nullptr, -1, -1, -1, -1, -1},
        {kMesh, "melt", 1, 1, 1, 1, 1},
        {kSkin, "walk", 2, 2, 2, 2, 2},
        {kPhysique, "sway", 3, 2, 3, 3, 3},
        {kMorpher, "smile", 4, 2, 3, 4, 4},
    };
    std::vector<DefNoteTrack*> added;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name ? step.name : "no animation");
        // Each animation track holds one pair from 0 to 100. The other kind holds two notes that
        // name nothing.
        added.push_back(step.name ? AddTrack(places[step.addedTo],
                                             {{0, (std::string("animationName=") + step.name).c_str()}, {100, ""}})
                                  : AddTrack(places[step.addedTo], {{0, "cue"}, {10, ""}}));
        // reads and owns share an index, so row k compares the lookup for places[owns[k]] with the
        // track added at the listed step; -1 means none.
        const int reads[] = {step.readMorpher, step.readSkin, step.readPhysique, step.readStack, step.readNone};
        const Place owns[] = {kMorpher, kSkin, kPhysique, kStack, kNone};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(FindNodeAnimationTrack(body.node, places[owns[k]]),
                      reads[k] < 0 ? nullptr : added[static_cast<size_t>(reads[k])])
                << k;
    }

    HostScene& scene = GetCOREInterface()->NewScene();
    INode* plain = scene.CreateNode("Plain");
    // A node without an object and a null node both give null.
    EXPECT_EQ(FindNodeAnimationTrack(plain, nullptr), nullptr);
    EXPECT_EQ(FindNodeAnimationTrack(nullptr, nullptr), nullptr);
    // Another object's track is not the node's.
    INode* other = scene.CreateNode("Other");
    TriObject* otherMesh = scene.Create<TriObject>();
    other->SetObjectRef(otherMesh);
    // A qualifying track on another node's mesh must not be returned for plain, whose own mesh has
    // none.
    AddTrack(otherMesh, {{0, "animationName=other"}, {100, ""}});
    plain->SetObjectRef(scene.Create<TriObject>());
    EXPECT_EQ(FindNodeAnimationTrack(plain, plain->GetObjectRef()), nullptr);
}

// Storing drops copyFirstKeyToLast when it is false, in any case, but keeps true. It writes each
// note back to the key it was read from and leaves the end keys' notes as they were. The changed
// scale appears only in the second animation's note.
TEST(MeshAnimationSettingsTest, StoringWritesEachNoteBackAndDropsAFalseCopy) {
    DeformedNode body;
    DefNoteTrack* track = AddTrack(body.skin, {{0, "animationName=walk\r\ncopyFirstKeyToLast=FALSE"}, {10, "end"},
                                               {20, "animationName=run\r\ncopyFirstKeyToLast=true"}, {30, ""}});
    NoteTrackAnimations found;
    CollectNoteTrackAnimations(body.node, found);
    ASSERT_EQ(found.animations.size(), 2u);
    found.animations[1].settings.scale = "normalize";
    // A copy keeps the key it writes to.
    std::vector<MeshAnimationSettingsSerializer> copies = found.animations;
    found.animations = copies;
    StoreNoteTrackAnimations(found);
    EXPECT_EQ(track->keys[0]->note, "animationName=walk\r\n");
    EXPECT_EQ(track->keys[1]->note, "end");
    EXPECT_EQ(track->keys[2]->note, "animationName=run\r\nscale=normalize\r\ncopyFirstKeyToLast=true\r\n");
}

// A non-empty scale wins over length. Normalize gives one over the duration in seconds, and a
// positive number is taken as it is. Otherwise, length=4 over two seconds gives 2, and normalize
// in length gives 0.5. A scale of -3 with no length gives 1, and so does a length of -4 with no
// scale.
TEST(MeshAnimationSettingsTest, TimeScaleFromScaleOrLength) {
    // An animation lasts from its start to its end: two seconds end at
    // 9600 ticks.
    constexpr TimeValue kTwoSeconds = 2 * 4800;
    const struct {
        const char* scale;
        const char* length;
        TimeValue start, end;
        float expected;
    } cases[] = {
        {"normalize", "", 0, kTwoSeconds, 0.5f},
        {"NORMALIZE", "9", 0, kTwoSeconds, 0.5f},
        {"", "4", 0, kTwoSeconds, 2.0f},
        {"", "normalize", 0, kTwoSeconds, 0.5f},
        {"-3", "", 0, kTwoSeconds, 1.0f},
        {"3", "4", 0, kTwoSeconds, 3.0f},
        {"", "", 0, kTwoSeconds, 1.0f},
        {"", "-4", 0, kTwoSeconds, 1.0f},
        // A reversed range cannot be stretched; one instant lasts a tick.
        {"normalize", "", 10, 5, 1.0f},
        {"", "4", 10, 5, 1.0f},
        {"normalize", "", 10, 10, 4800.0f},
        {"", "2", 10, 10, 9600.0f},
        // The widest range the host has does not overflow.
        {"", "normalize", TIME_NegInfinity + 1, TIME_PosInfinity, static_cast<float>(4800.0 / 4294967294.0)},
    };
    // Duration is end minus start, in ticks at 4800 per second. Equal times count as one tick, so
    // normalize gives 4800 and length 2 gives 9600. The widest range spans 4294967294 ticks, more
    // than an int holds, and normalize gives 4800 over that count.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ComputeAnimationTimeScale(c.scale, c.length, c.start, c.end), c.expected)
            << c.scale << " / " << c.length;
    // GetAnimationTimeScale reads scale and length from keyed values, and with neither the factor
    // is 1.
    EXPECT_FLOAT_EQ(GetAnimationTimeScale(KeyedValues("length=4"), 0, kTwoSeconds), 2.0f);
    EXPECT_FLOAT_EQ(GetAnimationTimeScale(KeyedValues("animationName=a"), 0, kTwoSeconds), 1.0f);
}

TEST(MeshAnimationSettingsTest, CopyFirstKeyAndSampleInterval) {
    // copyFirstKeyToLast uses the same yes and no words as the other flags, and it is false when
    // absent.
    EXPECT_TRUE(GetCopyFirstKeyToLast(KeyedValues("copyFirstKeyToLast=yes")));
    EXPECT_FALSE(GetCopyFirstKeyToLast(KeyedValues("copyFirstKeyToLast=No")));
    EXPECT_FALSE(GetCopyFirstKeyToLast(KeyedValues("")));
    const struct {
        const char* text;
        float interval;
    } cases[] = {
        {"sampleInterval=0.1\r\nsampleRate=4", 0.1f},
        {"sampleRate=4", 0.25f},
        {"sampleRate=0", 0},
        {"", 0},
        // An interval that is not positive is no interval: the rate decides.
        {"sampleInterval=-1\r\nsampleRate=10", 0.1f},
        {"sampleInterval=0", 0},
    };
    // A positive sampleInterval is used as it is. Otherwise the interval is one over sampleRate,
    // so 4 gives 0.25. A zero or missing rate gives 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GetSampleInterval(KeyedValues(c.text)), c.interval) << c.text;
}
