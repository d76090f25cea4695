// The mesh exporter: which meshes and materials an export takes, the files it
// writes, converts and deletes, and the binary meshes read back by the engine.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <OgreMesh.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "ConversionTestSupport.h"
#include "MaterialExporter.h"
#include "MeshExportScene.h"
#include "WrittenNumbers.h"
#include "libloaderapi.h"
#include "message_boxes.h"
#include "plugin_module.h"

namespace Tavrel::Testing {
namespace {

std::vector<Point3> Quad() { return {Point3(0, 0, 0), Point3(2, 0, 0), Point3(2, 1, 0), Point3(0, 1, 0)}; }
TriObject* MakeQuad(HostScene& host) { return MakeMesh(host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}); }

MultiMtl* MakeMulti(HostScene& host, std::initializer_list<Mtl*> subs) {
    MultiMtl* multi = host.Create<MultiMtl>();
    multi->SetName("Multi");
    multi->SetNumSubMtls(int(subs.size()));
    int i = 0;
    for (Mtl* sub : subs) multi->SetSubMtl(i++, sub);
    return multi;
}

std::vector<std::string> Names(const MeshExporter::MaterialMap& map) {
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.first.str());
    return names;
}

TEST(MeshExporter, MeshNamesAreBuiltOnceAndSceneListsLeaveMeshesOut) {
    MeshExportScene scene;
    scene.sceneSettings.Parse("exportMesh skipped=false");
    scene.AddMeshNode("first", MakeQuad(scene.host), MakeMaterial(scene.host, "A", Color(1, 1, 1)), "meshName=shared");
    scene.AddMeshNode("second", MakeQuad(scene.host), MakeMaterial(scene.host, "B", Color(1, 1, 1)), "meshName=shared");
    scene.AddMeshNode("skipped", MakeQuad(scene.host), MakeMaterial(scene.host, "C", Color(1, 1, 1)));
    scene.AddMeshNode("Door", MakeQuad(scene.host), nullptr, "meshName=../Door:Left");
    scene.Prepare();
    std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].meshName, "shared");
    // A name that becomes a file name cannot leave the mesh directory, nor
    // make a hidden file.
    EXPECT_EQ(records[1].meshName, "_._Door_Left");
    EXPECT_EQ(records[1].meshFilePath, scene.settings.meshPath + "_._Door_Left.mesh.xml");
    EXPECT_EQ(Names(scene.usedMaterials), (std::vector<std::string>{"A", "NoMaterial"}));
}

// Two materials of one name: the first one met is the material of that name,
// and the script describes it; a later one never replaces it.
TEST(MeshExporter, TheFirstMaterialOfANameWins) {
    MeshExportScene scene;
    StdMat* first = MakeMaterial(scene.host, "Stone", Color(1, 0, 0));
    StdMat* second = MakeMaterial(scene.host, "Stone", Color(0, 0, 1));
    scene.AddMeshNode("a", MakeQuad(scene.host), first);
    scene.AddMeshNode("b", MakeQuad(scene.host), second);
    scene.Prepare();
    scene.Build();
    ASSERT_EQ(Names(scene.usedMaterials), (std::vector<std::string>{"Stone"}));
    EXPECT_EQ(scene.usedMaterials.at("Stone"), scene.igame->MaterialFor(first));
    MaterialExporter materials(scene.settings, scene.igame, GetCOREInterface(), scene.sceneSettings);
    std::string script;
    materials.BuildScript(scene.usedMaterials, script);
    EXPECT_NE(script.find("diffuse 1.000000 0.000000 0.000000"), std::string::npos) << script;
    EXPECT_EQ(script.find("diffuse 0.000000 0.000000 1.000000"), std::string::npos) << script;
}

TEST(MeshExporter, SubmeshesOfAMultiMaterialCarryTheSubMaterialIndex) {
    MeshExportScene scene;
    scene.sceneSettings.Parse("exportMaterial Hidden=false");
    MultiMtl* multi = MakeMulti(scene.host, {MakeMaterial(scene.host, "Red", Color(1, 0, 0)),
                                             MakeMaterial(scene.host, "Unused", Color(0, 1, 0)),
                                             MakeMaterial(scene.host, "Hidden", Color(0, 0, 1))});
    scene.AddMeshNode("box", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 2}}), multi);
    scene.Prepare();
    std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 1u);
    const std::string& text = Joined(records[0].meshText);
    EXPECT_NE(text.find("<submeshname name=\"box_0\" index=\"0\" />"), std::string::npos);
    EXPECT_NE(text.find("<submeshname name=\"box_2\" index=\"1\" />"), std::string::npos);
    // The unused sub-material is still in the script; the one left out of the
    // script still names its submesh.
    EXPECT_EQ(Names(scene.usedMaterials), (std::vector<std::string>{"Red", "Unused"}));
    EXPECT_NE(text.find("material=\"Hidden\""), std::string::npos);
}

