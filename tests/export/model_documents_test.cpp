// Model documents: a model node's own document with its physics and
// bindings, and the "modelInstance" that places it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReadOnlyFile.h"
#include "engine_scene_loader.h"
#include "message_boxes.h"
#include "physics_scene.h"
#include "xml_test_support.h"

namespace {

namespace fs = std::filesystem;
using testxml::Print;

class ModelDocumentsTest : public testexport::PhysicsSceneTest {
protected:
    void BuildModelScene(const char* sceneSettings) {
        SetSceneSettings(sceneSettings);
        INode* tree = Node("Tree", "isModel=true\r\nmodelName=Pine:1\r\nexportPhysics=true");
        tree->SetObjectRef(Box(Point3(-1, -1, 0), Point3(1, 1, 8)));
        testscene::SetPosition(tree, Point3(50, 0, 0));
        INode* apple = Node("Apple", "physicsShape=sphere", tree);
        apple->SetObjectRef(Box(Point3(-1, -1, -1), Point3(1, 1, 1)));
        testscene::SetPosition(apple, Point3(0, 0, 6));
        INode* instance = Node("Copse", "type=modelInstance\r\nmodelName=Pine:1");
        testscene::SetPosition(instance, Point3(0, 20, 0));
        Node("Hidden", "", instance);
        Node("Nameless", "type=modelInstance");
    }
    std::string ModelFile() const { return "Pine_1.model"; }
};

TEST_F(ModelDocumentsTest, AModelWithPhysicsWritesItsThreeDocuments) {
    BuildModelScene("physicsExportType=opal");
    ASSERT_EQ(Export(), 1);
    // The model's file name is made valid, and the instance refers to it so.
    EXPECT_EQ(Written(ModelFile()), Golden("model_tree.model"));
    EXPECT_EQ(Written(ModelFile() + ".physics.opal"), Golden("model_tree.model.physics.opal"));
    EXPECT_EQ(Written(ModelFile() + ".bindings"), Golden("model_tree.model.bindings"));
    // The model's child is an ordinary node: its body and binding belong to
    // the scene.
    EXPECT_EQ(Written("Level.scene.physics.opal"), Golden("model_scene.physics.opal"));
    EXPECT_EQ(Written("Level.scene.bindings"), Golden("model_scene.bindings"));

    const TiXmlElement* nodes = LoadScene()->FirstChildElement("nodes");
    ASSERT_NE(nodes, nullptr);
    const TiXmlElement* copse = nodes->FirstChildElement("modelInstance");
    ASSERT_NE(copse, nullptr);
    EXPECT_EQ(Print(*copse),
              "<modelInstance name=\"Copse\" modelName=\"Pine_1.model\"><scale x=\"1\" y=\"1\" z=\"1\" />"
              "<rotation qx=\"0\" qy=\"0\" qz=\"0\" qw=\"1\" /><position x=\"0\" y=\"0\" z=\"-20\" />"
              "</modelInstance>");
    const TiXmlElement* nameless = copse->NextSiblingElement("modelInstance");
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->Attribute("modelName"), nullptr);
    // Neither the model nor the instance's children are scene nodes.
    EXPECT_EQ(nodes->FirstChildElement("node"), nullptr);
}

// An instance without a model name names no model file (".model" would be
// one that no model is written to), and the warning names each such node,
// whether its name is absent or empty; the engine's scene loader reads the
// scene.
TEST_F(ModelDocumentsTest, AnInstanceWithoutAModelNameNamesNoFileAndTheWarningSaysSo) {
    Win32StandIn::ResetMessageBoxes();
    BuildModelScene("");
    // Written after "Nameless", renamed.
    Node("Grove 2.b", "type=modelInstance\r\nmodelName=\r\nname=Grove");
    ASSERT_EQ(Export(), 1);

    std::vector<std::string> instances;
    for (const TiXmlElement* instance = LoadScene()->FirstChildElement("nodes")->FirstChildElement("modelInstance");
         instance; instance = instance->NextSiblingElement("modelInstance"))
        instances.push_back(testxml::Attribute(instance, "name") + " " + testxml::Attribute(instance, "modelName"));
    EXPECT_EQ(instances, (std::vector<std::string>{"Copse Pine_1.model", "Nameless <absent>", "Grove <absent>"}));
    std::vector<std::string> models;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".model") models.push_back(entry.path().filename().string());
    EXPECT_EQ(models, std::vector<std::string>{ModelFile()});

    const auto& boxes = Win32StandIn::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "These references were left out of the scene and model documents, as what they name is not there:\n"
              "\"Nameless\": it is a model instance, and its model name is missing, so it names no model file\n"
              "\"Grove 2.b\": it is a model instance, and its model name is missing, so it names no model file");
    Win32StandIn::ResetMessageBoxes();

    testengine::EngineScene engine(directory.string(), "Level.scene");
    EXPECT_FALSE(engine.Manager().hasSceneNode("Nameless"));
}

TEST_F(ModelDocumentsTest, WithoutOpalAModelWritesOnlyItsModelDocument) {
    BuildModelScene("");
    ASSERT_EQ(Export(), 1);
    EXPECT_TRUE(Exists(ModelFile()));
    EXPECT_FALSE(Exists(ModelFile() + ".physics.opal"));
    EXPECT_FALSE(Exists(ModelFile() + ".bindings"));
    EXPECT_FALSE(Exists("Level.scene.bindings"));
}

