// An animation played to its end in the engine (a non-looping animation state
// stops at the animation's length) shows the host's pose at the end of the
// animation's range, not a blend back to its start: the length is the last
// key frame's time and the last key frame lies at the range's end, for
// skeleton animations at key times and sampled, for pose animations at key
// times and sampled, and for morph animations. The engine reads the binary
// files and skins or morphs the vertices itself.

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreDataStream.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ConversionEngine.h"
#include "EngineCharacter.h"
#include "EngineVertices.h"
#include "MorphedSheet.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

enum class Kind { Skeleton, Pose, Morph };

struct ClipCase {
    const char* name;
    Kind kind;
    // The first note of the animation "clip", and its range.
    const char* settings;
    TimeValue start, end;
    // The engine's length of the animation.
    float length;
    // The host time whose pose the engine shows at the end.
    TimeValue shown;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

Point3 Host(const Ogre::Vector3& v) { return Point3(v.x, v.y, v.z); }

class ClipEndEngineTest : public testexport::SceneExportTest, public ::testing::WithParamInterface<ClipCase> {
protected:
    void AddClip(Animatable* owner) {
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(GetParam().start, (std::string("animationName=clip\r\n") + GetParam().settings).c_str());
        notes->AddNote(GetParam().end, "end");
        owner->AddNoteTrack(notes);
    }

    int ExportHere() {
        SetSceneSettings("upAxis=y");
        // Wherever the export puts skeleton files, the folder is the current one.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        const int exported = Export();
        std::filesystem::current_path(previous);
        return exported;
    }

    // The shared skinned character; its bones' keys lie at 0 to 4800, 9600
    // and 14400.
    void ExpectSkeletonEnd() {
        testexport::SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
        AddClip(c.skin);
        ASSERT_EQ(ExportHere(), 1);
        testexport::EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
        ASSERT_TRUE(engine.Skeleton().hasAnimation("clip"));
        Ogre::Animation* clip = engine.Skeleton().getAnimation("clip");
        EXPECT_NEAR(clip->getLength(), GetParam().length, 1e-6);
        if (GetParam().start == GetParam().end) {
            // At an instant every bone holds its pose in a track of one key
            // frame at 0, those in their bind pose too (the hand never moves);
            // the engine keeps only the tracks that move, each as written.
            const std::string text = testexport::ReadFile(directory / "Body.skeleton.xml");
            for (INode* bone : c.skin->bones)
                EXPECT_EQ(testexport::TrackKeyTimes(text, "clip", bone->GetName()), std::vector<TimeValue>{0})
                    << bone->GetName();
            EXPECT_GT(clip->getNumNodeTracks(), 0u);
            for (const auto& [handle, track] : clip->_getNodeTrackList()) {
                ASSERT_EQ(track->getNumKeyFrames(), 1u) << handle;
                EXPECT_EQ(track->getKeyFrame(0)->getTime(), 0.0f) << handle;
            }
        }
        EXPECT_NEAR(engine.PlayToEnd("clip"), GetParam().length, 1e-6);

        std::vector<Ogre::Vector3> blended, bound;
        engine.Blend(0, blended, bound);
        auto* shown = static_cast<TriObject*>(c.body->EvalWorldState(GetParam().shown).obj);
        auto* rest = static_cast<TriObject*>(c.derived->GetObjRef());
        GetConversionManager()->SetCoordSystem(IGameConversionManager::IGAME_OGL);
        const float tolerance = 1e-3f * engine.Mesh().getBoundingSphereRadius() * 2;
        ASSERT_EQ(blended.size(), static_cast<size_t>(rest->mesh.getNumVerts()));
        for (size_t e = 0; e < blended.size(); ++e) {
            int source = -1;
            for (int v = 0; v < rest->mesh.getNumVerts(); ++v)
                if ((GetConversionManager()->ToSystem(rest->mesh.getVert(v)) - Host(bound[e])).Length() < 1e-4f) source = v;
            ASSERT_GE(source, 0);
            const Point3 want = GetConversionManager()->ToSystem(shown->mesh.getVert(source));
            EXPECT_LT((Host(blended[e]) - want).Length(), tolerance) << "vertex " << e;
        }
    }

