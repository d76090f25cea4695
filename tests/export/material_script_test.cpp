// The material script: its exact text, and the engine's material compiler
// taking it without an error.
#include <gtest/gtest.h>

#include <algorithm>

#include <OgreSubMesh.h>

#include "ConversionTestSupport.h"
#include "EngineReaders.h"
#include "MaterialExporter.h"
#include "MeshExportScene.h"

namespace Tavrel::Testing {
namespace {

// Fixture giving each test a fresh host scene, a temporary folder for the material file, and an
// initialised IGame; tests fill used and read back either the built text or the written file.
class MaterialScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any exporter is made, since Script and the tests pass settings to the
        // exporter's constructor.
        settings.materialFileName = (folder / "scene.material").c_str();
        igame = GetIGameInterface();
        // Cleared first so that InitialiseIGame succeeds and Game can look materials up.
        igame->SetInitialiseFails(false);
        igame->InitialiseIGame();
    }
    void TearDown() override { igame->ReleaseIGame(); }
    // Needs the IGame initialised in SetUp; each call goes through igame's MaterialFor lookup.
    IGameMaterial* Game(Mtl* material) { return igame->MaterialFor(material); }
    BitmapTex* Bitmap(const char* path) {
        BitmapTex* map = host.Create<BitmapTex>();
        map->SetMapName(path);
        return map;
    }
    // A new exporter per call, so it sees whatever sceneSettings and used hold at that moment;
    // BuildScript only fills the string and writes no file.
    std::string Script() {
        MaterialExporter exporter(settings, igame, GetCOREInterface(), sceneSettings);
        std::string text;
        exporter.BuildScript(used, text);
        return text;
    }

    TempFolder folder;
    // Members initialise in declaration order, so the new scene exists before SetUp initialises
    // IGame over it.
    HostScene& host = GetCOREInterface()->NewScene();
    IGameScene* igame = nullptr;
    ExportSettings settings;
    KeyedValues sceneSettings;
    // Keyed by the name written after "material"; the ordering test expects the script in name
    // order, not in the order entries were added.
    MaterialExporter::MaterialMap used;
};

// Ambient, diffuse and emissive carry three values with a trailing space, specular a fourth of
// 1.0; the diffuse bitmap is written by file name alone, without its folder.
TEST_F(MaterialScript, ColoursAndBitmapTexturesOfOnePass) {
    StdMat* brick = MakeMaterial(host, "Brick", Color(0.5f, 0.25f, 1.0f));
    brick->ambient = Color(0.1f, 0.2f, 0.3f);
    brick->specular = Color(0.9f, 0.9f, 0.9f);
    brick->SetSubTexmap(ID_DI, Bitmap("C:\\maps\\brick.tga"));
    brick->SetSubTexmap(ID_BU, host.Create<Texmap>(Class_ID(0x1234, 0)));  // procedural: left out
    used["Brick"] = Game(brick);
    EXPECT_EQ(Script(),
              "material Brick\n"
              "{\n"
              "\ttechnique\n"
              "\t{\n"
              "\t\tpass\n"
              "\t\t{\n"
              "\t\t\tambient 0.100000 0.200000 0.300000 \n"
              "\t\t\tdiffuse 0.500000 0.250000 1.000000 \n"
              "\t\t\tspecular 0.900000 0.900000 0.900000 1.000000\n"
              "\t\t\temissive 0.000000 0.000000 0.000000 \n"
              "\n"
              "\t\t\ttexture_unit \n"
              "\t\t\t{\n"
              "\t\t\t\ttexture brick.tga\n"
              "\t\t\t}\n"
              "\t\t}\n"
              "\t}\n"
              "}\n"
              "\n");
}