TEST(MeshExporter, AMeshWithoutMatchingFacesHasEmptySubmeshes) {
    MeshExportScene scene;
    // A multi-material without sub-materials: no face has a material.
    scene.AddMeshNode("empty", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 1}}), MakeMulti(scene.host, {}));
    scene.Prepare();
    std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Joined(records[0].meshText).find("<submesh "), std::string::npos);
    EXPECT_NE(Joined(records[0].meshText).find("\t<submeshes>\n\t</submeshes>\n\t<submeshnames>\n\t</submeshnames>\n"),
              std::string::npos);
}

// Where every vertex of a submesh lies, read from the engine's vertex buffer.
std::vector<Ogre::Vector3> VertexPositions(const Ogre::SubMesh& submesh) {
    const Ogre::VertexData& data = *submesh.vertexData;
    const Ogre::VertexElement* element = data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::HardwareVertexBufferSharedPtr buffer = data.vertexBufferBinding->getBuffer(element->getSource());
    const auto* base = static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
    std::vector<Ogre::Vector3> positions;
    for (size_t v = 0; v < data.vertexCount; ++v) {
        float* p = nullptr;
        element->baseVertexPointerToElement(const_cast<unsigned char*>(base) + v * buffer->getVertexSize(), &p);
        positions.emplace_back(p[0], p[1], p[2]);
    }
    buffer->unlock();
    return positions;
}

// A mesh whose faces match no material, and one whose vertices all lie in one
// point, have bounds of no size; the engine's writer refuses such bounds
// unless they are defined, so both are converted and read back.
TEST(MeshExporter, EmptyAndDegenerateMeshesAreConverted) {
    struct Case {
        const char* name;
        bool matchesNoMaterial;
        std::vector<Point3> vertices;
        size_t submeshes;
    } cases[] = {
        {"empty", true, Quad(), 0},
        {"point", false, {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 0, 0)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MeshExportScene scene;
        scene.settings.meshPath = (folder / "").c_str();
        scene.settings.logPath = (folder / "").c_str();
        scene.settings.exportBinaryMesh = true;
        TriObject* mesh = MakeMesh(scene.host, c.vertices, {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}});
        scene.AddMeshNode(c.name, mesh, c.matchesNoMaterial ? MakeMulti(scene.host, {}) : nullptr);
        scene.Prepare();
        MeshExporter exporter = scene.MakeExporter();
        ASSERT_TRUE(exporter.Export(scene.usedMaterials));
        EXPECT_TRUE(exporter.UnwrittenFiles().empty());

        ASSERT_TRUE(FileExists(folder / (std::string(c.name) + ".mesh")));
        BinaryMesh binary(folder / (std::string(c.name) + ".mesh"), folder / "read.log", {"NoMaterial"});
        ASSERT_EQ(binary->getNumSubMeshes(), c.submeshes);
        EXPECT_EQ(binary->getBounds().getMinimum(), Ogre::Vector3::ZERO);
        EXPECT_EQ(binary->getBounds().getMaximum(), Ogre::Vector3::ZERO);
        for (size_t i = 0; i < c.submeshes; ++i)
            for (const Ogre::Vector3& p : VertexPositions(*binary->getSubMesh(unsigned(i))))
                EXPECT_EQ(p, Ogre::Vector3::ZERO);
    }
}

// The positions of the first face's corners, in the order the face names them.
std::vector<std::string> FirstFaceCorners(const std::string& text) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* submesh = document.RootElement()->FirstChildElement("submeshes")->FirstChildElement("submesh");
    std::vector<std::string> positions;
    for (const TiXmlElement* v = submesh->FirstChildElement("geometry")->FirstChildElement("vertexbuffer")
                                     ->FirstChildElement("vertex");
         v; v = v->NextSiblingElement("vertex")) {
        const TiXmlElement* p = v->FirstChildElement("position");
        positions.push_back(std::string(p->Attribute("x")) + " " + p->Attribute("y"));
    }
    const TiXmlElement* face = submesh->FirstChildElement("faces")->FirstChildElement("face");
    std::vector<std::string> corners;
    for (const char* k : {"v1", "v2", "v3"}) corners.push_back(positions.at(size_t(std::stoi(face->Attribute(k)))));
    return corners;
}

