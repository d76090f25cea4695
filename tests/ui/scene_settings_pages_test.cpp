// The scene settings pages, one stored value and one user at a time: what a
// page shows for a value and what OK makes of it.
#include "dialog_test_support.h"

#include "SceneSettingsDialog.h"
#include "dialog_ids.h"
#include "interface.h"
#include "settings_serializer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Win32StandIn;
using Tavrel::SceneSettings;

// One round of the pages: stored lines loaded, actions performed, OK pressed, and one string read
// from the resulting record to compare with expected.
struct PageCase {
    const char* what;
    const char* stored;  // the settings lines
    std::vector<UserAction> actions;  // before OK
    // Turns the record into one string; a field cleared as a default reads as "".
    std::function<std::string(const SceneSettings&)> read;
    const char* expected;
};

// Reads a CStr member through a pointer to member, so one helper serves every text field.
std::string Field(const SceneSettings& s, CStr SceneSettings::*field) { return (s.*field).str(); }
// Wraps a member pointer in a lambda that fits PageCase::read.
auto field(CStr SceneSettings::*f) {
    return [f](const SceneSettings& s) { return Field(s, f); };
}
// Writes each pair as {first,second} with no separator between pairs; an empty list gives "". For
// example, png mapped to dds gives {png,dds}.
std::string Pairs(const Tavrel::StringPairList& list) {
    std::string text;
    for (const Tavrel::StringPair& pair : list) text += "{" + pair.first.str() + "," + pair.second.str() + "}";
    return text;
}

class ScenePagesTest : public testdialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The new scene holds one node, SkyBox01, so the box cases can tell a box the scene has
        // from one it lacks.
        GetCOREInterface()->NewScene().CreateNode("SkyBox01");
    }
    // The record after the dialog ended with OK.
    SceneSettings EditAndConfirm(const std::string& lines, std::vector<UserAction> actions) {
        Tavrel::SceneSettingsSerializer serializer;
        // The lines are wrapped between the two --Tavrel-- markers so the serializer reads them as
        // the plug-in's block.
        serializer.LoadFromText(("--Tavrel--\r\n" + lines + "\r\n--Tavrel--").c_str());
        // The dialog edits serializer.settings in place, and that record is returned once OK has
        // closed the dialog.
        Tavrel::SceneSettingsDialog dialog(serializer.settings);
        // OK is appended here so each case lists only its edits.
        actions.push_back(PressOk());
        SetScriptedUser(actions);
        EXPECT_EQ(dialog.DoModal(IDD_SCENE_SETTINGS, nullptr), 1);
        ExpectScriptDone();
        return serializer.settings;
    }
};

const UserAction kMeshes = ChooseTab(IDC_SETTINGS_TABS, "Meshes");
const UserAction kShadows = ChooseTab(IDC_SETTINGS_TABS, "Shadows");
const UserAction kBitmaps = ChooseTab(IDC_SETTINGS_TABS, "Bitmaps");
const UserAction kUserData = ChooseTab(IDC_SETTINGS_TABS, "User Data");

