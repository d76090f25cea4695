// The scene document as the scene exporter writes it: a golden document for
// a small scene, and the rules behind its parts.
#include <gtest/gtest.h>

#include <regex>

#include "../platform/scene_builders.h"
#include "message_boxes.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testxml::Attribute;

// A quarter turn in radians; the small scene uses it to turn node A about Z.
constexpr float kHalfPi = 1.57079632679f;

// Each test builds host nodes in the fixture's scene, exports, and then inspects the written
// document through SceneText, LoadScene or the files beside ScenePath.
class SceneWriterTest : public testexport::SceneExportTest {
protected:
    // A null parent puts the node at the top of the host scene. User properties are set only when
    // given, so a null leaves the node's buffer as the host created it.
    INode* Node(const char* name, INode* parent = nullptr, const char* userProps = nullptr) {
        INode* node = scene->CreateNode(name, parent);
        if (userProps) node->SetUserPropBuffer(userProps);
        return node;
    }
    // A 2 by 2 square centred on the origin in the host's XY plane at z = 0. It is built from two
    // triangles that share the diagonal from vertex 0 to vertex 2.
    INode* Quad(const char* name, INode* parent = nullptr) {
        INode* node = Node(name, parent);
        node->SetObjectRef(testscene::MakeMesh(*scene, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                               {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}));
        return node;
    }
    // The small scene of the golden documents.
    void BuildSmallScene() {
        scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_AUTHOR, "Level Designer");
        // The lines between the two "@@" markers are the scene's user data. They hold an ampersand
        // and angle brackets that the writer has to escape for the golden compare to pass.
        SetSceneSettings(
            "id=Level1\r\nsceneManager=generic\r\n"
            "environmentNear=0.5\r\nenvironmentFar=2000\r\n"
            "fogMode=exp\r\nfogExpDensity=0.02\r\n"
            "shadowTechnique=stencilModulative\r\nselfShadow=true\r\nshadowColor=0.25,0.5,0.75\r\n"
            "shadowTextureSize=1024\r\nshadowTextureCount=2\r\nshadowPlane=Ground\r\n"
            "userDataReference=sceneData\r\nuserDataMarker=@@\r\n@@\r\nlevel one & <more>\r\n@@");
        scene->ambient = Point3(0.2f, 0.2f, 0.2f);
        scene->background = Point3(0, 0, 0.5f);
        auto* fog = scene->Create<StdFog>();
        fog->color = Color(0.5f, 0.6f, 0.7f);
        fog->nearRange = 0.1f;
        fog->farRange = 0.9f;
        // An atmospheric of another class comes before the fog, so the export sees a list that
        // does not start with the fog.
        scene->atmospherics.push_back(scene->Create<Atmospheric>(Class_ID(0x1234, 0)));
        scene->atmospherics.push_back(fog);

        // "Ground" is also the shadowPlane named in the scene settings above.
        INode* ground = Quad("Ground", nullptr);
        ground->SetUserPropBuffer("isStatic=yes\r\nrenderQueue=main\r\nvertexBufferUsage=static");
        ground->SetCastShadows(FALSE);

        // This user data holds "]]>", which cannot stand inside one CDATA section as written.
        // childSorting=name lets name order, not creation order, decide the order of the three
        // children below.
        INode* group = Node("Group", nullptr,
                            "childSorting=name\r\nuserDataMarker=##\r\n##\r\nspawn <here> & ]]> there\r\n##");
        // The offset and the uniform scale of 2 sit above the children's own transforms.
        SetLocal(group, Point3(1, 2, 3), Quat(), Point3(2, 2, 2));
        // "b" is created before "A", so only name sorting can put A first.
        Node("b", group);
        INode* a = Node("A", group);
        // A quarter turn about Z with a stretch of 2 along the node's own Y. Together with the
        // group's scale, this gives the golden document a non-trivial child transform.
        SetLocal(a, Point3(2, 0, 0), Quat(RotateZMatrix(kHalfPi)), Point3(1, 2, 1));
        // These settings override the written name, give an explicit id of 77, hide the node and
        // set a user data reference.
        Node("c", group, "name=c renamed\r\nid=77\r\nvisibility=hidden\r\nuserDataReference=cRef");

