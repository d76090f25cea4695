// Which note track each kind of mesh animation is cut from, as the engine
// sees it: the names and lengths of the vertex animation states of the
// binary mesh and the skeleton animation states of the binary skeleton. A
// kind keeps its own track (the morpher's for poses, the skin's for the
// skeleton, the object reference's for morphs) where that holds clips, and
// else takes the first track the Entity page lists (morpher, Physique, skin,
// the object beneath the modifiers), so that a morph-mode node with a
// morpher track and clips on the object below the modifiers are exported.

#include <filesystem>
#include <string>
#include <vector>

#include "ClipSheet.h"
#include "scene_export_fixture.h"
#include "message_boxes.h"
#include "scenefile.h"

namespace {

namespace fs = std::filesystem;
using testexport::Clips;
using testexport::Owner;
using testexport::NoteTrackSpec;

// What the engine reads for one exported node.
struct NodeClips {
    const char* node;
    Clips vertex;
    Clips skeleton;  // none: no skeleton is written
    bool hasSkeleton;
};

struct TrackCase {
    const char* name;
    // A scene file to export; none: the morphed sheet, built as below.
    const char* sceneFile;
    bool skin, morpher;
    const char* animationType;
    std::vector<NoteTrackSpec> tracks;
    std::vector<NodeClips> expected;
    // The lines of the warning that names the clips left out; none: no warning.
    std::vector<const char*> leftOut = {};
    // What the warning says of why, once for each kind of clip it lists.
    std::vector<const char*> why = {};
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

constexpr float kTick = 1.0f / 4800;

const std::string kLeftOutStart = "These animations are left out of the skeletons and meshes written:";
const std::string kLeftOutEnd = "The other animations are written; mend these and export again.";
const char* const kNameTaken = "The engine takes no skeleton or mesh with two animations of one name. ";
const char* const kNotFinite = "Every setting of an animation that is a number must be finite. ";
const char* const kLengthOverflows = "An animation's length, once its settings are applied, must be a finite number. ";

class ClipTracksEngineTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<TrackCase> {
protected:
    // The morphed sheet of the case.
    bool BuildSheet() {
        const TrackCase& c = GetParam();
        return testexport::BuildClipSheet(*scene, {c.skin, c.morpher ? 1 : 0, c.animationType, c.tracks});
    }