    // The morphed sheet of one material.
    void ExpectVertexEnd() {
        INode* face = scene->CreateNode("Face");
        TriObject* base = testexport::MorphSheet(*scene, 0, 0, 0);
        auto* derived = scene->Create<IDerivedObject>(base);
        face->SetObjectRef(derived);
        MorpherModifier* morpher = testexport::MorphTowardSmileAndFrown(*scene, derived, 0);
        AddClip(GetParam().kind == Kind::Pose ? static_cast<Animatable*>(morpher) : static_cast<Animatable*>(derived));
        if (GetParam().kind == Kind::Morph) face->SetUserPropBuffer("vertexAnimationType=morph");
        scene->animRange = Interval(0, 4800);
        ASSERT_EQ(ExportHere(), 1);

        Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
        std::ifstream* file = new std::ifstream(directory / "Face.mesh", std::ios::binary);
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream("Face.mesh", file, true));
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().create(
            "face", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
        mesh->load();
        engine.meshSerializer().importMesh(stream, mesh.get());
        ASSERT_TRUE(mesh->hasAnimation("clip"));
        Ogre::Animation* clip = mesh->getAnimation("clip");
        EXPECT_NEAR(clip->getLength(), GetParam().length, 1e-6);

        Ogre::AnimationStateSet states;
        mesh->_initAnimationState(&states);
        Ogre::AnimationState* state = states.getAnimationState("clip");
        state->setLoop(false);
        state->setEnabled(true);
        state->addTime(2 * state->getLength() + 1);
        EXPECT_NEAR(state->getTimePosition(), GetParam().length, 1e-6);

        Ogre::SubMesh* sm = mesh->getSubMesh(0);
        std::unique_ptr<Ogre::VertexData> shown(sm->vertexData->clone(true));
        ASSERT_TRUE(clip->hasVertexTrack(1));
        clip->getVertexTrack(1)->applyToVertexData(shown.get(), clip->_getTimeIndex(state->getTimePosition()), 1.0f,
                                                    &mesh->getPoseList());
        const std::vector<Ogre::Vector3> bound = testengine::Positions(sm->vertexData);
        const std::vector<Ogre::Vector3> engineVertices = testengine::Positions(shown.get());
        auto* host = static_cast<TriObject*>(face->EvalWorldState(GetParam().shown).obj);
        auto engineAxes = [](const Point3& p) { return Point3(p.x, p.z, -p.y); };
        for (size_t e = 0; e < bound.size(); ++e) {
            int source = -1;
            for (int v = 0; v < base->mesh.getNumVerts(); ++v)
                if ((engineAxes(base->mesh.getVert(v)) - Host(bound[e])).Length() < 1e-5f) source = v;
            ASSERT_GE(source, 0);
            const Point3 want = engineAxes(host->mesh.getVert(source));
            EXPECT_LT((Host(engineVertices[e]) - want).Length(), 2e-3f)
                << "vertex " << e << ": " << engineVertices[e] << " want " << want.x << " " << want.y << " " << want.z;
        }
        mesh.reset();
    }
};

TEST_P(ClipEndEngineTest, AtItsEndTheEngineShowsTheHostsPoseAtTheRangesEnd) {
    if (GetParam().kind == Kind::Skeleton) ExpectSkeletonEnd();
    else ExpectVertexEnd();
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipEndEngineTest,
    ::testing::Values(
        // Key times: the bones' last keys lie before the end (the hips move
        // on toward their key at 9600), or at it, the clip played twice as fast.
        ClipCase{"SkeletonKeysBeforeTheEnd", Kind::Skeleton, "", 0, 6000, 1.25f, 6000},
        ClipCase{"SkeletonKeysAtTheEndScaled", Kind::Skeleton, "scale=2", 0, 4800, 2.0f, 4800},
        // Sampled in steps that are no whole interval.
        ClipCase{"SkeletonSampled", Kind::Skeleton, "sampleInterval=0.3", 9600, 14000, 4400.0f / 4800, 14000},
        // The last key frame holds the first pose.
        ClipCase{"SkeletonFirstKeyToLast", Kind::Skeleton, "copyFirstKeyToLast=true", 1200, 9600, 1.75f, 1200},
        // One instant lasts a tick, and holds the pose of that instant, at
        // key times or sampled.
        ClipCase{"SkeletonOneInstant", Kind::Skeleton, "", 2400, 2400, 1.0f / 4800, 2400},
        ClipCase{"SkeletonOneInstantSampled", Kind::Skeleton, "sampleInterval=0.1", 12000, 12000, 1.0f / 4800, 12000},
        // Pose animations at the weights' key times, the last one before the
        // end; with the first weights (all 0) copied to the end; sampled.
        ClipCase{"PoseKeysBeforeTheEnd", Kind::Pose, "", 1200, 3600, 0.5f, 3600},
        ClipCase{"PoseFirstKeyToLast", Kind::Pose, "copyFirstKeyToLast=true", 0, 3600, 0.75f, 0},
        ClipCase{"PoseSampled", Kind::Pose, "sampleInterval=0.3", 0, 4000, 4000.0f / 4800, 4000},
        ClipCase{"PoseOneInstant", Kind::Pose, "", 3000, 3000, 1.0f / 4800, 3000},
        ClipCase{"MorphSampled", Kind::Morph, "sampleInterval=0.3", 0, 4000, 4000.0f / 4800, 4000},
        ClipCase{"MorphFirstKeyToLast", Kind::Morph, "copyFirstKeyToLast=true\r\nsampleInterval=0.3", 1200, 4800, 0.75f,
                 1200}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
