// The OPAL physics document: bodies with every shape, materials and contact
// groups, joints, motors, sensors and gravity; and the bindings beside it.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "PhysicsBody.h"
#include "physics_scene.h"
#include "SceneElements.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testxml::Attribute;
using testxml::Print;

constexpr float kHalfPi = 1.57079632679f;

// Scene-wide keys shared by the fixture: OPAL output with a hash space, two named contact groups
// (wheels=1, ground=2) and three group setups. The contact-group test below reads each setup entry
// on its own; for example, "3,Disabled" is one group with contacts turned off.
const char* kPhysicsSceneSettings =
    "physicsExportType=opal\r\nphysicsSpaceType=hash\r\nphysicsSpaceHashMinLevel=-3\r\n"
    "contactGroup wheels=1\r\ncontactGroup ground=2\r\n"
    "contactGroupSetupCount=3\r\ncontactGroupSetup1=wheels,ground,disabled\r\n"
    "contactGroupSetup2=3\r\ncontactGroupSetup3=3,Disabled";

// Fixture whose scene holds one node of each physics kind; its tests export the scene and read the
// written document back through TinyXML.
class PhysicsDocumentTest : public testexport::PhysicsSceneTest {
protected:
    // Joints, motors and sensors find bodies by the names set here (CrateBody, Ball), so a renamed
    // body must be renamed in those settings too.
    void BuildPhysicsScene() {
        SetSceneSettings(kPhysicsSceneSettings);

        // A box body, renamed by its settings, moved to its box centre.
        INode* crate = Node("Crate",
                            "name=CrateBody\r\nphysicsShape=box\r\nmaterialType=Metal\r\nmaterialFriction=0.3\r\n"
                            "contactGroup=wheels\r\nisStatic=false\r\nsleepiness=0.5\r\nmakeUpright=true\r\n"
                            "hasVolumeSensor=true\r\nhasInclineSensor=yes\r\ninclineSensorName=Tilt");
        // A 2 by 4 by 6 box whose centre (1,2,3) is off the pivot, so the body is offset from its
        // node.
        crate->SetObjectRef(Box(Point3(0, 0, 0), Point3(2, 4, 6)));
        // A quarter turn about Z at x=10 with unit scale, so the crate's offset has to be rotated
        // before it is placed.
        SetLocal(crate, Point3(10, 0, 0), Quat(AngAxis(Point3(0, 0, 1), kHalfPi)), Point3(1, 1, 1));

        INode* ball = Node("Ball", "physicsShape=sphere\r\nmaterialType=glass\r\nmaterialDensity=2");
        auto* sphere = scene->Create<SphereObject>();
        sphere->GetParamBlock()->SetValue(0, 0, 2.0f);
        sphere->GetParamBlock()->SetValue(1, 0, 8);
        ball->SetObjectRef(sphere);
        testscene::SetPosition(ball, Point3(0, 5, 0));

        // Radius 1 about Z, height 4: a capsule of length 2, a full one of 4.
        INode* pill = Node("Pill", "physicsShape=capsule\r\ncontactGroup=7");
        pill->SetObjectRef(Box(Point3(-1, 0, 0), Point3(1, 0, 4)));
        INode* fullPill = Node("FullPill", "physicsShape=fullCapsule\r\nexportPhysics=false");
        fullPill->SetObjectRef(Box(Point3(-1, 0, 0), Point3(1, 0, 4)));
        // Wider than tall: the capsule's length would be negative.
        INode* disc = Node("Disc", "physicsShape=Capsule");
        // Radius 3 and height 1, so the length rule above gives 1 - 2*3 = -5.
        disc->SetObjectRef(Box(Point3(-3, 0, 0), Point3(3, 0, 1)));

        // Asks for export but disables physics, the opposite of the floor's settings below.
        INode* rock = Node("Rock", "exportPhysics=true\r\nphysicsEnabled=false");
        // A four-point mesh with only two faces.
        rock->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                               {{0, 2, 1, 1, 0}, {0, 1, 3, 1, 0}}));
        testscene::SetPosition(rock, Point3(0, 0, 3));

        // A physics-only node with no shape; the test without OPAL expects its name to be absent
        // from the scene text.
        INode* ghost = Node("Ghost", "type=physics\r\nphysicsShape=none");
        ghost->SetObjectRef(Box(Point3(0, 0, 0), Point3(2, 2, 2)));
        testscene::SetPosition(ghost, Point3(1, 1, 1));

        INode* floor = Node("Floor", "type=plane\r\nexportPhysics=true\r\nphysicsEnabled=true\r\nisStatic=true\r\n"
                                     "materialType=ice");
        floor->SetObjectRef(Grid(2, 2));

        // A hinge between the crate and the ball, with limits.
        INode* hinge = Node("Hinge", "jointAxis=z\r\nbreakMode=force");
        // The joint's parameters are read by name; hasParentBody decides whether parentBody is
        // used, as the one-body test below shows.
        GenericObject* joint = PhysicsObject(testexport::kJointClass);
        joint->parameters.AddParam("hasParentBody", 1);
        joint->parameters.AddParam("parentBody", crate);
        joint->parameters.AddParam("childBody", ball);
        joint->parameters.AddParam("isBreakable", 1);
        joint->parameters.AddParam("linearBreakingStrength", 100.0f);
        joint->parameters.AddParam("breakingThreshold", 50.0f);
        joint->parameters.AddParam("isLimited", 1);
        joint->parameters.AddParam("minLimitAngle", -45.0f);
        joint->parameters.AddParam("maxLimitAngle", 30.0f);
        joint->parameters.AddParam("strength", 150.0f);
        joint->parameters.AddParam("tau", -20.0f);
        hinge->SetObjectRef(joint);
        SetLocal(hinge, Point3(5, 2.5f, 0), Quat(1, 0, 0, 0), Point3(1, 1, 1));  // half a turn about X

        // A spring motor that names its body, Ball, and acts both linearly and angularly.
        INode* spring = Node("Spring", "type=spring\r\nbody=Ball\r\nmode=linearAndAngular\r\nlinearKs=10\r\n"
                                       "angularKd=0.5");
        testscene::SetPosition(spring, Point3(0, 5, 2));

        // The sensor is renamed LookDown and refers to the crate by its renamed name, CrateBody,
        // not by its node name.
        INode* ray = Node("Ray", "type=raysensor\r\nname=LookDown\r\nsolidReference=CrateBody\r\ncontactGroup=ground");
        testscene::SetPosition(ray, Point3(100, 0, 0));
        INode* rayTarget = Node("Ray.Target");
        // The target sits 50 units above the ray along host Z, so before scaling the ray's
        // direction is (0,0,50).
        testscene::SetPosition(rayTarget, Point3(100, 0, 50));
        ray->SetTarget(rayTarget);

        INode* down = Node("Down", "type=gravity");
        // Down sits 10 units above its target at the origin, so its direction points down host Z.
        testscene::SetPosition(down, Point3(0, 0, 10));
        INode* downTarget = Node("Down.Target");
        down->SetTarget(downTarget);
        INode* side = Node("Side", "type=gravity");
        INode* sideTarget = Node("Side.Target");
        // Side sits at the origin and its target at x=1, so this gravity points along host X.
        testscene::SetPosition(sideTarget, Point3(1, 0, 0));
        side->SetTarget(sideTarget);
        // Without a target a gravity node writes nothing.
        Node("Nowhere", "type=gravity");
    }

    const TiXmlElement* LoadPhysics() {
        // Reassigned so that a second call in the same test keeps nothing from an earlier load.
        physicsDocument = TiXmlDocument();
        // EXPECT rather than ASSERT because gtest's ASSERT can only be used in functions returning
        // void; after a failed load RootElement returns null.
        EXPECT_TRUE(physicsDocument.LoadFile((directory / "Level.scene.physics.opal").string().c_str()));
        return physicsDocument.RootElement();
    }

    // Kept as a member so the elements that LoadPhysics returns stay valid until its next call.
    TiXmlDocument physicsDocument;
};

