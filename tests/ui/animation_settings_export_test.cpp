// A user edits a skinned character's mesh animations in the Object Settings
// command, and the export then writes them as edited: the engine reads the
// skeleton and shows the names, scaled lengths, bone tracks and key frames
// the user asked for.
#include "object_settings_test_support.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreDataStream.h>
#include <OgreKeyFrame.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgrePose.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeleton.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineCharacter.h"
#include "IGame/IGame.h"
#include "ConversionEngine.h"
#include "KeyTimes.h"
#include "MorphedSheet.h"
#include "ObjectSettingsDialog.h"
#include "SkinnedCharacter.h"
#include "TavrelSceneExporter.h"
#include "commctrl.h"
#include "control_texts.h"
#include "dialog_ids.h"

namespace {

using namespace Win32StandIn;
namespace fs = std::filesystem;

// What the host's track view does: a pair of note keys deleted, the track
// keeping the rest in order.
void DeleteKeyPair(DefNoteTrack* track, int first) {
    delete track->keys[first];
    delete track->keys[first + 1];
    track->keys.Delete(first, 2);
}

class AnimationSettingsExportTest : public testdialogs::ObjectSettingsCommandTest {
protected:
    void SetUp() override {
        ObjectSettingsCommandTest::SetUp();
        GetIGameInterface()->SetInitialiseFails(false);
        directory = fs::temp_directory_path() / "tavrel_scene_tests" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(directory);
        fs::create_directories(directory);
    }

    // Exports as the host's export command would.
    int Export() {
        Tavrel::TavrelSceneExporter exporter;
        return exporter.DoExport((directory / "Level.SCENE").string().c_str(), nullptr, GetCOREInterface(), TRUE, 0);
    }

