// The lines docs/loading-in-ogre.md gives a program on the engine, run on an
// export of the README's example scene: what the engine then shows is the
// host's scene (the spot's cone, the walker's animations playing), and the
// docs show those lines and the sample program's output as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreTagPoint.h>

#include "ExportLoading.h"
#include "FreshWorkingFolder.h"
#include "HeadlessEngine.h"
#include "inode.h"
#include "interface.h"
#include "scenefile.h"
#include "scenehost_process.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = TAVREL_SOURCE_DIR;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the fenced block of `language` that follows the first line
// of `doc` starting with `after`.
std::vector<std::string> BlockAfter(const std::vector<std::string>& doc, const std::string& after,
                                    const std::string& language) {
    auto line = doc.begin();
    while (line != doc.end() && line->rfind(after, 0) != 0) ++line;
    while (line != doc.end() && *line != "```" + language) ++line;
    std::vector<std::string> block;
    if (line == doc.end()) return block;
    while (++line != doc.end() && *line != "```") block.push_back(*line);
    return block;
}

// The README's example, exported by scenehost into a fresh folder that is
// the working folder while the test runs.
class OgreLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        const scenehosttest::RunResult run =
            scenehosttest::runScenehost(folder_.Path(), {"export", TAVREL_EXAMPLE_SCENE, "out/tower-scene.scene"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    fs::path Out() const { return folder_.Path() / "out"; }

private:
    testsupport::FreshWorkingFolder folder_{"ogre_loading_"};
};

TEST_F(OgreLoadingTest, TheSpotShinesWithTheHostsConeAndTheProgramKeepsItsAngleUnit) {
    tavrelsample::HeadlessEngine engine("ogre_loading_test.log", false);  // as load_export runs it
    tavrelsample::AddExportFolders({Out().string()});
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    ASSERT_EQ(Ogre::Math::getAngleUnit(), Ogre::Math::AU_DEGREE);
    tavrelsample::LoadExportedScene("tower-scene.scene", *engine.Scene().getRootSceneNode());
    EXPECT_EQ(Ogre::Math::getAngleUnit(), Ogre::Math::AU_DEGREE);

    // The host's spot: its hotspot from the scene file, its falloff the
    // host's default of 45 degrees.
    std::ifstream sceneFile(TAVREL_EXAMPLE_SCENE);
    const nlohmann::json host = nlohmann::json::parse(sceneFile);
    double hotspot = 0;
    for (const auto& object : host["objects"])
        if (object["id"] == "SpotLight") hotspot = object["hotspot"];
    ASSERT_GT(hotspot, 0);
    const Ogre::Light& spot = *engine.Scene().getLight("Spot01");
    EXPECT_EQ(spot.getType(), Ogre::Light::LT_SPOTLIGHT);
    EXPECT_NEAR(spot.getSpotlightInnerAngle().valueDegrees(), hotspot, 1e-3);
    EXPECT_NEAR(spot.getSpotlightOuterAngle().valueDegrees(), 45, 1e-3);
}

TEST_F(OgreLoadingTest, TheWalkersAnimationsPlay) {
    tavrelsample::HeadlessEngine engine("ogre_loading_test.log", false);  // as load_export runs it
    tavrelsample::AddExportFolders({Out().string()});
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    tavrelsample::LoadExportedScene("tower-scene.scene", *engine.Scene().getRootSceneNode());

    Ogre::Entity& walker = *engine.Scene().getEntity("Walker");
    ASSERT_TRUE(walker.hasSkeleton());
    Ogre::SkeletonInstance& skeleton = *walker.getSkeleton();
    // The README's example: "walk" over its note keys 0 to 1 s, "look" 0.75 s.
    for (const auto& [name, length] : std::vector<std::pair<std::string, Ogre::Real>>{{"walk", 1}, {"look", 0.75f}}) {
        SCOPED_TRACE(name);
        Ogre::AnimationState& state = tavrelsample::StartAnimation(walker, name);
        // Bones turn along the arc between key frames, as in the host.
        EXPECT_EQ(skeleton.getAnimation(name)->getRotationInterpolationMode(), Ogre::Animation::RIM_SPHERICAL);
        EXPECT_TRUE(state.getEnabled());
        EXPECT_TRUE(state.getLoop());
        EXPECT_NEAR(state.getLength(), length, 1e-4);
        // Half way the skeleton stands away from its bind pose; one whole
        // length later (looping) it stands where it stood half way.
        state.addTime(length / 2);
        skeleton.setAnimationState(*walker.getAllAnimationStates());
        Ogre::Real moved = 0;
        std::vector<Ogre::Vector3> halfWay;
        for (Ogre::Bone* bone : skeleton.getBones()) {
            moved = std::max(moved, (bone->getPosition() - bone->getInitialPosition()).length() +
                                        (bone->getOrientation() - bone->getInitialOrientation()).Norm());
            halfWay.push_back(bone->getPosition());
        }
        EXPECT_GT(moved, 1e-3f);
        state.addTime(length);
        EXPECT_NEAR(state.getTimePosition(), length / 2, 1e-4);
        skeleton.setAnimationState(*walker.getAllAnimationStates());
        for (std::size_t i = 0; i < halfWay.size(); ++i)
            EXPECT_LT((skeleton.getBone(static_cast<unsigned short>(i))->getPosition() - halfWay[i]).length(), 1e-4f);
        state.setEnabled(false);
    }
}

// The README's example with a sword in the walker's hand: a node under a
// skin's bone, which the export writes where it stands at the scene's start
// and names in its warning with the bone and its offset from it. Attached
// at that offset by the guide's AttachToBone, the engine carries it with
// the hand where the host does, at the start and while "walk" turns the arm.
TEST(OgreLoadingProp, ASwordAttachedToTheHandAsTheWarningSaysIsCarriedWhereTheHostCarriesIt) {
    testsupport::FreshWorkingFolder folder{"ogre_loading_sword_"};
    std::ifstream example(TAVREL_EXAMPLE_SCENE);
    nlohmann::json scene = nlohmann::json::parse(example);
    scene["objects"].push_back({{"id", "SwordMesh"},
                                {"class", "mesh"},
                                {"vertices", {{0, -1, 0}, {30, 0, 0}, {0, 1, 2}}},
                                {"faces", {{0, 1, 2, 1, 0}}}});
    // Turned an eighth about the hand's Z and held off its centre.
    scene["nodes"].push_back(
        {{"name", "Sword"},
         {"parent", "Walker Hand"},
         {"object", "SwordMesh"},
         {"transform", {{"position", {{"value", {4, 1, -2}}}}, {"rotation", {{"value", {0, 0, 0.382683, 0.92388}}}}}}});
    const fs::path sceneFile = folder.Path() / "sword-scene.json";
    std::ofstream(sceneFile) << scene.dump(2);
    const scenehosttest::RunResult run =
        scenehosttest::runScenehost(folder.Path(), {"export", sceneFile.string(), "out/sword-scene.scene"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The warning names the sword, its bone, the skinned node and the offset.
    EXPECT_NE(run.err.find("These nodes hang under bones of a skin and are written where they stand at the scene's "
                           "start, so they do not follow their bones while an animation plays:\n"),
              std::string::npos)
        << run.err;
    const std::string named = "\"Sword\": under the bone \"Walker Hand\" of \"Walker\", written at the top of the "
                              "scene; its offset from the bone: position (";
    const std::size_t at = run.err.find(named);
    ASSERT_NE(at, std::string::npos) << run.err;
    float px, py, pz, qw, qx, qy, qz;
    ASSERT_EQ(std::sscanf(run.err.c_str() + at + named.size(), "%f, %f, %f), orientation (%f, %f, %f, %f) as w, x, y, z",
                          &px, &py, &pz, &qw, &qx, &qy, &qz),
              7)
        << run.err.substr(at);
    // The host's offset, in the export's axes: Y up, the host's Y is -Z.
    EXPECT_NEAR(px, 4, 1e-5);
    EXPECT_NEAR(py, -2, 1e-5);
    EXPECT_NEAR(pz, -1, 1e-5);

    tavrelsample::HeadlessEngine engine("ogre_loading_test.log", false);
    tavrelsample::AddExportFolders({(folder.Path() / "out").string()});
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    tavrelsample::LoadExportedScene("sword-scene.scene", *engine.Scene().getRootSceneNode());
    Ogre::Entity& walker = *engine.Scene().getEntity("Walker");
    Ogre::Entity& sword = *engine.Scene().getEntity("Sword");
    const Ogre::Affine3 placed = sword.getParentSceneNode()->_getFullTransform();
    Ogre::TagPoint& tag =
        tavrelsample::AttachToBone(walker, "Walker Hand", sword, Ogre::Quaternion(qw, qx, qy, qz), Ogre::Vector3(px, py, pz));
    EXPECT_EQ(sword.getParentNode(), &tag);

    std::string error;
    ASSERT_TRUE(scenefile::LoadSceneFile(sceneFile.string(), *GetCOREInterface(), error)) << error;
    INode* host = GetCOREInterface()->GetINodeByName("Sword");
    ASSERT_NE(host, nullptr);
    // The sword's vertices where the host has them, in the export's axes.
    const auto hostPoint = [](const Point3& p) { return Ogre::Vector3(p.x, p.z, -p.y); };
    const std::vector<Point3> blade = {{0, -1, 0}, {30, 0, 0}, {0, 1, 2}};
    Ogre::AnimationState& walk = tavrelsample::StartAnimation(walker, "walk");
    walk.setLoop(false);  // played once, so that its end is its end and not its start again
    for (const TimeValue t : {0, 1200, 2400, 3600, 4800}) {
        SCOPED_TRACE(t);
        walk.setTimePosition(t / 4800.0f);
        walker.getSkeleton()->setAnimationState(*walker.getAllAnimationStates());
        walker.getSkeleton()->_updateTransforms();
        tag._update(false, true);
        const Ogre::Affine3 carried = tag._getFullTransform();
        const Matrix3 world = host->GetObjectTM(t);
        for (const Point3& p : blade) {
            const Ogre::Vector3 shown = carried * hostPoint(p);
            EXPECT_LT((shown - hostPoint(p * world)).length(), 1e-3f) << shown;
            // At the start, where the scene document placed it.
            if (t == 0) {
                EXPECT_LT((shown - placed * hostPoint(p)).length(), 1e-3f) << shown;
            }
        }
    }
}

TEST(OgreLoadingDocs, ShowTheSampleLinesAsTheyStand) {
    std::ifstream docFile(kSourceDir / "docs" / "loading-in-ogre.md");
    std::ifstream sourceFile(kSourceDir / "examples" / "ogre-loader" / "ExportLoading.cpp");
    std::stringstream doc, source;
    doc << docFile.rdbuf();
    source << sourceFile.rdbuf();
    const std::vector<std::string> sourceLines = LinesOf(source.str());
    auto begin = std::find(sourceLines.begin(), sourceLines.end(), "// sample: begin");
    auto end = std::find(sourceLines.begin(), sourceLines.end(), "// sample: end");
    ASSERT_LT(begin, end);
    EXPECT_EQ(BlockAfter(LinesOf(doc.str()), "## The lines a program needs", "cpp"),
              std::vector<std::string>(begin + 1, end));
}

TEST_F(OgreLoadingTest, TheSampleProgramPrintsWhatTheDocsShow) {
    const fs::path log = Out() / "load_export.out";
    const std::string command = "cd " + Out().string() + " && " + TAVREL_LOAD_EXPORT + " tower-scene.scene . > " +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(log);
    std::stringstream out;
    out << outFile.rdbuf();
    ASSERT_EQ(status, 0) << out.str();

    // Each line the docs show stands in the output, in that order; "..." and
    // a line ending in "..." stand for what may differ.
    std::ifstream docFile(kSourceDir / "docs" / "loading-in-ogre.md");
    std::stringstream doc;
    doc << docFile.rdbuf();
    const std::vector<std::string> shown = BlockAfter(LinesOf(doc.str()), "Without a window", "");
    ASSERT_FALSE(shown.empty());
    const std::vector<std::string> printed = LinesOf(out.str());
    auto next = printed.begin();
    for (const std::string& line : shown) {
        if (line == "...") continue;
        const bool prefix = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
        const std::string wanted = prefix ? line.substr(0, line.size() - 3) : line;
        next = std::find_if(next, printed.end(),
                            [&](const std::string& p) { return prefix ? p.rfind(wanted, 0) == 0 : p == wanted; });
        ASSERT_NE(next, printed.end()) << "the docs show \"" << line << "\"; load_export printed:\n" << out.str();
        ++next;
    }
    // Half way through, each of the walker's clips has turned a bone, and the
    // figures say by how much.
    for (const std::string clip : {"walk", "look"}) {
        SCOPED_TRACE(clip);
        const auto line = std::find_if(printed.begin(), printed.end(), [&](const std::string& p) {
            return p.rfind("  animation " + clip + ": ", 0) == 0;
        });
        ASSERT_NE(line, printed.end()) << out.str();
        float length = 0, at = 0, moved = -1, turned = -1;
        ASSERT_EQ(std::sscanf(line->c_str() + clip.size() + 14,
                              "%f s, at %f s a bone is %f from its bind pose and a bone is turned %f degrees from it",
                              &length, &at, &moved, &turned),
                  4)
            << *line;
        EXPECT_GT(turned, 1) << *line;
        EXPECT_GE(moved, 0) << *line;
    }
}

}  // namespace