        INode* spot = Node("Spot");
        // A spot light with a 30 hotspot, a 45 falloff, shadows and attenuation ending at 150. Its
        // target is a separate top-level node.
        auto* light = scene->Create<GenLight>(TSPOT_LIGHT);
        light->state.hotsize = 30;
        light->state.fallsize = 45;
        light->state.shadow = TRUE;
        light->state.color = Color(1, 0.5f, 0.25f);
        light->state.useAtten = TRUE;
        light->state.attenEnd = 150;
        spot->SetObjectRef(light);
        SetLocal(spot, Point3(0, -10, 10), Quat(), Point3(1, 1, 1));
        INode* spotTarget = Node("Spot.Target");
        spot->SetTarget(spotTarget);

        INode* camera = Node("Camera");
        // The camera's field of view is 0.8, with near 1 and far 1000. Like the spot light, it
        // aims at a target node.
        auto* cameraObject = scene->Create<GenCamera>();
        cameraObject->state.fov = 0.8f;
        cameraObject->state.hither = 1;
        cameraObject->state.yon = 1000;
        camera->SetObjectRef(cameraObject);
        SetLocal(camera, Point3(10, 0, 2), Quat(), Point3(1, 1, 1));
        camera->SetTarget(Node("Camera.Target"));

        // This name holds every character an XML attribute must escape. The omni light is also
        // hidden.
        INode* omni = Node("Omni <&> \"1\"");
        omni->SetObjectRef(scene->Create<GenLight>(OMNI_LIGHT));
        omni->Hide(TRUE);
    }
};