// Expected shape: one material block per used name, a multi-material as one technique with one
// pass per sub-material, and a null entry as an empty pass.
TEST_F(MaterialScript, MaterialsByNameMultiMaterialsAsPassesNoMaterialEmpty) {
    MultiMtl* multi = host.Create<MultiMtl>();
    multi->SetNumSubMtls(3);
    for (int i = 0; i < 3; ++i) multi->SetSubMtl(i, MakeMaterial(host, "Sub", Color(float(i), 0, 0)));
    used["Wood"] = Game(multi);
    used["Brick"] = Game(MakeMaterial(host, "Brick", Color(1, 1, 1)));
    used["NoMaterial"] = nullptr;
    const std::string text = Script();
    EXPECT_LT(text.find("material Brick"), text.find("material NoMaterial"));
    EXPECT_LT(text.find("material NoMaterial"), text.find("material Wood"));
    const std::string wood = text.substr(text.find("material Wood"));
    // A second "\ttechnique" searched for after the first must be absent, so the multi-material
    // has exactly one technique.
    EXPECT_EQ(wood.find("\ttechnique", wood.find("\ttechnique") + 1), std::string::npos);
    size_t passes = 0;
    // Each search restarts one past the last match, so every pass header is counted once: three
    // for three sub-materials.
    for (size_t at = wood.find("\t\tpass\n"); at != std::string::npos; at = wood.find("\t\tpass\n", at + 1)) ++passes;
    EXPECT_EQ(passes, 3u);
    // Sub-material i has red channel i, so diffuse 0, 1, 2 in that order shows the passes follow
    // the sub-material slots.
    EXPECT_LT(wood.find("diffuse 0.000000"), wood.find("diffuse 1.000000"));
    EXPECT_LT(wood.find("diffuse 1.000000"), wood.find("diffuse 2.000000"));
    EXPECT_NE(text.find("material NoMaterial\n{\n\ttechnique\n\t{\n\t\tpass\n\t\t{\n\t\t}\n\t}\n}\n"),
              std::string::npos);
}

// One case per rename rule: an extension rename, a whole-name rename, and a rename to an empty
// name, which keeps the file's own name.
TEST_F(MaterialScript, BitmapNamesFollowTheSceneRenames) {
    struct Case {
        const char* path;
        const char* sceneLine;
        const char* written;
    } cases[] = {{"D:\\tex\\rock.png", "renameBitmapExtension png=dds", "rock.dds"},
                 {"D:\\tex\\wall.tga", "renameBitmap wall.tga=brick.png", "brick.png"},
                 {"D:\\tex\\wall.tga", "renameBitmap wall.tga=", "wall.tga"}};
    for (const Case& c : cases) {
        // Replaced each case; Script builds its exporter afterwards, and used["M"] is overwritten,
        // so no case sees another's rename.
        sceneSettings = KeyedValues(c.sceneLine);
        StdMat* material = MakeMaterial(host, "M", Color(1, 1, 1));
        material->SetSubTexmap(ID_DI, Bitmap(c.path));
        used["M"] = Game(material);
        EXPECT_NE(Script().find(std::string("\t\t\t\ttexture ") + c.written + "\n"), std::string::npos) << c.sceneLine;
    }
}

// An existing file is replaced even when nothing is used: "old" becomes empty.
TEST_F(MaterialScript, WrittenWithCrLfAndEmptyWhenNothingIsUsed) {
    MaterialExporter exporter(settings, igame, GetCOREInterface(), sceneSettings);
    WriteFile(settings.materialFileName.str(), "old");
    exporter.Export(used);
    EXPECT_TRUE(FileExists(settings.materialFileName.str()));
    EXPECT_EQ(ReadFile(settings.materialFileName.str()), "");

    used["Brick"] = Game(MakeMaterial(host, "Brick", Color(1, 1, 1)));
    exporter.Export(used);
    // The file uses CRLF line ends, unlike the "\n" text of BuildScript.
    EXPECT_EQ(ReadFile(settings.materialFileName.str()).rfind("material Brick\r\n{\r\n\ttechnique\r\n", 0), 0u);
    EXPECT_TRUE(exporter.UnwrittenFiles().empty());
}

// The missing subfolder is not created; the file is reported with the system's message instead of
// being written.
TEST_F(MaterialScript, AScriptThatCannotBeOpenedIsNamed) {
    settings.materialFileName = (folder / "missing/scene.material").c_str();
    MaterialExporter exporter(settings, igame, GetCOREInterface(), sceneSettings);
    exporter.Export(used);
    EXPECT_EQ(exporter.UnwrittenFiles(),
              (std::vector<UnwrittenFile>{{settings.materialFileName, "The system cannot find the path specified."}}));
}