// The engine places a mirrored node by its transform with X turned back, so
// the geometry is written mirrored (x negated) with every face reversed.
TEST(MeshExporter, MirroredNodesMirrorTheirGeometryAndReverseTheWinding) {
    std::vector<std::string> corners[2];
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        MeshExportScene scene;
        INode* node = scene.AddMeshNode("tri", MakeMesh(scene.host, Quad(), {{0, 1, 2, 1, 0}}));
        if (mirrored)
            static_cast<KeyframeControl*>(node->GetTMController()->GetScaleController())
                ->SetDefault(PointValue(Point3(1, -1, 1)));
        scene.Prepare();
        corners[mirrored] = FirstFaceCorners(Joined(scene.Build().at(0).meshText));
    }
    const std::string p0 = "0.000000 0.000000", p1 = "2.000000 0.000000", p2 = "2.000000 1.000000";
    EXPECT_EQ(corners[0], (std::vector<std::string>{p0, p1, p2}));
    EXPECT_EQ(corners[1], (std::vector<std::string>{p0, "-2.000000 1.000000", "-2.000000 0.000000"}));
}

// Each switch writes its files; a text that is not kept is converted from a
// file of the export's own, so an earlier text at its name stays as it was.
TEST(MeshExporter, TextAndBinaryOutputSwitches) {
    struct Case {
        bool text, binary;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? "text" : "no text") + (c.binary ? ", binary" : ", no binary"));
        TempFolder folder;
        WriteFile(folder / "quad.mesh.xml", "earlier");
        MeshExportScene scene;
        scene.settings.meshPath = (folder / "").c_str();
        scene.settings.logPath = (folder / "").c_str();
        scene.settings.exportTextMesh = c.text;
        scene.settings.exportBinaryMesh = c.binary;
        scene.AddMeshNode("quad", MakeQuad(scene.host));
        scene.Prepare();
        MeshExporter exporter = scene.MakeExporter();
        ASSERT_TRUE(exporter.Export(scene.usedMaterials));
        EXPECT_EQ(ReadFile(folder / "quad.mesh.xml") == "earlier", !c.text);
        EXPECT_EQ(FileExists(folder / "quad.mesh"), c.binary);
        EXPECT_EQ(FileExists(folder / "quad.mesh.log"), c.binary);
        EXPECT_TRUE(exporter.UnwrittenFiles().empty());
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "")) names.insert(entry.path().filename());
        std::set<std::string> expected = {"quad.mesh.xml"};
        if (c.binary) expected.insert({"quad.mesh", "quad.mesh.log"});
        EXPECT_EQ(names, expected) << "no temporary file stays";
        if (c.binary) {
            EXPECT_EQ(BinaryMesh(folder / "quad.mesh", folder / "read.log")->getNumSubMeshes(), 1u);
        }
    }
}

TEST(MeshExporter, ATextThatCannotBeWrittenIsNamedAndNeitherConvertedNorDeleted) {
    TempFolder folder;
    MeshExportScene scene;
    scene.settings.meshPath = (folder / "missing/").c_str();
    scene.settings.logPath = (folder / "").c_str();
    scene.settings.exportTextMesh = false;
    scene.settings.exportBinaryMesh = true;
    scene.AddMeshNode("quad", MakeQuad(scene.host));
    scene.AddMeshNode("other", MakeQuad(scene.host));
    scene.Prepare();
    MeshExporter exporter = scene.MakeExporter();
    EXPECT_TRUE(exporter.Export(scene.usedMaterials));
    // Each with the system's reason: its folder is not there.
    const CStr noFolder = "The system cannot find the path specified.";
    EXPECT_EQ(exporter.UnwrittenFiles(),
              (std::vector<UnwrittenFile>{{folder / "missing/quad.mesh.xml", noFolder},
                                          {folder / "missing/other.mesh.xml", noFolder}}));
    EXPECT_FALSE(FileExists(folder / "quad.mesh.log"));
}

