// Controllers and their keys as the host offers them: every keyframe class
// with its key interface, evaluation at any time, the Euler rotation, nodes
// that animate, IGame's quick-sampled keys, note tracks and the animation
// range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "expect_geometry.h"

#include "IGame/IGame.h"
#include "max.h"

namespace {

// A quarter turn in radians, about pi/2.
constexpr float kQuarterTurn = 1.5707963f;

// Builds a quaternion for a turn of `angle` radians about the z axis.
Quat AboutZ(float angle) { return Quat(AngAxis(Point3(0, 0, 1), angle)); }

std::unique_ptr<KeyframeControl> Keyframes(ULONG_ID classId, ControlKind kind) {
    return std::unique_ptr<KeyframeControl>(static_cast<KeyframeControl*>(NewController(Class_ID(classId, 0), kind)));
}

// Reads key 1 through the key interface as the class's own record.
template <class Record>
Record SecondKey(ULONG_ID classId, ControlKind kind, const Quat& first, const Quat& second) {
    // Keys are added out of time order (300, then 100). Index 1 can then only be the 300 key if
    // the controller sorts its keys by time.
    auto control = Keyframes(classId, kind);
    control->AddKey(300, second);
    control->AddKey(100, first);
    IKeyControl* keys = GetKeyControlInterface(control.get());
    EXPECT_NE(keys, nullptr) << classId;
    // Asking GetInterface for id 0x1060 must return the same pointer as GetKeyControlInterface.
    EXPECT_EQ(static_cast<IKeyControl*>(control->GetInterface(0x1060)), keys);
    Record record;
    // With no key interface the test has already failed; a default record is returned so the
    // caller can go on.
    if (!keys) return record;
    EXPECT_EQ(keys->GetNumKeys(), 2);
    keys->GetKey(1, &record);
    EXPECT_EQ(record.time, 300) << classId;
    // An index outside the keys leaves the record as it was.
    Record untouched;
    untouched.time = -7;
    keys->GetKey(2, &untouched);
    EXPECT_EQ(untouched.time, -7);
    return record;
}

// Reads a float controller at time `t` in absolute mode, starting from a FOREVER interval.
float Evaluate(Control* control, TimeValue t) {
    float value = 0;
    Interval valid = FOREVER;
    control->GetValue(t, &value, valid, CTRL_ABSOLUTE);
    return value;
}

}  // namespace

TEST(HostControllersTest, EveryKeyframeClassHandsOutItsOwnKeyRecords) {
    // Values of every kind are passed to AddKey as a Quat; FloatValue and PointValue pack a float
    // or a point into one.
    const Quat one = FloatValue(1), two = FloatValue(2);
    EXPECT_FLOAT_EQ((SecondKey<ITCBFloatKey>(TCBINTERP_FLOAT_CLASS_ID, ControlKind::Float, one, two).val), 2);
    EXPECT_FLOAT_EQ((SecondKey<IBezFloatKey>(HYBRIDINTERP_FLOAT_CLASS_ID, ControlKind::Float, one, two).val), 2);
    EXPECT_FLOAT_EQ((SecondKey<ILinFloatKey>(LININTERP_FLOAT_CLASS_ID, ControlKind::Float, one, two).val), 2);

    const Quat a = PointValue(Point3(1, 2, 3)), b = PointValue(Point3(4, 5, 6));
    ExpectPoint(SecondKey<ITCBPoint3Key>(TCBINTERP_POSITION_CLASS_ID, ControlKind::Position, a, b).val, 4, 5, 6);
    ExpectPoint(SecondKey<IBezPoint3Key>(HYBRIDINTERP_POSITION_CLASS_ID, ControlKind::Position, a, b).val, 4, 5, 6);
    ExpectPoint(SecondKey<ILinPoint3Key>(LININTERP_POSITION_CLASS_ID, ControlKind::Position, a, b).val, 4, 5, 6);
    ExpectPoint(SecondKey<ITCBScaleKey>(TCBINTERP_SCALE_CLASS_ID, ControlKind::Scale, a, b).val.s, 4, 5, 6);
    ExpectPoint(SecondKey<IBezScaleKey>(HYBRIDINTERP_SCALE_CLASS_ID, ControlKind::Scale, a, b).val.s, 4, 5, 6);
    ExpectPoint(SecondKey<ILinScaleKey>(LININTERP_SCALE_CLASS_ID, ControlKind::Scale, a, b).val.s, 4, 5, 6);

    const Quat turn = AboutZ(kQuarterTurn);
    EXPECT_TRUE((SecondKey<IBezQuatKey>(HYBRIDINTERP_ROTATION_CLASS_ID, ControlKind::Rotation, Quat(), turn).val ==
                 turn));
    EXPECT_TRUE((SecondKey<ILinRotKey>(LININTERP_ROTATION_CLASS_ID, ControlKind::Rotation, Quat(), turn).val == turn));
    // The TCB rotation key stores an angle and an axis, so it is checked as a quarter turn about z
    // rather than by comparing quaternions.
    const AngAxis tcb = SecondKey<ITCBRotKey>(TCBINTERP_ROTATION_CLASS_ID, ControlKind::Rotation, Quat(), turn).val;
    EXPECT_NEAR(tcb.angle, kQuarterTurn, 1e-5);
    ExpectPoint(tcb.axis, 0, 0, 1);

    // A class outside the table evaluates its keys but offers no key interface.
    auto other = Keyframes(0x5555, ControlKind::Float);
    other->AddKey(0, FloatValue(3));
    EXPECT_EQ(GetKeyControlInterface(other.get()), nullptr);
    EXPECT_FLOAT_EQ(Evaluate(other.get(), 100), 3);
    EXPECT_EQ(GetKeyControlInterface(nullptr), nullptr);
}

