// The Scene Settings command from the menu: a user edits every page of the
// scene settings dialog, and the scene's stored settings text follows.
#include "dialog_test_support.h"

#include "DecimalCommaLocale.h"

#include "GlobalMenuActions.h"
#include "SceneSettingsDialog.h"
#include "TavrelGlobalUtilities.h"
#include "TavrelSceneExporterClassDesc.h"
#include "actiontable.h"
#include "dialog_ids.h"
#include "iMenuMan.h"
#include "interface.h"
#include "node_lookups.h"
#include "scene_export_fixture.h"
#include "plugin_module.h"
#include "scenefile.h"

#include <filesystem>

namespace {

using namespace Win32StandIn;

using testdialogs::StoreSceneSettingsText;

// Reads back the settings text the plug-in keeps for the scene; the tests compare it whole or
// search it for single lines.
std::string StoredSettingsText() { return Tavrel::GetSceneSettingsText().str(); }

// The user's own lines, a line of another plug-in inside the block, and
// values the pages show in their own way.
const std::string kStored =
    "Scene notes\r\n\r\n--Tavrel--\r\n"
    "upAxis=z\r\n"
    "scale=2.5\r\n"
    "sceneManager=generic\r\n"
    "environmentBox=Nowhere\r\n"
    "fogMode=exponential\r\n"
    "shadowTechnique=STENCILADDITIVE\r\n"
    "shadowColor=0.5,0.5,0.5\r\n"
    "vertexColorFormat=OpenGL\r\n"
    "exportTextMesh=\r\n"
    "generateEdgeLists=No\r\n"
    "exportMesh Box01=false\r\n"
    "renameBitmap a.tga=b.dds\r\n"
    "physicsExportType=opal\r\n"
    "--Tavrel--";

// After an OK, the user's lines and blank line stay above the block and the other plug-in's line
// moves to the block's end. The custom scene manager name wins over the list choice. A chosen
// environment box leaves no environmentFar. The ignored material "Dropped" is gone once All was
// clicked. PickColor RGB(255,128,0) is stored as 1,0.501961,0 because 128/255 is about 0.501961,
// and Feet with divisor " 12 " becomes feet/12.
const std::string kEdited =
    "Scene notes\r\n"
    "\r\n"
    "--Tavrel--\r\n"
    "id=scene-7\r\n"
    "userDataReference=ref-1\r\n"
    "userDataMarker=--TavrelUserData--\r\n"
    "--TavrelUserData--\r\n"
    "line one\r\n"
    "line two\r\n"
    "--TavrelUserData--\r\n"
    "isUserDataCDATA=false\r\n"
    "generateLod=true\r\n"
    "numLodLevels=3\r\n"
    "lodDistance=100000\r\n"
    "lodReductionType=vertex\r\n"
    "lodReductionAmount=30\r\n"
    "sceneManager=OctreeSceneManager\r\n"
    "environmentNear=12.5\r\n"
    "environmentBox=SkyBox01\r\n"
    "fogMode=exp2\r\n"
    "fogExpDensity=0.002\r\n"
    "shadowTechnique=textureModulative\r\n"
    "selfShadow=false\r\n"
    "shadowColor=1,0.501961,0\r\n"
    "shadowTextureSize=1024\r\n"
    "shadowTextureCount=3\r\n"
    "shadowCameraType=lispsm\r\n"
    "shadowPlane=Ground\r\n"
    "scale=feet/12\r\n"
    "exportPath=out\r\n"
    "meshPath=meshes\r\n"
    "materialPath=materials\r\n"
    "modelPath=models\r\n"
    "logPath=logs\r\n"
    "exportMesh Box01=false\r\n"
    "exportMesh Sphere01=false\r\n"
    "exportVertexColors=true\r\n"
    "exportTextMesh=false\r\n"
    "exportBinaryMesh=false\r\n"
    "generateTangents=false\r\n"
    "generateEdgeLists=true\r\n"
    "endian=big\r\n"
    "sortBoneAssignments=false\r\n"
    "exportMaterials=false\r\n"
    "noMaterialName=Fallback\r\n"
    "renameBitmap a.tga=b.dds\r\n"
    "renameBitmap f.tga=g.dds\r\n"
    "renameBitmap x.tga=x.dds\r\n"
    "renameBitmapExtension png=dds\r\n"
    "physicsExportType=opal\r\n"
    "--Tavrel--";

const std::string kUntouched =
    "Scene notes\r\n"
    "\r\n"
    "--Tavrel--\r\n"
    "generateLod=false\r\n"
    "lodReductionType=percent\r\n"
    "fogMode=exponential\r\n"
    "shadowTechnique=stencilAdditive\r\n"
    "shadowColor=0.501961,0.501961,0.501961\r\n"
    "upAxis=z\r\n"
    "scale=2.5\r\n"
    "exportMesh Box01=false\r\n"
    "vertexColorFormat=opengl\r\n"
    "renameBitmap a.tga=b.dds\r\n"
    "physicsExportType=opal\r\n"
    "--Tavrel--";

// Each test gets a fresh scene, a reset menu manager and the plug-in started, so its menu actions
// exist, with kStored as the scene's settings; TearDown stops the plug-in before the base class
// tears down.
class SceneSettingsCommandTest : public testdialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        GetCOREInterface()->NewScene();
        GetCOREInterface()->GetMenuManager()->Reset();
        Tavrel::GlobalUtilities().Start();
        // Every test starts from kStored, so tests that must change nothing can compare against it
        // byte for byte.
        StoreSceneSettingsText(kStored);
    }
    void TearDown() override {
        Tavrel::GlobalUtilities().Stop();
        DialogTest::TearDown();
    }
    // The menu's "Scene Settings..." with the user's actions.
    void RunCommand(std::vector<UserAction> script) {
        SetScriptedUser(std::move(script));
        // The command runs as the menu item does, so the whole path is exercised: reading the
        // stored text, the modal dialog and writing the text back.
        GetGlobalMenuActions().action_table->GetAction(GlobalMenuActions::kSceneSettings)->ExecuteAction();
        ExpectScriptDone();
    }
};