    fs::path directory;
};

const Ogre::NodeAnimationTrack* TrackOf(Ogre::Skeleton& skeleton, Ogre::Animation* animation, const char* bone) {
    const unsigned short handle = skeleton.getBone(bone)->getHandle();
    return animation->hasNodeTrack(handle) ? animation->getNodeTrack(handle) : nullptr;
}

const Ogre::TransformKeyFrame* KeyOf(const Ogre::NodeAnimationTrack* track, unsigned short index) {
    return track->getNodeKeyFrame(index);
}

TEST_F(AnimationSettingsExportTest, TheExportWritesTheAnimationsAsTheUserEditedThem) {
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    // The animations the host's user made on the skin's note track: a stale
    // bone rule names a bone the scene no longer has.
    DefNoteTrack* notes = testdialogs::AddTrack(
        c.skin, {{0, "animationName=walk\r\nscale=2\r\nexportBone Tail=false"},
                 {4800, ""},
                 {6000, "animationName=old"},
                 {8400, ""},
                 {9600, "animationName=wave\r\nsampleInterval=0.25\r\nexportBone Hips=false"},
                 {14400, ""}});
    // In the track view the user removes "old" and adds "jump" after the
    // wave, with the bone keys it plays.
    DeleteKeyPair(notes, 2);
    notes->AddNote(16800, "animationName=jump");
    notes->AddNote(19200, "");
    testexport::PositionOf(c.hips)->AddKey(16800, PointValue(Point3(2, 1.5f, 1.6f)));
    testexport::PositionOf(c.hips)->AddKey(19200, PointValue(Point3(2.5f, 1.5f, 1.6f)));
    scene->animRange = Interval(0, 19200);

    GetCOREInterface()->SelectNode(c.body);
    RunCommand({
        ChooseTab(IDC_OBJECT_TABS, "Entity"),
        // walk: renamed, four seconds long, the hips' vertical motion
        // removed, the spine alone left out.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 0), ClickOn(IDC_EDIT_MESH_ANIMATION),
        TypeInto(IDC_ANIMATION_NAME, "stroll"), ChooseItem(IDC_TIME_SCALE, "Length"),
        TypeInto(IDC_TIME_SCALE_VALUE, "4"),
        ClickOn(IDC_ADD_REMOVE_BONE_TRANSLATION), TypeInto(IDC_BONE_NAME, "Hips"),
        CheckBox(IDC_REMOVE_TRANSLATION_Z), PressOk(),
        ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "Spine"), UncheckBox(IDC_BONE_TREE), PressOk(),
        PressOk(),
        // wave: normalized to a second, 8 samples a second, the hips' rule
        // deleted, the chest's tree left out but for its arm, the hips'
        // sideways motion removed.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 1), ClickOn(IDC_EDIT_MESH_ANIMATION),
        ChooseItem(IDC_TIME_SCALE, "Normalize"), ChooseItem(IDC_ANIMATION_SAMPLING, "Samples Per Second"),
        TypeInto(IDC_ANIMATION_SAMPLING_VALUE, "8"), TypeInto(IDC_ANIMATION_BONES, ""),
        ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "Chest"), PressOk(),
        ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "ArmL"), ClickOn(IDC_BONE_INCLUDE),
        UncheckBox(IDC_BONE_TREE), PressOk(),
        ClickOn(IDC_ADD_REMOVE_BONE_TRANSLATION), TypeInto(IDC_BONE_NAME, "Hips"),
        CheckBox(IDC_REMOVE_TRANSLATION_X), PressOk(),
        PressOk(),
        // jump: played at half speed, its last frame its first.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 2), ClickOn(IDC_EDIT_MESH_ANIMATION),
        ChooseItem(IDC_TIME_SCALE, "Scale"), TypeInto(IDC_TIME_SCALE_VALUE, "0.5"),
        CheckBox(IDC_COPY_FIRST_KEY_TO_LAST), PressOk(),
        PressOk(),
    });

    // The note keys as edited; the stale bone stays as text.
    ASSERT_EQ(notes->NumKeys(), 6);
    EXPECT_STREQ(notes->keys[0]->note,
                 "animationName=stroll\r\nlength=4\r\nexportBone Tail=false\r\nexportBone Spine=false\r\n"
                 "removeBoneTranslation Hips=z\r\n");
    EXPECT_STREQ(notes->keys[2]->note,
                 "animationName=wave\r\nscale=normalize\r\nexportBoneTree Chest=false\r\nexportBone ArmL=true\r\n"
                 "removeBoneTranslation Hips=x\r\nsampleRate=8\r\n");
    EXPECT_STREQ(notes->keys[4]->note, "animationName=jump\r\nscale=0.5\r\ncopyFirstKeyToLast=true\r\n");
    for (int odd : {1, 3, 5}) EXPECT_STREQ(notes->keys[odd]->note, "") << odd;

    ASSERT_EQ(Export(), 1);
    testexport::EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
    Ogre::Skeleton& skeleton = engine.Skeleton();
    EXPECT_EQ(engine.Mesh().getSkeletonName(), "Body.skeleton");

    // The names as edited, the removed one gone, each length scaled.
    std::set<std::string> names;
    for (unsigned short i = 0; i < skeleton.getNumAnimations(); ++i) names.insert(skeleton.getAnimation(i)->getName());
    EXPECT_EQ(names, (std::set<std::string>{"stroll", "wave", "jump"}));
    Ogre::Animation* stroll = skeleton.getAnimation("stroll");
    Ogre::Animation* wave = skeleton.getAnimation("wave");
    Ogre::Animation* jump = skeleton.getAnimation("jump");
    EXPECT_NEAR(stroll->getLength(), 4.0f, 1e-4);
    EXPECT_NEAR(wave->getLength(), 1.0f, 1e-4);
    EXPECT_NEAR(jump->getLength(), 0.5f * 2400 / 4800, 1e-5);

    // stroll: the spine alone is left out, so the arm below it keeps its
    // track; the hips move, but never up (the engine's y).
    EXPECT_EQ(TrackOf(skeleton, stroll, "Spine"), nullptr);
    ASSERT_NE(TrackOf(skeleton, stroll, "ArmL"), nullptr);
    const Ogre::NodeAnimationTrack* strollHips = TrackOf(skeleton, stroll, "Hips");
    ASSERT_NE(strollHips, nullptr);
    ASSERT_EQ(strollHips->getNumKeyFrames(), 5);
    for (unsigned short k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(KeyOf(strollHips, k)->getTime(), 4.0f * 1200 * k / 4800, 1e-4);
        // The hips' horizontal motion (0.5 along the host's y over the
        // second) stays, in the body's turned frame.
        const Ogre::Vector3 moved = KeyOf(strollHips, k)->getTranslate();
        EXPECT_NEAR(moved.y, 0, 1e-6);
        EXPECT_NEAR(std::hypot(moved.x, moved.z), 0.5f * k / 4, 1e-4);
    }

    // wave: the chest's tree has no tracks but for the arm; the hips, whose
    // rule the user deleted, have theirs, sampled 8 times a second and never
    // moving sideways (host and engine x).
    for (const char* left : {"Chest", "Neck", "Head", "HandL"})
        EXPECT_EQ(TrackOf(skeleton, wave, left), nullptr) << left;
    EXPECT_NE(TrackOf(skeleton, wave, "ArmL"), nullptr);
    const Ogre::NodeAnimationTrack* waveHips = TrackOf(skeleton, wave, "Hips");
    ASSERT_NE(waveHips, nullptr);
    Tavrel::KeyTimeList samples;
    Tavrel::BuildSampleTimes(samples, 1.0f / 8, 9600, 14400);
    ASSERT_EQ(waveHips->getNumKeyFrames(), samples.size());
    for (unsigned short k = 0; k < waveHips->getNumKeyFrames(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(KeyOf(waveHips, k)->getTime(), (samples[k] - 9600) / 4800.0f, 1e-4);
        EXPECT_NEAR(KeyOf(waveHips, k)->getTranslate().x, 0, 1e-6);
    }
    // The hips end 1 above their bound place (host z): the last sample is
    // the end.
    EXPECT_EQ(samples.back(), 14400);
    EXPECT_NEAR(KeyOf(waveHips, waveHips->getNumKeyFrames() - 1)->getTranslate().y, 1.0f, 1e-5);

    // jump: its last frame holds its first pose, not the hips' last key.
    const Ogre::NodeAnimationTrack* jumpHips = TrackOf(skeleton, jump, "Hips");
    ASSERT_NE(jumpHips, nullptr);
    ASSERT_EQ(jumpHips->getNumKeyFrames(), 2);
    EXPECT_NEAR(KeyOf(jumpHips, 1)->getTime(), 0.25f, 1e-5);
    const Ogre::Vector3 first = KeyOf(jumpHips, 0)->getTranslate();
    EXPECT_GT(first.length(), 0.5f);
    EXPECT_NEAR((KeyOf(jumpHips, 1)->getTranslate() - first).length(), 0, 1e-5);
}

