// Every clip set up is written as set up, or a warning line says what was
// written instead: note tracks that hold keys but no clips, clip settings
// that cannot be used as written, adjustments of sampling, length and range,
// morphers left out of the poses, and a skeleton clip and a vertex clip of
// one name and two lengths. Each case's warnings are checked word by word
// against the clips the engine reads back from the binary files; where a
// line names a value, the value is changed and the line changes with it.

#include <OgreMesh.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClipSheet.h"
#include "message_boxes.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;
using testexport::Clips;
using testexport::NoteTrackSpec;
using testexport::Owner;

constexpr float kTick = 1.0f / 4800;

// The warnings, each its heading, its lines and its closing words.
struct Warning {
    const char* start;
    const char* end;
};
const Warning kUncounted = {
    "These note tracks hold keys but no animation, so each node named was written with one animation over the "
    "scene's range:",
    "\n\nA note track holds animations when it has an even number of keys and the note of every first key of a pair "
    "sets animationName. Mend the notes and export again."};
const Warning kAdjusted = {
    "These animations are written otherwise than their note keys and settings ask:",
    "\n\nThe rest of each animation is written as set. Where what is written is not what you meant, mend what is "
    "named and export again."};
const Warning kMorphers = {
    "These nodes have more than one morpher, and their poses come from one:",
    "\n\nThe engine's poses are the targets of one morpher. Move the targets into one morpher, or set the node's "
    "vertexAnimationType to morph to sample the whole stack, and export again."};
const Warning kLengths = {
    "These meshes have a skeleton animation and a vertex animation of one name with different lengths:",
    "\n\nAn entity of the mesh plays the two as one animation state, as long as the skeleton's animation. Give "
    "them one length, or names of their own, and export again."};

struct ExpectedWarning {
    const Warning* warning;
    std::vector<const char*> lines;
};

// The key frames of the first track of a clip: in the skeleton text written,
// and as the engine reads the skeleton (whose optimiser drops key frames
// within a small distance of both neighbours) and the mesh; -1: no clip of
// that name, kUnchecked: not looked at.
struct KeyFrames {
    const char* clip;
    int skeletonText;
    int skeleton;
    int vertex;
};
constexpr int kUnchecked = -2;

// The key frames of the first track of the clip in a skeleton text; -1
// without the clip.
int TextKeyFrames(const fs::path& skeletonText, const std::string& clip) {
    TiXmlDocument document;
    if (!document.LoadFile(skeletonText.string().c_str())) return -1;
    const TiXmlElement* animations = document.RootElement()->FirstChildElement("animations");
    for (const TiXmlElement* a = animations ? animations->FirstChildElement("animation") : nullptr; a;
         a = a->NextSiblingElement("animation")) {
        if (clip != a->Attribute("name")) continue;
        const TiXmlElement* track = a->FirstChildElement("tracks")->FirstChildElement("track");
        int count = 0;
        for (const TiXmlElement* k = track ? track->FirstChildElement("keyframes")->FirstChildElement("keyframe")
                                           : nullptr;
             k; k = k->NextSiblingElement("keyframe"))
            ++count;
        return count;
    }
    return -1;
}

void ExpectCount(int got, int want, const char* what) {
    if (want != kUnchecked) {
        EXPECT_EQ(got, want) << what;
    }
}

// A change of every note's text, and what it changes in the warnings.
struct Variant {
    const char* note;
    const char* changedNote;
    const char* line;
    const char* changedLine;
};