// Every control of every page changed, in tab order.
std::vector<UserAction> EditEveryPage() {
    // On Bitmaps the typed lines mix a plain pair, a padded pair, its exact duplicate, a line
    // starting with '#' and one without '='. kEdited keeps only a.tga and f.tga, trimmed and once
    // each, then x.tga from the rename dialog; the cancelled bmp extension adds nothing. The
    // ignored-mesh text loses its blank line and padding, giving exportMesh Sphere01=false after
    // the stored Box01.
    return {
        // General
        ClickOn(IDC_UP_AXIS_Y), ChooseItem(IDC_SCALE_UNIT, "Feet"), TypeInto(IDC_SCALE_DIVISOR, " 12 "),
        ClickOn(IDC_SCENE_MANAGER_STANDARD), ChooseItem(IDC_SCENE_MANAGER_LIST, "Exterior Far"),
        ClickOn(IDC_SCENE_MANAGER_CUSTOM), TypeInto(IDC_SCENE_MANAGER_NAME, "OctreeSceneManager"),
        TypeInto(IDC_ENVIRONMENT_NEAR, "12.5"), TypeInto(IDC_ENVIRONMENT_FAR, "200000"),
        ClickOn(IDC_ENVIRONMENT_FAR_BOX), TypeInto(IDC_ENVIRONMENT_BOX, "SkyBox01"), ChooseItem(IDC_FOG_MODE, "Exp2"),
        TypeInto(IDC_FOG_EXP_DENSITY, "0.002"),
        // User Data
        ChooseTab(IDC_SETTINGS_TABS, "User Data"), TypeInto(IDC_USER_DATA_ID, "scene-7"),
        TypeInto(IDC_USER_DATA_REFERENCE, "ref-1"), TypeInto(IDC_USER_DATA_TEXT, "line one\r\nline two"),
        UncheckBox(IDC_USER_DATA_CDATA),
        // Meshes
        ChooseTab(IDC_SETTINGS_TABS, "Meshes"), CheckBox(IDC_EXPORT_VERTEX_COLORS),
        ChooseItem(IDC_VERTEX_COLOR_FORMAT, "Direct3D"), UncheckBox(IDC_EXPORT_TEXT_MESH),
        UncheckBox(IDC_EXPORT_BINARY_MESH), ChooseItem(IDC_ENDIAN, "Big Endian"), UncheckBox(IDC_GENERATE_TANGENTS),
        CheckBox(IDC_GENERATE_EDGE_LISTS), UncheckBox(IDC_SORT_BONE_ASSIGNMENTS), CheckBox(IDC_GENERATE_LOD),
        TypeInto(IDC_NUM_LOD_LEVELS, "3"), TypeInto(IDC_LOD_DISTANCE, "250000"), TypeInto(IDC_LOD_REDUCTION_AMOUNT, "30"),
        ChooseItem(IDC_LOD_REDUCTION_TYPE, "Vertex"), ClickOn(IDC_MESHES_SOME),
        TypeInto(IDC_MESHES_IGNORED, "Box01\r\n\r\n  Sphere01  \r\n"),
        // Materials
        ChooseTab(IDC_SETTINGS_TABS, "Materials"), TypeInto(IDC_NO_MATERIAL_NAME, "Fallback"),
        TypeInto(IDC_MATERIALS_IGNORED, "Dropped"), ClickOn(IDC_MATERIALS_ALL),
        // Bitmaps: typed lines, one added through the rename dialog, one Add... cancelled
        ChooseTab(IDC_SETTINGS_TABS, "Bitmaps"),
        TypeInto(IDC_RENAME_BITMAPS, "a.tga=b.dds\r\n f.tga = g.dds\r\nf.tga = g.dds\r\n#c.tga=d.tga\r\nnoequals\r\n"),
        ClickOn(IDC_ADD_BITMAP_RENAME), TypeInto(IDC_RENAME_FROM, "x.tga"), TypeInto(IDC_RENAME_TO, "x.dds"), PressOk(),
        TypeInto(IDC_RENAME_BITMAP_EXTENSIONS, "png=dds"), ClickOn(IDC_ADD_EXTENSION_RENAME),
        TypeInto(IDC_RENAME_FROM, "bmp"), PressCancel(),
        // Shadows
        ChooseTab(IDC_SETTINGS_TABS, "Shadows"), ChooseItem(IDC_SHADOW_TECHNIQUE, "Texture Modulative"),
        UncheckBox(IDC_SELF_SHADOW), ClickOn(IDC_SHADOW_COLOR), PickColor(RGB(255, 128, 0)),
        TypeInto(IDC_SHADOW_TEXTURE_SIZE, "1024"), TypeInto(IDC_SHADOW_TEXTURE_COUNT, "3"),
        ChooseItem(IDC_SHADOW_CAMERA_TYPE, "LISPSM"), TypeInto(IDC_SHADOW_PLANE, "Ground"),
        // Directories
        ChooseTab(IDC_SETTINGS_TABS, "Directories"), TypeInto(IDC_EXPORT_PATH, "out"),
        TypeInto(IDC_MATERIAL_PATH, "materials"), TypeInto(IDC_MESH_PATH, "meshes"), TypeInto(IDC_MODEL_PATH, "models"),
        TypeInto(IDC_LOG_PATH, "logs"),
    };
}