// The script of a whole export, meshes' sub-materials included, compiled by
// the engine.
TEST_F(MaterialScript, TheEngineCompilesTheScriptOfAnExport) {
    // The mesh export runs first and fills usedMaterials; the material export then writes from
    // that map.
    MeshExportScene scene;
    MultiMtl* multi = scene.host.Create<MultiMtl>();
    multi->SetName("Multi");
    multi->SetNumSubMtls(2);
    StdMat* rock = MakeMaterial(scene.host, "Rock", Color(0.5f, 0.5f, 0.5f));
    BitmapTex* map = scene.host.Create<BitmapTex>();
    map->SetMapName("C:\\maps\\rock.png");
    rock->SetSubTexmap(ID_DI, map);
    multi->SetSubMtl(0, rock);
    multi->SetSubMtl(1, MakeMaterial(scene.host, "Moss", Color(0, 0.5f, 0)));
    scene.AddMeshNode("cube", MakeCube(scene.host, true), multi);
    // A cube with no material; the names check below expects "NoMaterial" to be defined for it.
    scene.AddMeshNode("plain", MakeCube(scene.host, false));
    scene.Prepare();
    scene.settings.materialFileName = (folder / "export.material").c_str();
    scene.settings.meshPath = (folder / "").c_str();
    scene.MakeExporter().Export(scene.usedMaterials);
    MaterialExporter exporter(scene.settings, scene.igame, GetCOREInterface(), scene.sceneSettings);
    exporter.Export(scene.usedMaterials);

    std::vector<std::string> names;
    // An empty list means the compiler reported no errors; names receives every material it
    // defined.
    EXPECT_EQ(CompileMaterialScript(ReadFile(folder / "export.material"), folder / "compile.log", &names),
              std::vector<std::string>{});
    // Next to the engine's own default materials.
    for (const char* name : {"Moss", "NoMaterial", "Rock"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Names the engine's script lexer would split or read as something else
// (the host's default names among them) are written in double quotes; every
// other name as it is. The compiler then defines exactly the name, the
// texture unit names exactly the file, and the mesh's submesh carries the
// same name.
TEST_F(MaterialScript, EveryNameReachesTheEngineAsItIs) {
    // Each case pairs a material name with a diffuse file name; quoted says whether the script
    // writes the name in double quotes.
    struct Case {
        const char* material;
        const char* texture;
        bool quoted;  // in the script
    } cases[] = {
        {"01 - Default", "$texture_dummy.bmp", true},
        {"Material #25", "brick wall.png", true},
        {"- GRID", "plain.png", true},
        {"-GRID", "-grid.png", false},
        {"#hash", "#1.tga", false},
        {"Grün Stein", "grün.png", true},
        {"Grün", "stein.png", false},
        {"a:b", "a:b.png", true},
        {"{braces}", "x.png", true},
        {"say \"hi\"", "hi.png", true},
        {"\"quoted", "q.png", true},
        {"tab\there", "t.png", true},
        {"//comment", "c.png", true},
        {"Wood", "wood.dds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        // A folder of its own per case, so no file of one case is read in the next.
        TempFolder caseFolder;
        MeshExportScene scene;
        StdMat* material = MakeMaterial(scene.host, c.material, Color(0.5f, 0.5f, 0.5f));
        BitmapTex* map = scene.host.Create<BitmapTex>();
        map->SetMapName((std::string("C:\\maps\\") + c.texture).c_str());
        material->SetSubTexmap(ID_DI, map);
        scene.AddMeshNode("box", MakeCube(scene.host, true), material);
        scene.Prepare();
        scene.settings.materialFileName = (caseFolder / "export.material").c_str();
        scene.settings.meshPath = (caseFolder / "").c_str();
        scene.settings.logPath = (caseFolder / "").c_str();
        // So that box.mesh exists for the engine to read back below.
        scene.settings.exportBinaryMesh = true;
        ASSERT_TRUE(scene.MakeExporter().Export(scene.usedMaterials));
        MaterialExporter exporter(scene.settings, scene.igame, GetCOREInterface(), scene.sceneSettings);
        exporter.Export(scene.usedMaterials);

        const std::string script = ReadFile(caseFolder / "export.material");
        // For a quoted name only the opening quote is checked, not the written escaping; an
        // unquoted name must follow "material " as it is.
        EXPECT_EQ(script.rfind(std::string("material ") + (c.quoted ? "\"" : "") + (c.quoted ? "" : c.material), 0), 0u)
            << script;
        std::vector<std::string> names, textures;
        EXPECT_EQ(CompileMaterialScript(script, caseFolder / "compile.log", &names, &textures),
                  std::vector<std::string>{});
        // The defined name must equal the original, so quoting and any escaping must round-trip
        // through the lexer.
        EXPECT_NE(std::find(names.begin(), names.end(), c.material), names.end());
        EXPECT_EQ(textures, std::vector<std::string>{c.texture});

        // Read with the material name listed, so the submesh's name can be compared with what the
        // script defines.
        BinaryMesh mesh(caseFolder / "box.mesh", caseFolder / "read.log", {c.material});
        ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
        EXPECT_EQ(mesh->getSubMesh(0)->getMaterialName(), c.material);
    }
}

}  // namespace
}  // namespace Tavrel::Testing