struct WarningCase {
    const char* name;
    testexport::SheetSetup setup;
    Clips vertex;
    Clips skeleton;  // checked when the sheet is skinned
    std::vector<ExpectedWarning> warnings;
    std::vector<KeyFrames> keyFrames = {};
    // The poses of the mesh, by name.
    std::vector<const char*> poses = {};
    std::vector<Variant> variants = {};
    // The states of an entity of the mesh with its skeleton; none: unchecked.
    Clips entity = {};
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class ClipWarningsEngineTest : public testexport::SceneExportTest,
                               public ::testing::WithParamInterface<WarningCase> {
protected:
    // The texts of the export's message boxes, in order.
    std::string ExportedWarnings(const testexport::SheetSetup& setup) {
        scene = &GetCOREInterface()->NewScene();
        EXPECT_TRUE(testexport::BuildClipSheet(*scene, setup));
        SetSceneSettings("upAxis=y");
        Win32StandIn::ResetMessageBoxes();
        // Skeleton files go to the current folder.
        const fs::path previous = fs::current_path();
        fs::current_path(directory);
        EXPECT_EQ(Export(), 1);
        fs::current_path(previous);
        std::string boxes;
        for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text + "\n--\n";
        Win32StandIn::ResetMessageBoxes();
        return boxes;
    }
};

std::string Expected(const std::vector<ExpectedWarning>& warnings) {
    std::string boxes;
    for (const ExpectedWarning& w : warnings) {
        boxes += w.warning->start;
        for (const char* line : w.lines) boxes += std::string("\n") + line;
        boxes += std::string(w.warning->end) + "\n--\n";
    }
    return boxes;
}

TEST_P(ClipWarningsEngineTest, TheWarningSaysWhatWasWrittenOtherwiseThanSetUp) {
    const WarningCase& c = GetParam();
    const std::string boxes = ExportedWarnings(c.setup);
    EXPECT_EQ(boxes, Expected(c.warnings));

    {
        const fs::path skeleton = directory / "Sheet.skeleton";
        ASSERT_EQ(fs::exists(skeleton), c.setup.skin);
        testexport::EngineClips engine(directory, "Sheet", c.setup.skin ? skeleton : fs::path());
        testexport::ExpectClips(engine.Vertex(), c.vertex, "vertex");
        if (c.setup.skin) testexport::ExpectClips(engine.Skeleton(), c.skeleton, "skeleton");
        if (!c.entity.empty()) testexport::ExpectClips(engine.Entity(), c.entity, "entity");
        for (const KeyFrames& k : c.keyFrames) {
            SCOPED_TRACE(k.clip);
            ExpectCount(TextKeyFrames(directory / "Sheet.skeleton.xml", k.clip), k.skeletonText, "text");
            ExpectCount(engine.SkeletonKeyFrames(k.clip), k.skeleton, "skeleton");
            ExpectCount(engine.VertexKeyFrames(k.clip), k.vertex, "vertex");
        }
        if (!c.poses.empty()) {
            EXPECT_EQ(engine.Poses(), std::vector<std::string>(c.poses.begin(), c.poses.end()));
        }
    }

    // A value the warning names, changed in the notes, changes its line.
    for (const Variant& v : c.variants) {
        SCOPED_TRACE(v.changedNote);
        testexport::SheetSetup changed = c.setup;
        std::vector<std::string> notes;
        for (NoteTrackSpec& track : changed.tracks)
            for (auto& key : track.keys) notes.push_back(Replaced(key.second, v.note, v.changedNote));
        size_t i = 0;
        for (NoteTrackSpec& track : changed.tracks)
            for (auto& key : track.keys) key.second = notes[i++].c_str();
        const std::string expected = Expected(c.warnings);
        ASSERT_NE(expected.find(v.line), std::string::npos);
        EXPECT_EQ(ExportedWarnings(changed), Replaced(expected, v.line, v.changedLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipWarningsEngineTest,
    ::testing::Values(
        // Clips as set up: no warning.
        WarningCase{"ClipsAsSetUpWarnOfNothing",
                    {true, 1, "",
                     {{Owner::Skin, {{0, "animationName=walk\r\nsampleInterval=0.25"}, {4800, ""}}},
                      {Owner::Morpher, {{0, "animationName=walk\r\ncopyFirstKeyToLast=no"}, {4800, ""}}}}},
                    {{"walk", 1.0f}},
                    {{"walk", 1.0f}},
                    {},
                    {{"walk", 5, 5, 3}}},
        // A note track that nearly holds clips: the whole range is one clip
        // named after the node, and the warning says which track and why.
        WarningCase{"AMisspelledAnimationNameGivesOneWholeClip",
                    {true, 1, "",
                     {{Owner::Skin,
                       {{0, "animatonName=jump"}, {2400, ""}, {2400, "animationName=land"}, {4800, ""}}}}},
                    {{"Sheet", 1.0f}},
                    {{"Sheet", 1.0f}},
                    {{&kUncounted,
                      {"\"Sheet\": note track 1 of its skin holds 4 keys but no animation, as the note of its key 1, "
                       "at 0 seconds, sets no animationName; the export wrote the whole range, 0 to 1 seconds, as "
                       "the one animation \"Sheet\""}}}},
        WarningCase{"AMisspelledLaterKeyIsNamed",
                    {false, 0, "morphOnly",
                     {{Owner::BaseObject,
                       {{0, "animationName=jump"}, {2400, ""}, {2400, "animatonName=land"}, {4800, ""}}}}},
                    {{"Sheet", 1.0f}},
                    {},
                    {{&kUncounted,
                      {"\"Sheet\": note track 1 of its object holds 4 keys but no animation, as the note of its key "
                       "3, at 0.5 seconds, sets no animationName; the export wrote the whole range, 0 to 1 "
                       "seconds, as the one animation \"Sheet\""}}}},
        WarningCase{"AnOddNumberOfKeysGivesOneWholeClip",
                    {false, 1, "",
                     {{Owner::Morpher, {{0, "animationName=jump"}, {2400, ""}, {2400, "animationName=land"}}}}},
                    {{"Sheet", 1.0f}},
                    {},
                    {{&kUncounted,
                      {"\"Sheet\": note track 1 of its morpher holds 3 keys but no animation, as their count is "
                       "odd, and each animation takes two; the export wrote the whole range, 0 to 1 seconds, as "
                       "the one animation \"Sheet\""}}}},
        // Settings that cannot be used as written: read as ever, and named
        // with what was used instead. The poses read the skin's track too,
        // and each clip is named once.
        WarningCase{
            "UnusableSettingsAreNamedWithWhatWasUsed",
            {true, 0, "",
             {{Owner::Skin,
               {{0, "animationName=a\r\nlength=-1"}, {1200, ""},
                {1200, "animationName=b\r\nscale=-2\r\nsampleInterval=-0.1"}, {2400, ""},
                {2400, "animationName=c\r\nlenght=2\r\nsampleRat=30\r\ncopyFirstKeyToLast=ture\r\n"
                       "removeBoneTranslation Bip01 Foot=xz"},
                {3600, ""},
                {3600, "animationName=d\r\nsampleRate=30fps\r\nexportBone Bip01 Hand=fals\r\nexportBone Bone=off"},
                {4800, ""}}}}},
            {},
            {{"a", 0.25f}, {"b", 0.25f}, {"c", 0.25f}, {"d", 0.25f}},
            {{&kAdjusted,
              {"the animation \"a\" of \"Sheet\" (0 to 0.25 seconds): its setting length is '-1', not above 0, so "
               "the export used the length of its note keys, 0.25 seconds",
               "the animation \"b\" of \"Sheet\" (0.25 to 0.5 seconds): its setting scale is '-2', not above 0, so "
               "the export used the length of its note keys, 0.25 seconds; its setting sampleInterval is '-0.1', "
               "not above 0, so the export used the key times",
               "the animation \"c\" of \"Sheet\" (0.5 to 0.75 seconds): its setting copyFirstKeyToLast is 'ture', "
               "none of true, false, yes, no, 1 and 0, so it was read as true; its setting removeBoneTranslation "
               "Bip01 Foot=xz names no node of the scene, and was not used; lenght='2' is no setting of an "
               "animation, and was not used; sampleRat='30' is no setting of an animation, and was not used",
               "the animation \"d\" of \"Sheet\" (0.75 to 1 seconds): its setting exportBone Bip01 Hand=fals names "
               "no node of the scene, and was not used; its setting exportBone Bone is 'off', none of true, false, "
               "yes, no, 1 and 0, so it was read as true; its setting sampleRate is '30fps', read as 30; its "
               "setting sampleRate is '30fps', which does not divide its 0.25 seconds: the export took a sample "
               "every 0.03125 seconds"}}},
            {{"a", 2, 2, -1}, {"d", 9, 9, -1}},
            {},
            {{"length=-1", "length=0", "'-1'", "'0'"},
             {"scale=-2", "scale=0", "'-2'", "'0'"},
             {"30fps", "7fps", "'30fps', read as 30; its setting sampleRate is '30fps', which does not divide its "
                               "0.25 seconds: the export took a sample every 0.03125",
              "'7fps', read as 7; its setting sampleRate is '7fps', which does not divide its 0.25 seconds: the "
              "export took a sample every 0.125"},
             {"=ture", "=fals", "'ture'", "'fals'"},
             {"lenght", "lenth", "lenght=", "lenth="}}},
        // A rate that is not above 0 leaves the clip to the node's sampling;
        // a scale set wins over a length.
        WarningCase{"ARateNotAboveZeroTakesTheNodesSampling",
                    {true, 0, "",
                     {{Owner::Skin, {{0, "animationName=r\r\nsampleRate=0\r\nscale=1\r\nlength=3"}, {4800, ""}}}},
                     "skeletonAnimationSampleInterval=0.125"},
                    {},
                    {{"r", 1.0f}},
                    {{&kAdjusted,
                      {"the animation \"r\" of \"Sheet\" (0 to 1 seconds): its setting length is '3', and was not "
                       "used, as its setting scale is set; its setting sampleRate is '0', not above 0, so the export "
                       "used a sample every 0.125 seconds"}}},
                    {{"r", 9, 9, -1}},
                    {},
                    {{"sampleRate=0", "sampleRate=-4", "'0'", "'-4'"}, {"length=3", "length=5", "'3'", "'5'"}}},
        // Adjustments of sampling, length and range.
        WarningCase{
            "AdjustmentsAreNamedWithTheValueAskedAndUsed",
            {true, 0, "",
             {{Owner::Skin,
               {{0, "animationName=fine\r\nsampleRate=1000000"}, {1200, ""},
                {1200, "animationName=instant"}, {1200, ""},
                {2400, "animationName=rounded\r\nsampleInterval=0.3"}, {7200, ""}}}}},
            {},
            {{"fine", 0.25f}, {"instant", kTick}, {"rounded", 1.0f}},
            {{&kAdjusted,
              {"the animation \"fine\" of \"Sheet\" (0 to 0.25 seconds): its setting sampleRate is '1000000', a "
               "sample every 1e-06 seconds, finer than a tick: the export took one sample per tick, every "
               "0.000208333 seconds",
               "the animation \"instant\" of \"Sheet\" (0.25 to 0.25 seconds): its two note keys lie at one time, "
               "0.25 seconds: the export wrote it 0.000208333 seconds long",
               "the animation \"rounded\" of \"Sheet\" (0.5 to 1.5 seconds): its setting sampleInterval is '0.3', "
               "which does not divide its 1 seconds: the export took a sample every 0.25 seconds; it runs past the "
               "scene's range, 0 to 1 seconds, and the export kept its length, 1 seconds"}}},
            {{"fine", 1201, kUnchecked, -1}, {"instant", 1, 1, -1}, {"rounded", 5, 5, -1}},
            {},
            {{"sampleRate=1000000", "sampleRate=20000", "'1000000', a sample every 1e-06", "'20000', a sample every 5e-05"},
             {"sampleInterval=0.3", "sampleInterval=0.4", "'0.3', which does not divide its 1 seconds: the export took a "
                                                          "sample every 0.25",
              "'0.4', which does not divide its 1 seconds: the export took a sample every 0.333333"}}},
        // A clip that starts before the scene's range, as well as one that
        // ends past it; one within it is not named.
        WarningCase{"AClipStartingBeforeTheRangeIsNamed",
                    {true, 0, "",
                     {{Owner::Skin,
                       {{-1200, "animationName=early"}, {1200, ""}, {1200, "animationName=inside"}, {4800, ""}}}}},
                    {},
                    {{"early", 0.5f}, {"inside", 0.75f}},
                    {{&kAdjusted,
                      {"the animation \"early\" of \"Sheet\" (-0.25 to 0.25 seconds): it runs past the scene's "
                       "range, 0 to 1 seconds, and the export kept its length, 0.5 seconds"}}}},
        // In pose mode the poses come from one morpher: the others are named.
        WarningCase{"AMorpherBelowAnotherIsNamed",
                    {false, 2, "", {}},
                    {{"Sheet", 1.0f}},
                    {},
                    {{&kMorphers,
                      {"\"Sheet\": its poses come from the morpher that is modifier 1 of its stack, counted from "
                       "the top; the morpher that is modifier 2 is left out"}}},
                    {},
                    {"Smile", "Frown"}},
        WarningCase{"AMorpherBelowAnotherUnderASkinIsNamed",
                    {true, 2, "", {}},
                    {{"Sheet", 1.0f}},
                    {{"Sheet", 1.0f}},
                    {{&kMorphers,
                      {"\"Sheet\": its poses come from the morpher that is modifier 2 of its stack, counted from "
                       "the top; the morpher that is modifier 3 is left out"}}},
                    {},
                    {"Smile", "Frown"}},
        // Morph mode samples the whole stack: no morpher is left out.
        WarningCase{"MorphModeLeavesNoMorpherOut", {false, 2, "morph", {}}, {{"Sheet", 1.0f}}, {}, {}},
        // A skeleton clip and a pose clip of one name play as one state, as
        // long as the skeleton's clip.
        WarningCase{"ClipsOfOneNameAndTwoLengthsAreNamed",
                    {true, 1, "",
                     {{Owner::Skin, {{0, "animationName=talk"}, {4800, ""}}},
                      {Owner::Morpher, {{0, "animationName=talk\r\nlength=0.5"}, {4800, ""}}}}},
                    {{"talk", 0.5f}},
                    {{"talk", 1.0f}},
                    {{&kLengths,
                      {"the mesh \"Sheet\": the animation \"talk\" of its skeleton Sheet.skeleton lasts 1 seconds, "
                       "its pose animation of that name 0.5 seconds"}}},
                    {},
                    {},
                    {{"length=0.5", "length=2", "name 0.5 seconds", "name 2 seconds"}},
                    {{"talk", 1.0f}}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