TEST(HostControllersTest, ControllersEvaluateAtAnyTime) {
    auto weight = Keyframes(HYBRIDINTERP_FLOAT_CLASS_ID, ControlKind::Float);
    // With no keys, the default value holds at every time.
    weight->SetDefault(FloatValue(7));
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), 1234), 7);
    weight->AddKey(4800, FloatValue(100));
    weight->AddKey(0, FloatValue(0));
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), -4800), 0);  // the first key's value before it
    // With 0 at tick 0 and 100 at tick 4800, tick 1200 is a quarter of the way, giving 25.
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), 1200), 25);
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), 4800), 100);
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), 99999), 100);  // the last key's after it
    // A key at an existing time replaces it.
    weight->AddKey(4800, FloatValue(50));
    EXPECT_EQ(weight->GetNumKeys(), 2);
    // After the 4800 key is replaced with 50, tick 2400 is halfway: 50 / 2 = 25.
    EXPECT_FLOAT_EQ(Evaluate(weight.get(), 2400), 25);
    Interval valid = FOREVER;
    float value = 0;
    weight->GetValue(2400, &value, valid);
    // A value between keys is valid only at that instant, so the interval narrows to [2400, 2400].
    EXPECT_EQ(valid.Start(), 2400);
    EXPECT_EQ(valid.End(), 2400);

    auto spin = Keyframes(TCBINTERP_ROTATION_CLASS_ID, ControlKind::Rotation);
    spin->AddKey(0, Quat());
    spin->AddKey(4800, AboutZ(kQuarterTurn));
    Quat half;
    valid = FOREVER;
    spin->GetValue(2400, &half, valid);
    // Halfway between no turn and a quarter turn about z, the angle is kQuarterTurn / 2.
    EXPECT_NEAR(AngAxis(half).angle, kQuarterTurn / 2, 1e-5);

    auto grow = Keyframes(LININTERP_SCALE_CLASS_ID, ControlKind::Scale);
    ScaleValue unit;
    // A scale controller with no keys reads as unit scale (1, 1, 1).
    grow->GetValue(0, &unit, valid);
    ExpectPoint(unit.s, 1, 1, 1);
    grow->AddKey(0, PointValue(Point3(1, 1, 1)));
    grow->AddKey(4800, PointValue(Point3(3, 1, 2)));
    ScaleValue grown;
    grow->GetValue(2400, &grown, valid);
    // Halfway from (1, 1, 1) to (3, 1, 2) gives (2, 1, 1.5).
    ExpectPoint(grown.s, 2, 1, 1.5f);
}