TEST_F(ModelDocumentsTest, ModelsGoToTheModelPathInTheOrderTheyWereMet) {
    SetSceneSettings("modelPath=models\r\nphysicsExportType=opal");
    testexport::fs::create_directories(directory / "models");
    Node("Oak", "isModel=true");
    Node("Elm", "isModel=true");
    ASSERT_EQ(Export(), 1);
    EXPECT_TRUE(Exists("models/Oak.model"));
    EXPECT_TRUE(Exists("models/Elm.model"));
    // A model without bodies still has its bindings, empty, beside its physics.
    EXPECT_EQ(Written("models/Oak.model.bindings"), "<bindings />\n");
    EXPECT_EQ(Written("models/Oak.model.physics.opal"), "<OpalBlueprint />\n");
}

// A model named like a device, in any case and with an extension, is
// written under a name with a '_' before it, and its instance names that
// file.
TEST_F(ModelDocumentsTest, AModelNamedLikeADeviceIsWrittenAsAFileItsInstanceNames) {
    struct Case {
        const char* nodeName;
        const char* modelName;  // null: the node's name
        const char* file;
    };
    const Case cases[] = {
        {"Tree", "NUL", "_NUL.model"},
        {"Tree", "com1", "_com1.model"},
        {"Tree", "Lpt1.pine", "_Lpt1.pine.model"},
        {"aux", nullptr, "_aux.model"},
        {"Tree", "CON.x.y", "_CON.x.y.model"},
        {"Tree", "nul-pine", "nul-pine.model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        SetSceneSettings("physicsExportType=opal");
        const std::string nameLine = c.modelName ? std::string("\r\nmodelName=") + c.modelName : std::string();
        Node(c.nodeName, ("isModel=true" + nameLine).c_str());
        const std::string instanceName = c.modelName ? c.modelName : c.nodeName;
        Node("Copse", ("type=modelInstance\r\nmodelName=" + instanceName).c_str());
        ASSERT_EQ(Export(), 1);
        for (const char* extension : {"", ".physics.opal", ".bindings"})
            EXPECT_TRUE(Exists(std::string(c.file) + extension)) << extension;
        const TiXmlElement* copse = LoadScene()->FirstChildElement("nodes")->FirstChildElement("modelInstance");
        ASSERT_NE(copse, nullptr);
        EXPECT_EQ(testxml::Attribute(copse, "modelName"), c.file);
        TearDown();
    }
}

TEST_F(ModelDocumentsTest, AModelFileThatCannotBeWrittenFailsTheExport) {
    // A read-only file of the user's where the model's file goes.
    testsupport::PlaceReadOnlyFile(directory / "Oak.model");
    Node("Oak", "isModel=true");
    EXPECT_EQ(Export(), 0);
    EXPECT_TRUE(Exists("Level.scene"));
}

// A model's root is placed by the instance that shows it, not by its own
// node: its body in the model's physics document takes neither the node's
// position nor its scale, while a child's body in the scene's document is
// placed by its node, scale and all.
class ModelRootBodyTest : public ModelDocumentsTest {
protected:
    void SetUp() override {
        ModelDocumentsTest::SetUp();
        SetSceneSettings("physicsExportType=opal");
        INode* tree = Node("Tree", "isModel=true\r\nmodelName=Pine\r\nphysicsShape=box");
        tree->SetObjectRef(Box(Point3(-1, -1, 0), Point3(1, 1, 8)));
        testexport::SetLocal(tree, Point3(50, 0, 0), Quat(), Point3(3, 3, 3));
        INode* apple = Node("Apple", "physicsShape=box", tree);
        apple->SetObjectRef(Box(Point3(-1, -1, 0), Point3(1, 1, 2)));
        testexport::SetLocal(apple, Point3(0, 0, 6), Quat(), Point3(1, 1, 1));
        ASSERT_EQ(Export(), 1);
    }

    // The body's shape's dimensions and its offset's translation, printed.
    std::pair<std::string, std::string> Body(const std::string& file, const std::string& name) {
        TiXmlDocument document;
        EXPECT_TRUE(document.LoadFile((directory / file).string().c_str())) << document.ErrorDesc();
        for (const TiXmlElement* solid = document.RootElement()->FirstChildElement("Solid"); solid;
             solid = solid->NextSiblingElement("Solid"))
            if (testxml::Attribute(solid->FirstChildElement("Name"), "value") == name)
                return {Print(*solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")),
                        Print(*solid->FirstChildElement("Offset")->FirstChildElement("Transform"))};
        ADD_FAILURE() << name << " has no body in " << file;
        return {};
    }
};

// Y up: the host's (x, y, z) is (x, z, -y); a box body sits at its box's
// centre.
TEST_F(ModelRootBodyTest, TheRootsBodyTakesNotItsNodesScaleAndAChildsDoes) {
    EXPECT_EQ(Body("Pine.model.physics.opal", "Tree").first, "<Dimensions x=\"2\" y=\"8\" z=\"2\" />");
    EXPECT_EQ(Body("Level.scene.physics.opal", "Apple"),
              std::make_pair(std::string("<Dimensions x=\"6\" y=\"6\" z=\"6\" />"),
                             std::string("<Transform type=\"translate\" x=\"50\" y=\"21\" z=\"0\" />")));
}

TEST_F(ModelRootBodyTest, TheRootsBoxBodySitsAtItsBoxsCentre) {
    EXPECT_EQ(Body("Pine.model.physics.opal", "Tree").second,
              "<Transform type=\"translate\" x=\"0\" y=\"4\" z=\"0\" />");
}

}  // namespace
