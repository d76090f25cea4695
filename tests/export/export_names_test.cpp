// Output names, the scene's exclusion and renaming lists, user data and
// buffer settings.
#include <gtest/gtest.h>

#include "IGame/IGame.h"
#include "ExportNames.h"
#include "interface.h"
#include "xml_test_support.h"

namespace {

using Tavrel::KeyedValues;
using testxml::Print;

// Each case is an input and its expected result. Any character other than a letter, digit, '-',
// '.', '_' or blank becomes '_', one per byte, so the two-byte "é" gives "__". A leading '.' also
// becomes '_'. A device name is kept but gets a '_' prefix; "COM10" and "nul-box" are not device
// names, and "aux:" loses its colon instead.
TEST(ExportNamesTest, ValidNamesKeepOnlySafeCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Box #1/a", "Box _1_a"},
        {"my-mesh.v2_final", "my-mesh.v2_final"},
        {"caf\xc3\xa9", "caf__"},
        {"..\\..\\evil", "_._.._evil"},
        // A leading '.' would make every file named after it hidden.
        {".Triangle", "_Triangle"},
        {"../../shared/triangle", "_._.._shared_triangle"},
        {"Walker.", "Walker."},
        {"C:/x", "C__x"},
        {"", ""},
        // A device name, in any case, with an extension or a blank, would
        // give files that are the device.
        {"NUL", "_NUL"},
        {"con", "_con"},
        {"Com1", "_Com1"},
        {"lpt1.x", "_lpt1.x"},
        {"Aux .v2", "_Aux .v2"},
        {"aux:", "aux_"},
        {"COM10", "COM10"},
        {"nul-box", "nul-box"},
    };
    for (const Case& c : cases) {
        // MakeValidName changes the CStr in place, so each case is copied into a fresh one first.
        CStr name = c.in;
        Tavrel::MakeValidName(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

TEST(ExportNamesTest, FileNamesCarryTheirExtensions) {
    EXPECT_EQ(Tavrel::GetMeshFileName("Box", true), "Box.mesh.xml");
    EXPECT_EQ(Tavrel::GetMeshFileName("Box", false), "Box.mesh");
    EXPECT_EQ(Tavrel::GetSkeletonFileName("Rig", true), "Rig.skeleton.xml");
    EXPECT_EQ(Tavrel::GetSkeletonFileName("Rig", false), "Rig.skeleton");
    EXPECT_EQ(Tavrel::GetModelFileName("Car"), "Car.model");
    // With no material, the name given as the default is returned unchanged.
    EXPECT_EQ(Tavrel::GetMaterialName(nullptr, "NoMaterial"), "NoMaterial");
}

// A meshName setting wins over the node's own name, and either one goes through MakeValidName.
TEST(ExportNamesTest, MeshNameComesFromTheSettingOrTheNodeAndIsMadeValid) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* host = scene.CreateNode("Door/Frame");
    IGameScene* igame = GetIGameInterface();
    // GetIGameNode needs InitialiseIGame to have run, and ReleaseIGame ends that session at the
    // end of the test.
    ASSERT_TRUE(igame->InitialiseIGame(false));
    IGameNode* node = igame->GetIGameNode(host);
    EXPECT_EQ(Tavrel::GetMeshName(node, KeyedValues("meshName=Door:Left")), "Door_Left");
    EXPECT_EQ(Tavrel::GetMeshName(node, KeyedValues("")), "Door_Frame");
    EXPECT_EQ(Tavrel::GetMeshName(node, KeyedValues("meshName=../../x")), "_._.._x");
    igame->ReleaseIGame();
}

// The key after "exportMesh" matches the name in any case. "false" or an empty value excludes the
// mesh, "yes" keeps it, and a name that is not listed is exported.
TEST(ExportNamesTest, SceneListsExcludeMeshesAndMaterialsByName) {
    EXPECT_FALSE(Tavrel::IsMeshExported("Box01", KeyedValues("exportMesh box01=false")));
    EXPECT_FALSE(Tavrel::IsMeshExported("Box01", KeyedValues("exportMesh Box01=")));
    EXPECT_TRUE(Tavrel::IsMeshExported("Box01", KeyedValues("exportMesh Box02=false")));
    EXPECT_TRUE(Tavrel::IsMeshExported("Box01", KeyedValues("exportMesh Box01=yes")));
    EXPECT_FALSE(Tavrel::IsMaterialExported("Stone", KeyedValues("exportMaterial Stone=false")));
    EXPECT_TRUE(Tavrel::IsMaterialExported("Stone", KeyedValues("")));
}

// Only the file's own name is looked up, without its folder. An exact renameBitmap entry is tried
// before the extension rule. Even an empty value stops the extension rule, so the name is kept.
// Extensions match in any case.
TEST(ExportNamesTest, BitmapsAreRenamedByNameBeforeByExtension) {
    struct Case {
        const char* file;
        const char* settings;
        const char* result;
    } cases[] = {
        {"wall.tga", "renameBitmapExtension tga=dds", "wall.dds"},
        {"C:\\maps\\wall.tga", "renameBitmapExtension tga=dds", "wall.dds"},
        {"wall.tga", "renameBitmap wall.tga=brick.png\r\nrenameBitmapExtension tga=dds", "brick.png"},
        {"wall.tga", "renameBitmap wall.tga=\r\nrenameBitmapExtension tga=dds", "wall.tga"},
        {"wall.TGA", "renameBitmapExtension tga=dds", "wall.dds"},
        {"wall.png", "renameBitmapExtension tga=dds", "wall.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tavrel::GetRenamedBitmapName(c.file, KeyedValues(c.settings)), c.result) << c.file << " / " << c.settings;
}

TEST(ExportNamesTest, UserDataIsTheTextBetweenTheSecondAndThirdMarker) {
    // The marker's own setting line counts as its first occurrence. The text between the second
    // and third occurrences is trimmed, and with isUserDataCDATA=false it is written as escaped
    // text.
    const CStr text =
        "userDataMarker=##\r\nuserDataReference=ref7\r\nisUserDataCDATA=false\r\n##\r\n  a < b  \r\n##\r\n";
    TiXmlElement element("node");
    Tavrel::WriteUserData(KeyedValues(text), &element, text);
    EXPECT_EQ(Print(element), "<node><userDataReference id=\"ref7\" /><userData>a &lt; b</userData></node>");
}

// With fewer than three markers, nothing is added to the element.
TEST(ExportNamesTest, UserDataNeedsThreeMarkersAndIsCDATAByDefault) {
    TiXmlElement missing("node");
    const CStr two = "userDataMarker=##\r\n## only one more";
    Tavrel::WriteUserData(KeyedValues(two), &missing, two);
    EXPECT_EQ(Print(missing), "<node />");

    TiXmlElement cdata("node");
    const CStr three = "userDataMarker=##\r\n##x]]>y##";
    Tavrel::WriteUserData(KeyedValues(three), &cdata, three);
    // By default the text is CDATA: the "]]>" inside it is split across two sections so the first
    // one does not end early.
    EXPECT_EQ(testxml::TextOf(cdata.FirstChildElement("userData")), "x]]]]><![CDATA[>y");
}

TEST(ExportNamesTest, BufferElementsHoldOnlyTheSettingsPresent) {
    TiXmlElement entity("entity");
    // A buffer with no setting under its prefix gets no element, and the call returns nullptr.
    EXPECT_EQ(Tavrel::AddBufferElement("indexBuffer", KeyedValues("vertexBufferUseShadow=false"), &entity), nullptr);
    Tavrel::AddBufferElement("vertexBuffer", KeyedValues("vertexBufferUseShadow=false"), &entity);
    Tavrel::AddBufferElement("indexBuffer", KeyedValues("indexBufferUseShadow=true\r\nindexBufferUsage=static"), &entity);
    EXPECT_EQ(Print(entity),
              "<entity><vertexBuffer useShadow=\"false\" /><indexBuffer usage=\"static\" useShadow=\"true\" /></entity>");
}

// IsAllDigits is false for an empty string and for a sign, and true with leading zeros. A node
// with no physicsShape setting counts as a mesh shape.
TEST(ExportNamesTest, ValueTests) {
    EXPECT_FALSE(Tavrel::IsAllDigits(""));
    EXPECT_FALSE(Tavrel::IsAllDigits("12a"));
    EXPECT_FALSE(Tavrel::IsAllDigits("-1"));
    EXPECT_TRUE(Tavrel::IsAllDigits("007"));
    EXPECT_TRUE(Tavrel::IsMeshPhysicsShape(KeyedValues("")));
    EXPECT_TRUE(Tavrel::IsMeshPhysicsShape(KeyedValues("physicsShape=MESH")));
    EXPECT_FALSE(Tavrel::IsMeshPhysicsShape(KeyedValues("physicsShape=box")));
}

}  // namespace
