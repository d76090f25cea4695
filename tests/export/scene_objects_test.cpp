// Planes, particle systems, billboard sets, externals, terrain and skies in
// the scene document, read back by the engine's own scene loader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <OgreBillboardSet.h>
#include <OgreControllerManager.h>
#include <OgreEntity.h>
#include <OgreParticleSystem.h>

#include "engine_scene_loader.h"
#include "physics_scene.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testxml::Attribute;
using testxml::Print;

constexpr float kHalfPi = 1.57079632679f;

class SceneObjectsTest : public testexport::PhysicsSceneTest {
protected:
    StdMat* Material(const char* name, float uTiling = 1, float vTiling = 1) {
        StdMat* material = scene->Create<StdMat>();
        material->SetName(name);
        BitmapTex* map = scene->Create<BitmapTex>();
        map->SetMapName("sky.png");
        map->GetUVGen()->SetUScl(uTiling, 0);
        map->GetUVGen()->SetVScl(vTiling, 0);
        material->SetSubTexmap(ID_DI, map);
        return material;
    }

    void BuildObjectScene() {
        SetSceneSettings("physicsExportType=opal");
        INode* floor = Node("Floor", "type=plane\r\nnumTexCoordSets=2\r\nnormals=true\r\nrenderQueue=main\r\n"
                                     "vertexBufferUsage=static\r\nexportPhysics=true");
        floor->SetObjectRef(Grid(4, 3));
        floor->SetMtl(Material("Stone", 4, 3));
        floor->SetRcvShadows(FALSE);

        INode* wall = Node("Wall", "type=plane");
        wall->SetObjectRef(Grid(2, 1));
        SetLocal(wall, Point3(0, 5, 0), Quat(AngAxis(Point3(1, 0, 0), kHalfPi)), Point3(1, 1, 1));

        INode* sparks = Node("Sparks", "type=particleSystem\r\nfile=Fire\r\nrenderQueue=main");
        testscene::SetPosition(sparks, Point3(0, 0, 3));

        INode* trees = Node("Trees", "type=billboardSet\r\nbillboardSetType=orientedCommon\r\norigin=center\r\n"
                                     "commonDirection=0,1,0\r\nrotationType=TexCoord");
        trees->SetObjectRef(Box(Point3(0, 0, 0), Point3(4, 2, 1)));
        trees->SetMtl(Material("Leaves"));
        testscene::SetPosition(trees, Point3(10, 0, 0));
        INode* tree = Node("Tree1", "diffuseColor=0.5,1,0.25\r\nid=7", trees);
        tree->SetObjectRef(Box(Point3(0, 0, 0), Point3(2, 2, 3)));
        SetLocal(tree, Point3(1, 0, 0), Quat(AngAxis(Point3(0, 0, 1), kHalfPi / 2)), Point3(1, 1, 1));
        // Nested: its own child lands in the same set, placed against the set.
        INode* sapling = Node("Sapling", "", tree);
        testscene::SetPosition(sapling, Point3(0, 2, 0));

        for (const char* name : {"Crate", "Barrel", "Lamp"}) {
            INode* item = Node(name, "type=external\r\nitemType=prop\r\nfile=props.cfg");
            testscene::SetPosition(item, Point3(1, 2, 3));
            if (CStr(name) == "Barrel") SetLocal(item, Point3(1, 2, 3), Quat(), Point3(2, 2, 2));
        }
        Node("Lamp2", "type=external\r\nname=LampPost");

        Node("NoTerrain", "type=terrain");
        Node("Terrain", "type=terrain\r\nfile=terrain.cfg\r\nuserDataReference=land");
        Node("LateTerrain", "type=terrain\r\nfile=other.cfg");

        INode* box = Node("Sky", "type=skyBox\r\nenable=true\r\ndrawFirst=true");
        box->SetObjectRef(Box(Point3(-50, -50, -50), Point3(50, 50, 50)));
        box->SetMtl(Material("SkyBoxMat"));
        INode* lateBox = Node("LateSky", "type=skyBox\r\nuserDataReference=late");
        lateBox->SetObjectRef(Box(Point3(-1, -1, -1), Point3(1, 1, 1)));

        INode* dome = Node("Dome", "type=skyDome\r\ncurvature=10\r\ndrawFirst=false");
        auto* sphere = scene->Create<SphereObject>();
        sphere->GetParamBlock()->SetValue(0, 0, 200.0f);
        sphere->GetParamBlock()->SetValue(1, 0, 16);
        dome->SetObjectRef(sphere);
        dome->SetMtl(Material("SkyDomeMat", 8, 2));

        INode* skyPlane = Node("Clouds", "type=skyPlane\r\nscale=1000\r\nbow=1.5");
        skyPlane->SetObjectRef(Grid(3, 3));
        skyPlane->SetMtl(Material("SkyPlaneMat", 2, 2));
        testscene::SetPosition(skyPlane, Point3(0, 0, 100));
    }

    // Scripts for the names the scene refers to that the export's own
    // material script does not define: the engine needs the skies'
    // materials and the particle system's template.
    void WriteEngineScripts() {
        const std::string exported = Written("Level.material");
        std::ofstream materials(directory / "objects.material");
        for (const char* name : {"Stone", "Leaves", "SkyBoxMat", "SkyDomeMat", "SkyPlaneMat", "NoMaterial"}) {
            if (exported.find("material " + std::string(name) + "\n") != std::string::npos) continue;
            materials << "material " << name << "\n{\n    technique\n    {\n        pass\n        {\n        }\n    }\n}\n";
        }
        std::ofstream particles(directory / "objects.particle");
        particles << "particle_system Fire\n{\n    quota 10\n}\n";
    }
};