// A clip on the mesh object beneath the skin is listed on the Entity page,
// and the skeleton, whose skin has no clips, is cut by it as edited there.
TEST_F(AnimationSettingsExportTest, AClipOnTheObjectBeneathTheSkinIsListedAndExportedAsEdited) {
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    DefNoteTrack* notes = testdialogs::AddTrack(c.derived->GetObjRef(), {{0, "animationName=walk"}, {4800, ""}});
    GetCOREInterface()->SelectNode(c.body);
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItemAt(IDC_MESH_ANIMATIONS, 0),
                ClickOn(IDC_EDIT_MESH_ANIMATION), TypeInto(IDC_ANIMATION_NAME, "stroll"),
                ChooseItem(IDC_TIME_SCALE, "Length"), TypeInto(IDC_TIME_SCALE_VALUE, "4"), PressOk(), PressOk()});
    EXPECT_STREQ(notes->keys[0]->note, "animationName=stroll\r\nlength=4\r\n");

    ASSERT_EQ(Export(), 1);
    testexport::EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
    ASSERT_EQ(engine.Skeleton().getNumAnimations(), 1);
    EXPECT_EQ(engine.Skeleton().getAnimation(0)->getName(), "stroll");
    EXPECT_NEAR(engine.Skeleton().getAnimation(0)->getLength(), 4.0f, 1e-4);
    EXPECT_NE(TrackOf(engine.Skeleton(), engine.Skeleton().getAnimation(0), "Hips"), nullptr);
}

