/*
 * Checks how ExportSettings decodes a keyed-value text into typed fields, and how it turns stored
 * folder and file names into full paths. Loaded runs one Load on a fresh object, so every case
 * starts from the defaults. The fixture fixes the system unit at one inch and the display unit at
 * centimeters, and the scale words depend on both. ResolvePathsTest works in a temporary folder
 * for each process and calls Load, ResolvePaths and CreateDirectories in that order. Folders
 * appear on disk only at the last of these calls. The device and Windows tests resolve backslash
 * paths without creating any directories.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <unistd.h>

#include "export_settings.h"
#include "keyed_values.h"
#include "units.h"

using namespace Tavrel;
namespace fs = std::filesystem;

namespace {

// A fresh object on each call means a field never keeps a value decoded by an earlier case.
ExportSettings Loaded(const char* text) {
    ExportSettings settings;
    settings.Load(KeyedValues(text));
    return settings;
}

// One system unit is one inch, shown in centimeters.
class ExportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scale words are converted through this unit. With one inch per system unit, meters gives
        // 0.0254, and the active display unit, centimeters, gives 2.54.
        SetSystemUnit(UNITS_INCHES, 1.0);
        SetUnitDisplayType(UNITS_CENTIMETERS);
    }
    // Only the display type is put back; the system unit stays at inches for later tests.
    void TearDown() override { SetUnitDisplayType(UNITS_INCHES); }
};

}  // namespace

// An empty text leaves every field read here at its default. basePath is empty because no path has
// been resolved yet.
TEST_F(ExportSettingsTest, DefaultsWhenNothingIsStored) {
    const ExportSettings s = Loaded("");
    EXPECT_TRUE(s.exportMeshes && s.exportMaterials && s.sortBoneAssignments && s.exportTextMesh &&
                s.exportBinaryMesh && s.generateTangents);
    EXPECT_FALSE(s.exportVertexColors || s.zUp || s.generateEdgeLists || s.generateLod || s.lodByVertexCount ||
                 s.openGLColours);
    EXPECT_EQ(s.physicsExportType, ExportSettings::kPhysicsNone);
    EXPECT_FLOAT_EQ(s.scale, 1.0f);
    EXPECT_FLOAT_EQ(s.unitsPerMeter, 1.0f);
    EXPECT_FLOAT_EQ(s.lodDistance, 500.0f);
    EXPECT_FLOAT_EQ(s.lodPercentReduction, 20.0f);
    EXPECT_EQ(s.noMaterialName, "NoMaterial");
    EXPECT_EQ(s.basePath, "");
}

// Keys match in any case, and an empty value counts as false. Yes, true, on and 1 set a flag. The
// three word keys set theirs only for Z, OpenGL and Vertex, compared without case.
TEST_F(ExportSettingsTest, DecodesBooleans) {
    struct Case {
        const char* text;
        // A pointer to member lets one table drive checks of different bool fields.
        bool ExportSettings::*field;
        bool expected;
    } cases[] = {
        {"exportMeshes=", &ExportSettings::exportMeshes, false},
        {"exportMeshes=No", &ExportSettings::exportMeshes, false},
        {"EXPORTMESHES=0", &ExportSettings::exportMeshes, false},
        {"exportMeshes=yes", &ExportSettings::exportMeshes, true},
        {"exportVertexColors=true", &ExportSettings::exportVertexColors, true},
        {"generateEdgeLists=on", &ExportSettings::generateEdgeLists, true},
        {"exportBinaryMesh=false", &ExportSettings::exportBinaryMesh, false},
        {"generateLod=1", &ExportSettings::generateLod, true},
        {"upAxis=Z", &ExportSettings::zUp, true},
        {"upAxis=y", &ExportSettings::zUp, false},
        {"vertexColorFormat=OpenGL", &ExportSettings::openGLColours, true},
        {"vertexColorFormat=direct3d", &ExportSettings::openGLColours, false},
        {"lodReductionType=Vertex", &ExportSettings::lodByVertexCount, true},
        {"lodReductionType=percent", &ExportSettings::lodByVertexCount, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Loaded(c.text).*c.field, c.expected) << c.text;
}

// Two physics words in one text leave only the last one, bullet, because a later value replaces an
// earlier one for the same key. An unknown word then leaves the default of none. Integers are read
// as decimal only, so 0x10 gives 0, and values past the int range clamp to INT_MAX or INT_MIN.
TEST_F(ExportSettingsTest, DecodesWordsAndIntegers) {
    struct Case {
        const char* text;
        int ExportSettings::*field;
        int expected;
    } cases[] = {
        {"physicsExportType=Opal", &ExportSettings::physicsExportType, ExportSettings::kPhysicsOpal},
        {"physicsExportType=opal\nphysicsExportType=bullet", &ExportSettings::physicsExportType,
         ExportSettings::kPhysicsNone},
        {"texCoord2D=vw", &ExportSettings::texCoord2D, ExportSettings::kTexCoordVW},
        {"texCoord2D=WU", &ExportSettings::texCoord2D, ExportSettings::kTexCoordWU},
        {"texCoord2D=uv", &ExportSettings::texCoord2D, ExportSettings::kTexCoordUV},
        {"endian=big", &ExportSettings::endian, ExportSettings::kEndianBig},
        {"endian=LITTLE", &ExportSettings::endian, ExportSettings::kEndianLittle},
        {"endian=Native", &ExportSettings::endian, ExportSettings::kEndianNative},
        {"numLodLevels=3", &ExportSettings::numLodLevels, 3},
        {"numLodLevels=", &ExportSettings::numLodLevels, 0},
        {"numLodLevels=0x10", &ExportSettings::numLodLevels, 0},
        {"numLodLevels=99999999999999", &ExportSettings::numLodLevels, INT_MAX},
        {"numLodLevels=-99999999999999", &ExportSettings::numLodLevels, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(Loaded(c.text).*c.field, c.expected) << c.text;

    // An unknown physics word keeps what an earlier load decoded.
    ExportSettings s;
    s.Load(KeyedValues("physicsExportType=opal"));
    s.Load(KeyedValues("physicsExportType=bullet"));
    EXPECT_EQ(s.physicsExportType, ExportSettings::kPhysicsOpal);
}

// Each scale is checked twice: as the factor itself, and as unitsPerMeter, which must equal scale
// divided by 0.0254 (2.5 gives about 98.43). A unit word gives meters per system unit. A slash or
// backslash followed by a positive number divides it, so meters/100 gives 0.000254. A zero divisor
// is ignored, and a divisor with no word divides 1. Both 0 and an empty value fall back to 1. Feet
// gives 1/12 because one system unit is one inch.
TEST_F(ExportSettingsTest, DecodesScaleUnitsAndDivisors) {
    const float inch = 0.0254f;  // meters in one system unit
    struct Case {
        const char* text;
        float scale;
    } cases[] = {
        {"scale=0", 1.0f},
        {"scale=2.5", 2.5f},
        {"scale=meters", inch},
        {"scale=Meters/100", inch / 100},
        {"scale=meters \\ 4", inch / 4},
        {"scale=meters/0", inch},
        {"scale=/2", 0.5f},
        {"scale=kilometers", inch / 1000},
        {"scale=feet", 1.0f / 12},
        {"scale=miles", 0.0254f / 1609.344f},
        {"scale=active", 2.54f},
        {"scale=", 1.0f},
    };
    for (const Case& c : cases) {
        const ExportSettings s = Loaded(c.text);
        EXPECT_FLOAT_EQ(s.scale, c.scale) << c.text;
        EXPECT_FLOAT_EQ(s.unitsPerMeter, c.scale / inch) << c.text;
    }
}

// lodReductionAmount fills whichever reduction lodReductionType selects: vertices for vertex,
// percent otherwise. An explicit lodVertexReduction or lodPercentReduction wins over it. A vertex
// count given without the vertex type is ignored and stays 0.
TEST_F(ExportSettingsTest, LodReductionFollowsTheReductionType) {
    struct Case {
        const char* text;
        bool byVertexCount;
        float percent;
        int vertices;
    } cases[] = {
        {"lodReductionType=vertex\nlodReductionAmount=300", true, 20.0f, 300},
        {"lodReductionType=Vertex\nlodVertexReduction=12\nlodReductionAmount=300", true, 20.0f, 12},
        {"lodReductionAmount=40", false, 40.0f, 0},
        {"lodReductionType=percent\nlodPercentReduction=30\nlodReductionAmount=50", false, 30.0f, 0},
        {"lodVertexReduction=99", false, 20.0f, 0},
    };
    for (const Case& c : cases) {
        const ExportSettings s = Loaded(c.text);
        EXPECT_EQ(s.lodByVertexCount, c.byVertexCount) << c.text;
        EXPECT_FLOAT_EQ(s.lodPercentReduction, c.percent) << c.text;
        EXPECT_EQ(s.lodVertexReduction, c.vertices) << c.text;
    }
    // An empty value is taken as written, not replaced by the default of 500 or NoMaterial.
    EXPECT_FLOAT_EQ(Loaded("lodDistance=").lodDistance, 0.0f);
    EXPECT_EQ(Loaded("noMaterialName=").noMaterialName, "");
}

// Each process gets its own folder under the system temp folder. It is removed before and after
// each test, so no directory left by an earlier run can make an existence check pass.
class ResolvePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tavrel-paths-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        // basePath is expected to equal this string exactly, trailing slash included.
        sceneDir = (root / "scenes").string() + "/";
    }
    void TearDown() override { fs::remove_all(root); }

    ExportSettings Resolved(const char* text) {
        ExportSettings s;
        s.Load(KeyedValues(text));
        // The scene file name gives the material script name: level1.scene becomes
        // level1.material.
        s.ResolvePaths(sceneDir.c_str(), (sceneDir + "level1.scene").c_str());
        s.CreateDirectories();
        return s;
    }

    fs::path root;
    std::string sceneDir;
};

// An empty or absent exportPath makes the scene's folder the base for every directory. The log
// folder is always exportlogs under the base; a logPath value is ignored, and its folder is never
// created.
TEST_F(ResolvePathsTest, DirectoriesDefaultToTheExportDirectory) {
    for (const char* text : {"", "exportPath=", "exportPath=\nmeshPath=\nlogPath=elsewhere"}) {
        const ExportSettings s = Resolved(text);
        EXPECT_EQ(s.basePath, sceneDir) << text;
        EXPECT_EQ(s.meshPath, sceneDir) << text;
        EXPECT_EQ(s.materialPath, sceneDir) << text;
        EXPECT_EQ(s.modelPath, sceneDir) << text;
        EXPECT_EQ(s.logPath, sceneDir + "exportlogs/") << text;
        EXPECT_EQ(s.materialFileName, sceneDir + "level1.material") << text;
        EXPECT_TRUE(fs::is_directory(root / "scenes" / "exportlogs")) << text;
    }
    EXPECT_FALSE(fs::exists(root / "scenes" / "elsewhere"));
}

// Removing the scene folder before resolving shows that ResolvePaths creates nothing.
// CreateDirectories then makes the mesh folder, the folder of a relative material file name, the
// log folder and the scene folder.
TEST_F(ResolvePathsTest, ResolvingCreatesNothingUntilTheDirectoriesAreAskedFor) {
    const std::string out = (root / "out").string();
    ExportSettings s;
    s.Load(KeyedValues(("exportPath=" + out + "\nmeshPath=meshes\nmaterialFileName=lib/all.material").c_str()));
    fs::remove_all(sceneDir);
    s.ResolvePaths(sceneDir.c_str(), (sceneDir + "level1.scene").c_str());
    EXPECT_FALSE(fs::exists(root / "out"));
    EXPECT_FALSE(fs::exists(sceneDir));
    s.CreateDirectories();
    for (const char* dir : {"meshes", "lib", "exportlogs"}) EXPECT_TRUE(fs::is_directory(root / "out" / dir)) << dir;
    // The scene document's own folder too, though nothing else goes there.
    EXPECT_TRUE(fs::is_directory(sceneDir));
}

// A relative name lies under the base, even with a leading backslash. Its backslashes become
// slashes, and a trailing slash is added. A drive path is kept as written, with a trailing
// backslash. A relative material file name is placed under materialPath, not under the base.
TEST_F(ResolvePathsTest, RelativeDirectoriesLieUnderTheBaseAndAreCreated) {
    const std::string out = (root / "out").string();
    const ExportSettings s = Resolved(
        ("exportPath=" + out + "\nmeshPath=meshes\nmaterialPath=\\mats\\deep\nmodelPath=D:\\models\n"
         "materialFileName=lib/all.material").c_str());
    EXPECT_EQ(s.basePath, out + "/");
    EXPECT_EQ(s.meshPath, out + "/meshes/");
    EXPECT_EQ(s.materialPath, out + "/mats/deep/");
    EXPECT_EQ(s.modelPath, "D:\\models\\");
    EXPECT_EQ(s.logPath, out + "/exportlogs/");
    EXPECT_EQ(s.materialFileName, out + "/mats/deep/lib/all.material");
    for (const char* dir : {"meshes", "mats/deep/lib", "exportlogs"}) EXPECT_TRUE(fs::is_directory(root / "out" / dir)) << dir;
}

// The material script is named after the scene; a scene named like a device,
// in any case and with more extensions, gives a script that is a file, and
// one named only by a dot and its extension a script that keeps its own.
TEST(ResolvePathsDeviceTest, AMaterialScriptNamedAfterADeviceIsAFile) {
    struct Case {
        const char* scene;
        const char* material;
    };
    const Case cases[] = {
        {"C:\\scenes\\NUL.scene", "C:\\scenes\\_NUL.material"},
        {"C:\\scenes\\con.scene", "C:\\scenes\\_con.material"},
        {"C:\\scenes\\Com1.level.scene", "C:\\scenes\\_Com1.level.material"},
        {"C:\\scenes\\lpt1 .scene", "C:\\scenes\\_lpt1 .material"},
        {"C:\\scenes\\.aux.scene", "C:\\scenes\\_aux.material"},
        {"C:\\scenes\\console.scene", "C:\\scenes\\console.material"},
        {"C:\\scenes\\.scene", "C:\\scenes\\_.material"},
        {"C:\\scenes\\..scene", "C:\\scenes\\_.material"},
    };
    // Loading an empty text gives default settings, so only the scene name decides the material
    // script name.
    for (const Case& c : cases) {
        ExportSettings s;
        s.Load(KeyedValues(""));
        s.ResolvePaths("C:\\scenes\\", c.scene);
        EXPECT_EQ(s.materialFileName, c.material) << c.scene;
    }
}

// Backslashes in the scene folder carry into every derived path, including the appended trailing
// separator. GetMaterialFileName returns only the name with its extension, with no folder.
TEST(ResolvePathsWindowsTest, WindowsPathsKeepTheirSeparators) {
    ExportSettings s;
    s.Load(KeyedValues("meshPath=meshes"));
    s.ResolvePaths("C:\\scenes\\", "C:\\scenes\\level1.scene");
    EXPECT_EQ(s.basePath, "C:\\scenes\\");
    EXPECT_EQ(s.meshPath, "C:\\scenes\\meshes\\");
    EXPECT_EQ(s.logPath, "C:\\scenes\\exportlogs\\");
    EXPECT_EQ(s.materialFileName, "C:\\scenes\\level1.material");
    EXPECT_EQ(s.GetMaterialFileName("box"), "box.material");
}