    int ExportHere() {
        // Skeleton files go to the current folder.
        const fs::path previous = fs::current_path();
        fs::current_path(directory);
        const int exported = Export();
        fs::current_path(previous);
        return exported;
    }
};

TEST_P(ClipTracksEngineTest, TheEngineGetsTheClipsOfTheTrackEachKindReads) {
    const TrackCase& c = GetParam();
    if (c.sceneFile) {
        std::string error;
        ASSERT_TRUE(scenefile::LoadSceneFile(std::string(TAVREL_SOURCE_DIR) + "/" + c.sceneFile, *GetCOREInterface(),
                                             error))
            << error;
        scene = &GetCOREInterface()->Scene();
    } else {
        ASSERT_TRUE(BuildSheet());
    }
    SetSceneSettings("upAxis=y");
    Win32StandIn::ResetMessageBoxes();
    ASSERT_EQ(ExportHere(), 1);
    std::string boxes;
    // What else these set-ups are warned of is the clip warnings test's.
    for (const auto& box : Win32StandIn::RecordedMessageBoxes())
        if (box.text.rfind(kLeftOutStart, 0) == 0) boxes += box.text;
    std::string leftOut;
    for (const char* line : c.leftOut) leftOut += std::string("\n") + line;
    std::string why;
    for (const char* sentence : c.why) why += sentence;
    EXPECT_EQ(boxes, leftOut.empty() ? "" : kLeftOutStart + leftOut + "\n\n" + why + kLeftOutEnd);
    Win32StandIn::ResetMessageBoxes();

    const std::string scene = testexport::ReadFile(directory / "Level.scene");
    for (const NodeClips& node : c.expected) {
        SCOPED_TRACE(node.node);
        EXPECT_NE(scene.find("meshFile=\"" + std::string(node.node) + ".mesh\""), std::string::npos);
        const fs::path skeleton = directory / (std::string(node.node) + ".skeleton");
        ASSERT_EQ(fs::exists(skeleton), node.hasSkeleton);
        ASSERT_TRUE(fs::exists(directory / (std::string(node.node) + ".mesh")));
        testexport::EngineClips engine(directory, node.node, node.hasSkeleton ? skeleton : fs::path());
        testexport::ExpectClips(engine.Vertex(), node.vertex, "vertex");
        if (node.hasSkeleton) testexport::ExpectClips(engine.Skeleton(), node.skeleton, "skeleton");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, ClipTracksEngineTest,
    ::testing::Values(
        // Morph mode reads the node's object reference, which for a node with
        // modifiers is the stack: it takes the morpher's clips; the skeleton
        // keeps the skin's.
        TrackCase{"MorphModeTakesTheMorphersClips", nullptr, true, true, "morph",
                  {{Owner::Morpher, {{0, "animationName=widen"}, {4800, ""}}},
                   {Owner::Skin, {{0, "animationName=walk\r\nscale=2"}, {2400, ""}}}},
                  {{"Sheet", {{"widen", 1.0f}}, {{"walk", 1.0f}}, true}}},
        TrackCase{"MorphOnlyTakesTheMorphersClips", nullptr, false, true, "morphOnly",
                  {{Owner::Morpher, {{1200, "animationName=widen\r\nlength=2"}, {3600, ""}}}},
                  {{"Sheet", {{"widen", 2.0f}}, {}, false}}},
        // The project's animated scene: its morph clip is the morpher's
        // "widen" (not one clip "Body" over the scene's 2.1 seconds), its
        // skeleton clips the skin's; "Rig", a Physique without a track, takes
        // the clip on the object beneath it.
        TrackCase{"TheAnimatedSceneMorphsWithItsMorphersClip", "tests/platform/fixtures/animated-scene.json", false,
                  false, "", {},
                  {{"Body", {{"widen", 1.0f}}, {{"run", 1.0f}, {"walk", 2 * 4799.0f / 4800}}, true},
                   {"Rig", {}, {{"melt", 4799.0f / 4800}}, true}}},
        // Clips on the object beneath the modifiers reach every kind whose
        // own track holds none: morph and skeleton, pose and skeleton (past a
        // morpher track that holds no clips), and poses without a skin.
        TrackCase{"BaseObjectClipsReachMorphAndSkeleton", nullptr, true, true, "morph",
                  {{Owner::BaseObject, {{0, "animationName=melt"}, {3600, ""}}}},
                  {{"Sheet", {{"melt", 0.75f}}, {{"melt", 0.75f}}, true}}},
        TrackCase{"BaseObjectClipsReachPoseAndSkeleton", nullptr, true, true, "",
                  {{Owner::Morpher, {{0, "cue"}, {2400, "cue"}}},
                   {Owner::BaseObject, {{1200, "animationName=blink\r\nscale=2"}, {3600, ""}}}},
                  {{"Sheet", {{"blink", 1.0f}}, {{"blink", 1.0f}}, true}}},
        TrackCase{"BaseObjectClipsReachPoses", nullptr, false, true, "",
                  {{Owner::BaseObject, {{0, "animationName=blink"}, {2400, ""}, {2400, "animationName=wink"}, {4800, ""}}}},
                  {{"Sheet", {{"blink", 0.5f}, {"wink", 0.5f}}, {}, false}}},
        // Own tracks that hold clips keep them, whatever else has some.
        TrackCase{"OwnTracksKeepTheirClips", nullptr, true, true, "",
                  {{Owner::Morpher, {{0, "animationName=smile"}, {2400, ""}}},
                   {Owner::Skin, {{2400, "animationName=walk"}, {4800, ""}, {4800, "animationName=run"}, {9600, ""}}},
                   {Owner::BaseObject, {{0, "animationName=melt"}, {4800, ""}}}},
                  {{"Sheet", {{"smile", 0.5f}}, {{"run", 1.0f}, {"walk", 0.5f}}, true}}},
        TrackCase{"MorphKeepsTheTrackOfAnObjectWithoutModifiers", nullptr, false, false, "morphOnly",
                  {{Owner::BaseObject, {{0, "animationName=melt"}, {2400, ""}}}},
                  {{"Sheet", {{"melt", 0.5f}}, {}, false}}},
        // Tracks of another object, of a bone and of the node itself are none
        // of the sheet's: one clip over the range, named after the node.
        TrackCase{"TracksElsewhereAreNotTheNodes", nullptr, true, true, "morph",
                  {{Owner::OtherObject, {{0, "animationName=other"}, {2400, ""}}},
                   {Owner::Bone, {{0, "animationName=bone"}, {2400, ""}}},
                   {Owner::SheetNode, {{0, "animationName=node"}, {2400, ""}}}},
                  {{"Sheet", {{"Sheet", 1.0f}}, {{"Sheet", 1.0f}}, true},
                   {"Smile", {}, {}, false}}},
        TrackCase{"NoTracksOneClipOverTheRange", nullptr, true, true, "", {},
                  {{"Sheet", {{"Sheet", 1.0f}}, {{"Sheet", 1.0f}}, true}}},
        // An empty note track counts for nothing; a clip of one instant
        // lasts a tick, a clip where nothing moves its range.
        TrackCase{"EmptyAndInstantClips", nullptr, true, true, "",
                  {{Owner::Morpher, {}},
                   {Owner::BaseObject,
                    {{2400, "animationName=still"}, {2400, ""}, {6000, "animationName=after"}, {8400, ""}}}},
                  {{"Sheet", {{"after", 0.5f}, {"still", kTick}}, {{"after", 0.5f}, {"still", kTick}}, true}}},
        // The engine takes no skeleton or mesh with two animations of one
        // name: the first of a track is written, the others are left out.
        TrackCase{"OfClipsOfOneNameTheFirstIsWritten", nullptr, true, true, "",
                  {{Owner::Morpher, {{0, "animationName=smile"}, {2400, ""}, {2400, "animationName=smile"}, {4800, ""}}},
                   {Owner::Skin,
                    {{0, "animationName=walk"}, {1200, ""}, {1200, "animationName=look"}, {2400, ""},
                     {2400, "animationName=look\r\nscale=2"}, {4800, ""}, {4800, "animationName=look"}, {6000, ""}}}},
                  {{"Sheet", {{"smile", 0.5f}}, {{"look", 0.25f}, {"walk", 0.25f}}, true}, {"Smile", {}, {}, false}},
                  {"the animation \"look\" of \"Sheet\" (0.5 to 1 seconds): an earlier animation of its note track "
                   "has that name",
                   "the animation \"look\" of \"Sheet\" (1 to 1.25 seconds): an earlier animation of its note track "
                   "has that name",
                   "the animation \"smile\" of \"Sheet\" (0.5 to 1 seconds): an earlier animation of its note track "
                   "has that name"},
                  {kNameTaken}},
        // A clip whose number settings are not finite, or whose time scale
        // makes its length infinite, is left out alone, taking no name from
        // a later clip; the node's other clips and the other node's mesh
        // are written as without it.
        TrackCase{"ClipsWhoseSettingsAreNotFiniteAreLeftOut", nullptr, true, true, "",
                  {{Owner::Morpher,
                    {{0, "animationName=smile"}, {2400, ""}, {2400, "animationName=frown\r\nscale=nan"}, {4800, ""}}},
                   {Owner::Skin,
                    {{0, "animationName=walk\r\nlength=inf"}, {600, ""},
                     {600, "animationName=walk"}, {1200, ""},
                     {1200, "animationName=jog\r\nlength=1e39"}, {1800, ""},
                     {1800, "animationName=hop\r\nscale=inf"}, {2400, ""},
                     {2400, "animationName=skip\r\nlength=NaN"}, {3000, ""},
                     {3000, "animationName=sway\r\nsampleInterval=nan"}, {3600, ""},
                     {3600, "animationName=rock\r\nsampleRate=inf"}, {4200, ""},
                     {4200, "animationName=run\r\nscale=2"}, {4800, ""},
                     {4800, "animationName=leap\r\nscale=3e38"}, {14400, ""}}}},
                  {{"Sheet", {{"smile", 0.5f}}, {{"run", 0.25f}, {"walk", 0.125f}}, true}, {"Smile", {}, {}, false}},
                  {"the animation \"walk\" of \"Sheet\" (0 to 0.125 seconds): its setting length is 'inf', not a "
                   "finite number",
                   "the animation \"jog\" of \"Sheet\" (0.25 to 0.375 seconds): its setting length is '1e39', not a "
                   "finite number",
                   "the animation \"hop\" of \"Sheet\" (0.375 to 0.5 seconds): its setting scale is 'inf', not a "
                   "finite number",
                   "the animation \"skip\" of \"Sheet\" (0.5 to 0.625 seconds): its setting length is 'NaN', not a "
                   "finite number",
                   "the animation \"sway\" of \"Sheet\" (0.625 to 0.75 seconds): its setting sampleInterval is "
                   "'nan', not a finite number",
                   "the animation \"rock\" of \"Sheet\" (0.75 to 0.875 seconds): its setting sampleRate is 'inf', "
                   "not a finite number",
                   "the animation \"leap\" of \"Sheet\" (1 to 3 seconds): its setting scale is '3e38', which makes "
                   "its length too large a number",
                   "the animation \"frown\" of \"Sheet\" (0.5 to 1 seconds): its setting scale is 'nan', not a "
                   "finite number"},
                  {kNotFinite, kLengthOverflows}},
        // The warning says why for each kind of clip it lists, and only
        // for those.
        TrackCase{"TheWarningSaysWhyOfTheKindsItLists", nullptr, true, true, "",
                  {{Owner::Morpher, {{0, "animationName=smile"}, {2400, ""}}},
                   {Owner::Skin,
                    {{0, "animationName=walk"}, {2400, ""}, {2400, "animationName=walk"}, {4800, ""},
                     {4800, "animationName=leap\r\nscale=3e38"}, {14400, ""}}}},
                  {{"Sheet", {{"smile", 0.5f}}, {{"walk", 0.5f}}, true}, {"Smile", {}, {}, false}},
                  {"the animation \"walk\" of \"Sheet\" (0.5 to 1 seconds): an earlier animation of its note track "
                   "has that name",
                   "the animation \"leap\" of \"Sheet\" (1 to 3 seconds): its setting scale is '3e38', which makes "
                   "its length too large a number"},
                  {kNameTaken, kLengthOverflows}},
        // A skeleton whose every clip is left out is written without any.
        TrackCase{"ASkeletonWithEveryClipLeftOut", nullptr, true, true, "",
                  {{Owner::Morpher, {{0, "animationName=smile"}, {2400, ""}}},
                   {Owner::Skin, {{0, "animationName=walk\r\nscale=inf"}, {4800, ""}}}},
                  {{"Sheet", {{"smile", 0.5f}}, {}, true}},
                  {"the animation \"walk\" of \"Sheet\" (0 to 1 seconds): its setting scale is 'inf', not a finite "
                   "number"},
                  {kNotFinite}},
        // Morph animations, which always sample, the same; a clip that two
        // kinds read is named once.
        TrackCase{"MorphClipsWhoseSettingsAreNotFiniteAreLeftOut", nullptr, true, false, "morph",
                  {{Owner::BaseObject,
                    {{0, "animationName=melt\r\nlength=-inf"}, {2400, ""}, {2400, "animationName=melt"}, {4800, ""}}}},
                  {{"Sheet", {{"melt", 0.5f}}, {{"melt", 0.5f}}, true}},
                  {"the animation \"melt\" of \"Sheet\" (0 to 0.5 seconds): its setting length is '-inf', not a "
                   "finite number"},
                  {kNotFinite}}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

}  // namespace