// The engine takes no skeleton with two animations of one name, so the
// dialog refuses a name that another animation of its note track has, with
// the names the page holds now; it stores nothing then. A name of an
// animation on another track of the node is the user's to share: the engine
// plays a skeleton and a vertex animation of one name as one.
TEST_F(AnimationSettingsExportTest, ANameAnotherAnimationOfTheTrackHasIsRefused) {
    testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    DefNoteTrack* notes = testdialogs::AddTrack(
        c.skin, {{0, "animationName=walk\r\nscale=2"}, {4800, ""}, {4800, "animationName=look"}, {9600, ""}});
    DefNoteTrack* base = testdialogs::AddTrack(c.derived->GetObjRef(), {{0, "animationName=melt"}, {2400, ""}});
    GetCOREInterface()->SelectNode(c.body);
    ClearRecordedMessageBoxes();
    RunCommand({
        ChooseTab(IDC_OBJECT_TABS, "Entity"),
        // walk: "look" and " look " are the track's other animation's; the
        // base object's "melt" is another track's.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 0), ClickOn(IDC_EDIT_MESH_ANIMATION),
        ChooseItem(IDC_TIME_SCALE, "Length"), TypeInto(IDC_TIME_SCALE_VALUE, "3"),
        TypeInto(IDC_ANIMATION_NAME, "look"), PressOk(), TypeInto(IDC_ANIMATION_NAME, " look "), PressOk(),
        TypeInto(IDC_ANIMATION_NAME, "melt"), PressOk(),
        // look: "melt" is walk's now, though not stored yet; its own name
        // is its own to keep.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 1), ClickOn(IDC_EDIT_MESH_ANIMATION),
        TypeInto(IDC_ANIMATION_NAME, "melt"), ChooseItem(IDC_TIME_SCALE, "Scale"),
        TypeInto(IDC_TIME_SCALE_VALUE, "4"), PressOk(), TypeInto(IDC_ANIMATION_NAME, "look"), PressOk(),
        // melt, of the base object's track, may share walk's name.
        ChooseItemAt(IDC_MESH_ANIMATIONS, 2), ClickOn(IDC_EDIT_MESH_ANIMATION), PressOk(),
        PressOk(),
    });
    ASSERT_EQ(RecordedMessageBoxes().size(), 3u);
    for (const MessageBoxRecord& box : RecordedMessageBoxes()) {
        EXPECT_EQ(box.caption, "Data Entry Error");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    }
    EXPECT_EQ(RecordedMessageBoxes()[0].text,
              "Another animation of this note track is named \"look\". Enter a name of its own.");
    EXPECT_EQ(RecordedMessageBoxes()[1].text, RecordedMessageBoxes()[0].text);
    EXPECT_EQ(RecordedMessageBoxes()[2].text,
              "Another animation of this note track is named \"melt\". Enter a name of its own.");
    EXPECT_STREQ(notes->keys[0]->note, "animationName=melt\r\nlength=3\r\n");
    EXPECT_STREQ(notes->keys[2]->note, "animationName=look\r\nscale=4\r\n");
    EXPECT_STREQ(base->keys[0]->note, "animationName=melt\r\n");

    ClearRecordedMessageBoxes();
    ASSERT_EQ(Export(), 1);
    EXPECT_TRUE(RecordedMessageBoxes().empty());
    testexport::EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
    Ogre::AnimationStateSet states;
    engine.Skeleton()._initAnimationState(&states);
    std::map<std::string, float> lengths;
    for (const auto& [name, state] : states.getAnimationStates()) lengths[name] = state->getLength();
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths["melt"], 3.0f, 1e-4);
    EXPECT_NEAR(lengths["look"], 4.0f, 1e-4);
}

// A node with two morphers: the Entity page lists the clips of the upper
// one (the first from the top of the stack), and the mesh's poses and pose
// clips come from that same morpher, so the clip the user edits is the one
// the engine plays, over the poses of the targets it blends. Either morpher
// may be the upper one.
struct MorpherOrderCase {
    const char* name;
    bool wideOnTop;  // else the morpher toward "Smile" and "Frown" is
    const char* listed;
    // The poses the engine gets: name and number of vertices it moves.
    std::vector<std::pair<std::string, size_t>> poses;
    // The influence of each pose at the clip's end.
    std::vector<float> influencesAtEnd;
};
void PrintTo(const MorpherOrderCase& c, std::ostream* os) { *os << c.name; }

class TwoMorphersExportTest : public AnimationSettingsExportTest,
                              public ::testing::WithParamInterface<MorpherOrderCase> {};

