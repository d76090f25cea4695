// Two morphed sheets in one export, the first of them refused (a vertex not
// finite once placed) or written: what the export tells of each sheet's
// clips and morphers (morphers left out of the poses, clip settings used
// otherwise, a pose clip and a skeleton clip of one name and two lengths)
// names each sheet only for what is its own, and a refused sheet for
// nothing but its refusal. The engine reads the sheet that is written with
// its own clips.
#include <OgreMesh.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClipSheet.h"
#include "MorphedSheet.h"
#include "message_boxes.h"
#include "modifier.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;

using Notes = std::vector<std::pair<TimeValue, const char*>>;

// Where a refused sheet holds its number that is not finite once placed (the
// object offset's scale takes it past the floats): in its own corner, met
// as its faces are written, or in the corner of its upper morpher's target,
// met once its poses' notes are taken.
enum class Refusal { None, Base, Target };

struct SheetSpec {
    const char* name;
    int morphers = 1;        // each toward a target of its own, the upper one keyed
    bool skinned = false;    // to "Bone", which rises over the second
    Refusal refused = Refusal::None;
    Notes morpherNotes = {};  // on the upper morpher
    Notes skinNotes = {};
};

struct PerMeshCase {
    const char* name;
    std::vector<SheetSpec> sheets;
    // Each message box the export shows, but for a refusal's, as it starts
    // and the lines it must hold; a heading absent here must not be shown.
    std::vector<std::pair<std::string, std::vector<std::string>>> warnings;
    // The vertex clips the engine reads from the last sheet's mesh.
    testexport::Clips lastVertexClips;
};
void PrintTo(const PerMeshCase& c, std::ostream* os) { *os << c.name; }

const char* const kMorphers = "These nodes have more than one morpher, and their poses come from one:";
const char* const kAdjusted = "These animations are written otherwise than their note keys and settings ask:";
const char* const kLengths =
    "These meshes have a skeleton animation and a vertex animation of one name with different lengths:";
const char* const kRefused = "The mesh ";

class PerMeshNotesEngineTest : public testexport::SceneExportTest,
                               public ::testing::WithParamInterface<PerMeshCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
        bone = scene->CreateNode("Bone");
        auto* position = static_cast<KeyframeControl*>(bone->GetTMController()->GetPositionController());
        position->AddKey(0, PointValue(Point3()));
        position->AddKey(4800, PointValue(Point3(0, 0, 1)));
        scene->animRange = Interval(0, 4800);
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    static void AddNotes(Animatable* owner, const Notes& keys) {
        if (keys.empty()) return;
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        for (const auto& [time, note] : keys) notes->AddNote(time, note);
        owner->AddNoteTrack(notes);
    }

    void AddSheet(const SheetSpec& spec) {
        INode* sheet = scene->CreateNode(spec.name);
        testexport::SetLocal(sheet, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
        TriObject* base = testexport::MorphSheet(*scene, 0, 0, 0);
        if (spec.refused == Refusal::Base) base->mesh.verts[5] = Point3(3e38f, 1, 0);
        if (spec.refused != Refusal::None) sheet->SetObjOffsetScale(ScaleValue(Point3(2, 2, 2)));
        auto* derived = scene->Create<IDerivedObject>(base);
        sheet->SetObjectRef(derived);
        MorpherModifier* upper = nullptr;
        for (int m = 0; m < spec.morphers; ++m) {
            INode* target = scene->CreateNode((std::string(spec.name) + " Target " + std::to_string(m)).c_str());
            TriObject* shape = testexport::MorphSheet(*scene, 0.2f * float(m + 1), 0.1f, 0);
            if (spec.refused == Refusal::Target && m + 1 == spec.morphers) shape->mesh.verts[5] = Point3(3e38f, 1, 0);
            target->SetObjectRef(shape);
            upper = new MorpherModifier;
            auto* weight = static_cast<KeyframeControl*>(upper->AddChannel(target).weight.get());
            weight->AddKey(0, FloatValue(0));
            weight->AddKey(4800, FloatValue(100));
            derived->AddModifier(upper);
        }
        if (upper) AddNotes(upper, spec.morpherNotes);
        if (spec.skinned) {
            auto* skin = new SkinModifier;
            skin->skinInitTM = sheet->GetObjectTM(0);
            skin->AddBone(bone, bone->GetNodeTM(0));
            skin->weights.assign(base->mesh.verts.size(), {BoneWeight{0, 1.0f}});
            derived->AddModifier(skin);
            AddNotes(skin, spec.skinNotes);
        }
    }

    INode* bone = nullptr;
};