TEST(MeshExporter, ConversionLogsAndLevelOfDetailFromSceneAndNode) {
    struct Case {
        const char* nodeSettings;
        bool lod;
        int levels;
        float step;
        bool byPercent;
        float percent;
        unsigned vertices;
    } cases[] = {
        {"", true, 2, 1000.0f, true, 20.0f, 0},
        {"generateLod=false", false, 0, 0.0f, false, 0.0f, 0},
        {"generateLod=", true, 2, 1000.0f, true, 20.0f, 0},
        {"numLodLevels=4\nlodDistance=10", true, 4, 20.0f, true, 20.0f, 0},
        {"lodReductionType=vertex\nlodReductionAmount=30", true, 2, 1000.0f, false, 20.0f, 30},
        {"lodPercentReduction=50", true, 2, 1000.0f, true, 50.0f, 0},
    };
    for (const Case& c : cases) {
        MeshExportScene scene;
        scene.settings.logPath = "C:\\scene\\exportlogs\\";
        scene.settings.meshPath = "C:\\out\\";
        scene.settings.scale = 2.0f;
        scene.settings.generateLod = true;
        scene.settings.numLodLevels = 2;
        scene.settings.lodDistance = 500.0f;
        scene.AddMeshNode("box", MakeQuad(scene.host), nullptr, c.nodeSettings);
        scene.Prepare();
        std::vector<MeshFileRecord> records = scene.Build();
        ASSERT_EQ(records.size(), 1u);
        const ConversionOptions options = scene.MakeExporter().MeshConversionOptions(records[0]);
        SCOPED_TRACE(c.nodeSettings);
        EXPECT_EQ(options.sourcePath, "C:\\out\\box.mesh.xml");
        EXPECT_EQ(options.destinationPath, "C:\\out\\box.mesh");
        EXPECT_EQ(options.sourceKind, "xml");
        EXPECT_EQ(options.destinationKind, "mesh");
        EXPECT_EQ(options.logFilePath, "C:\\scene\\exportlogs\\box.mesh.log");
        EXPECT_EQ(options.lodLevelCount, c.levels);
        EXPECT_FLOAT_EQ(options.lodDistanceStep, c.step);
        EXPECT_EQ(options.lodReductionByPercent, c.byPercent);
        EXPECT_FLOAT_EQ(options.lodReductionPercent, c.lod ? c.percent : 0.0f);
        EXPECT_EQ(options.lodReductionVertexCount, c.vertices);
        EXPECT_TRUE(options.relayoutVertexBuffers);
        EXPECT_FALSE(options.askQuestions);
        EXPECT_EQ(options.tangentElementSemantic, 9);
    }
}

TEST(MeshExporter, TangentsOnlyForMeshesWithTextureVertices) {
    MeshExportScene scene;
    scene.settings.generateTangents = true;
    TriObject* textured = MakeQuad(scene.host);
    textured->mesh.Map(1).tv = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0)};
    scene.AddMeshNode("plain", MakeQuad(scene.host));
    scene.AddMeshNode("textured", textured);
    scene.Prepare();
    std::vector<MeshFileRecord> records = scene.Build();
    ASSERT_EQ(records.size(), 2u);
    MeshExporter exporter = scene.MakeExporter();
    EXPECT_FALSE(exporter.MeshConversionOptions(records[0]).withTangents);
    EXPECT_TRUE(exporter.MeshConversionOptions(records[1]).withTangents);
}

// What a mesh text says, read with the XML library, to hold the engine's
// binary file against.
struct TextSummary {
    struct Submesh {
        std::string material;
        size_t vertices = 0, indices = 0;
    };
    std::vector<Submesh> submeshes;
    Ogre::Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
};

TextSummary Summarise(const std::string& path) {
    TextSummary summary;
    TiXmlDocument document;
    EXPECT_TRUE(document.LoadFile(path.c_str()));
    const TiXmlElement* submeshes = document.RootElement()->FirstChildElement("submeshes");
    for (const TiXmlElement* s = submeshes->FirstChildElement("submesh"); s; s = s->NextSiblingElement("submesh")) {
        TextSummary::Submesh submesh;
        submesh.material = s->Attribute("material") ? s->Attribute("material") : "";
        submesh.indices = 3 * size_t(std::stoi(s->FirstChildElement("faces")->Attribute("count")));
        const TiXmlElement* geometry = s->FirstChildElement("geometry");
        submesh.vertices = size_t(std::stoi(geometry->Attribute("vertexcount")));
        for (const TiXmlElement* v = geometry->FirstChildElement("vertexbuffer")->FirstChildElement("vertex"); v;
             v = v->NextSiblingElement("vertex")) {
            const TiXmlElement* p = v->FirstChildElement("position");
            const Ogre::Vector3 at(std::stof(p->Attribute("x")), std::stof(p->Attribute("y")),
                                   std::stof(p->Attribute("z")));
            summary.min.makeFloor(at);
            summary.max.makeCeil(at);
        }
        summary.submeshes.push_back(submesh);
    }
    return summary;
}