TEST(HostControllersTest, EulerRotationTurnsAboutXThenYThenZ) {
    std::unique_ptr<Control> euler(NewController(Class_ID(EULER_CONTROL_CLASS_ID, 0), ControlKind::Rotation));
    ASSERT_NE(euler->GetXController(), nullptr);
    EXPECT_EQ(euler->GetXController()->ClassID(), Class_ID(HYBRIDINTERP_FLOAT_CLASS_ID, 0));
    // The Euler controller keeps its keys in its three float sub-controllers and offers no key
    // interface of its own.
    EXPECT_EQ(euler->GetInterface(I_KEYCONTROL), nullptr);
    EXPECT_EQ(euler->NumSubs(), 3);
    // X stays at 0.5 and Z runs from 0 to 1 over 4800 ticks, so at 2400 both are 0.5 and Y is 0.
    // The expected matrix applies X first, then Z.
    static_cast<KeyframeControl*>(euler->GetXController())->SetDefault(FloatValue(0.5f));
    auto* z = static_cast<KeyframeControl*>(euler->GetZController());
    z->AddKey(0, FloatValue(0));
    z->AddKey(4800, FloatValue(1.0f));
    Quat q;
    Interval valid = FOREVER;
    euler->GetValue(2400, &q, valid);
    Matrix3 actual, expected = RotateXMatrix(0.5f) * RotateZMatrix(0.5f);
    q.MakeMatrix(actual);
    EXPECT_TRUE(actual.Equals(expected, 1e-5f));
}

TEST(HostControllersTest, NodeTransformsAnimateThroughTheirControllers) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* parent = scene.CreateNode("Parent");
    INode* child = scene.CreateNode("Child", parent);
    Control* tm = parent->GetTMController();
    ASSERT_EQ(tm->ClassID(), Class_ID(PRS_CONTROL_CLASS_ID, 0));
    auto* move = static_cast<KeyframeControl*>(tm->GetPositionController());
    move->AddKey(0, PointValue(Point3(0, 0, 0)));
    move->AddKey(4800, PointValue(Point3(10, 0, 0)));
    auto* euler = new EulerRotationControl;
    auto* z = static_cast<KeyframeControl*>(euler->GetZController());
    z->AddKey(0, FloatValue(0));
    z->AddKey(4800, FloatValue(kQuarterTurn));
    tm->SetRotationController(euler);
    static_cast<KeyframeControl*>(child->GetTMController()->GetPositionController())
        ->SetDefault(PointValue(Point3(1, 0, 0)));

    // The parent's position is halfway from 0 to 10 at tick 2400, giving x = 5.
    ExpectPoint(parent->GetNodeTM(2400).GetTrans(), 5, 0, 0);
    Interval valid = FOREVER;
    Matrix3 end = child->GetNodeTM(4800, &valid);
    // The interval is narrowed to the evaluation time, so its start is 4800.
    EXPECT_EQ(valid.Start(), 4800);
    // The child's (1, 0, 0) turned a quarter with its parent.
    const Point3 offset = end.GetTrans() - Point3(10, 0, 0);
    // At 4800 the parent has turned a quarter about z. The child's (1, 0, 0) becomes (0, 1, 0), so
    // the offset has length 1 and x equal to 0.
    EXPECT_NEAR(offset.Length(), 1, 1e-5);
    EXPECT_NEAR(offset.x, 0, 1e-5);
}

