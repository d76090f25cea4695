// The times at which animations are exported: key times of a node's
// transform, of float controllers, their clipping, and evenly spaced samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "max.h"

using namespace Tavrel;

namespace {

// Makes a keyframe controller of the given class and kind and adds one key at each given time, in
// the order given: a plain Quat for rotations and the point (1, 2, 3) for every other kind.
// Several tests pass the times unsorted so that their results show the sorting done downstream.
KeyframeControl* Keyed(const Class_ID& id, ControlKind kind, std::initializer_list<TimeValue> times) {
    auto* control = static_cast<KeyframeControl*>(NewController(id, kind));
    for (TimeValue t : times) control->AddKey(t, kind == ControlKind::Rotation ? Quat() : PointValue(Point3(1, 2, 3)));
    return control;
}

class KeyTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &GetCOREInterface()->NewScene();
        node = scene->CreateNode("Box");
        // Initialisation is made to succeed here so that the EXPECT_TRUE in NodeKeyTimes holds for
        // every test of this fixture.
        GetIGameInterface()->SetInitialiseFails(false);
    }
    void TearDown() override { GetIGameInterface()->ReleaseIGame(); }

    Control* Transform() { return node->GetTMController(); }
    // IGame is initialised afresh on each call, before the node is looked up, so a node created
    // mid-test is also found. Any times passed in take part in the result.
    KeyTimeList NodeKeyTimes(KeyTimeList times = {}) {
        EXPECT_TRUE(GetIGameInterface()->InitialiseIGame());
        CollectTransformKeyTimes(times, GetIGameInterface()->GetIGameNode(node));
        return times;
    }

    HostScene* scene = nullptr;
    INode* node = nullptr;
};

}  // namespace

TEST_F(KeyTimesTest, ATransformsKeysComeSortedOnce) {
    Transform()->SetPositionController(Keyed(Class_ID(LININTERP_POSITION_CLASS_ID, 0), ControlKind::Position, {0, 4800}));
    Transform()->SetRotationController(Keyed(Class_ID(TCBINTERP_ROTATION_CLASS_ID, 0), ControlKind::Rotation, {4800, 2400}));
    // The position keys 0 and 4800 and the rotation keys 4800 and 2400 merge into one sorted list.
    // The shared 4800 appears once.
    EXPECT_EQ(NodeKeyTimes(), (KeyTimeList{0, 2400, 4800}));
    // Times already in the list take part.
    EXPECT_EQ(NodeKeyTimes({9600, 2400}), (KeyTimeList{0, 2400, 4800, 9600}));
    // A node that is not animated has no key times.
    node = scene->CreateNode("Still");
    // `node` now points at a fresh node with no controllers set, so the collection adds nothing.
    EXPECT_TRUE(NodeKeyTimes().empty());
}

TEST_F(KeyTimesTest, EulerRotationsGiveTheKeysOfTheirAxes) {
    auto* euler = static_cast<EulerRotationControl*>(NewController(Class_ID(EULER_CONTROL_CLASS_ID, 0), ControlKind::Rotation));
    euler->SetAxisController(2, Keyed(Class_ID(LININTERP_FLOAT_CLASS_ID, 0), ControlKind::Float, {300, 900}));
    euler->SetAxisController(0, Keyed(Class_ID(TCBINTERP_FLOAT_CLASS_ID, 0), ControlKind::Float, {600}));
    Transform()->SetRotationController(euler);
    // The node's key times merge the Z axis's 300 and 900 with the X axis's 600 in time order. No
    // Y axis controller is set.
    EXPECT_EQ(NodeKeyTimes(), (KeyTimeList{300, 600, 900}));

    KeyTimeList host;
    CollectHostTransformKeyTimes(host, Transform());
    // The host's own collection appends each axis's keys in turn without sorting the whole list.
    EXPECT_EQ(host, (KeyTimeList{600, 300, 900}));  // X, then Y, then Z
}