bool HasTangents(const Ogre::SubMesh& submesh) {
    return submesh.vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT) != nullptr;
}

// Every binary mesh of an export of the golden scenes and of a textured grid
// with LOD and tangents, read back by the engine.
TEST(MeshExporter, BinaryMeshesEqualTheirText) {
    TempFolder folder;
    MeshExportScene scene;
    scene.settings.meshPath = (folder / "").c_str();
    scene.settings.logPath = (folder / "").c_str();
    scene.settings.exportBinaryMesh = true;
    scene.settings.generateTangents = true;
    scene.settings.scale = 2.0f;
    MultiMtl* multi = MakeMulti(scene.host, {MakeMaterial(scene.host, "Red", Color(1, 0, 0)),
                                             MakeMaterial(scene.host, "Unused", Color(0, 1, 0)),
                                             MakeMaterial(scene.host, "Blue", Color(0, 0, 1))});
    scene.AddMeshNode("cube", MakeCube(scene.host, true), multi);
    scene.AddMeshNode("grid", MakeGrid(scene.host, 8), MakeMaterial(scene.host, "Grass", Color(0, 1, 0)),
                      "generateLod=true\nnumLodLevels=3\nlodDistance=100\nlodPercentReduction=25");
    scene.AddMeshNode("plain", MakeCube(scene.host, false));
    scene.Prepare();
    MeshExporter exporter = scene.MakeExporter();
    ASSERT_TRUE(exporter.Export(scene.usedMaterials));
    ASSERT_TRUE(exporter.UnwrittenFiles().empty());

    struct Expected {
        const char* mesh;
        int lodLevels;
        bool tangents;
    } expected[] = {{"cube", 1, false}, {"grid", 4, true}, {"plain", 1, false}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.mesh);
        const std::string text = folder / (std::string(e.mesh) + ".mesh.xml");
        const std::string binary = folder / (std::string(e.mesh) + ".mesh");
        EXPECT_EQ(ReadFile(text).rfind("<?xml version=\"1.0\"?>\r\n<mesh>\r\n", 0), 0u);
        EXPECT_EQ(ReadFile(binary).substr(2, 22), "[MeshSerializer_v1.40]");
        const TextSummary summary = Summarise(text);

        std::vector<std::string> materials;
        for (const auto& s : summary.submeshes) materials.push_back(s.material);
        BinaryMesh mesh(binary, folder / "read.log", materials);
        ASSERT_EQ(mesh->getNumSubMeshes(), summary.submeshes.size());
        for (size_t i = 0; i < summary.submeshes.size(); ++i) {
            const Ogre::SubMesh& sub = *mesh->getSubMesh(unsigned(i));
            EXPECT_EQ(sub.getMaterialName(), summary.submeshes[i].material);
            EXPECT_EQ(sub.vertexData->vertexCount, summary.submeshes[i].vertices);
            EXPECT_EQ(sub.indexData->indexCount, summary.submeshes[i].indices);
            EXPECT_EQ(HasTangents(sub), e.tangents);
        }
        EXPECT_EQ(mesh->getBounds().getMinimum(), summary.min);
        EXPECT_EQ(mesh->getBounds().getMaximum(), summary.max);
        ASSERT_EQ(mesh->getNumLodLevels(), unsigned(e.lodLevels));
        for (int level = 1; level < e.lodLevels; ++level)
            EXPECT_FLOAT_EQ(mesh->getLodLevel(Ogre::ushort(level)).userValue, 100.0f * 2.0f * float(level));
    }
}

