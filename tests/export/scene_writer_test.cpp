// The scene document as the scene exporter writes it: a golden document for
// a small scene, and the rules behind its parts.
#include <gtest/gtest.h>

#include "../platform/scene_builders.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testexport::SetLocal;
using testxml::Attribute;

constexpr float kHalfPi = 1.57079632679f;

class SceneWriterTest : public testexport::SceneExportTest {
protected:
    INode* Node(const char* name, INode* parent = nullptr, const char* userProps = nullptr) {
        INode* node = scene->CreateNode(name, parent);
        if (userProps) node->SetUserPropBuffer(userProps);
        return node;
    }
    INode* Quad(const char* name, INode* parent = nullptr) {
        INode* node = Node(name, parent);
        node->SetObjectRef(testscene::MakeMesh(*scene, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                               {{0, 1, 2, 1, 0}, {0, 2, 3, 1, 0}}));
        return node;
    }
    // The small scene of the golden documents.
    void BuildSmallScene() {
        scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_AUTHOR, "Level Designer");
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
        scene->atmospherics.push_back(scene->Create<Atmospheric>(Class_ID(0x1234, 0)));
        scene->atmospherics.push_back(fog);

        INode* ground = Quad("Ground", nullptr);
        ground->SetUserPropBuffer("isStatic=yes\r\nrenderQueue=main\r\nvertexBufferUsage=static");
        ground->SetCastShadows(FALSE);

        INode* group = Node("Group", nullptr,
                            "childSorting=name\r\nuserDataMarker=##\r\n##\r\nspawn <here> & ]]> there\r\n##");
        SetLocal(group, Point3(1, 2, 3), Quat(), Point3(2, 2, 2));
        Node("b", group);
        INode* a = Node("A", group);
        SetLocal(a, Point3(2, 0, 0), Quat(RotateZMatrix(kHalfPi)), Point3(1, 2, 1));
        Node("c", group, "name=c renamed\r\nid=77\r\nvisibility=hidden\r\nuserDataReference=cRef");

        INode* spot = Node("Spot");
        auto* light = scene->Create<GenLight>(TSPOT_LIGHT);
        light->state.hotsize = 30;
        light->state.fallsize = 45;
        light->state.shadow = TRUE;
        light->state.color = Color(1, 0.5f, 0.25f);
        light->state.attenEnd = 150;
        spot->SetObjectRef(light);
        SetLocal(spot, Point3(0, -10, 10), Quat(), Point3(1, 1, 1));
        INode* spotTarget = Node("Spot.Target");
        spot->SetTarget(spotTarget);

        INode* camera = Node("Camera");
        auto* cameraObject = scene->Create<GenCamera>();
        cameraObject->state.fov = 0.8f;
        cameraObject->state.hither = 1;
        cameraObject->state.yon = 1000;
        camera->SetObjectRef(cameraObject);
        SetLocal(camera, Point3(10, 0, 2), Quat(), Point3(1, 1, 1));
        camera->SetTarget(Node("Camera.Target"));

        INode* omni = Node("Omni <&> \"1\"");
        omni->SetObjectRef(scene->Create<GenLight>(OMNI_LIGHT));
        omni->Hide(TRUE);
    }
};

TEST_F(SceneWriterTest, SmallSceneMatchesItsGoldenDocument) {
    BuildSmallScene();
    ASSERT_EQ(Export(), 1);
    const std::string golden =
        testexport::NormalisedLineEnds(testexport::ReadFile(testexport::fs::path(TAVREL_EXPORT_GOLDEN_DIR) /
                                                            "small_scene_y_up.scene"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
    EXPECT_FALSE(testexport::fs::exists(ScenePath().string() + ".bindings"));
}

TEST_F(SceneWriterTest, SmallSceneWithZUpMatchesItsGoldenDocument) {
    BuildSmallScene();
    SetSceneSettings("upAxis=z\r\nshadowTechnique=textureAdditive\r\nshadowCameraType=lispsm\r\nshadowPlane=Ground");
    ASSERT_EQ(Export(), 1);
    const std::string golden =
        testexport::NormalisedLineEnds(testexport::ReadFile(testexport::fs::path(TAVREL_EXPORT_GOLDEN_DIR) /
                                                            "small_scene_z_up.scene"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
}

}  // namespace