TEST_F(KeyTimesTest, TheHostsTransformGivesOnlySubControllersWithSeveralKeys) {
    Transform()->SetPositionController(Keyed(Class_ID(HYBRIDINTERP_POSITION_CLASS_ID, 0), ControlKind::Position, {1600}));
    Transform()->SetScaleController(Keyed(Class_ID(TCBINTERP_SCALE_CLASS_ID, 0), ControlKind::Scale, {100, 200}));
    Transform()->SetRotationController(Keyed(Class_ID(LININTERP_ROTATION_CLASS_ID, 0), ControlKind::Rotation, {200, 50}));
    KeyTimeList host;
    CollectHostTransformKeyTimes(host, Transform());
    // The position's single key at 1600 is left out. The rotation's 50 and 200 come before the
    // scale's 100, and the scale's 200, already listed, is not added again.
    EXPECT_EQ(host, (KeyTimeList{50, 200, 100}));
    // A transform controller of another class has no sub-controllers to read.
    KeyTimeList other;
    // Not attached to any transform, so the unique_ptr owns it.
    std::unique_ptr<Control> unknown(NewController(Class_ID(0x1234, 0x5678), ControlKind::Transform));
    CollectHostTransformKeyTimes(other, unknown.get());
    CollectHostTransformKeyTimes(other, nullptr);
    EXPECT_TRUE(other.empty());
}

TEST_F(KeyTimesTest, EveryKeyframeClassHandsOutItsKeys) {
    const struct {
        ULONG_ID id;
        ControlKind kind;
    } classes[] = {
        {TCBINTERP_POSITION_CLASS_ID, ControlKind::Position}, {HYBRIDINTERP_POSITION_CLASS_ID, ControlKind::Position},
        {LININTERP_POSITION_CLASS_ID, ControlKind::Position}, {TCBINTERP_ROTATION_CLASS_ID, ControlKind::Rotation},
        {HYBRIDINTERP_ROTATION_CLASS_ID, ControlKind::Rotation}, {LININTERP_ROTATION_CLASS_ID, ControlKind::Rotation},
        {TCBINTERP_SCALE_CLASS_ID, ControlKind::Scale},       {HYBRIDINTERP_SCALE_CLASS_ID, ControlKind::Scale},
        {LININTERP_SCALE_CLASS_ID, ControlKind::Scale},
    };
    // Each class gets a fresh PRSControl holding only that one sub-controller. Keys added as 10,
    // 30, 20 must come out as 10, 20, 30.
    for (const auto& c : classes) {
        SCOPED_TRACE(c.id);
        PRSControl transform;
        KeyframeControl* keyed = Keyed(Class_ID(c.id, 0), c.kind, {10, 30, 20});
        if (c.kind == ControlKind::Position) transform.SetPositionController(keyed);
        if (c.kind == ControlKind::Rotation) transform.SetRotationController(keyed);
        if (c.kind == ControlKind::Scale) transform.SetScaleController(keyed);
        KeyTimeList times;
        CollectHostTransformKeyTimes(times, &transform);
        EXPECT_EQ(times, (KeyTimeList{10, 20, 30}));
    }
    for (ULONG_ID id : {TCBINTERP_FLOAT_CLASS_ID, HYBRIDINTERP_FLOAT_CLASS_ID, LININTERP_FLOAT_CLASS_ID}) {
        std::unique_ptr<KeyframeControl> weight(Keyed(Class_ID(id, 0), ControlKind::Float, {5, 7}));
        // A time the list holds is not added again.
        KeyTimeList times{7};
        CollectControllerKeyTimes(times, weight.get());
        // The float collection appends without re-sorting the list: 5 follows the 7 already there,
        // and the controller's own 7 is skipped.
        EXPECT_EQ(times, (KeyTimeList{7, 5})) << id;
    }
    // Float controllers of other classes, or none, add nothing.
    std::unique_ptr<KeyframeControl> other(Keyed(Class_ID(0x9999, 0), ControlKind::Float, {5}));
    std::unique_ptr<KeyframeControl> position(Keyed(Class_ID(LININTERP_POSITION_CLASS_ID, 0), ControlKind::Position, {5}));
    KeyTimeList times;
    CollectControllerKeyTimes(times, other.get());
    // A position controller handed to the float collection adds nothing, just as an unknown class
    // or a null pointer does.
    CollectControllerKeyTimes(times, position.get());
    CollectControllerKeyTimes(times, nullptr);
    EXPECT_TRUE(times.empty());
}

