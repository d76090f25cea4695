// A rig merged into the scene twice: two characters whose bones have the
// same names, their meshes naming one skeleton. The engine takes no skeleton
// with two bones of one name, so the second character's mesh cannot link
// the first one's skeleton: it is written without it, with a line that says
// why and what to do, and the first character plays as the host has it.
#include <gtest/gtest.h>

#include <OgreSkeleton.h>

#include <string>
#include <vector>

#include "ConversionTestSupport.h"
#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "message_boxes.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

struct RigTwiceCase {
    const char* name;
    // The second character stands this far off the first.
    Point3 shift;
};
void PrintTo(const RigTwiceCase& c, std::ostream* os) { *os << c.name; }

class RigTwiceEngineTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<RigTwiceCase> {
protected:
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    testexport::SkinnedCharacter AddCharacter(const char* meshName) {
        testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        for (const auto& [time, note] : {std::pair<TimeValue, const char*>{0, "animationName=walk"}, {4800, ""}})
            notes->AddNote(time, note);
        c.skin->AddNoteTrack(notes);
        c.body->SetUserPropBuffer(std::string("--Tavrel--\r\nmeshName=") + meshName + "\r\nskeletonName=Rig\r\n--Tavrel--");
        return c;
    }
};

TEST_P(RigTwiceEngineTest, TheSecondRigIsNamedAndTheFirstPlays) {
    const testexport::SkinnedCharacter first = AddCharacter("HeroA");
    const testexport::SkinnedCharacter second = AddCharacter("HeroB");
    testexport::PositionOf(second.hips)->SetDefault(PointValue(Point3(2, 1, 1) + GetParam().shift));
    testexport::PositionOf(second.body)->SetDefault(PointValue(Point3(2, 1, 0) + GetParam().shift));
    SetSceneSettings("upAxis=y");
    // The nodes' names come twice: the user keeps both, as --answer yes does.
    Win32StandIn::SetMessageBoxResponder(Win32StandIn::AnswerWhereOffered(IDYES));
    Tavrel::TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport((directory / "Level.scene").string().c_str(), nullptr, GetCOREInterface(), FALSE, 0), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text + "\n";
    EXPECT_NE(boxes.find("\nHeroB.mesh (\"Body\") is written without Rig.skeleton: its skin's bone \"Hips\" is another "
                         "node than the bone of that name that the skeleton holds from the skin of \"Body\", and a "
                         "skeleton holds one bone of a name; give it a skeletonName of its own\n"),
              std::string::npos)
        << boxes;
    EXPECT_EQ(boxes.find("adds the bones"), std::string::npos) << boxes;

    {
        const Tavrel::Testing::BinaryMesh unlinked((directory / "HeroB.mesh").string(),
                                                   (directory / "reader.log").string());
        EXPECT_FALSE(unlinked->hasSkeleton());
    }
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    testexport::EngineCharacter engine(directory.string(), "HeroA.mesh", "Rig.skeleton");
    EXPECT_EQ(engine.Skeleton().getNumBones(), 7u);
    testexport::ExpectEngineSkinsLikeHost(engine, "walk", 0, first.body, {0, 1200, 2400, 3600, 4800}, 1e-4f);
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Placements, RigTwiceEngineTest,
                         ::testing::Values(RigTwiceCase{"PlacedAlike", Point3(0, 0, 0)},
                                           RigTwiceCase{"PlacedElsewhere", Point3(3, 0, 0)}),
                         [](const ::testing::TestParamInfo<RigTwiceCase>& info) { return std::string(info.param.name); });

}  // namespace
