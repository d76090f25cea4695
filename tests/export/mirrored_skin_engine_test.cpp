// A skinned mesh whose node mirrors, exported through the scene exporter and
// played by the engine: the mesh is written mirrored, its bones are bound
// and animated in that same space, so a bend bends the way the host bends
// it, with and without an object offset, in either up axis, at key times
// and at sample times.

#include <algorithm>
#include <ostream>
#include <set>

#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

using testexport::LimbLayout;
using testexport::PositionOf;
using testexport::RotationOf;
using testexport::Turn;

struct MirrorCase {
    const char* name;
    LimbLayout layout;
    bool zUp;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

LimbLayout Mirrored(bool offset) {
    LimbLayout layout;
    layout.mirrored = true;
    layout.offset = offset;
    return layout;
}

LimbLayout MirroredRig(bool offset) {
    LimbLayout layout;
    layout.mirroredRig = true;
    layout.offset = offset;
    return layout;
}

class MirroredSkinTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredSkinTest, BendsAsTheHostBendsIt) {
    const MirrorCase& c = GetParam();
    testexport::SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, c.layout);
    // Lower bends a quarter turn and back while Upper lifts and turns.
    for (TimeValue t : {0, 2400, 4800, 7200, 9600}) {
        const float s = static_cast<float>(t) / 4800;
        RotationOf(limb.lower)->AddKey(t, Turn(Point3(0, 0, 1), 90 * std::min(s, 2 - s)));
        RotationOf(limb.upper)->AddKey(t, Turn(Point3(0, 0, 1), 20) * Turn(Point3(1, 0, 0), 30 * s));
        PositionOf(limb.upper)->AddKey(t, PointValue(Point3(1, 2, 0.5f + 0.4f * s)));
    }
    // The bend at its key times, the way back sampled.
    auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    notes->AddNote(0, "animationName=bend");
    notes->AddNote(4800, "end of bend");
    notes->AddNote(4800, "animationName=sampled\r\nsampleInterval=0.3");
    notes->AddNote(9600, "end of sampled");
    limb.skin->AddNoteTrack(notes);
    scene->animRange = Interval(0, 9600);
    SetSceneSettings(c.zUp ? "upAxis=z" : "upAxis=y");
    ASSERT_EQ(ExportFromFolder(), 1);

    testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
    GetConversionManager()->SetCoordSystem(c.zUp ? IGameConversionManager::IGAME_MAX
                                                 : IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    const std::string skeletonText = testexport::ReadFile(directory / "Limb.skeleton.xml");
    struct Clip {
        const char* animation;
        TimeValue start;
    };
    for (const Clip& clip : {Clip{"bend", 0}, Clip{"sampled", 4800}}) {
        // Every time a key frame is written for: the bend's keys, the way
        // back's samples.
        std::set<TimeValue> times;
        for (const char* bone : {"Upper", "Lower"})
            for (TimeValue t : testexport::TrackKeyTimes(skeletonText, clip.animation, bone))
                times.insert(clip.start + t);
        EXPECT_GE(times.size(), 3u) << clip.animation;
        testexport::ExpectEngineSkinsLikeHost(engine, clip.animation, clip.start, limb.limb,
                                              {times.begin(), times.end()}, 1e-4f);
    }
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Skins, MirroredSkinTest,
                         ::testing::Values(MirrorCase{"YUp", Mirrored(false), false},
                                           MirrorCase{"ZUp", Mirrored(false), true},
                                           MirrorCase{"YUpWithObjectOffset", Mirrored(true), false},
                                           MirrorCase{"ZUpWithObjectOffset", Mirrored(true), true},
                                           MirrorCase{"MirroredRigYUp", MirroredRig(false), false},
                                           MirrorCase{"MirroredRigZUpWithObjectOffset", MirroredRig(true), true}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

}  // namespace
