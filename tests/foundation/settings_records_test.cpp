/*
 * Tests the scene and object settings records. Each record loads key=value lines into fields and
 * pair lists, saves them back in its own key order, and can clear the fields whose values count as
 * defaults. Small helpers split scale and render-queue texts into parts. Save runs a serializer's
 * SaveToText into a new string so that each test can compare the stored form.
 */
#include <gtest/gtest.h>

#include "object_settings.h"
#include "scene_settings.h"

using namespace Tavrel;

namespace {

template <class Serializer>
CStr Save(Serializer& serializer) {
    CStr out;
    serializer.SaveToText(out);
    return out;
}

}  // namespace

TEST(SceneSettingsTest, ListEntriesAndTheirStoredForm) {
    SceneSettingsSerializer serializer;
    serializer.LoadFromText(
        "--Tavrel--\r\nexportMeshes=true\r\nexportMesh Box01=false\r\nexportMesh Box02=true\r\n"
        "EXPORTMESH Box03=\r\nexportMaterials=true\r\nexportMaterial Rock=no\r\n"
        "renameBitmapExtension tga=png\r\nrenameBitmap a.bmp=b.dds\r\nnoMaterialName=Blank\r\n--Tavrel--");
    const SceneSettings& s = serializer.settings;
    // Box02=true is not stored, so only two mesh entries remain, and the upper-case EXPORTMESH key
    // still matches.
    ASSERT_EQ(s.exportMesh.size(), 2u);
    EXPECT_EQ(s.exportMesh[0].first, "Box01");
    EXPECT_EQ(s.exportMesh[1].first, "Box03");
    EXPECT_EQ(s.exportMesh[1].second, "");
    ASSERT_EQ(s.exportMaterial.size(), 1u);
    ASSERT_EQ(s.renameBitmapExtension.size(), 1u);
    EXPECT_EQ(s.renameBitmapExtension[0].first, "tga");
    // The save writes noMaterialName and then renameBitmap before renameBitmapExtension, which is
    // the record's own order and not the order the text was read in.
    ASSERT_EQ(s.renameBitmap.size(), 1u);
    // The entry that says "export" is the default and is not written back.
    EXPECT_EQ(Save(serializer),
              "--Tavrel--\r\nexportMeshes=true\r\nexportMesh Box01=false\r\nexportMesh Box03=\r\n"
              "exportMaterials=true\r\nexportMaterial Rock=no\r\nnoMaterialName=Blank\r\n"
              "renameBitmap a.bmp=b.dds\r\nrenameBitmapExtension tga=png\r\n--Tavrel--");
}

TEST(SceneSettingsTest, KeysTheExporterReadsSurviveASaveInsideAndOutsideTheBlock) {
    SceneSettingsSerializer serializer;
    serializer.LoadFromText(
        "physicsExportType=opal\r\n\r\n--Tavrel--\r\nmaterialFileName=all.material\r\nupAxis=z\r\n"
        "contactGroup a b=1\r\nexportMeshBox01=false\r\n--Tavrel--");
    // The line outside the block keeps its place and its blank line. Inside, upAxis moves ahead of
    // materialFileName, and the other lines, including exportMeshBox01 without a space, stay after
    // them.
    EXPECT_EQ(Save(serializer),
              "physicsExportType=opal\r\n\r\n--Tavrel--\r\nupAxis=z\r\nmaterialFileName=all.material\r\n"
              "contactGroup a b=1\r\nexportMeshBox01=false\r\n--Tavrel--");
}

TEST(SceneSettingsTest, ClearDefaultsEmptiesOnlyDefaultValues) {
    SceneSettings s;
    s.isUserDataCDATA = "TRUE";
    s.lodDistance = "0";
    s.sceneManager = "Generic";
    s.environmentFar = "0";
    s.shadowColor = "black";
    s.shadowTechnique = "stencilAdditive";
    s.shadowCameraType = "lispsm";
    s.upAxis = "Y";
    s.exportMaterials = "true";
    s.exportMeshes = "false";
    s.endian = "big";
    s.exportPath = "out";
    // Values are matched regardless of case ("TRUE", "Y"), while the export switches, the endian
    // and the path are kept here.
    s.ClearDefaults();
    for (const CStr* cleared : {&s.isUserDataCDATA, &s.lodDistance, &s.sceneManager, &s.environmentFar,
                                &s.shadowColor, &s.shadowCameraType, &s.upAxis})
        EXPECT_EQ(*cleared, "");
    EXPECT_EQ(s.shadowTechnique, "stencilAdditive");
    EXPECT_EQ(s.exportMaterials, "true");
    EXPECT_EQ(s.exportMeshes, "false");
    EXPECT_EQ(s.endian, "big");
    EXPECT_EQ(s.exportPath, "out");

    SceneSettings texture;
    texture.shadowTechnique = "textureModulative";
    texture.shadowCameraType = "lispsm";
    texture.shadowColor = "0.5,0.5,0.5";
    // Under a texture technique lispsm is kept, while under stencil above and under none below it
    // is cleared, so whether the camera type counts depends on the technique.
    texture.ClearDefaults();
    EXPECT_EQ(texture.shadowCameraType, "lispsm");
    EXPECT_EQ(texture.shadowColor, "0.5,0.5,0.5");

    SceneSettings none;
    none.shadowTechnique = "none";
    none.shadowCameraType = "uniform";
    none.shadowColor = "0,0,0";
    none.ClearDefaults();
    EXPECT_EQ(none.shadowTechnique, "");
    EXPECT_EQ(none.shadowCameraType, "");
    EXPECT_EQ(none.shadowColor, "");
}