// Every LOD setting as the engine reads the binary meshes back: a setting
// that gives levels the engine cannot use (a count that is not a whole
// number from 1 to 65534; a distance that is not a number above 0, or not
// finite once scaled and summed up over the levels, or squared as the
// binary mesh holds it; a reduction that is not
// a share of 0 to 100 percent or a count from 0) leaves that mesh without
// generated levels, and is noted for the warning, with its value and why,
// against the node or the scene whose setting it is. The other mesh keeps
// its levels, at the distances the settings give.
TEST(MeshExporter, LevelsOfDetailTheEngineCannotUseAreLeftOutAndNamed) {
    // Why a value cannot be used is told in the words of the plug-in's
    // string table, which this program holds.
    SetPluginModuleHandle(GetModuleHandleA(nullptr));
    const char* const patch = "Grass Patch.01";
    const std::string tooFar = ", too far a distance once scaled and summed over the levels)";
    const std::string notAShare = ", not a share from 0 to 100 percent)";
    const std::string notACount = ", not a vertex count from 0)";
    struct Case {
        const char* sceneSettings;
        const char* patchSettings;
        // Levels of the patch and of the other grid, which follows the scene.
        unsigned patchLevels, otherLevels;
        std::vector<std::pair<std::string, std::string>> leftOut;
        // The patch's distance between levels, scaled: the scene's 100 x 2
        // unless it has its own.
        float patchStep = 200.0f;
    } cases[] = {
        {"", "", 4, 4, {}},
        {"", "lodDistance=30", 4, 4, {}, 60.0f},
        {"", "numLodLevels=2", 3, 4, {}},
        // Counts: read as whole numbers, from 1 up to the levels a mesh can have.
        {"", "numLodLevels=-2", 1, 4, {{patch, "LOD levels (numLodLevels=-2, below 1)"}}},
        {"", "numLodLevels=-1", 1, 4, {{patch, "LOD levels (numLodLevels=-1, below 1)"}}},
        {"", "numLodLevels=0", 1, 4, {{patch, "LOD levels (numLodLevels=0, below 1)"}}},
        {"", "numLodLevels=1000000", 1, 4,
         {{patch, "LOD levels (numLodLevels=1000000, more than the 65534 reduced levels a mesh can have)"}}},
        {"", "numLodLevels=65535", 1, 4,
         {{patch, "LOD levels (numLodLevels=65535, more than the 65534 reduced levels a mesh can have)"}}},
        {"", "numLodLevels=two", 1, 4, {{patch, "LOD levels (numLodLevels=two, not a number)"}}},
        {"", "numLodLevels=2.5", 1, 4, {{patch, "LOD levels (numLodLevels=2.5, not a whole number)"}}},
        {"", "numLodLevels=", 1, 4, {{patch, "LOD levels (numLodLevels=, not a number)"}}},
        // Distances: numbers above 0, finite as written and once scaled.
        {"", "lodDistance=-700", 1, 4, {{patch, "LOD levels (lodDistance=-700, not above 0)"}}},
        {"", "lodDistance=0", 1, 4, {{patch, "LOD levels (lodDistance=0, not above 0)"}}},
        {"", "lodDistance=far", 1, 4, {{patch, "LOD levels (lodDistance=far, not a number)"}}},
        {"", "lodDistance=nan", 1, 4, {{patch, "LOD levels (lodDistance=nan, not a finite number)"}}},
        {"", "lodDistance=inf", 1, 4, {{patch, "LOD levels (lodDistance=inf, not a finite number)"}}},
        {"", "lodDistance=1e39", 1, 4, {{patch, "LOD levels (lodDistance=1e39, not a finite number)"}}},
        // Finite, and beyond a float once scaled.
        {"", "lodDistance=2e38", 1, 4, {{patch, "LOD levels (lodDistance=2e38" + tooFar}}},
        // Finite once scaled, and beyond a float at the second level.
        {"", "lodDistance=1e38", 1, 4, {{patch, "LOD levels (lodDistance=1e38" + tooFar}}},
        // Squared, as the binary mesh holds it: within a float at the second
        // level and beyond it at the third, the last; within it at every
        // level; finite itself at every level, and beyond a float squared.
        {"", "lodDistance=4e18", 1, 4, {{patch, "LOD levels (lodDistance=4e18" + tooFar}}},
        {"", "lodDistance=3e18", 4, 4, {}, 6e18f},
        {"", "lodDistance=5e37", 1, 4, {{patch, "LOD levels (lodDistance=5e37" + tooFar}}},
        // Reductions.
        {"", "lodReductionAmount=nan", 1, 4, {{patch, "LOD levels (lodReductionAmount=nan" + notAShare}}},
        {"", "lodReductionAmount=inf", 1, 4, {{patch, "LOD levels (lodReductionAmount=inf" + notAShare}}},
        {"", "lodReductionAmount=-1", 1, 4, {{patch, "LOD levels (lodReductionAmount=-1" + notAShare}}},
        {"", "lodReductionAmount=lots", 1, 4, {{patch, "LOD levels (lodReductionAmount=lots, not a number)"}}},
        {"", "lodPercentReduction=150", 1, 4, {{patch, "LOD levels (lodPercentReduction=150" + notAShare}}},
        // Both ends of the share are shares; just past either end is not.
        // Reduced by all it holds, the first reduced level has nothing left
        // for the engine to reduce further.
        {"", "lodReductionAmount=100", 2, 4, {}},
        // Reduced by nothing, no level differs from the mesh: the engine
        // keeps none, and nothing is named.
        {"", "lodReductionAmount=0", 1, 4, {}},
        {"", "lodPercentReduction=100.5", 1, 4, {{patch, "LOD levels (lodPercentReduction=100.5" + notAShare}}},
        {"", "lodPercentReduction=-0.5", 1, 4, {{patch, "LOD levels (lodPercentReduction=-0.5" + notAShare}}},
        {"", "lodReductionType=vertex\nlodReductionAmount=0", 1, 4, {}},
        {"", "lodReductionType=vertex\nlodReductionAmount=10", 4, 4, {}},
        {"", "lodReductionType=vertex\nlodReductionAmount=-1", 1, 4,
         {{patch, "LOD levels (lodReductionAmount=-1" + notACount}}},
        {"", "lodReductionType=vertex\nlodVertexReduction=nan", 1, 4,
         {{patch, "LOD levels (lodVertexReduction=nan" + notACount}}},
        {"", "lodReductionType=vertex\nlodReductionAmount=inf", 1, 4,
         {{patch, "LOD levels (lodReductionAmount=inf" + notACount}}},
        // Every value that cannot be used is named.
        {"", "numLodLevels=two\nlodDistance=-700\nlodReductionAmount=-1", 1, 4,
         {{patch, "LOD levels (numLodLevels=two, not a number)"},
          {patch, "LOD levels (lodDistance=-700, not above 0)"},
          {patch, "LOD levels (lodReductionAmount=-1" + notAShare}}},
        // Without levels asked for, no value is looked at.
        {"", "generateLod=false\nnumLodLevels=-2\nlodDistance=0", 1, 4, {}},
        // The scene's setting is the scene's: named once, and every mesh
        // that follows it is left without levels.
        {"lodDistance=inf", "", 1, 1, {{"", "LOD levels (lodDistance=inf, not a finite number)"}}},
        {"lodPercentReduction=-1", "lodDistance=30", 1, 1, {{"", "LOD levels (lodPercentReduction=-1" + notAShare}}},
        {"lodDistance=inf", "lodDistance=30", 4, 1, {{"", "LOD levels (lodDistance=inf, not a finite number)"}},
         60.0f},
        {"numLodLevels=two", "", 1, 1, {{"", "LOD levels (numLodLevels=two, not a number)"}}},
        {"lodDistance=-700", "numLodLevels=2\nlodDistance=5", 3, 1,
         {{"", "LOD levels (lodDistance=-700, not above 0)"}}, 10.0f},
        {"lodDistance=4e18", "", 1, 1, {{"", "LOD levels (lodDistance=4e18" + tooFar}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sceneSettings) + " | " + c.patchSettings);
        TempFolder folder;
        MeshExportScene scene;
        scene.sceneSettings.Parse(std::string("generateLod=true\nnumLodLevels=3\nlodDistance=100\n"
                                              "lodPercentReduction=25\n") + c.sceneSettings);
        scene.settings.Load(scene.sceneSettings);
        scene.settings.meshPath = (folder / "").c_str();
        scene.settings.logPath = (folder / "").c_str();
        scene.settings.exportBinaryMesh = true;
        scene.settings.scale = 2.0f;
        scene.AddMeshNode(patch, MakeGrid(scene.host, 8), nullptr, c.patchSettings);
        scene.AddMeshNode("grid", MakeGrid(scene.host, 8));
        scene.Prepare();
        TakeLeftOutNumbers();
        MeshExporter exporter = scene.MakeExporter();
        ASSERT_TRUE(exporter.Export(scene.usedMaterials));
        std::vector<std::pair<std::string, std::string>> leftOut;
        for (const LeftOutNumber& n : TakeLeftOutNumbers()) leftOut.emplace_back(n.node.str(), n.where.str());
        EXPECT_EQ(leftOut, c.leftOut);

        for (const auto& [mesh, levels] : {std::pair{patch, c.patchLevels}, {"grid", c.otherLevels}}) {
            SCOPED_TRACE(mesh);
            BinaryMesh binary(folder / (std::string(mesh) + ".mesh"), folder / "read.log");
            ASSERT_EQ(binary->getNumLodLevels(), levels);
            const float step = mesh == std::string(patch) ? c.patchStep : 200.0f;
            for (unsigned short level = 1; level < levels; ++level)
                EXPECT_FLOAT_EQ(binary->getLodLevel(level).userValue, step * float(level));
        }
    }
}

}  // namespace
}  // namespace Tavrel::Testing