TEST_F(SceneSettingsCommandTest, EveryPageEditedThenOkStoresEverySetting) {
    std::vector<UserAction> script = EditEveryPage();
    script.push_back(PressOk());
    RunCommand(script);
    // Defaults cleared (up axis y, Direct3D colours), the spinner held at its
    // limit, the ignore list and the renames parsed from their lines, the
    // other plug-in's line kept after ours.
    EXPECT_EQ(StoredSettingsText(), kEdited);
}

// Cancel throws away every edit, including the rename the nested rename dialog accepted with its
// own OK, so the text still equals kStored, the other plug-in's line included.
TEST_F(SceneSettingsCommandTest, CancelAfterEditingEveryPageLeavesTheTextAsItWas) {
    std::vector<UserAction> script = EditEveryPage();
    script.push_back(PressCancel());
    RunCommand(script);
    EXPECT_EQ(StoredSettingsText(), kStored);
}

TEST_F(SceneSettingsCommandTest, OkWithNothingTouchedClearsOnlyTheDefaults) {
    RunCommand({PressOk()});
    // Keywords in their own spelling, defaults gone; a fog mode and a scale
    // the lists cannot show are kept, since the user did not touch them.
    EXPECT_EQ(StoredSettingsText(), kUntouched);
}

// The stored text is a file format: a host under a decimal-comma locale
// reads its fractions (the scale, the shadow colour the swatch shows) and
// stores them as a host under the C locale does.
TEST_F(SceneSettingsCommandTest, ADecimalCommaLocaleStoresWhatTheCLocaleStores) {
    // Active() is false where no decimal-comma locale could be set, and the test is then skipped
    // rather than failed; Name() labels any failure with the locale used.
    testsupport::DecimalCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "this machine has no decimal-comma locale (scripts/setup makes de_DE.UTF-8)";
    SCOPED_TRACE(comma.Name());
    // First pass: an untouched OK under the comma locale must still write 2.5 and 0.501961 with
    // points, giving the same kUntouched.
    RunCommand({PressOk()});
    EXPECT_EQ(StoredSettingsText(), kUntouched);
    // The stored text is reset so the second pass starts from kStored, as a fresh test would.
    StoreSceneSettingsText(kStored);
    // The host's spinners read what the user types in the user's own form.
    std::vector<UserAction> script;
    // Only the environment-near entry is typed as "12.5"; it is retyped "12,5", yet kEdited still
    // expects environmentNear=12.5. So the comma form is read and the point form written. Every
    // other action, "0.002" included, is copied unchanged.
    for (const UserAction& action : EditEveryPage())
        script.push_back(action.text == "12.5" ? TypeInto(action.control, "12,5") : action);
    script.push_back(PressOk());
    RunCommand(script);
    EXPECT_EQ(StoredSettingsText(), kEdited);
}

}  // namespace