// The golden document, element by element: every shape, materials, contact
// groups, the hinge with limits, the spring, the sensors and both gravities.
TEST_F(PhysicsDocumentTest, EveryShapeJointMotorSensorAndGravityMatchTheGoldenDocument) {
    BuildPhysicsScene();
    // Export returns 1 when the scene was written.
    ASSERT_EQ(Export(), 1);
    const std::string golden = Golden("physics_scene.physics.opal");
    // Checked so that the comparison below cannot pass on an empty golden file.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Written("Level.scene.physics.opal"), golden);
    // The bindings file is compared too, since bodies and their graphics bindings are written
    // together.
    EXPECT_EQ(Written("Level.scene.bindings"), Golden("physics_scene.bindings"));
}

TEST_F(PhysicsDocumentTest, WithoutOpalNoPhysicsFileAndNoBindings) {
    BuildPhysicsScene();
    // Set after the build, so this export sees physicsExportType=none.
    SetSceneSettings("physicsExportType=none");
    ASSERT_EQ(Export(), 1);
    EXPECT_TRUE(Exists("Level.scene"));
    EXPECT_FALSE(Exists("Level.scene.physics.opal"));
    EXPECT_FALSE(Exists("Level.scene.bindings"));
    // The physics-only node and the dedicated physics nodes stay out of the
    // scene as well.
    const std::string text = SceneText();
    EXPECT_EQ(text.find("Ghost"), std::string::npos);
    // Quoted so that only the hinge's own name matches, not longer text that contains it.
    EXPECT_EQ(text.find("\"Hinge\""), std::string::npos);
}