TEST(KeyTimeListTest, SortClipAndNearZero) {
    KeyTimeList times{300, 0, 100, 300, 200};
    // Sorts the list and drops the second 300.
    SortUniqueKeyTimes(times);
    EXPECT_EQ(times, (KeyTimeList{0, 100, 200, 300}));
    KeyTimeList clipped{-5};
    // Appends the times within [100, 250] after the -5 already held: from {0, 100, 200, 300} that
    // is 100 and 200. Later calls show that a range past every time, or a reversed range, adds
    // none.
    ClipKeyTimes(times, clipped, 100, 250);
    EXPECT_EQ(clipped, (KeyTimeList{-5, 100, 200}));
    KeyTimeList none;
    ClipKeyTimes(times, none, 301, 400);
    ClipKeyTimes(times, none, 250, 100);
    EXPECT_TRUE(none.empty());
    // A clip's key times end at its end, once.
    EndKeyTimesAt(clipped, 250);
    EXPECT_EQ(clipped, (KeyTimeList{-5, 100, 200, 250}));
    EndKeyTimesAt(clipped, 250);
    EXPECT_EQ(clipped, (KeyTimeList{-5, 100, 200, 250}));
    EndKeyTimesAt(none, 250);
    EXPECT_EQ(none, (KeyTimeList{250}));

    // Components of 1e-6 count as zero, while 2e-5 on any single axis does not.
    EXPECT_TRUE(IsNearZeroVector(Point3(1e-06f, -1e-06f, 0)));
    EXPECT_FALSE(IsNearZeroVector(Point3(0, 0, 2e-05f)));
    EXPECT_FALSE(IsNearZeroVector(Point3(-2e-05f, 0, 0)));
}

// A step of 0.5 spans 2400 ticks, so 0.3 is 1440 ticks. Over 0 to 4800 that is about 3.33 steps,
// rounded up to 4 and spread evenly: 0, 1200, 2400, 3600, 4800.
TEST(KeyTimeListTest, SamplesRunFromStartToEndInEqualSteps) {
    constexpr TimeValue kEarliest = std::numeric_limits<TimeValue>::min() + 1;
    constexpr TimeValue kLatest = std::numeric_limits<TimeValue>::max();
    const struct {
        float interval;
        TimeValue start, end;
        KeyTimeList expected;
    } cases[] = {
        {0.3f, 0, 4800, {0, 1200, 2400, 3600, 4800}},
        {0.5f, 0, 4800, {0, 2400, 4800}},
        {0.25f, 4800, 7200, {4800, 6000, 7200}},
        // Steps that are no whole number of ticks still end at the end.
        {1.0f / 3, 0, 4800, {0, 1600, 3200, 4800}},
        {0.3f, 0, 4801, {0, 1200, 2400, 3600, 4801}},
        {0.7f, -100, 4700, {-100, 2300, 4700}},
        // One instant, or no interval: the start alone, never no samples or
        // endless ones.
        {1.0f, 960, 960, {960}},
        {0.5f, 960, 0, {960}},
        {0.0f, 0, 4800, {0}},
        {-0.5f, 0, 4800, {0}},
        {std::numeric_limits<float>::quiet_NaN(), 0, 4800, {0}},
    };
    for (const auto& c : cases) {
        // The list starts as {1, 2} and none of the expected results keep those times, so building
        // replaces what the list held.
        KeyTimeList out{1, 2};
        BuildSampleTimes(out, c.interval, c.start, c.end);
        EXPECT_EQ(out, c.expected) << c.interval << " from " << c.start << " to " << c.end;
        // The count matches the built list's size for every case, including the degenerate ones.
        EXPECT_EQ(SampleCount(c.interval, c.start, c.end), static_cast<std::int64_t>(c.expected.size()));
    }
    // Never finer than a tick.
    KeyTimeList fine;
    // The step is held to at least one tick, so 0 to 2400 gives 2401 samples.
    BuildSampleTimes(fine, 1e-9f, 0, 2400);
    ASSERT_EQ(fine.size(), 2401u);
    EXPECT_EQ(fine.front(), 0);
    EXPECT_EQ(fine.back(), 2400);
    // The host's whole timeline: counted without building, and built without
    // an overflow, rising to its last tick.
    EXPECT_EQ(SampleCount(1e-9f, kEarliest, kLatest), 4294967295LL);
    KeyTimeList whole;
    // Hour-long steps keep the list small across the whole range. The exact first and last ticks
    // and the sorted order show that no step wrapped around.
    BuildSampleTimes(whole, 3600.0f, kEarliest, kLatest);
    ASSERT_GE(whole.size(), 3u);
    EXPECT_EQ(whole.front(), kEarliest);
    EXPECT_EQ(whole.back(), kLatest);
    EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end()));
}