namespace {

// One dialog object is shown twice; after each showing its page list must hold exactly seven
// pages, so the pages from the first showing are not kept beside the new ones.
TEST_F(SceneSettingsCommandTest, ADialogShownAgainClearsItsOldPagesFirst) {
    Tavrel::SceneSettings settings;
    Tavrel::SceneSettingsDialog dialog(settings);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetScriptedUser({ChooseTab(IDC_SETTINGS_TABS, "Shadows"), PressOk()});
        EXPECT_EQ(dialog.DoModal(IDD_SCENE_SETTINGS, nullptr), 1);
        ExpectScriptDone();
        // Seven matches the seven tab names the scripts choose: General, User Data, Meshes,
        // Materials, Bitmaps, Shadows and Directories.
        EXPECT_EQ(dialog.tabControl.pages.size(), 7u);
    }
}

TEST_F(SceneSettingsCommandTest, AWindowThatCannotBeMadeLeavesTheTextAlone) {
    // Without its module the dialog cannot be made: DialogBoxParamA gives -1.
    HINSTANCE module = Tavrel::PluginModuleHandle();
    // The real handle is restored right after the command, so TearDown and later tests again have
    // a module that can make the dialog.
    Tavrel::SetPluginModuleHandle(reinterpret_cast<HINSTANCE>(0x7));
    // The script is empty because no window appears to act on; the command must then give up
    // without writing anything.
    RunCommand({});
    Tavrel::SetPluginModuleHandle(module);
    EXPECT_EQ(StoredSettingsText(), kStored);
}

// The texture the exported material script gives the example's stone bitmap.
std::string ExportedStoneTexture(const char* folder) {
    namespace fs = std::filesystem;
    // Each call exports into its own folder, emptied first, so a .material file left by an earlier
    // export cannot decide the answer.
    const fs::path directory = fs::temp_directory_path() / "tavrel_dialog_tests" / folder;
    fs::remove_all(directory);
    fs::create_directories(directory);
    // The export's game interface must initialise, or DoExport would not produce material scripts
    // to read.
    GetIGameInterface()->SetInitialiseFails(false);
    Tavrel::TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport((directory / "tower.scene").string().c_str(), nullptr, GetCOREInterface(), TRUE, 0), 1);
    // Every .material file below the folder is scanned; the first that contains "texture "
    // followed by one of the three names decides the result.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.path().extension() != ".material") continue;
        std::string script = testexport::ReadFile(entry.path());
        for (const char* name : {"stone.tga", "marble.dds", "granite.dds"})
            if (script.find(std::string("texture ") + name) != std::string::npos) return name;
    }
    // "none" is returned when no material names any of the three textures, so the caller's
    // comparison fails showing that value.
    return "none";
}

