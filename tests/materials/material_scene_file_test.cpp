// A scene file with a material tree of the family: read, edited, written
// back, and read again to the same objects; the file keeps the tree's
// chunks byte for byte, also where the host cannot create a class.
#include <string>

#include "MaterialClassDescs.h"
#include "TavrelMaterial.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "TavrelTechniques.h"
#include "TavrelTextureUnit.h"
#include "class_directory.h"
#include "material_test_support.h"
#include "scenefile.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

// Every test runs with all family classes registered as loadable, so reading a scene can build
// them; TearDown removes them again.
class MaterialSceneFileTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // Class descriptors are fetched by index from 0 up to the family's class count.
        for (int i = 0; i < kTavrelFamilyClassCount; ++i) HostStandIn::RegisterLoadableClass(GetTavrelFamilyClassDesc(i));
    }
    void TearDown() override {
        for (int i = 0; i < kTavrelFamilyClassCount; ++i) HostStandIn::UnregisterLoadableClass(GetTavrelFamilyClassDesc(i));
        MaterialTest::TearDown();
    }

    // A material with two techniques, a pass with two texture units and a
    // render texture, on a node, with a standard material to show.
    static void BuildTree(HostScene& scene) {
        // The scene creates and owns the standard material; the Tavrel material shows it in
        // viewports through sub-material 0.
        StdMat* shown = scene.Create<StdMat>();
        shown->SetName("Shown");
        shown->diffuse = Color(0, 1, 0);
        // Adopt hands the scene a material made outside it. The maps below are owned through
        // SetSubTexmap.
        auto* material = scene.Adopt(new TavrelMaterial(FALSE));
        material->SetName("Engine");
        material->flags = 0x1000000A;
        material->SetSubMtl(0, shown);
        auto* near = new TavrelTechnique(FALSE);
        near->SetName("Near");
        material->SetSubTexmap(0, near);
        auto* far = new TavrelTechnique(FALSE);
        far->SetName("Far");
        material->SetSubTexmap(1, far);
        float distance = 500;
        material->techniques->entries[1].lodController->SetValue(0, &distance);
        material->techniques->entries[1].lodDistance = 500;
        auto* pass = new TavrelPass(FALSE);
        pass->SetName("Base");
        pass->parameters->SetValue(17, 0, 2);
        near->SetSubTexmap(0, pass);
        auto* albedo = new TavrelTextureUnit(FALSE);
        albedo->SetName("Albedo");
        albedo->bitmapName = "maps/rock.png";
        albedo->frameNames = {"rock1.png", "rock2.png"};
        pass->SetSubTexmap(0, albedo);
        auto* mirror = new TavrelTextureUnit(FALSE);
        mirror->SetName("Mirror");
        mirror->SetSubTexmap(0, new TavrelRenderTexture(FALSE));
        pass->SetSubTexmap(1, mirror);
        // Entry 3 is switched off while it stays empty, so the file must keep the on state of a
        // slot that holds no map.
        pass->textureUnits->entries[3].on = FALSE;
        INode* node = scene.CreateNode("Box");
        node->SetMtl(material);
    }

    static TavrelMaterial* MaterialOf(HostScene& scene) {
        // Returns null when the node's material is not a TavrelMaterial, as happens once the
        // family's classes cannot be created.
        return dynamic_cast<TavrelMaterial*>(scene.FindNode("Box")->GetMtl());
    }
};