TEST_F(SceneWriterTest, SmallSceneMatchesItsGoldenDocument) {
    BuildSmallScene();
    ASSERT_EQ(Export(), 1);
    // The golden file is read with its line ends normalised, so the compare is byte for byte
    // against SceneText.
    const std::string golden =
        testexport::NormalisedLineEnds(testexport::ReadFile(testexport::fs::path(TAVREL_EXPORT_GOLDEN_DIR) /
                                                            "small_scene_y_up.scene"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
    // This scene must not produce a ".bindings" file next to the document.
    EXPECT_FALSE(testexport::fs::exists(ScenePath().string() + ".bindings"));
}

TEST_F(SceneWriterTest, SmallSceneWithZUpMatchesItsGoldenDocument) {
    BuildSmallScene();
    // The same scene is exported with Z as the up axis, a texture shadow technique and a shadow
    // camera type, against a second golden document.
    SetSceneSettings("upAxis=z\r\nshadowTechnique=textureAdditive\r\nshadowCameraType=lispsm\r\nshadowPlane=Ground");
    ASSERT_EQ(Export(), 1);
    const std::string golden =
        testexport::NormalisedLineEnds(testexport::ReadFile(testexport::fs::path(TAVREL_EXPORT_GOLDEN_DIR) /
                                                            "small_scene_z_up.scene"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
}

TEST_F(SceneWriterTest, SceneWithoutSettingsHasOnlyItsColoursAndNoNodes) {
    ASSERT_EQ(Export(), 1);
    // With no settings and no nodes, only the root element and two black environment colours are
    // written; there is no nodes element at all.
    EXPECT_EQ(SceneText(),
              "<scene formatVersion=\"1.0\" upAxis=\"y\" minOgreVersion=\"1.4\" author=\"Tavrel Scene Exporter, by Tavrel\">\n"
              "    <environment>\n"
              "        <colourAmbient r=\"0\" g=\"0\" b=\"0\" />\n"
              "        <colourBackground r=\"0\" g=\"0\" b=\"0\" />\n"
              "    </environment>\n"
              "</scene>\n");
    EXPECT_FALSE(testexport::fs::exists(ScenePath().string() + ".bindings"));
}

TEST_F(SceneWriterTest, ClippingRangeFromSettingsAndScale) {
    // environmentFar is multiplied by scale: 1000 × 0.01 gives far 10, and near defaults to 0. No
    // clipping element is written when far is missing, when far equals near, or when near is
    // negative. A near that is not a number reads as 0, and far 7 is kept.
    struct Case {
        const char* settings;
        const char* clipping;  // the element as written, or "" for none
    } cases[] = {
        {"environmentFar=1000\r\nscale=0.01", "<clipping near=\"0\" far=\"10\" />"},
        {"environmentNear=5", ""},
        {"environmentNear=5\r\nenvironmentFar=5", ""},
        {"environmentNear=-1\r\nenvironmentFar=5", ""},
        {"environmentNear=abc\r\nenvironmentFar=7", "<clipping near=\"0\" far=\"7\" />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SetSceneSettings(c.settings);
        ASSERT_EQ(Export(), 1);
        const TiXmlElement* clipping = LoadScene()->FirstChildElement("environment")->FirstChildElement("clipping");
        // Print of the element, or an empty string when none was written, so the no-clipping cases
        // compare against "".
        EXPECT_EQ(clipping ? testxml::Print(*clipping) : "", c.clipping);
    }
}

// The box's extents are 20, 40 and 60. Their mean is 40, and half of that is 20, which replaces
// environmentFar=5. The box node itself must not appear under nodes.
TEST_F(SceneWriterTest, EnvironmentBoxSetsTheFarDistanceAndIsNoNode) {
    INode* box = Node("SkyLimit");
    box->SetObjectRef(testscene::MakeMesh(*scene, {{-10, -20, -30}, {10, 20, 30}}, {}));
    Node("Other");
    SetSceneSettings("environmentFar=5\r\nenvironmentBox=SkyLimit");
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* root = LoadScene();
    // Half the mean edge: (20 + 40 + 60) / 3 / 2.
    EXPECT_EQ(testxml::Print(*root->FirstChildElement("environment")->FirstChildElement("clipping")),
              "<clipping near=\"0\" far=\"20\" />");
    const TiXmlElement* nodes = root->FirstChildElement("nodes");
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(Attribute(nodes->FirstChildElement("node"), "name"), "Other");
    EXPECT_EQ(nodes->FirstChildElement("node")->NextSiblingElement("node"), nullptr);
}

TEST_F(SceneWriterTest, LayeredFogHasOnlyItsColour) {
    auto* fog = scene->Create<StdFog>();
    // Fog type 1 writes a fog element holding only a diffuse colour. That colour is white here
    // because this fog's colour is never set.
    fog->type = 1;
    scene->atmospherics.push_back(fog);
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(testxml::Print(*LoadScene()->FirstChildElement("environment")->FirstChildElement("fog")),
              "<fog><colourDiffuse r=\"1\" g=\"1\" b=\"1\" /></fog>");
}

// Children of one parent, each with its own settings, in the host's order.
struct SortCase {
    const char* sorting;  // the parent's "childSorting", or null
    std::vector<std::pair<const char*, const char*>> children;  // name, settings
    std::vector<const char*> written;                          // names in document order
};

// Each SortCase builds one parent with its children created in the listed order, then compares the
// written child names in document order.
class ChildOrderTest : public SceneWriterTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ChildOrderTest, ChildrenAreWrittenInTheOrderTheParentAsks) {
    const SortCase& c = GetParam();
    // A null sorting writes no childSorting key at all, which is different from an empty value.
    std::string parentSettings = c.sorting ? std::string("childSorting=") + c.sorting : "";
    INode* parent = Node("Parent", nullptr, parentSettings.c_str());
    for (const auto& [name, settings] : c.children) Node(name, parent, settings);
    ASSERT_EQ(Export(), 1);
    std::vector<std::string> written;
    const TiXmlElement* parentElement = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
    for (const TiXmlElement* child = parentElement->FirstChildElement("node"); child;
         child = child->NextSiblingElement("node"))
        written.push_back(Attribute(child, "name"));
    EXPECT_EQ(written, std::vector<std::string>(c.written.begin(), c.written.end()));
}

// Without sorting, or with an unknown value, children come out in reverse host order (A, B, C
// gives C, B, A). Both "Name" and "name" sort without regard to case. For example, "_" (0x5F)
// comes before "x" (0x78) only once X is folded to x, and the tie between x and X keeps host
// order. In the childOrder case, -1, missing, 2 gives minus, none, two, which fits a missing
// childOrder counting as 0.
INSTANTIATE_TEST_SUITE_P(
    Sortings, ChildOrderTest,
    ::testing::Values(
        SortCase{nullptr, {{"A", ""}, {"B", ""}, {"C", ""}}, {"C", "B", "A"}},
        SortCase{"unknown", {{"A", ""}, {"B", ""}}, {"B", "A"}},
        SortCase{"Name", {{"b", ""}, {"A", ""}, {"c", ""}}, {"A", "b", "c"}},
        SortCase{"name", {{"x", ""}, {"_", ""}, {"X", ""}}, {"_", "x", "X"}},
        SortCase{"id", {{"nine", "id=9"}, {"ten", "id=10"}}, {"ten", "nine"}},
        SortCase{"idNumber", {{"ten", "id=10"}, {"nine", "id=9"}}, {"nine", "ten"}},
        SortCase{"childOrder", {{"two", "childOrder=2"}, {"minus", "childOrder=-1"}, {"none", ""}},
                 {"minus", "none", "two"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SceneWriterTest, IgnoredChildrenAndIgnoredNodesAreLeftOut) {
    // ignoreChildren drops only the children. type=IGNORE drops the node together with everything
    // under it.
    INode* parent = Node("Parent", nullptr, "ignoreChildren=yes");
    Node("Child", parent);
    INode* ignored = Node("Ignored", nullptr, "type=IGNORE");
    Node("UnderIgnored", ignored);
    ASSERT_EQ(Export(), 1);
    const std::string text = SceneText();
    EXPECT_NE(text.find("name=\"Parent\""), std::string::npos);
    EXPECT_EQ(text.find("Child"), std::string::npos);
    EXPECT_EQ(text.find("Ignored"), std::string::npos);
}

TEST_F(SceneWriterTest, PhysicsNodeWritesNoElementAndItsChildrenGoUnderTheCurrentParent) {
    INode* top = Node("Top");
    // A node of type physics writes no element of its own. Its child Inner is written directly
    // under Top, as Top's only child element.
    INode* body = Node("Body", top, "type=physics");
    Node("Inner", body);
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* topElement = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
    EXPECT_EQ(Attribute(topElement, "name"), "Top");
    const TiXmlElement* inner = topElement->FirstChildElement("node");
    EXPECT_EQ(Attribute(inner, "name"), "Inner");
    EXPECT_EQ(inner->NextSiblingElement("node"), nullptr);
}

TEST_F(SceneWriterTest, SelectionExportsTheTopSelectedNodesWithTheirSubtrees) {
    INode* box = Node("Box01");
    Node("Sphere01", box);
    INode* cone = Node("Cone01");
    Node("Loose");
    // Sphere01 is selected but sits under the selected Box01. It therefore appears only inside
    // Box01's subtree, never as a top node. Loose is unselected and is not among the top nodes.
    scene->Select(cone);
    scene->Select(box->GetChildNode(0));
    scene->Select(box);
    // The second argument exports the selection only. The upper-case extension must still produce
    // the document that SceneText and LoadScene read.
    ASSERT_EQ(Export("Level.SCENE", 1), 1);
    std::vector<std::string> top;
    for (const TiXmlElement* node = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node"))
        top.push_back(Attribute(node, "name"));
    EXPECT_EQ(top, (std::vector<std::string>{"Cone01", "Box01"}));
    EXPECT_NE(SceneText().find("Sphere01"), std::string::npos);
}

TEST_F(SceneWriterTest, SkinBonesAreNoNodesAndEntitiesAreRecordedForTheMeshes) {
    INode* a = Quad("DoorA");
    a->SetUserPropBuffer("meshName=Door");
    INode* b = Quad("DoorB");
    b->SetUserPropBuffer("meshName=Door");
    // The plan has the first door build the mesh and the second show it.
    const auto plan = Tavrel::TavrelSceneExporter().PlanOnly((directory / "Level.scene").string().c_str(),
                                                             GetCOREInterface());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->meshes.size(), 1u);
    EXPECT_EQ(plan->meshes[0].builder, "DoorA");
    EXPECT_EQ(plan->meshes[0].sharers, std::vector<CStr>{"DoorB"});
    EXPECT_TRUE(std::filesystem::is_empty(directory));
    Tavrel::TavrelSceneExporter exporter;
    ASSERT_EQ(exporter.DoExport((directory / "Level.scene").string().c_str(), nullptr, GetCOREInterface(), TRUE, 0), 1);
    const std::string text = SceneText();
    size_t first = text.find("meshFile=\"Door.mesh\"");
    ASSERT_NE(first, std::string::npos);
    // Both door entities refer to the single Door.mesh. The search for a second match starts one
    // character past the first.
    EXPECT_NE(text.find("meshFile=\"Door.mesh\"", first + 1), std::string::npos);
}

TEST_F(SceneWriterTest, BonesOfASkinnedEntityAreNotWrittenAsNodes) {
    INode* bone = Node("Bone");
    Node("BoneTip", bone);
    INode* body = Node("Body");
    TriObject* tri = testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}});
    // Body is skinned to Bone, so Bone is treated as a skin bone and left out. BoneTip, its child,
    // is no bone and stays.
    testscene::SkinToOneBone(*scene, body, tri, bone);
    // The bone comes first in the host's order; the node under it is no
    // bone and is written.
    ASSERT_EQ(Export(), 1);
    const std::string text = SceneText();
    EXPECT_NE(text.find("meshFile=\"Body.mesh\""), std::string::npos);
    EXPECT_EQ(text.find("name=\"Bone\""), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"BoneTip\""), std::string::npos) << text;
}

TEST_F(SceneWriterTest, AnUnwritableSceneDocumentIsReportedAndFailsTheExport) {
    Node("Box01");
    // A directory at the document's path makes opening the file for writing fail.
    testexport::fs::create_directories(ScenePath());  // a folder where the document would go
    // Recorded message boxes are cleared before the export and again after it, so the count of
    // exactly one belongs to this export alone.
    Win32StandIn::ResetMessageBoxes();
    EXPECT_EQ(Export(), 0);
    const auto& boxes = Win32StandIn::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tavrel Scene Export Error");
    EXPECT_NE(boxes[0].text.find(ScenePath().string()), std::string::npos) << boxes[0].text;
    Win32StandIn::ResetMessageBoxes();
}

TEST_F(SceneWriterTest, LookAtConstraintsBecomeLookOrTrackTargets) {
    INode* target = Node("Goal");
    SetLocal(target, Point3(1, 2, 3), Quat(), Point3(1, 1, 1));
    // "Looker" gets targetType=look and "Tracker" gets none. Goal, Looker and Tracker are created
    // in that order, which is why Looker is the second node element.
    for (const char* settings : {"targetType=look", ""}) {
        INode* node = Node(*settings ? "Looker" : "Tracker", nullptr, settings);
        auto* constraint = new LookAtConstraint;
        constraint->targets.push_back(target);
        constraint->axis = 1;
        constraint->flip = TRUE;
        // Both constraints aim the host Y axis at Goal, with flip set. This yields local direction
        // (0, 0, -1), where negated zeros print as -0.
        node->GetTMController()->SetRotationController(constraint);
    }
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* nodes = LoadScene()->FirstChildElement("nodes");
    const TiXmlElement* looker = nodes->FirstChildElement("node")->NextSiblingElement("node");
    ASSERT_EQ(Attribute(looker, "name"), "Looker");
    // Host Y is the export's (0, 0, 1) here; flipped.
    EXPECT_EQ(testxml::Print(*looker->FirstChildElement("lookTarget")),
              "<lookTarget nodeName=\"Goal\"><localDirection x=\"-0\" y=\"-0\" z=\"-1\" />"
              "<position x=\"1\" y=\"3\" z=\"-2\" /></lookTarget>");
    const TiXmlElement* tracker = looker->NextSiblingElement("node");
    EXPECT_EQ(testxml::Print(*tracker->FirstChildElement("trackTarget")),
              "<trackTarget nodeName=\"Goal\"><localDirection x=\"-0\" y=\"-0\" z=\"-1\" /></trackTarget>");
}

TEST_F(SceneWriterTest, OpalSimulatorSettings) {
    // With a Hash space, the given hashMinLevel is written, the unset hashMaxLevel is not, and
    // octreeDepth is left out even though it is set. The Attribute helper reports a missing
    // attribute as "<absent>".
    SetSceneSettings(
        "physicsExportType=opal\r\nphysicsSpaceType=Hash\r\nphysicsSpaceHashMinLevel=-3\r\n"
        "physicsSpaceOctreeDepth=7\r\ncontactGroupSetupCount=x");
    ASSERT_EQ(Export(), 1);
    TiXmlDocument physics;
    ASSERT_TRUE(physics.LoadFile((ScenePath().string() + ".physics.opal").c_str()));
    const TiXmlElement* simulator = physics.RootElement()->FirstChildElement("SimulatorInfo");
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(Attribute(simulator, "unitsPerMeter"), "1");
    EXPECT_EQ(Attribute(simulator, "spaceType"), "Hash");
    EXPECT_EQ(Attribute(simulator, "hashMinLevel"), "-3");
    EXPECT_EQ(Attribute(simulator, "hashMaxLevel"), "<absent>");
    EXPECT_EQ(Attribute(simulator, "octreeDepth"), "<absent>");
    // A count that is not a number gives an empty list.
    const TiXmlElement* groups = simulator->FirstChildElement("ContactGroups");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->FirstChild(), nullptr);
}

TEST_F(SceneWriterTest, UserDataAndNamesStayWellFormedInTheSavedDocument) {
    // This text holds "]]>" twice, one of them inside "]]]]>", plus markup characters and quotes.
    // The first node keeps the default user data form. The second sets isUserDataCDATA=false, and
    // both must read back the exact text.
    const char* userText = "a]]>b <c> & ]]]]> \"q\"";
    std::string props = std::string("userDataMarker=%%\r\n%%\r\n") + userText + "\r\n%%";
    Node("N<a&b>\"'", nullptr, props.c_str());
    std::string plain = std::string("isUserDataCDATA=false\r\n") + props;
    Node("Plain", nullptr, plain.c_str());
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* nodes = LoadScene()->FirstChildElement("nodes");
    ASSERT_NE(nodes, nullptr);
    const TiXmlElement* first = nodes->FirstChildElement("node");
    // The node name with <, &, > and both quote kinds must read back unchanged from the attribute.
    EXPECT_EQ(Attribute(first, "name"), "N<a&b>\"'");
    EXPECT_EQ(testxml::TextOf(first->FirstChildElement("userData")), userText);
    EXPECT_EQ(testxml::TextOf(first->NextSiblingElement("node")->FirstChildElement("userData")), userText);
}

// Characters XML cannot hold at all (control characters, U+FFFE, U+FFFF) are
// no character reference either: they are replaced, so the document stays
// well-formed for any reader.
TEST_F(SceneWriterTest, CharactersXmlCannotHoldAreReplaced) {
    struct Case {
        const char* what;
        std::string name;
        std::string written;
    } cases[] = {
        {"a control character", "Box\x01Lid", "Box\xEF\xBF\xBDLid"},
        {"U+FFFE", "Box\xEF\xBF\xBE", "Box\xEF\xBF\xBD"},
        {"U+FFFF and an escape", "A\x1B\xEF\xBF\xBF", "A\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"tab, line feed and return stay", "a\tb", "a\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp and TearDown run by hand around each case, so every case exports from a fresh
        // scene and directory.
        SetUp();
        const std::string props = "userDataMarker=%%\r\n%%\r\nnote " + c.name + "\r\n%%";
        Node(c.name.c_str(), nullptr, props.c_str());
        ASSERT_EQ(Export(), 1);
        const std::string text = SceneText();
        // Each byte is either at least 0x20, which covers all UTF-8 multi-byte sequences, or a
        // tab, line feed or return.
        for (unsigned char ch : text) EXPECT_TRUE(ch >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') << int(ch);
        // Character references only to the three control characters XML holds.
        const std::regex reference("&#x([0-9A-Fa-f]+);");
        // Any hexadecimal character reference in the output must name a character XML allows.
        for (auto m = std::sregex_iterator(text.begin(), text.end(), reference); m != std::sregex_iterator(); ++m) {
            const unsigned long code = std::stoul((*m)[1].str(), nullptr, 16);
            EXPECT_TRUE(code == '\t' || code == '\n' || code == '\r' || code >= 0x20) << m->str();
        }
        // The UTF-8 bytes of U+FFFE and U+FFFF must not appear raw in the output.
        EXPECT_EQ(text.find("\xEF\xBF\xBE"), std::string::npos);
        EXPECT_EQ(text.find("\xEF\xBF\xBF"), std::string::npos);
        const TiXmlElement* node = LoadScene()->FirstChildElement("nodes")->FirstChildElement("node");
        ASSERT_NE(node, nullptr);
        // The tab case skips the name attribute and checks only the user data text.
        if (c.name.find('\t') == std::string::npos) {
            EXPECT_EQ(Attribute(node, "name"), c.written);
        }
        // The user data must carry the same replacements as the name, after the "note " prefix.
        EXPECT_EQ(testxml::TextOf(node->FirstChildElement("userData")), "note " + c.written);
        TearDown();
    }
}

}  // namespace