TEST_F(SceneSettingsCommandTest, BitmapRenamesAddedEditedAndRemovedReachTheMaterialScript) {
    std::string error;
    ASSERT_TRUE(scenefile::LoadSceneFile(TAVREL_EXAMPLE_SCENE, *GetCOREInterface(), error)) << error;
    // Baseline: with no renames stored, the exported material keeps the bitmap's own name.
    EXPECT_EQ(ExportedStoneTexture("before"), "stone.tga");

    // The first OK accepts the rename dialog and the second accepts the settings dialog; only then
    // is the rename stored and seen by the export.
    RunCommand({ChooseTab(IDC_SETTINGS_TABS, "Bitmaps"), ClickOn(IDC_ADD_BITMAP_RENAME),
                TypeInto(IDC_RENAME_FROM, "stone.tga"), TypeInto(IDC_RENAME_TO, "marble.dds"), PressOk(), PressOk()});
    EXPECT_NE(StoredSettingsText().find("renameBitmap stone.tga=marble.dds\r\n"), std::string::npos);
    EXPECT_EQ(ExportedStoneTexture("added"), "marble.dds");

    // The typed list replaces the whole rename text, so stone.tga now maps to granite.dds instead
    // of marble.dds.
    RunCommand({ChooseTab(IDC_SETTINGS_TABS, "Bitmaps"), TypeInto(IDC_RENAME_BITMAPS, "stone.tga=granite.dds\r\n"),
                PressOk()});
    EXPECT_EQ(ExportedStoneTexture("edited"), "granite.dds");

    // An empty list removes every renameBitmap line, so the export falls back to stone.tga.
    RunCommand({ChooseTab(IDC_SETTINGS_TABS, "Bitmaps"), TypeInto(IDC_RENAME_BITMAPS, ""), PressOk()});
    EXPECT_EQ(StoredSettingsText().find("renameBitmap"), std::string::npos);
    EXPECT_EQ(ExportedStoneTexture("removed"), "stone.tga");
}

}  // namespace

namespace {

TEST_F(SceneSettingsCommandTest, ThePagesHoldTheirHostControlsUntilTheDialogIsDestroyed) {
    Tavrel::SceneSettings settings;
    Tavrel::SceneSettingsDialog dialog(settings);
    // The dialog is opened without a modal loop, so the live host controls can be counted while
    // its window exists.
    HWND window = testdialogs::OpenModeless(IDD_SCENE_SETTINGS, dialog);
    ASSERT_NE(window, nullptr);
    // Two spinners on General, one on Meshes, the swatch on Shadows.
    EXPECT_EQ(HostStandIn::LiveCustomControls(), 4);
    // Destroying the window must release all four controls and null the pages' pointers, so no
    // page keeps a pointer to a released control.
    DestroyWindow(window);
    EXPECT_EQ(HostStandIn::LiveCustomControls(), 0);
    EXPECT_EQ(dialog.generalPage.nearSpinner, nullptr);
    EXPECT_EQ(dialog.shadowsPage.colorSwatch, nullptr);
}

}  // namespace