// The document's transforms cannot scale: a scaled prop's body carries its
// scale in its sizes, its centre and its binding's offset; and a round
// body's radius is measured from the box centre where the body sits.
TEST_F(PhysicsDocumentTest, ABodyTakesItsNodesScaleAndMeasuresFromItsCentre) {
    SetSceneSettings("physicsExportType=opal");
    // A 1 m crate at scale 2, standing on its pivot.
    INode* crate = Node("Crate", "physicsShape=box");
    crate->SetObjectRef(Box(Point3(0, 0, 0), Point3(1, 1, 1)));
    // At scale 2 the box spans 0..2 with centre (1,1,1). At x=10 its world centre is (11,1,1),
    // written as (11,1,-1) because host Z becomes the export's Y and host Y becomes negated Z.
    SetLocal(crate, Point3(10, 0, 0), Quat(), Point3(2, 2, 2));
    // A ball of radius 0.5 standing on its pivot, and the same stretched
    // along the host's Z (the export's Y).
    const std::vector<Point3> ballPoints{{0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.5f, 0.5f},
                                         {0, -0.5f, 0.5f}, {0, 0, 0},      {0, 0, 1}};
    const std::vector<testscene::FaceSpec> ballFaces{{0, 2, 5, 1, 0}, {2, 1, 5, 1, 0}, {1, 3, 5, 1, 0},
                                                     {3, 0, 5, 1, 0}, {2, 0, 4, 1, 0}, {1, 2, 4, 1, 0},
                                                     {3, 1, 4, 1, 0}, {0, 3, 4, 1, 0}};
    // The points span -0.5..0.5 in X and Y and 0..1 in Z, so the centre is (0,0,0.5) and the
    // radius 0.5.
    INode* ball = Node("Ball", "physicsShape=sphere");
    ball->SetObjectRef(testscene::MakeMesh(*scene, ballPoints, ballFaces));
    INode* egg = Node("Egg", "physicsShape=fullCapsule");
    egg->SetObjectRef(testscene::MakeMesh(*scene, ballPoints, ballFaces));
    // Scale 3 along host Z gives height 3 and centre (0,0,1.5). At y=5 the world centre (0,5,1.5)
    // is written as (0,1.5,-5), and the full capsule's length is the whole height, 3.
    SetLocal(egg, Point3(0, 5, 0), Quat(), Point3(1, 1, 3));
    ASSERT_EQ(Export(), 1);

    struct Expected {
        const char* body;
        const char* translate;   // of the Solid's offset
        const char* dimensions;  // the shape's
        // The pivot relative to the body's centre: the negated centre offset, so the crate's
        // (1,1,-1) gives (-1,-1,1).
        const char* offset;      // of the binding
    } const expected[] = {
        {"Crate", "<Transform type=\"translate\" x=\"11\" y=\"1\" z=\"-1\" />",
         "<Dimensions x=\"2\" y=\"2\" z=\"2\" />", "<translation x=\"-1\" y=\"-1\" z=\"1\" />"},
        {"Ball", "<Transform type=\"translate\" x=\"0\" y=\"0.5\" z=\"0\" />", "<Dimensions radius=\"0.5\" />",
         "<translation x=\"-0\" y=\"-0.5\" z=\"-0\" />"},
        {"Egg", "<Transform type=\"translate\" x=\"0\" y=\"1.5\" z=\"-5\" />",
         "<Dimensions radius=\"0.5\" length=\"3\" />", "<translation x=\"-0\" y=\"-1.5\" z=\"-0\" />"},
    };
    const TiXmlElement* root = LoadPhysics();
    TiXmlDocument bindings;
    ASSERT_TRUE(bindings.LoadFile((directory / "Level.scene.bindings").string().c_str()));
    // Solids and bindings are walked in step, so both files must list the bodies in the same
    // order.
    const TiXmlElement* solid = root->FirstChildElement("Solid");
    const TiXmlElement* binding = bindings.RootElement()->FirstChildElement("physicsGraphicsBinding");
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.body);
        // ASSERT so that a short list stops the loop before a null element is dereferenced.
        ASSERT_NE(solid, nullptr);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(Attribute(solid->FirstChildElement("Name"), "value"), e.body);
        EXPECT_EQ(Print(*solid->FirstChildElement("Offset")->FirstChildElement("Transform")), e.translate);
        EXPECT_EQ(Print(*solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")), e.dimensions);
        EXPECT_EQ(Print(*binding->FirstChildElement("offset")->FirstChildElement("translation")), e.offset);
        solid = solid->NextSiblingElement("Solid");
        binding = binding->NextSiblingElement("physicsGraphicsBinding");
    }
}