namespace Tavrel::Testing {
namespace {

// Instances whose modifiers shape them otherwise (here, an initial pose that
// differs) show the holder's geometry: the warning says so, and names no
// aspect that is the same.
TEST(MeshExporter, AnInstanceShapedOtherwiseIsToldItShowsTheHoldersGeometry) {
    SetPluginModuleHandle(GetModuleHandleA(nullptr));
    Win32StandIn::ResetMessageBoxes();
    TempFolder folder;
    MeshExportScene scene;
    scene.settings.meshPath = (folder / "").c_str();
    scene.settings.logPath = (folder / "").c_str();
    TriObject* grid = MakeGrid(scene.host, 2);
    scene.AddMeshNode("Wall 1", grid, nullptr, "meshName=Wall");
    INode* bent = scene.AddMeshNode("Wall 2", grid, nullptr, "meshName=Wall");
    scene.Prepare();
    for (Point3& vertex : scene.nodeInfos.at(bent)->initialPoseVertices) vertex.z += 1.0f;
    MeshExporter exporter = scene.MakeExporter();
    ASSERT_TRUE(exporter.Export(scene.usedMaterials));

    ASSERT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
    const std::string text = Win32StandIn::RecordedMessageBoxes()[0].text;
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "These instances share a mesh file with the node it was written from, and differ from that node; the "
              "engine shows each as the file holds it:\nWall.mesh: 1 instance shaped by their modifiers otherwise than "
              "\"Wall 1\", which it was written from, shown with its geometry: \"Wall 2\"; give it a meshName of "
              "its own");
    Win32StandIn::ResetMessageBoxes();
}

}  // namespace
}  // namespace Tavrel::Testing