TEST_F(MaterialSceneFileTest, ATreeIsReadEditedAndWrittenBack) {
    HostScene built;
    BuildTree(built);
    // The scene is written to text; every later comparison is against this string.
    std::string text = scenefile::SceneText(built);

    std::unique_ptr<HostScene> read;
    std::string error;
    // ReadSceneText builds a new scene into `read` and returns false with a message in `error` on
    // failure; the message is printed if the assert fails.
    ASSERT_TRUE(scenefile::ReadSceneText(text, "tree.json", read, error)) << error;
    TavrelMaterial* material = MaterialOf(*read);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(std::string(material->GetName()), "Engine");
    EXPECT_EQ(material->flags, 0x1000000Au);
    // The viewport material and its green diffuse come back from the StdMat given as sub-material
    // 0.
    ASSERT_NE(material->viewportMaterial, nullptr);
    EXPECT_EQ(material->GetDiffuse(), Color(0, 1, 0));
    ASSERT_NE(material->techniques, nullptr);
    // Reading rebuilds the back link from each techniques or texture-unit list to its owner.
    EXPECT_EQ(material->techniques->owner, material);
    EXPECT_EQ(material->techniques->Distance(1, 0), 500.0f);
    auto* near = dynamic_cast<TavrelTechnique*>(material->GetSubTexmap(0));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(std::string(material->GetSubTexmap(1)->GetName()), "Far");
    auto* pass = dynamic_cast<TavrelPass*>(near->GetSubTexmap(0));
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->textureUnits->owner, pass);
    EXPECT_EQ(pass->parameters->GetInt(17), 2);
    // Colour 0 is never set in BuildTree, so its default grey (178/255) survives the round trip.
    EXPECT_EQ(pass->parameters->GetColor(0), Color(178 / 255.0f, 178 / 255.0f, 178 / 255.0f));
    EXPECT_FALSE(pass->SubTexmapOn(3));
    auto* albedo = dynamic_cast<TavrelTextureUnit*>(pass->GetSubTexmap(0));
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(std::string(albedo->bitmapName), "maps/rock.png");
    ASSERT_EQ(albedo->frameNames.size(), 2u);
    auto* mirror = dynamic_cast<TavrelTextureUnit*>(pass->GetSubTexmap(1));
    ASSERT_NE(mirror, nullptr);
    EXPECT_NE(dynamic_cast<TavrelRenderTexture*>(mirror->GetSubTexmap(0)), nullptr);
    // Written back unchanged.
    EXPECT_EQ(scenefile::SceneText(*read), text);

    // An edit, written and read again.
    pass->parameters->SetValue(4, 0, 50.0f);
    // Four edits: a pass value, a material flag, an emptied technique slot and a technique
    // switched off. Each must change the text and read back the same way.
    material->flags |= TavrelMaterial::kDontExport;
    near->SetSubTexmap(0, nullptr);
    material->techniques->entries[0].on = FALSE;
    std::string edited = scenefile::SceneText(*read);
    EXPECT_NE(edited, text);
    std::unique_ptr<HostScene> again;
    ASSERT_TRUE(scenefile::ReadSceneText(edited, "edited.json", again, error)) << error;
    TavrelMaterial* reread = MaterialOf(*again);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->flags, material->flags);
    EXPECT_FALSE(reread->SubTexmapOn(0));
    // Technique 0's pass slot stays empty after reading, and writing again gives the edited text
    // unchanged.
    EXPECT_EQ(reread->GetSubTexmap(0)->GetSubTexmap(0), nullptr);
    EXPECT_EQ(scenefile::SceneText(*again), edited);
}

// With the classes unregistered, the reader cannot build the family's objects. The node then has
// no TavrelMaterial, yet writing gives back the original text byte for byte.
TEST_F(MaterialSceneFileTest, ClassesTheHostCannotMakeKeepTheirDataByteForByte) {
    HostScene built;
    BuildTree(built);
    std::string text = scenefile::SceneText(built);
    for (int i = 0; i < kTavrelFamilyClassCount; ++i) HostStandIn::UnregisterLoadableClass(GetTavrelFamilyClassDesc(i));
    std::unique_ptr<HostScene> read;
    std::string error;
    ASSERT_TRUE(scenefile::ReadSceneText(text, "tree.json", read, error)) << error;
    // The node's material reads back as null here, because its class could not be created.
    EXPECT_EQ(MaterialOf(*read), nullptr);
    EXPECT_EQ(scenefile::SceneText(*read), text);
}

// Each case corrupts the first match of one fragment. Reading must then fail, and the error must
// both name the fault and name the file.
TEST_F(MaterialSceneFileTest, BadSavedDataIsNamedAndNothingCrashes) {
    HostScene built;
    BuildTree(built);
    std::string text = scenefile::SceneText(built);
    struct Case {
        std::string from, to, message;
    };
    // The cases are an id that matches no saved object, chunk text that is not hexadecimal, and
    // valid hex bytes placed in front of the chunks that the class cannot load.
    const std::vector<Case> cases = {
        {"\"saved1\"", "\"nowhere\"", "the id of a saved object"},
        {"\"chunks\": \"", "\"chunks\": \"zz", "bytes in hexadecimal"},
        {"\"chunks\": \"", "\"chunks\": \"0040ff", "chunks that the object's class can load"},
    };
    for (const Case& c : cases) {
        std::string bad = text;
        // The fragment must be found, or the case would test nothing; the assert stops with the
        // fragment it missed.
        size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        bad.replace(at, c.from.size(), c.to);
        std::unique_ptr<HostScene> read;
        std::string error;
        EXPECT_FALSE(scenefile::ReadSceneText(bad, "bad.json", read, error)) << c.to;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

}  // namespace