TEST(HostControllersTest, QuickSampledKeysAreTheKeyedTimesWithLocalValues) {
    HostScene& scene = GetCOREInterface()->NewScene();
    // The animation range runs from -480 to 9600 at 480 ticks per frame; IGame must report these
    // same three values.
    scene.animRange = Interval(-480, 9600);
    scene.ticksPerFrame = 480;
    INode* parent = scene.CreateNode("Parent");
    INode* child = scene.CreateNode("Child", parent);
    static_cast<KeyframeControl*>(parent->GetTMController()->GetPositionController())
        ->AddKey(2400, PointValue(Point3(0, 0, 100)));
    auto* move = static_cast<KeyframeControl*>(child->GetTMController()->GetPositionController());
    move->AddKey(0, PointValue(Point3(0, 0, 1)));
    move->AddKey(4800, PointValue(Point3(0, 0, 3)));
    auto* euler = new EulerRotationControl;
    static_cast<KeyframeControl*>(euler->GetYController())->AddKey(1200, FloatValue(0.25f));
    child->GetTMController()->SetRotationController(euler);

    // Switches IGame to OpenGL axes; the host's z axis then comes out as IGame's y axis. The
    // setting is put back at the end of the test.
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    IGameScene* igame = GetIGameInterface();
    igame->SetInitialiseFails(false);
    ASSERT_TRUE(igame->InitialiseIGame());
    EXPECT_EQ(igame->GetSceneStartTime(), -480);
    EXPECT_EQ(igame->GetSceneEndTime(), 9600);
    EXPECT_EQ(igame->GetSceneTicks(), 480);
    EXPECT_EQ(GetCOREInterface()->GetAnimRange().End(), 9600);

    IGameControl* control = igame->GetIGameNode(child)->GetIGameControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetMaxControl(IGAME_POS), move);
    EXPECT_EQ(control->GetMaxControl(IGAME_ROT), euler);
    EXPECT_EQ(control->GetMaxControl(IGAME_EULER_Y), euler->GetYController());
    IGameKeyTab keys;
    // Quick sampling returns only the child's own keyed times. The parent's key at 2400 and its
    // 100 in z do not appear, because values are local to the parent.
    ASSERT_TRUE(control->GetQuickSampledKeys(keys, IGAME_POS));
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys[0].t, 0);
    // Relative to the parent, in IGame's axes: the host's z is IGame's y.
    ExpectPoint(keys[1].sampleKey.pval, 0, 3, 0);
    // Only the Y sub-controller has a key, so rotation gives one sample, at tick 1200. Its angle
    // is 0.25, compared without sign.
    ASSERT_TRUE(control->GetQuickSampledKeys(keys, IGAME_ROT));
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys[0].t, 1200);
    EXPECT_NEAR(std::fabs(AngAxis(keys[0].sampleKey.qval).angle), 0.25f, 1e-5);
    // Scale has no keys: sampling returns false and leaves the table empty.
    EXPECT_FALSE(control->GetQuickSampledKeys(keys, IGAME_SCALE));
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_TRUE(control->IsAnimated(IGAME_POS));
    EXPECT_FALSE(control->IsAnimated(IGAME_SCALE));
    // Full sampling runs over the animation range, every frame of the step.
    ASSERT_TRUE(control->GetFullSampledKeys(keys, 5, IGAME_POS));
    ASSERT_EQ(keys.Count(), 5);
    EXPECT_EQ(keys[0].t, -480);
    EXPECT_EQ(keys[4].t, 9120);
    igame->ReleaseIGame();
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_MAX);
}

TEST(HostControllersTest, NoteTracksLiveOnNodesObjectsAndModifiers) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* node = scene.CreateNode("Body");
    TriObject* mesh = scene.Create<TriObject>();
    IDerivedObject* derived = scene.Create<IDerivedObject>(mesh);
    auto* skin = new SkinModifier;
    derived->AddModifier(skin);
    node->SetObjectRef(derived);
    // Node, mesh object and modifier each take a note track through the same Animatable calls.
    for (Animatable* owner : {static_cast<Animatable*>(node), static_cast<Animatable*>(mesh),
                              static_cast<Animatable*>(skin)}) {
        EXPECT_FALSE(owner->HasNoteTracks());
        auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        track->AddNote(10, "b");
        track->AddNote(10, "c");
        // Notes are added as b and c at tick 10, then a at tick 0. Reading back gives a, b, c:
        // sorted by time, with equal times kept in the order added.
        track->AddNote(0, "a");
        owner->AddNoteTrack(track);
        ASSERT_TRUE(owner->HasNoteTracks());
        auto* back = static_cast<DefNoteTrack*>(owner->GetNoteTrack(0));
        ASSERT_EQ(back->NumKeys(), 3);
        // Time order; equal times in the order added.
        EXPECT_STREQ(back->keys[0]->note, "a");
        EXPECT_STREQ(back->keys[1]->note, "b");
        EXPECT_STREQ(back->keys[2]->note, "c");
        // A negative index returns null rather than a track.
        EXPECT_EQ(owner->GetNoteTrack(-1), nullptr);
    }
    // Deleting the node's only track leaves it with no tracks.
    node->DeleteNoteTrack(node->GetNoteTrack(0));
    EXPECT_FALSE(node->HasNoteTracks());
    EXPECT_EQ(node->NumNoteTracks(), 0);
}