TEST_F(SceneObjectsTest, PlanesParticlesBillboardsExternalsTerrainAndSkiesMatchTheGoldenDocument) {
    BuildObjectScene();
    ASSERT_EQ(Export(), 1);
    const std::string golden = Golden("scene_objects.scene");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
    EXPECT_EQ(Written("Level.scene.physics.opal"), Golden("scene_objects.physics.opal"));
}

TEST_F(SceneObjectsTest, TheEngineReadsThePlanesBillboardsParticlesAndSkies) {
    BuildObjectScene();
    ASSERT_EQ(Export(), 1);
    WriteEngineScripts();
    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();
    EXPECT_TRUE(manager.hasEntity("Floor"));
    EXPECT_TRUE(manager.hasEntity("Wall"));
    EXPECT_TRUE(manager.hasParticleSystem("Sparks"));
    // This engine's loader accepts billboard sets but builds none: their node
    // is all it makes of them.
    EXPECT_TRUE(manager.hasSceneNode("Trees"));
    // This engine's loader switches a sky box or dome on only by an
    // "active" attribute, which the format does not have; it reads them
    // without complaint and leaves them off.
    EXPECT_FALSE(manager.isSkyBoxEnabled());
    EXPECT_FALSE(manager.isSkyDomeEnabled());
    EXPECT_TRUE(manager.isSkyPlaneEnabled());
}

TEST_F(SceneObjectsTest, TheFirstTerrainWithAFileAndTheFirstSkyOfEachKindWin) {
    BuildObjectScene();
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* root = LoadScene();
    const TiXmlElement* terrain = root->FirstChildElement("terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(Attribute(terrain, "dataFile"), "terrain.cfg");
    EXPECT_EQ(terrain->NextSiblingElement("terrain"), nullptr);
    const TiXmlElement* environment = root->FirstChildElement("environment");
    for (const char* sky : {"skyBox", "skyDome", "skyPlane"}) {
        const TiXmlElement* first = environment->FirstChildElement(sky);
        ASSERT_NE(first, nullptr) << sky;
        EXPECT_EQ(first->NextSiblingElement(sky), nullptr) << sky;
    }
    // The later sky box wrote nothing, not even its user data.
    EXPECT_EQ(SceneText().find("late"), std::string::npos);
}

// A plane lying within the bound of the up axis takes the alternate up
// vector; one just outside, and a vertical one, the up axis itself.
TEST_F(SceneObjectsTest, ThePlanesUpVectorAroundTheBound) {
    struct Case {
        float tilt;  // of the normal from the up axis, radians
        bool zUp;
        const char* upVector;
    } cases[] = {
        {0.0f, false, "<upVector x=\"0\" y=\"0\" z=\"-1\" />"},
        {0.14f, false, "<upVector x=\"0\" y=\"0\" z=\"-1\" />"},  // cos 0.14 = 0.9902
        {0.143f, false, "<upVector x=\"0\" y=\"1\" z=\"0\" />"},  // cos 0.143 = 0.9898
        {kHalfPi, false, "<upVector x=\"0\" y=\"1\" z=\"0\" />"},
        {3.1f, false, "<upVector x=\"0\" y=\"0\" z=\"-1\" />"},   // facing down: |n . up| counts
        {0.0f, true, "<upVector x=\"0\" y=\"1\" z=\"0\" />"},
        {0.143f, true, "<upVector x=\"0\" y=\"0\" z=\"1\" />"},
    };
    for (const Case& c : cases) {
        scene = &GetCOREInterface()->NewScene();
        SetSceneSettings(c.zUp ? "upAxis=z" : "");
        // The first face's normal leans by the tilt from the host's Z towards -Y.
        const float s = std::sin(c.tilt), co = std::cos(c.tilt);
        INode* plane = Node("Plane", "type=plane");
        plane->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, co, s}}, {{0, 1, 2, 1, 0}}));
        ASSERT_EQ(Export(), 1);
        const TiXmlElement* element = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
        ASSERT_NE(element, nullptr);
        const TiXmlElement* up = element->FirstChildElement("plane")->FirstChildElement("upVector");
        ASSERT_NE(up, nullptr) << c.tilt;
        EXPECT_EQ(Print(*up), c.upVector) << c.tilt << (c.zUp ? " z up" : " y up");
    }
}

// Without a first face a plane has no normal, distance or physics shape.
TEST_F(SceneObjectsTest, APlaneWithoutAFaceLeavesOutItsNormalDistanceAndShape) {
    SetSceneSettings("physicsExportType=opal");
    INode* empty = Node("Empty", "type=plane\r\nexportPhysics=true");
    empty->SetObjectRef(testscene::MakeMesh(*scene, {}, {}));
    INode* line = Node("Line", "type=plane\r\nexportPhysics=true");
    line->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2, 1, 0}}));
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* node = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
    for (; node; node = node->NextSiblingElement("node")) {
        const TiXmlElement* plane = node->FirstChildElement("plane");
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->FirstChildElement("normal"), nullptr) << Attribute(node, "name");
        EXPECT_EQ(plane->FirstChildElement("upVector"), nullptr) << Attribute(node, "name");
        EXPECT_EQ(plane->Attribute("distance"), nullptr) << Attribute(node, "name");
    }
    EXPECT_EQ(Written("Level.scene.physics.opal").find("Shape"), std::string::npos);
}

}  // namespace