TEST_P(TwoMorphersExportTest, TheListedMorpherGivesThePosesAndTheClipAsEdited) {
    const MorpherOrderCase& c = GetParam();
    INode* face = scene->CreateNode("Face");
    TriObject* base = testexport::MorphSheet(*scene, 0, 0, 0);
    auto* derived = scene->Create<IDerivedObject>(base);
    face->SetObjectRef(derived);
    // Toward "Wide": the ends of the second row lifted.
    INode* wide = scene->CreateNode("Wide");
    wide->SetObjectRef(testexport::MorphSheet(*scene, 0, 0.5f, 0));
    auto* toWide = new MorpherModifier;
    auto* weight = static_cast<KeyframeControl*>(toWide->AddChannel(wide).weight.get());
    weight->AddKey(0, FloatValue(0));
    weight->AddKey(4800, FloatValue(100));
    // A modifier added later lies on top.
    if (!c.wideOnTop) derived->AddModifier(toWide);
    MorpherModifier* toSmile = testexport::MorphTowardSmileAndFrown(*scene, derived, 0);
    if (c.wideOnTop) derived->AddModifier(toWide);
    MorpherModifier* upper = c.wideOnTop ? toWide : toSmile;
    MorpherModifier* lower = c.wideOnTop ? toSmile : toWide;
    ASSERT_EQ(derived->GetModifier(0), upper);
    DefNoteTrack* lowerNotes = testdialogs::AddTrack(lower, {{0, "animationName=blink"}, {2400, ""}});
    DefNoteTrack* upperNotes = testdialogs::AddTrack(upper, {{0, c.listed}, {4800, ""}});
    scene->animRange = Interval(0, 4800);

    {
        Tavrel::ObjectSettings settings;
        Tavrel::ObjectSettingsDialog dialog(settings, face);
        HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        HWND list = GetDlgItem(dialog.entityPage.window, IDC_MESH_ANIMATIONS);
        ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
        EXPECT_EQ("animationName=" + ListViewItemText(list, 0, 0), c.listed);
        EXPECT_EQ(ListViewItemText(list, 0, 1), "Morpher");
        DestroyWindow(window);
    }
    GetCOREInterface()->SelectNode(face);
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItemAt(IDC_MESH_ANIMATIONS, 0),
                ClickOn(IDC_EDIT_MESH_ANIMATION), TypeInto(IDC_ANIMATION_NAME, "beam"),
                ChooseItem(IDC_TIME_SCALE, "Length"), TypeInto(IDC_TIME_SCALE_VALUE, "2"), PressOk(), PressOk()});
    EXPECT_STREQ(upperNotes->keys[0]->note, "animationName=beam\r\nlength=2\r\n");
    EXPECT_STREQ(lowerNotes->keys[0]->note, "animationName=blink");

    ASSERT_EQ(Export(), 1);
    Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
    auto* file = new std::ifstream(directory / "Face.mesh", std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream("Face.mesh", file, true));
    Ogre::MeshPtr mesh =
        Ogre::MeshManager::getSingleton().create("face", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    engine.meshSerializer().importMesh(stream, mesh.get());

    // The animation state an entity gets is the edited clip alone.
    Ogre::AnimationStateSet states;
    mesh->_initAnimationState(&states);
    ASSERT_EQ(states.getAnimationStates().size(), 1u);
    ASSERT_TRUE(states.hasAnimationState("beam"));
    EXPECT_NEAR(states.getAnimationState("beam")->getLength(), 2.0f, 1e-5);

    // The poses are the upper morpher's targets, and its weights blend them:
    // at the clip's end each at its weight there.
    ASSERT_EQ(mesh->getPoseList().size(), c.poses.size());
    for (size_t i = 0; i < c.poses.size(); ++i) {
        EXPECT_EQ(mesh->getPoseList()[i]->getName(), c.poses[i].first) << i;
        EXPECT_EQ(mesh->getPoseList()[i]->getVertexOffsets().size(), c.poses[i].second) << i;
    }
    Ogre::VertexAnimationTrack* track = mesh->getAnimation("beam")->getVertexTrack(1);
    ASSERT_NE(track, nullptr);
    ASSERT_GE(track->getNumKeyFrames(), 2u);
    const auto* last = track->getVertexPoseKeyFrame(static_cast<unsigned short>(track->getNumKeyFrames() - 1));
    EXPECT_NEAR(last->getTime(), 2.0f, 1e-5);
    std::vector<float> influences(c.poses.size(), 0);
    for (const Ogre::VertexPoseKeyFrame::PoseRef& ref : last->getPoseReferences())
        if (ref.poseIndex < influences.size()) influences[ref.poseIndex] = ref.influence;
    for (size_t i = 0; i < influences.size(); ++i) EXPECT_NEAR(influences[i], c.influencesAtEnd[i], 1e-5) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TwoMorphersExportTest,
    ::testing::Values(MorpherOrderCase{"AddedLast", true, "animationName=grin", {{"Wide", 2}}, {1.0f}},
                      // Smile moves the middle column, Frown that and the
                      // second row's ends.
                      MorpherOrderCase{"AddedFirst", false, "animationName=smile", {{"Smile", 2}, {"Frown", 4}},
                                       {0.5f, 0.8f}}),
    [](const ::testing::TestParamInfo<MorpherOrderCase>& info) { return std::string(info.param.name); });

}  // namespace