// Nodes that share one mesh file: each body is its own node's geometry,
// also for the nodes whose mesh is another's and whose geometry is given
// back once they are written.
TEST_F(PhysicsDocumentTest, ABodyOfANodeSharingAMeshIsItsOwnGeometry) {
    SetSceneSettings("physicsExportType=opal");
    // The first node using the mesh name Rock; the other two share that name but have larger
    // boxes.
    INode* first = Node("First", "meshName=Rock\r\nphysicsShape=box");
    first->SetObjectRef(Box(Point3(0, 0, 0), Point3(1, 1, 1)));
    // Two more nodes share the mesh: one written as a box, one as a mesh body.
    for (const char* shape : {"box", "mesh"}) {
        INode* other = Node((std::string("Other.") + shape).c_str(),
                            (std::string("meshName=Rock\r\nphysicsShape=") + shape).c_str());
        other->SetObjectRef(Box(Point3(0, 0, 0), Point3(2, 4, 6)));
    }
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* solid = LoadPhysics()->FirstChildElement("Solid");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(Print(*solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")),
              "<Dimensions x=\"1\" y=\"1\" z=\"1\" />");
    // The second body is Other.box: its 2 by 4 by 6 box is written with host Y and Z swapped, as 2
    // by 6 by 4.
    solid = solid->NextSiblingElement("Solid");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(Print(*solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")),
              "<Dimensions x=\"2\" y=\"6\" z=\"4\" />");
    solid = solid->NextSiblingElement("Solid");
    ASSERT_NE(solid, nullptr);
    // Other.mesh writes the eight corners of its own box, not those of the first node's unit box.
    const TiXmlElement* vertices = solid->FirstChildElement("Shape")->FirstChildElement("Dimensions")->FirstChildElement("Vertices");
    EXPECT_EQ(Attribute(vertices, "count"), "8");
    // The third corner, (hi.x, hi.y, lo.z), is (2,4,0) in the host and is written as (2,0,-4).
    EXPECT_EQ(Print(*vertices->FirstChildElement("Vertex")->NextSiblingElement("Vertex")->NextSiblingElement("Vertex")),
              "<Vertex x=\"2\" y=\"0\" z=\"-4\" />");
    // The mesh file holds the first node's geometry.
    EXPECT_TRUE(Exists("Rock.mesh"));
}

TEST_F(PhysicsDocumentTest, JointsReferToBodiesByTheNameTheirSolidCarries) {
    BuildPhysicsScene();
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* root = LoadPhysics();
    const TiXmlElement* hinge = nullptr;
    // The hinge is found by name, so the test does not depend on the order of joints in the
    // document.
    for (const TiXmlElement* joint = root->FirstChildElement("Joint"); joint;
         joint = joint->NextSiblingElement("Joint"))
        if (Attribute(joint->FirstChildElement("Name"), "value") == "Hinge") hinge = joint;
    ASSERT_NE(hinge, nullptr);
    const TiXmlElement* references = hinge->FirstChildElement("References");
    // solid0 is the parent's name taken from its name setting; solid1 is the child's node name,
    // since Ball sets none.
    EXPECT_EQ(Attribute(references, "solid0"), "CrateBody");
    EXPECT_EQ(Attribute(references, "solid1"), "Ball");
}

TEST_F(PhysicsDocumentTest, AJointWithTheSameParentAndChildOrOnlyAChildNamesOneBody) {
    // hasParent is the joint's hasParentBody value; parent and child say whether parentBody and
    // childBody are set, both to the same node.
    struct Case {
        int hasParent;
        bool parent;
        bool child;
        const char* references;
    } cases[] = {
        {1, true, true, "<References solid0=\"Body\" />"},
        {0, true, true, "<References solid0=\"Body\" />"},
        {1, true, false, "<References solid0=\"Body\" />"},
        {0, false, false, "<References />"},
    };
    // With hasParentBody 0 the parent is ignored and only the child is named. When parent and
    // child are the same node, it is named once. With neither set, References is empty.
    for (const Case& c : cases) {
        // A new scene for each case, so the first Joint element read back is this case's joint.
        scene = &GetCOREInterface()->NewScene();
        SetSceneSettings("physicsExportType=opal");
        INode* b = Node("Body", "exportPhysics=true");
        INode* joint = Node("Joint", "type=fixed");
        GenericObject* object = PhysicsObject(testexport::kJointClass);
        object->parameters.AddParam("hasParentBody", c.hasParent);
        if (c.parent) object->parameters.AddParam("parentBody", b);
        if (c.child) object->parameters.AddParam("childBody", b);
        joint->SetObjectRef(object);
        ASSERT_EQ(Export(), 1);
        // LoadPhysics resets the document on each call, so this reads the export just made.
        const TiXmlElement* written = LoadPhysics()->FirstChildElement("Joint");
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(Print(*written->FirstChildElement("References")), c.references) << c.hasParent;
        // A fixed joint has no anchor and no axis.
        EXPECT_EQ(written->FirstChildElement("Anchor"), nullptr);
        EXPECT_EQ(written->FirstChildElement("Axis"), nullptr);
    }
}

TEST_F(PhysicsDocumentTest, ABallJointHasTwoAxesAndItsSecondCanBeChosen) {
    SetSceneSettings("physicsExportType=opal");
    INode* joint = Node("Ball", "type=ball\r\njointAxis2=x");
    joint->SetObjectRef(PhysicsObject(testexport::kJointClass));
    // Scale (2,3,4) with no rotation: each axis direction is a row of the node's transform, so the
    // first axis is the X row, (2,0,0).
    SetLocal(joint, Point3(), Quat(), Point3(2, 3, 4));
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* written = LoadPhysics()->FirstChildElement("Joint");
    ASSERT_NE(written, nullptr);
    const TiXmlElement* first = written->FirstChildElement("Axis");
    ASSERT_NE(first, nullptr);
    const TiXmlElement* second = first->NextSiblingElement("Axis");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Print(*first),
              "<Axis><AxisNum value=\"0\" /><Direction x=\"2\" y=\"0\" z=\"0\" /></Axis>");
    // The second axis would be the node's Y row; jointAxis2 turns it into
    // the X row, scale included.
    EXPECT_EQ(Print(*second),
              "<Axis><AxisNum value=\"1\" /><Direction x=\"2\" y=\"0\" z=\"0\" /></Axis>");
}

TEST_F(PhysicsDocumentTest, AnAttractorMotorReadsItsObjectsProperties) {
    SetSceneSettings("physicsExportType=opal");
    INode* body = Node("Magnet", "exportPhysics=true\r\nname=MagnetBody");
    // enable=false is written as Enabled false.
    INode* attractor = Node("Pull", "enable=false");
    GenericObject* object = PhysicsObject(testexport::kAttractorClass);
    object->parameters.AddParam("hasParent", 1);
    object->parameters.AddParam("parentBody", body);
    object->parameters.AddParam("strength", 2.5f);
    // tau is written as the motor's Exponent and strength as its Strength; References uses the
    // body's renamed name.
    object->parameters.AddParam("tau", 3.0f);
    attractor->SetObjectRef(object);
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* motor = LoadPhysics()->FirstChildElement("Motor");
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(Print(*motor),
              "<Motor><Name value=\"Pull\" /><Type value=\"attractor\" /><References solid0=\"MagnetBody\" />"
              "<Enabled value=\"false\" /><Strength value=\"2.5\" /><Exponent value=\"3\" /></Motor>");
}

TEST_F(PhysicsDocumentTest, ARaySensorAtASmallScale) {
    // Scale 0.01 shrinks every position, and with upAxis=z the axes are written without the Y/Z
    // swap.
    SetSceneSettings("physicsExportType=opal\r\nscale=0.01\r\nupAxis=z");
    INode* ray = Node("Ray", "type=raysensor");
    testscene::SetPosition(ray, Point3(100, 0, 0));
    INode* target = Node("Ray.Target");
    testscene::SetPosition(target, Point3(100, 0, 50));
    ray->SetTarget(target);
    // Origin (100,0,0) times 0.01 gives (1,0,0). The direction is target minus origin, (0,0,50),
    // times 0.01, which gives (0,0,0.5).
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* sensor = LoadPhysics()->FirstChildElement("Sensor");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(Print(*sensor->FirstChildElement("Ray")),
              "<Ray originx=\"1\" originy=\"0\" originz=\"0\" directionx=\"0\" directiony=\"0\" "
              "directionz=\"0.5\" />");
}

TEST_F(PhysicsDocumentTest, AFailedPhysicsWriteIsReportedAndDistinctFromNotWritingOne) {
    Tavrel::PhysicsDocument unused;
    // Initialize(0) asks for no physics output, so Save writes no file and reports NotWritten
    // rather than Failed.
    unused.Initialize(0);
    EXPECT_EQ(unused.Save((directory / "x").string().c_str()), Tavrel::PhysicsDocument::SaveResult::NotWritten);
    EXPECT_FALSE(Exists("x.physics.opal"));

    Tavrel::PhysicsDocument opal;
    // With Initialize(1) the same call writes x.physics.opal from the given base path.
    opal.Initialize(1);
    EXPECT_EQ(opal.Save((directory / "x").string().c_str()), Tavrel::PhysicsDocument::SaveResult::Saved);
    // A base path inside a directory that does not exist makes the write fail, which is reported
    // as Failed.
    EXPECT_EQ(opal.Save((directory / "missing" / "x").string().c_str()),
              Tavrel::PhysicsDocument::SaveResult::Failed);
}

// Surface materials: a known type fills what is not set.
TEST(PhysicsMaterialTest, KnownTypesFillTheValuesThatAreNotSet) {
    struct Case {
        const char* settings;
        const char* material;
    } cases[] = {
        {"materialType=Metal\r\nmaterialFriction=0.3",
         "<Material type=\"Metal\" hardness=\"1.0\" friction=\"0.3\" bounciness=\"0.05\" density=\"1.0\" />"},
        {"materialType=wood", "<Material type=\"wood\" hardness=\"0.8\" friction=\"1.0\" bounciness=\"0.15\" "
                              "density=\"0.2\" />"},
        {"materialType=RUBBER", "<Material type=\"RUBBER\" hardness=\"0\" friction=\"1.0\" bounciness=\"1.0\" "
                                "density=\"0.4\" />"},
        {"materialType=glass", ""},
        {"materialType=glass\r\nmaterialDensity=2", "<Material type=\"glass\" density=\"2\" />"},
        {"materialHardness=0.5", "<Material hardness=\"0.5\" />"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TiXmlElement shape("Shape");
        // Type names match in any case (Metal, wood, RUBBER), and a value that is set, such as
        // friction 0.3, overrides the type's default. Glass alone writes no element, while glass
        // with a density writes only its type and density.
        Tavrel::AddPhysicsMaterial(Tavrel::KeyedValues(c.settings), &shape);
        const TiXmlElement* material = shape.FirstChildElement("Material");
        EXPECT_EQ(material ? Print(*material) : std::string(), c.material) << c.settings;
    }
}

TEST(ContactGroupTest, SetupsResolveGroupNamesAndModes) {
    const Tavrel::KeyedValues scene("contactGroup wheels=1\r\ncontactGroup ground=2");
    struct Case {
        const char* setup;
        const char* group;
    } cases[] = {
        {"wheels,ground,disabled", "<ContactGroup makeContacts=\"false\" group0=\"1\" group1=\"2\" />"},
        {"3", "<ContactGroup makeContacts=\"true\" group=\"3\" />"},
        {"3,Disabled", "<ContactGroup makeContacts=\"false\" group=\"3\" />"},
        {"wheels,3", "<ContactGroup makeContacts=\"true\" group0=\"1\" group1=\"3\" />"},
        {"1,2,3,4", "<ContactGroup makeContacts=\"true\" group=\"\" />"},
        {"mud", "<ContactGroup makeContacts=\"true\" group=\"mud\" />"},
    };
    for (const Case& c : cases) {
        TiXmlElement groups("ContactGroups");
        // Names resolve through the scene's "contactGroup <name>" keys, and a trailing disabled in
        // any case clears makeContacts. Two entries become group0 and group1, and one entry
        // becomes group. An unknown name such as mud is written as it stands, and four entries
        // give an empty group.
        Tavrel::AddContactGroupSetup(&groups, c.setup, scene);
        EXPECT_EQ(Print(*groups.FirstChildElement()), c.group) << c.setup;
    }
    CStr group;
    // With no contactGroup key on the node GetContactGroup returns false; the name ground resolves
    // to 2 through the scene's keys.
    EXPECT_FALSE(Tavrel::GetContactGroup(Tavrel::KeyedValues(""), group, scene));
    EXPECT_TRUE(Tavrel::GetContactGroup(Tavrel::KeyedValues("contactGroup=ground"), group, scene));
    EXPECT_EQ(group, "2");
}

}  // namespace