TEST(SceneSettingsTest, ScaleAndTechniqueHelpers) {
    // Texts split at the first slash or backslash and are trimmed, so "a/b\\c" gives the divisor
    // "b\\c", and a text without a separator has an empty divisor.
    EXPECT_EQ(SplitScaleUnit("meters / 100"), "meters");
    EXPECT_EQ(SplitScaleDivisor("meters / 100"), "100");
    EXPECT_EQ(SplitScaleUnit("feet\\ 12"), "feet");
    EXPECT_EQ(SplitScaleDivisor("a/b\\c"), "b\\c");
    EXPECT_EQ(SplitScaleUnit("feet"), "feet");
    EXPECT_EQ(SplitScaleDivisor("feet"), "");
    // The technique check ignores case.
    EXPECT_TRUE(IsTextureShadowTechnique("TEXTUREadditiveIntegrated"));
    EXPECT_FALSE(IsTextureShadowTechnique("stencilModulative"));
}

TEST(ObjectSettingsTest, NoteTracksBuffersAndTheStoredKeyOrder) {
    ObjectSettingsSerializer serializer;
    serializer.LoadFromText(
        "scale=2\r\ncurvature=10\r\nindexBufferUseShadow=false\r\nNOTETRACKNAME2=Steps\r\n"
        "noteTrackName1=Voice\r\nvertexBufferUsage=dynamic\r\nnoteTrackName=Odd\r\ntype=entity");
    const ObjectSettings& s = serializer.settings;
    // Indexes are the key's digit minus one, and a key without a digit gets -1: NOTETRACKNAME2
    // gives 1, noteTrackName1 gives 0 and noteTrackName gives -1.
    ASSERT_EQ(s.noteTracks.size(), 3u);
    EXPECT_EQ(s.noteTracks[0].index, 1);
    EXPECT_EQ(s.noteTracks[1].index, 0);
    EXPECT_EQ(s.noteTracks[2].index, -1);
    EXPECT_EQ(s.vertexBuffer.usage, "dynamic");
    EXPECT_EQ(s.indexBuffer.useShadow, "false");
    // Saving adds one back to each index, so the digit-less key returns as noteTrackName0; type
    // comes first and scale last, whatever the input order was.
    EXPECT_EQ(Save(serializer),
              "--Tavrel--\r\ntype=entity\r\nnoteTrackName2=Steps\r\nnoteTrackName1=Voice\r\n"
              "noteTrackName0=Odd\r\nvertexBufferUsage=dynamic\r\nindexBufferUseShadow=false\r\n"
              "curvature=10\r\nscale=2\r\n--Tavrel--");
}

TEST(ObjectSettingsTest, ClearDefaultsEmptiesOnlyDefaultValues) {
    ObjectSettings s;
    s.lodReductionAmount = "40";
    s.renderQueue = "Main";
    s.vertexBuffer = {"STATIC", "True"};
    s.indexBuffer = {"dynamic", "false"};
    s.isModel = "false";
    s.origin = "Center";
    s.rotationType = "vertex";
    s.ignoreChildren = "true";
    // Buffer values count as defaults regardless of case, so {"STATIC", "True"} is cleared while
    // {"dynamic", "false"} is not.
    s.ClearDefaults();
    for (const CStr* cleared : {&s.lodReductionAmount, &s.renderQueue, &s.vertexBuffer.usage,
                                &s.vertexBuffer.useShadow, &s.isModel, &s.origin, &s.rotationType})
        EXPECT_EQ(*cleared, "");
    EXPECT_EQ(s.indexBuffer.usage, "dynamic");
    EXPECT_EQ(s.indexBuffer.useShadow, "false");
    EXPECT_EQ(s.ignoreChildren, "true");

    ObjectSettings typed;
    typed.lodReductionType = "vertex";
    typed.lodReductionAmount = "40";
    typed.renderQueue = "main+2";
    // With a reduction type set, the amount 40 is no longer cleared, and a queue with an offset is
    // kept.
    typed.ClearDefaults();
    EXPECT_EQ(typed.lodReductionAmount, "40");
    EXPECT_EQ(typed.renderQueue, "main+2");
}

TEST(ObjectSettingsTest, RenderQueueParts) {
    // The text splits at '+' and each part is trimmed; with no '+' the offset is empty.
    EXPECT_EQ(SplitRenderQueueName("main + 2"), "main");
    EXPECT_EQ(SplitRenderQueueOffset("main + 2"), "2");
    EXPECT_EQ(SplitRenderQueueName("overlay"), "overlay");
    EXPECT_EQ(SplitRenderQueueOffset("overlay"), "");
}
