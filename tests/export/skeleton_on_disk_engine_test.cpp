// An export into a folder that holds a skeleton an earlier export wrote:
// the rest of the character links it, so a new skeleton that lacks a bone
// at its number or an animation of it would leave those meshes skinned by
// bones that are not there. Such an export is refused with nothing written;
// one that keeps them goes ahead, and every mesh there that links the
// skeleton still plays as the host does.
#include <OgreAnimation.h>
#include <OgreSkeleton.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConversionTestSupport.h"
#include "EngineCharacter.h"
#include "IGame/IGame.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "message_boxes.h"
#include "modifier.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;

// What the second export into the folder is.
enum class Second {
    HelmetAlone,        // the helmet selected alone: the skeleton would hold its one bone
    HeroAlone,          // the hero selected alone: it holds every bone and both clips
    HelmetOwnSkeleton,  // the helmet alone, with a skeleton name of its own
    WaveRemoved,        // the whole character, its "wave" clip taken off the note track
    WaveOnHelmet,       // the same, "wave" moved to the helmet's note track
    // The same, the body's skin given a weight that is not a number, so that
    // no mesh builds the body's skeleton, which is on disk too.
    WaveRemovedBodyUnbuilt,
    FlapRemoved,        // the whole character, the cape's note track taken off
    OtherCharacter,     // another scene, whose limb names the same skeleton
};

struct OnDiskCase {
    const char* name;
    Second second;
    // The warning after "would replace it with one that does not hold";
    // none: the export goes ahead.
    const char* lacks;
    // What the two exports write: both the texts and the binary files (the
    // skeleton on disk is read from its text), or the binary files alone,
    // in the first export or in both (it is read from its binary file).
    enum class Output { Both, BinaryOnly, BinaryThenBoth } output = Output::Both;
    // The skeleton the warning names.
    const char* skeleton = "Rig";
};
void PrintTo(const OnDiskCase& c, std::ostream* os) { *os << c.name; }

const char* const kRefusal =
    "The skeleton file \"%s\" is there already, and this export would replace it with one that does not hold %s.\n\n"
    "Nothing was written: the meshes there that link it would lose them. Export every mesh that links it together, "
    "as the export that wrote it did, or give the meshes of this export a skeletonName of their own. To replace it "
    "all the same, delete it first.";
// A skeleton of other bones (the helmet's one, at number 0) and other clips.
const char* const kAllBonesAndClips =
    "the bones \"Hips\", \"Spine\", \"Chest\", \"Neck\", \"Head\", \"ArmL\", \"HandL\" at the numbers the meshes "
    "that link it give them, nor the animations \"walk\", \"wave\"";

const char* const kBoth = "upAxis=y";
const char* const kBinaryOnly = "upAxis=y\r\nexportTextMesh=false";

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "reader.log")
            files[entry.path().filename().string()] = testexport::ReadFile(entry.path());
    return files;
}

class SkeletonOnDiskEngineTest : public testexport::MessageBoxesExportTest,
                                 public ::testing::WithParamInterface<OnDiskCase> {
protected:
    // The walker's hero over the whole rig, with "walk" (keyed) and "wave"
    // (sampled; without it when `wave` is off), and a helmet over the head,
    // both linking "Rig".
    void BuildCharacter() {
        character = testexport::BuildSkinnedCharacter(*scene, false);
        hero = testexport::AddSkinnedPart(*scene, character, "Hero",
                                          {character.hips, character.spine, character.chest, character.neck,
                                           character.head, character.arm, character.hand});
        SetClips(true);
        helmet = testexport::AddSkinnedPart(*scene, character, "Helmet", {character.head});
        for (INode* node : {hero.node, helmet.node})
            node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
        // After them, a cape of a skeleton of its own, with "flap".
        cape = testexport::AddSkinnedPart(*scene, character, "Cape", {character.chest, character.neck});
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, "animationName=flap");
        notes->AddNote(4800, "");
        cape.skin->AddNoteTrack(notes);
        cape.node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Cape Rig\r\n--Tavrel--");
    }
    void SetClips(bool wave) {
        while (hero.skin->NumNoteTracks() > 0) hero.skin->DeleteNoteTrack(hero.skin->GetNoteTrack(0));
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, "animationName=walk");
        notes->AddNote(4800, "");
        if (wave) {
            notes->AddNote(9600, "animationName=wave\r\nsampleInterval=0.25");
            notes->AddNote(14400, "");
        }
        hero.skin->AddNoteTrack(notes);
    }

    static const char* SecondSettings() {
        return GetParam().output == OnDiskCase::Output::BinaryOnly ? kBinaryOnly : kBoth;
    }

    int SecondExport(Second second) {
        switch (second) {
        case Second::HelmetAlone: scene->Select(helmet.node); return Export("Level.SCENE", SCENE_EXPORT_SELECTED);
        case Second::HeroAlone: scene->Select(hero.node); return Export("Level.SCENE", SCENE_EXPORT_SELECTED);
        case Second::HelmetOwnSkeleton:
            helmet.node->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Helmet Rig\r\n--Tavrel--");
            scene->Select(helmet.node);
            return Export("Level.SCENE", SCENE_EXPORT_SELECTED);
        case Second::WaveRemoved: SetClips(false); return Export();
        case Second::WaveOnHelmet: {
            SetClips(false);
            auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
            notes->AddNote(9600, "animationName=wave\r\nsampleInterval=0.25");
            notes->AddNote(14400, "");
            helmet.skin->AddNoteTrack(notes);
            return Export();
        }
        case Second::FlapRemoved: cape.skin->DeleteNoteTrack(cape.skin->GetNoteTrack(0)); return Export();
        case Second::WaveRemovedBodyUnbuilt:
            SetClips(false);
            character.skin->weights[0] = {BoneWeight{0, std::nanf("")}};
            return Export();
        case Second::OtherCharacter: {
            scene = &GetCOREInterface()->NewScene();
            SetSceneSettings(SecondSettings());
            const testexport::SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, testexport::LimbLayout{});
            limb.limb->SetUserPropBuffer("--Tavrel--\r\nskeletonName=Rig\r\n--Tavrel--");
            return Export();
        }
        }
        return -1;
    }

    testexport::SkinnedCharacter character;
    testexport::SkinnedPart hero, helmet, cape;
};

