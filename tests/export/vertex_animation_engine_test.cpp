// A morphed mesh of two submeshes exported through the scene exporter and
// read by the engine: in pose mode its poses blended by the pose animation's
// influences, in morph mode its morph key frames, give the host's morphed
// mesh at every sample time; with export scale 2 and on a mirrored node too.

#include <OgreAnimation.h>
#include <OgreDataStream.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgrePose.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <fstream>

#include "ConversionEngine.h"
#include "EngineVertices.h"
#include "MorphedSheet.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SetLocal;

struct VertexCase {
    const char* name;
    bool morph;
    float scale;
    bool mirrored;
};

using testengine::Positions;

class VertexAnimationEngineTest : public testexport::SceneExportTest,
                                  public ::testing::WithParamInterface<VertexCase> {
protected:
    void Build() {
        face = scene->CreateNode("Face");
        const float sx = GetParam().mirrored ? -1.0f : 1.0f;
        SetLocal(face, Point3(1, 2, 0), Quat(AngAxis(Point3(0, 0, 1), 0.35f)), Point3(sx, 1, 1));
        base = testexport::MorphSheet(*scene, 0, 0, 1);
        auto* derived = scene->Create<IDerivedObject>(base);
        face->SetObjectRef(derived);
        auto* multi = scene->Create<MultiMtl>();
        multi->SetName("Skin");
        multi->SetNumSubMtls(2);
        for (int i = 0; i < 2; ++i) {
            StdMat* sub = scene->Create<StdMat>();
            sub->SetName(i == 0 ? "Left" : "Right");
            multi->SetSubMtl(i, sub);
        }
        face->SetMtl(multi);

        MorpherModifier* morpher = testexport::MorphTowardSmileAndFrown(*scene, derived, 1);

        // The same animation on the morpher (poses) and the object (morphs).
        for (Animatable* owner : {static_cast<Animatable*>(morpher), static_cast<Animatable*>(derived)}) {
            auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
            notes->AddNote(0, "animationName=talk\r\nsampleInterval=0.25");
            notes->AddNote(4800, "end");
            owner->AddNoteTrack(notes);
        }
        if (GetParam().morph) face->SetUserPropBuffer("vertexAnimationType=morph");
        scene->animRange = Interval(0, 4800);
    }

    // The host's morphed vertex v at t as the engine's mesh should have it:
    // Y up, mirrored in X for a mirrored node, scaled.
    Point3 HostVertex(int v, TimeValue t) {
        auto* mesh = static_cast<TriObject*>(face->EvalWorldState(t).obj);
        Point3 p = mesh->mesh.getVert(v);
        p = Point3(p.x, p.z, -p.y);
        if (GetParam().mirrored) p.x = -p.x;
        return p * GetParam().scale;
    }

    INode* face = nullptr;
    TriObject* base = nullptr;
};

TEST_P(VertexAnimationEngineTest, TheEngineBlendsTheHostsMorphedMesh) {
    Build();
    SetSceneSettings(GetParam().scale == 1 ? "upAxis=y" : "upAxis=y\r\nscale=2");
    ASSERT_EQ(Export(), 1);

    Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
    for (const char* name : {"Left", "Right"})
        Ogre::MaterialManager::getSingleton().create(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    std::ifstream* file = new std::ifstream(directory / "Face.mesh", std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream("Face.mesh", file, true));
    Ogre::MeshPtr mesh =
        Ogre::MeshManager::getSingleton().create("face", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    engine.meshSerializer().importMesh(stream, mesh.get());
    ASSERT_EQ(mesh->getNumSubMeshes(), 2);
    ASSERT_TRUE(mesh->hasAnimation("talk"));
    Ogre::Animation* talk = mesh->getAnimation("talk");
    EXPECT_NEAR(talk->getLength(), 1.0f, 1e-5);

    // Which host vertex each exported one was made from, by its bound place.
    auto sourceOf = [&](const Ogre::Vector3& bound) {
        for (int v = 0; v < base->mesh.getNumVerts(); ++v) {
            const Point3 p = HostVertex(v, 0);
            if (Ogre::Vector3(p.x, p.y, p.z).positionEquals(bound, 1e-5f)) return v;
        }
        return -1;
    };

    if (!GetParam().morph) {
        // Two targets on two submeshes: four poses, named by target and submesh.
        ASSERT_EQ(mesh->getPoseList().size(), 4u);
        EXPECT_EQ(mesh->getPoseList()[0]->getName(), "Smile_0");
        EXPECT_EQ(mesh->getPoseList()[3]->getName(), "Frown_1");
    }
    int compared = 0;
    for (unsigned short s = 0; s < 2; ++s) {
        Ogre::SubMesh* sm = mesh->getSubMesh(s);
        const std::vector<Ogre::Vector3> bound =
            Positions(sm->vertexData);
        ASSERT_TRUE(talk->hasVertexTrack(s + 1));
        Ogre::VertexAnimationTrack* track = talk->getVertexTrack(s + 1);
        ASSERT_EQ(track->getAnimationType(), GetParam().morph ? Ogre::VAT_MORPH : Ogre::VAT_POSE);
        ASSERT_GE(track->getNumKeyFrames(), 5u);
        for (unsigned short k = 0; k < track->getNumKeyFrames(); ++k) {
            const float seconds = track->getKeyFrame(k)->getTime();
            const TimeValue t = static_cast<TimeValue>(seconds * 4800.0f + 0.5f);
            SCOPED_TRACE("submesh " + std::to_string(s) + " at " + std::to_string(t));
            std::vector<Ogre::Vector3> engineVertices = bound;
            if (GetParam().morph) {
                engineVertices = Positions(sm->vertexData, track->getVertexMorphKeyFrame(k)->getVertexBuffer());
            } else {
                for (const Ogre::VertexPoseKeyFrame::PoseRef& ref : track->getVertexPoseKeyFrame(k)->getPoseReferences()) {
                    const Ogre::Pose* pose = mesh->getPoseList()[ref.poseIndex];
                    EXPECT_EQ(pose->getTarget(), s + 1);
                    for (const auto& [vertex, offset] : pose->getVertexOffsets())
                        engineVertices[vertex] += offset * ref.influence;
                }
            }
            for (size_t e = 0; e < bound.size(); ++e) {
                const int v = sourceOf(bound[e]);
                ASSERT_GE(v, 0);
                // The sample's own time, within a tick.
                const Point3 want = HostVertex(v, t);
                EXPECT_TRUE(engineVertices[e].positionEquals(Ogre::Vector3(want.x, want.y, want.z), 2e-3f))
                    << "vertex " << e << ": " << engineVertices[e] << " want " << want.x << " " << want.y << " "
                    << want.z;
                ++compared;
            }
        }
    }
    // Five samples of four vertices per submesh at least; pose tracks have
    // no key frame where every weight is 0.
    EXPECT_GE(compared, 40);
    mesh.reset();
}

INSTANTIATE_TEST_SUITE_P(Modes, VertexAnimationEngineTest,
                         ::testing::Values(VertexCase{"Poses", false, 1, false}, VertexCase{"PosesScaled", false, 2, false},
                                           VertexCase{"PosesMirrored", false, 1, true},
                                           VertexCase{"Morphs", true, 1, false}, VertexCase{"MorphsScaled", true, 2, false},
                                           VertexCase{"MorphsMirrored", true, 1, true}),
                         [](const ::testing::TestParamInfo<VertexCase>& info) { return std::string(info.param.name); });

}  // namespace
