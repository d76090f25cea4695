// Where a skinned mesh's skeleton files go, and what its conversion logs
// say: the engine finds the skeleton beside the mesh that links it, from
// whatever folder the export ran and under an export path of any form, and
// no log shows an error where nothing failed.

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSkeletonInstance.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SkinnedCharacter.h"
#include "engine_scene_loader.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

namespace fs = std::filesystem;

// The export runs from a current folder of its own, which must stay empty.
class SkeletonFilesTest : public testexport::SceneExportTest {
protected:
    int ExportFromElsewhere() {
        const fs::path elsewhere = directory.parent_path() / (directory.filename().string() + " elsewhere");
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        const fs::path previous = fs::current_path();
        fs::current_path(elsewhere);
        const int result = Export();
        fs::current_path(previous);
        EXPECT_TRUE(fs::is_empty(elsewhere)) << fs::directory_iterator(elsewhere)->path();
        return result;
    }

    std::set<std::string> FileNames(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(SkeletonFilesTest, TheSkeletonLiesBesideTheMeshThatLinksIt) {
    struct Case {
        const char* name;
        const char* settings;
        const char* meshFolder;  // under the export folder
        bool texts;
    };
    const Case cases[] = {
        {"meshes in the export folder", "upAxis=z", "", true},
        {"meshes in a folder of their own", "upAxis=z\r\nmeshPath=meshes", "meshes", true},
        {"without texts", "upAxis=z\r\nexportTextMesh=false", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetSceneSettings(c.settings);
        testexport::SkinnedCharacter character = testexport::BuildSkinnedCharacter(*scene, false);
        ASSERT_EQ(ExportFromElsewhere(), 1);

        const fs::path meshFolder = directory / c.meshFolder;
        std::set<std::string> expected = {"Body.mesh", "Body.skeleton"};
        if (c.texts) expected.insert({"Body.mesh.xml", "Body.skeleton.xml"});
        std::set<std::string> inMeshFolder = FileNames(meshFolder);
        for (const char* other : {"Level.scene", "Level.material"}) inMeshFolder.erase(other);
        EXPECT_EQ(inMeshFolder, expected);

        std::vector<std::string> moreFolders;
        if (*c.meshFolder) moreFolders.push_back(meshFolder.string());
        testengine::EngineScene engine(directory.string(), "Level.scene", moreFolders);
        ASSERT_TRUE(engine.Manager().hasEntity("Body"));
        Ogre::Entity* body = engine.Manager().getEntity("Body");
        // The link is the bare file name, found where the mesh was found.
        EXPECT_EQ(body->getMesh()->getSkeletonName(), "Body.skeleton");
        ASSERT_TRUE(body->hasSkeleton());
        Ogre::SkeletonInstance* skeleton = body->getSkeleton();
        ASSERT_EQ(skeleton->getNumBones(), 7);
        // The hand stands where the host's hand stands relative to the body.
        const Matrix3 hand = character.hand->GetNodeTM(0) * Inverse(character.body->GetNodeTM(0));
        const Ogre::Vector3 at = skeleton->getBone("HandL")->_getDerivedPosition();
        const Point3 want = hand.GetTrans();
        EXPECT_LT(Ogre::Vector3(want.x, want.y, want.z).distance(at), 1e-4f) << at;
    }
}

// The export path in any form the writer takes, with either slash, relative
// to the working folder or absolute: the conversion reads the texts it wrote
// there, and the engine reads every binary mesh and skeleton.
TEST_F(SkeletonFilesTest, EveryMeshAndSkeletonConvertsUnderAnExportPathOfAnyForm) {
    const std::string absolute = (folder.Path() / "exp" / "sub").string();
    std::string backslashed = absolute;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    const std::string forms[] = {"exp\\sub", "exp\\sub\\", ".\\exp\\..\\exp\\sub", "exp/sub", backslashed};
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        SetUp();
        fs::remove_all(folder.Path() / "exp");
        SetSceneSettings(("upAxis=z\r\nexportPath=" + form).c_str());
        testexport::SkinnedCharacter character = testexport::BuildSkinnedCharacter(*scene, false);
        INode* crate = scene->CreateNode("Crate");
        crate->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}, {{0, 1, 2, 1, 0}}));
        ASSERT_EQ(Export(), 1);

        const fs::path meshFolder = folder.Path() / "exp" / "sub";
        EXPECT_EQ(FileNames(meshFolder), (std::set<std::string>{"Body.mesh", "Body.mesh.xml", "Body.skeleton",
                                                                "Body.skeleton.xml", "Crate.mesh", "Crate.mesh.xml",
                                                                "Level.material"}));
        for (const char* log : {"Body.mesh.log", "Body.skeleton.log", "Crate.mesh.log"}) {
            const std::string text = testexport::ReadFile(meshFolder / "exportlogs" / log);
            EXPECT_FALSE(text.empty()) << log;
            EXPECT_EQ(text.find("Unable to"), std::string::npos) << text;
        }

        testengine::EngineScene engine(directory.string(), "Level.scene", {meshFolder.string()});
        ASSERT_TRUE(engine.Manager().hasEntity("Crate"));
        const Ogre::MeshPtr& crateMesh = engine.Manager().getEntity("Crate")->getMesh();
        EXPECT_EQ(crateMesh->getBounds().getMaximum(), Ogre::Vector3(2, 3, 0));
        ASSERT_TRUE(engine.Manager().hasEntity("Body"));
        Ogre::Entity* body = engine.Manager().getEntity("Body");
        ASSERT_TRUE(body->hasSkeleton());
        Ogre::SkeletonInstance* skeleton = body->getSkeleton();
        ASSERT_EQ(skeleton->getNumBones(), 7);
        const Matrix3 hand = character.hand->GetNodeTM(0) * Inverse(character.body->GetNodeTM(0));
        const Point3 want = hand.GetTrans();
        EXPECT_LT(Ogre::Vector3(want.x, want.y, want.z).distance(skeleton->getBone("HandL")->_getDerivedPosition()),
                  1e-4f);
    }
}

// Each conversion's log, as a user reads it after the export.
TEST_F(SkeletonFilesTest, ConversionLogsShowNoErrorWhereNothingFailed) {
    testexport::BuildSkinnedCharacter(*scene, false);
    INode* box = scene->CreateNode("Crate");
    box->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
    ASSERT_EQ(ExportFromElsewhere(), 1);

    const char* logs[] = {"Body.mesh.log", "Body.skeleton.log", "Crate.mesh.log"};
    for (const char* log : logs) {
        SCOPED_TRACE(log);
        const std::string text = testexport::ReadFile(directory / "exportlogs" / log);
        ASSERT_FALSE(text.empty());
        // The engine's errors begin with "Error:".
        EXPECT_EQ(text.find("Error:"), std::string::npos) << text;
        EXPECT_EQ(text.find("Unable to"), std::string::npos) << text;
    }
}

}  // namespace