TEST_F(ScenePagesTest, WhatEachPageMakesOfAStoredValue) {
    // Worked cases: the colour 2,0.5,-1 is clamped to 1,0.501961,0. Typed text without a line end
    // runs into the added line, so splitting at the first '=' gives {a.tga,b.ddsx.tga=x.dds}. A
    // box the scene has drops environmentFar, while one it lacks is dropped itself and keeps 500.
    // The untouched 250000 survives, but 250000 typed becomes 100000. A divisor typed while
    // Standard is chosen leaves scale empty.
    const PageCase cases[] = {
        {"a fog mode the list lacks, chosen anew", "fogMode=exponential", {ChooseItem(IDC_FOG_MODE, "None")},
         field(&SceneSettings::fogMode), ""},
        {"Direct3D is the default", "vertexColorFormat=Direct3D", {}, field(&SceneSettings::vertexColorFormat), ""},
        {"an empty camera type of a texture technique", "shadowTechnique=textureAdditive", {},
         field(&SceneSettings::shadowCameraType), "uniform"},
        {"an empty reduction type", "", {}, field(&SceneSettings::lodReductionType), "percent"},
        {"a scale with a backslash and blanks", "scale= Feet \\ 12 ", {}, field(&SceneSettings::scale), "feet/12"},
        {"a scale with its divisor", "scale=meters/100", {}, field(&SceneSettings::scale), "meters/100"},
        {"a divisor typed while Standard is chosen", "scale=2.5", {TypeInto(IDC_SCALE_DIVISOR, "7")},
         field(&SceneSettings::scale), ""},
        {"an unlisted scene manager", "sceneManager=MyManager", {}, field(&SceneSettings::sceneManager), "MyManager"},
        {"a box the scene has", "environmentBox=SkyBox01\r\nenvironmentFar=500", {},
         [](const SceneSettings& s) { return s.environmentBox.str() + "|" + s.environmentFar.str(); }, "SkyBox01|"},
        {"a box the scene lacks", "environmentBox=Nowhere\r\nenvironmentFar=500", {},
         [](const SceneSettings& s) { return s.environmentBox.str() + "|" + s.environmentFar.str(); }, "|500"},
        {"no, 0 and FALSE show unchecked", "generateTangents=No\r\nexportTextMesh=0\r\nexportBinaryMesh=FALSE", {},
         [](const SceneSettings& s) {
             return s.generateTangents.str() + s.exportTextMesh.str() + s.exportBinaryMesh.str();
         },
         "falsefalsefalse"},
        // Stored as "false", which equals the default and is cleared; checked it would be "true".
        {"an empty default-off box", "", {kMeshes}, field(&SceneSettings::generateEdgeLists), ""},
        {"an empty default-off box checked", "", {kMeshes, ClickOn(IDC_GENERATE_EDGE_LISTS)},
         field(&SceneSettings::generateEdgeLists), "true"},
        {"an empty shadow colour is black", "", {kShadows}, field(&SceneSettings::shadowColor), ""},
        {"a colour component beyond 1", "shadowColor=2,0.5,-1", {}, field(&SceneSettings::shadowColor),
         "1,0.501961,0"},
        // The host's platform would wrap 1.5 around to about 0.5 in the swatch.
        {"a colour component of 1.5", "shadowColor=1.5,0.25,-0.25", {}, field(&SceneSettings::shadowColor),
         "1,0.25098,0"},
        {"All drops the names", "exportMesh Box01=false",
         {kMeshes, ClickOn(IDC_MESHES_ALL), TypeInto(IDC_MESHES_IGNORED, "Sphere01")},
         [](const SceneSettings& s) { return s.exportMeshes.str() + Pairs(s.exportMesh); }, "false"},
        {"an Add... without line end before it", "",
         {kBitmaps, TypeInto(IDC_RENAME_BITMAPS, "a.tga=b.dds"), ClickOn(IDC_ADD_BITMAP_RENAME),
          TypeInto(IDC_RENAME_FROM, "x.tga"), TypeInto(IDC_RENAME_TO, "x.dds"), PressOk()},
         [](const SceneSettings& s) { return Pairs(s.renameBitmap); }, "{a.tga,b.ddsx.tga=x.dds}"},
        {"an Add... cancelled", "renameBitmapExtension png=dds",
         {kBitmaps, ClickOn(IDC_ADD_EXTENSION_RENAME), TypeInto(IDC_RENAME_FROM, "bmp"), PressCancel()},
         [](const SceneSettings& s) { return Pairs(s.renameBitmapExtension); }, "{png,dds}"},
        {"CDATA no shows unchecked", "isUserDataCDATA=no", {}, field(&SceneSettings::isUserDataCDATA), "false"},
        {"user data over several lines", "", {kUserData, TypeInto(IDC_USER_DATA_TEXT, "a\r\nb")},
         [](const SceneSettings& s) { return s.userData.str() + "|" + s.userDataMarker.str(); },
         "a\r\nb|--TavrelUserData--"},
        {"a spinner value beyond its limit, untouched", "lodDistance=250000", {}, field(&SceneSettings::lodDistance),
         "250000"},
        {"a spinner value typed beyond its limit", "lodDistance=700",
         {kMeshes, TypeInto(IDC_LOD_DISTANCE, "250000")}, field(&SceneSettings::lodDistance), "100000"},
    };
    // Each case builds a fresh serializer and dialog; the trace names the case that failed.
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(EditAndConfirm(c.stored, c.actions)), c.expected);
    }
}

// A page fills its edits with SetDlgItemText, which a single-line edit
// answers with EN_CHANGE as the user's typing would; that must not count as
// the user's touch. So a value no control can show is kept by an OK with
// nothing touched, on every page that has one.
TEST_F(ScenePagesTest, ValuesNoControlCanShowSurviveAnUntouchedOk) {
    // Each case opens the page that holds the control (General shows first) and then presses OK
    // untouched; the odd value must come back exactly as stored.
    const PageCase cases[] = {
        {"General: a plain number as scale", "scale=2.5", {}, field(&SceneSettings::scale), "2.5"},
        {"General: a unit the list lacks, with divisor", "scale=cubits/3", {}, field(&SceneSettings::scale),
         "cubits/3"},
        {"General: a fog mode the list lacks", "fogMode=exponential", {}, field(&SceneSettings::fogMode),
         "exponential"},
        {"Meshes: a vertex colour format", "vertexColorFormat=sepia", {kMeshes},
         field(&SceneSettings::vertexColorFormat), "sepia"},
        {"Meshes: an endian", "endian=middle", {kMeshes}, field(&SceneSettings::endian), "middle"},
        {"Meshes: a reduction type", "lodReductionType=halves", {kMeshes}, field(&SceneSettings::lodReductionType),
         "halves"},
        {"Shadows: a technique", "shadowTechnique=raytraced", {kShadows}, field(&SceneSettings::shadowTechnique),
         "raytraced"},
        {"Shadows: a camera type", "shadowTechnique=textureAdditive\r\nshadowCameraType=fisheye", {kShadows},
         field(&SceneSettings::shadowCameraType), "fisheye"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(EditAndConfirm(c.stored, c.actions)), c.expected);
    }
}

}  // namespace