namespace Tavrel::Testing {
namespace {

// Once a mesh is built, what it was built from is given back: its normals,
// IGame's copy of its geometry and, once no later instance compares with it,
// its initial pose; an instance keeps only what it was given.
TEST(MeshExporter, WhatAMeshIsBuiltFromIsGivenBackOnceItIsBuilt) {
    SetPluginModuleHandle(GetModuleHandleA(nullptr));
    MeshExportScene scene;
    INode* post = scene.AddMeshNode("Post", MakeGrid(scene.host, 3));
    TriObject* wall = MakeGrid(scene.host, 2);
    INode* first = scene.AddMeshNode("Wall 1", wall, nullptr, "meshName=Wall");
    INode* second = scene.AddMeshNode("Wall 2", wall, nullptr, "meshName=Wall");
    scene.Prepare();
    ASSERT_FALSE(scene.nodeInfos.at(first)->initialPoseVertices.empty());
    ASSERT_EQ(scene.Build().size(), 2u);

    for (INode* builder : {post, first}) {
        SCOPED_TRACE(builder->GetName());
        const NodeInfo* info = scene.nodeInfos.at(builder);
        EXPECT_TRUE(info->initialPoseVertices.empty());
        EXPECT_EQ(info->normalTable.vertexNormals.Count(), 0);
        // A new view of the object, which holds no geometry until it is read.
        auto* mesh = dynamic_cast<IGameMesh*>(scene.igame->GetIGameNode(builder)->GetIGameObject());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetNumberOfVerts(), 0);
    }
    EXPECT_EQ(scene.nodeInfos.at(second)->initialPoseVertices.size(), 9u);
}

}  // namespace
}  // namespace Tavrel::Testing