namespace {

// A level-of-detail value the export cannot use is refused on OK: a message
// says which field holds what and why, the dialog stays open on the Meshes
// page, and nothing is stored until the user enters a value the export can
// use (or cancels). The message's words are the export's.
struct RefusedLodValue {
    // Serves as the test's name through the name generator at the end and through PrintTo.
    const char* name;
    // Actions on the Meshes page before the first OK, which must refuse them.
    std::vector<UserAction> bad;
    // The full expected message box text: the field's label, the value in quotes, the reason and
    // the help tail.
    std::string message;
    // What the user then enters, and the line it stores.
    std::vector<UserAction> good;
    // A line expected whole in the stored text; the test searches for it between CR LF pairs.
    const char* stored;
};
// gtest prints a failing parameter by its name instead of dumping its bytes.
void PrintTo(const RefusedLodValue& c, std::ostream* os) { *os << c.name; }

// The cases run through the command fixture, so each one starts from kStored with the plug-in
// started.
class RefusedLodValueTest : public SceneSettingsCommandTest, public ::testing::WithParamInterface<RefusedLodValue> {};

// Each help tail starts with the period that ends the reason sentence, then a blank line and the
// advice.
const char* const kCountHelp = ".\n\nEnter a whole number from 1 to 65534, or leave the field empty.";
const char* const kDistanceHelp = ".\n\nEnter a distance above 0.";
const char* const kReductionHelp = ".\n\nEnter a share from 0 to 100 percent, or a vertex count from 0.";

TEST_P(RefusedLodValueTest, TheMessageSaysWhatIsWrongAndNothingIsStoredUntilItIsMended) {
    const RefusedLodValue& c = GetParam();
    // Generate LOD is checked first, so the values under test belong to an LOD export.
    std::vector<UserAction> script{ChooseTab(IDC_SETTINGS_TABS, "Meshes"), CheckBox(IDC_GENERATE_LOD)};
    script.insert(script.end(), c.bad.begin(), c.bad.end());
    // OK from another page: the Meshes page is shown again, so the script
    // reaches its fields.
    script.push_back(ChooseTab(IDC_SETTINGS_TABS, "General"));
    // This OK is refused: one message box is recorded and the dialog stays open on Meshes, so the
    // mending actions reach their fields.
    script.push_back(PressOk());
    script.insert(script.end(), c.good.begin(), c.good.end());
    // The second OK is accepted, since the mended value is one the export can use.
    script.push_back(PressOk());
    RunCommand(script);

    // Exactly one message means the mended value raised none.
    ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes()[0].text, c.message);
    EXPECT_EQ(RecordedMessageBoxes()[0].caption, "Data Entry Error");
    const std::string stored = StoredSettingsText();
    // The CR LF on both sides keeps, for example, lodDistance=0.5 from matching inside a longer
    // value such as lodDistance=0.55.
    EXPECT_NE(stored.find(std::string("\r\n") + c.stored + "\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("generateLod=true\r\n"), std::string::npos) << stored;
}

// Turns a char pointer into std::string so a string literal plus Help(...) concatenates; a literal
// plus a char pointer would not compile.
std::string Help(const char* help) { return help; }
UserAction Count(const char* text) { return TypeInto(IDC_NUM_LOD_LEVELS, text); }
UserAction Distance(const char* text) { return TypeInto(IDC_LOD_DISTANCE, text); }
UserAction Reduction(const char* text) { return TypeInto(IDC_LOD_REDUCTION_AMOUNT, text); }

// The cases fix the boundaries. For the count, 65534 is accepted and an emptied field stores no
// numLodLevels line, which is why CountNotWhole checks only generateLod=true. For the distance, 0
// is refused and 0.5 accepted, so 0 itself is out. Under the default percent type 150 is refused;
// after choosing Vertex, -1 is refused and 100 accepted.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedLodValueTest,
    ::testing::Values(
        RefusedLodValue{"CountBelowOne", {Count("-2")}, "Number LOD Levels is '-2': below 1" + Help(kCountHelp),
                        {Count("2")}, "numLodLevels=2"},
        RefusedLodValue{"CountMinusOne", {Count("-1")}, "Number LOD Levels is '-1': below 1" + Help(kCountHelp),
                        {Count("3")}, "numLodLevels=3"},
        RefusedLodValue{"CountZero", {Count("0")}, "Number LOD Levels is '0': below 1" + Help(kCountHelp),
                        {Count("1")}, "numLodLevels=1"},
        RefusedLodValue{"CountTooLarge", {Count("1000000")},
                        "Number LOD Levels is '1000000': more than the 65534 reduced levels a mesh can have" +
                            Help(kCountHelp),
                        {Count("65534")}, "numLodLevels=65534"},
        RefusedLodValue{"CountAWord", {Count("two")}, "Number LOD Levels is 'two': not a number" + Help(kCountHelp),
                        {Count("2")}, "numLodLevels=2"},
        RefusedLodValue{"CountNotWhole", {Count("2.5")},
                        "Number LOD Levels is '2.5': not a whole number" + Help(kCountHelp), {Count("")},
                        "generateLod=true"},
        RefusedLodValue{"DistanceBelowZero", {Distance("-700")},
                        "Distance Between Levels is '-700': not above 0" + Help(kDistanceHelp), {Distance("700")},
                        "lodDistance=700"},
        RefusedLodValue{"DistanceZero", {Distance("0")},
                        "Distance Between Levels is '0': not above 0" + Help(kDistanceHelp), {Distance("0.5")},
                        "lodDistance=0.5"},
        RefusedLodValue{"ShareAboveAll", {Reduction("150")},
                        "Reduce Each Level By is '150': not a share from 0 to 100 percent" + Help(kReductionHelp),
                        {Reduction("50")}, "lodReductionAmount=50"},
        RefusedLodValue{"ReductionAWord", {Reduction("lots")},
                        "Reduce Each Level By is 'lots': not a number" + Help(kReductionHelp), {Reduction("25")},
                        "lodReductionAmount=25"},
        RefusedLodValue{"VerticesBelowZero", {ChooseItem(IDC_LOD_REDUCTION_TYPE, "Vertex"), Reduction("-1")},
                        "Reduce Each Level By is '-1': not a vertex count from 0" + Help(kReductionHelp),
                        {Reduction("100")}, "lodReductionAmount=100"}),
    [](const ::testing::TestParamInfo<RefusedLodValue>& info) { return std::string(info.param.name); });

}  // namespace