TEST_P(SkeletonOnDiskEngineTest, NoMeshInTheFolderLinksASkeletonThatLacksItsBones) {
    const OnDiskCase& c = GetParam();
    BuildCharacter();
    SetSceneSettings(c.output == OnDiskCase::Output::Both ? kBoth : kBinaryOnly);
    ASSERT_EQ(Export(), 1);
    Win32StandIn::ResetMessageBoxes();
    SetSceneSettings(SecondSettings());
    const std::map<std::string, std::string> before = FolderFiles(directory);
    ASSERT_EQ(before.count("Rig.skeleton"), 1u);

    const int result = SecondExport(c.second);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    if (c.lacks) {
        // Refused: the exit says so, the warning names the file and what it
        // would lose, and not a byte in the folder changed.
        EXPECT_EQ(result, 0);
        const bool text = c.output == OnDiskCase::Output::Both;
        const std::string file =
            (directory / (std::string(c.skeleton) + (text ? ".skeleton.xml" : ".skeleton"))).string();
        std::string warning(std::snprintf(nullptr, 0, kRefusal, file.c_str(), c.lacks) + 1, '\0');
        std::snprintf(warning.data(), warning.size(), kRefusal, file.c_str(), c.lacks);
        EXPECT_EQ(boxes, warning.c_str());
        EXPECT_EQ(FolderFiles(directory), before);
        return;
    }
    EXPECT_EQ(result, 1) << boxes;
    EXPECT_EQ(boxes, "");

    // Every mesh in the folder that links a skeleton plays each of its
    // animations on it where the host's skin puts its vertices.
    GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    const std::map<std::string, std::pair<TimeValue, std::vector<TimeValue>>> kClips{
        {"walk", {0, {0, 1200, 2400, 3600, 4800}}},
        {"wave", {9600, {9600, 10800, 12000, 13200, 14400}}},
        {"Helmet", {0, {0, 2400, 4800, 9600, 14400}}}};
    int linked = 0;
    const std::pair<std::string, INode*> meshes[] = {{"Hero.mesh", hero.node}, {"Helmet.mesh", helmet.node}};
    for (const auto& [mesh, node] : meshes) {
        SCOPED_TRACE(mesh);
        std::string skeleton;
        {
            // One engine at a time.
            const Tavrel::Testing::BinaryMesh written((directory / mesh).string(),
                                                      (directory / "reader.log").string());
            ASSERT_TRUE(written->hasSkeleton());
            skeleton = written->getSkeletonName();
        }
        testexport::EngineCharacter engine(directory.string(), mesh, skeleton);
        ASSERT_GT(engine.Skeleton().getNumAnimations(), 0u);
        for (unsigned short a = 0; a < engine.Skeleton().getNumAnimations(); ++a) {
            const std::string clip = engine.Skeleton().getAnimation(a)->getName();
            ASSERT_EQ(kClips.count(clip), 1u) << clip;
            const auto& [start, times] = kClips.at(clip);
            testexport::ExpectEngineSkinsLikeHost(engine, clip, start, node, times, 1e-4f);
        }
        ++linked;
    }
    EXPECT_EQ(linked, 2);
    GetIGameInterface()->ReleaseIGame();
}

using Output = OnDiskCase::Output;

INSTANTIATE_TEST_SUITE_P(
    Exports, SkeletonOnDiskEngineTest,
    ::testing::Values(OnDiskCase{"HelmetAlone", Second::HelmetAlone, kAllBonesAndClips},
                      OnDiskCase{"HeroAlone", Second::HeroAlone, nullptr},
                      OnDiskCase{"HelmetOwnSkeleton", Second::HelmetOwnSkeleton, nullptr},
                      OnDiskCase{"WaveRemoved", Second::WaveRemoved, "the animations \"wave\""},
                      OnDiskCase{"OtherCharacter", Second::OtherCharacter, kAllBonesAndClips},
                      OnDiskCase{"WaveOnHelmet", Second::WaveOnHelmet, "the animations \"wave\""},
                      // Planned after a second mesh of the first skeleton.
                      OnDiskCase{"FlapRemoved", Second::FlapRemoved, "the animations \"flap\"", Output::Both,
                                 "Cape Rig"},
                      OnDiskCase{"WaveRemovedBodyUnbuilt", Second::WaveRemovedBodyUnbuilt, "the animations \"wave\""},
                      OnDiskCase{"HelmetAloneBinary", Second::HelmetAlone, kAllBonesAndClips, Output::BinaryOnly},
                      OnDiskCase{"HeroAloneBinary", Second::HeroAlone, nullptr, Output::BinaryOnly},
                      OnDiskCase{"WaveRemovedBinary", Second::WaveRemoved, "the animations \"wave\"",
                                 Output::BinaryOnly},
                      // The text the second export plans is not there; the binary file is.
                      OnDiskCase{"HelmetAloneOverBinary", Second::HelmetAlone, kAllBonesAndClips,
                                 Output::BinaryThenBoth}),
    [](const ::testing::TestParamInfo<OnDiskCase>& info) { return std::string(info.param.name); });

}  // namespace