TEST_P(PerMeshNotesEngineTest, EachMeshIsNamedOnlyForItsOwn) {
    const PerMeshCase& c = GetParam();
    for (const SheetSpec& sheet : c.sheets) AddSheet(sheet);
    SetSceneSettings("upAxis=y");
    bool refused = false;
    for (const SheetSpec& sheet : c.sheets) refused = refused || sheet.refused != Refusal::None;
    EXPECT_EQ(ExportFromFolder(), refused ? 0 : 1);

    std::vector<std::string> shown;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes())
        if (box.text.rfind(kRefused, 0) != 0) shown.push_back(box.text);
    ASSERT_EQ(shown.size(), c.warnings.size()) << ::testing::PrintToString(shown);
    for (size_t w = 0; w < shown.size(); ++w) {
        const auto& [start, lines] = c.warnings[w];
        EXPECT_EQ(shown[w].rfind(start, 0), 0u) << shown[w];
        // Its lines, each on one of its own, and no more.
        std::string list = shown[w].substr(0, shown[w].find("\n\n"));
        std::string expected = start;
        for (const std::string& line : lines) expected += "\n" + line;
        EXPECT_EQ(list, expected);
    }
    for (const SheetSpec& sheet : c.sheets) {
        SCOPED_TRACE(sheet.name);
        EXPECT_EQ(fs::exists(directory / (std::string(sheet.name) + ".mesh")), sheet.refused == Refusal::None);
    }
    const SheetSpec& last = c.sheets.back();
    const fs::path skeleton = directory / (std::string(last.name) + ".skeleton");
    testexport::EngineClips engine(directory, last.name, last.skinned ? skeleton : fs::path());
    testexport::ExpectClips(engine.Vertex(), c.lastVertexClips, "vertex");
}

const Notes kHalfLong{{0, "animationName=talk\r\nlength=0.5"}, {4800, ""}};
const Notes kTalk{{0, "animationName=talk"}, {4800, ""}};

INSTANTIATE_TEST_SUITE_P(
    Sheets, PerMeshNotesEngineTest,
    ::testing::Values(
        PerMeshCase{"MorphersLeftOutOfARefusedMesh",
                    {{"Cloth", 2, false, Refusal::Target}, {"Flag", 2}},
                    {{kMorphers,
                      {"\"Flag\": its poses come from the morpher that is modifier 1 of its stack, counted from the "
                       "top; the morpher that is modifier 2 is left out"}}},
                    {{"Flag", 1.0f}}},
        PerMeshCase{"MorphersLeftOutOfTwoMeshes",
                    {{"Cloth", 2}, {"Flag", 2}},
                    {{kMorphers,
                      {"\"Cloth\": its poses come from the morpher that is modifier 1 of its stack, counted from the "
                       "top; the morpher that is modifier 2 is left out",
                       "\"Flag\": its poses come from the morpher that is modifier 1 of its stack, counted from the "
                       "top; the morpher that is modifier 2 is left out"}}},
                    {{"Flag", 1.0f}}},
        // The skin's clips are taken before the faces are written, and
        // named once.
        PerMeshCase{"ClipChangesOfARefusedMesh",
                    {{"Cloth", 1, true, Refusal::Base, {}, {{0, "animationName=a\r\nlength=-1"}, {4800, ""}}},
                     {"Flag", 1, true, Refusal::None, {}, {{0, "animationName=b\r\nlength=-1"}, {4800, ""}}}},
                    {{kAdjusted,
                      {"the animation \"b\" of \"Flag\" (0 to 1 seconds): its setting length is '-1', not above 0, "
                       "so the export used the length of its note keys, 1 seconds"}}},
                    // The poses read the skin's track as well.
                    {{"b", 1.0f}}},
        PerMeshCase{"ClipChangesOfTheMeshBeforeAreItsOwn",
                    {{"Cloth", 1, false, Refusal::None, {{0, "animationName=a\r\nlength=-1"}, {4800, ""}}},
                     {"Flag", 1, false, Refusal::None, {{0, "animationName=b"}, {4800, ""}}}},
                    {{kAdjusted,
                      {"the animation \"a\" of \"Cloth\" (0 to 1 seconds): its setting length is '-1', not above 0, "
                       "so the export used the length of its note keys, 1 seconds"}}},
                    {{"b", 1.0f}}},
        // The mesh before holds a pose clip "talk" half a second long: it is
        // no clip of the later mesh, whose skeleton's "talk" lasts a second.
        PerMeshCase{"VertexClipsOfTheMeshBeforeAreNotTheLaterOnes",
                    {{"Cloth", 1, false, Refusal::None, kHalfLong}, {"Flag", 0, true, Refusal::None, {}, kTalk}},
                    {},
                    {}},
        PerMeshCase{"OnlyTheLaterMeshsClipLengthsDiffer",
                    {{"Cloth", 1, true, Refusal::None, kTalk, kTalk}, {"Flag", 1, true, Refusal::None, kHalfLong, kTalk}},
                    {{kLengths,
                      {"the mesh \"Flag\": the animation \"talk\" of its skeleton Flag.skeleton lasts 1 seconds, its "
                       "pose animation of that name 0.5 seconds"}}},
                    {{"talk", 0.5f}}}),
    [](const ::testing::TestParamInfo<PerMeshCase>& info) { return std::string(info.param.name); });

}  // namespace
