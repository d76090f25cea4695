// A skinned character exported through the scene exporter and read by the
// engine: its skeleton's animated bones stand where the host's bones stand,
// relative to the mesh node, and the engine's software skinning puts every
// vertex where the host's skin puts it.

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreSkeleton.h>

#include <cmath>
#include <filesystem>

#include "EngineCharacter.h"
#include "KeyTimes.h"
#include "SkinnedCharacter.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace {

using testexport::EngineCharacter;
using testexport::PositionOf;
using testexport::RotationOf;
using testexport::ScaleOf;
using testexport::Turn;

struct CharacterCase {
    const char* name;
    bool zUp;
    // The body's object sits off its pivot.
    bool offset;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class SkeletonEngineTest : public testexport::SceneExportTest,
                           public ::testing::WithParamInterface<CharacterCase>,
                           protected testexport::SkinnedCharacter {
protected:
    // The shared character, with two animations on its skin's note track.
    void BuildCharacter() {
        static_cast<testexport::SkinnedCharacter&>(*this) = testexport::BuildSkinnedCharacter(*scene, GetParam().offset);
        // "walk" over the first second, at key times, played twice as fast;
        // the chest's tree is excluded but its arm included again. "wave"
        // over the third second, sampled, its last frame the first's pose,
        // the hips' vertical (host z) motion removed.
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, "animationName=walk\r\nscale=2\r\nexportBoneTree Chest=false\r\nexportBone ArmL=true");
        notes->AddNote(4800, "end of walk");
        notes->AddNote(9600,
                       "animationName=wave\r\ncopyFirstKeyToLast=true\r\nremoveBoneTranslation Hips=z\r\n"
                       "sampleInterval=0.25");
        notes->AddNote(14400, "end of wave");
        skin->AddNoteTrack(notes);
    }

    // The bones' transforms relative to the mesh node as the engine should
    // show them at host time t: the host's, with the removed translation
    // axes of root bones taken back to their bound place.
    std::vector<GMatrix> ExpectedBones(IGameSkin* gameSkin, TimeValue t, const Point3& rootMask) {
        IGameNode* gameBody = GetIGameInterface()->GetIGameNode(body);
        std::vector<GMatrix> relative(skin->bones.size());
        for (size_t b = 0; b < skin->bones.size(); ++b) {
            IGameNode* bone = GetIGameInterface()->GetIGameNode(skin->bones[b]);
            IGameNode* parent = bone->GetNodeParent();
            const int parentIndex = gameSkin->GetBoneIndex(parent);
            if (parentIndex >= 0) {
                relative[b] = bone->GetWorldTM(t) * parent->GetWorldTM(t).Inverse() * relative[static_cast<size_t>(parentIndex)];
                continue;
            }
            GMatrix local = bone->GetWorldTM(t) * gameBody->GetWorldTM(t).Inverse();
            // Bound relative to the mesh node as it stood when the skin was
            // bound (time 0), the space the mesh is written in.
            GMatrix bound;
            gameSkin->GetInitBoneTM(bone, bound);
            bound = bound * gameBody->GetWorldTM(0).Inverse();
            const Point3 moved = local.Translation() - bound.Translation();
            const Point3 kept = bound.Translation() + moved * rootMask;
            local.SetRow(3, Point4(kept.x, kept.y, kept.z, 1));
            relative[b] = local;
        }
        return relative;
    }

};

Ogre::Affine3 DerivedTransform(const Ogre::Bone* bone) {
    Ogre::Affine3 m;
    m.makeTransform(bone->_getDerivedPosition(), bone->_getDerivedScale(), bone->_getDerivedOrientation());
    return m;
}

void ExpectSameTransform(const Ogre::Affine3& actual, const GMatrix& expected, float tolerance) {
    // The engine's matrices act on column vectors, the host's on rows.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual[row][column], expected[column][row], tolerance) << row << "," << column;
}

Point3 Host(const Ogre::Vector3& v) { return Point3(v.x, v.y, v.z); }

TEST_P(SkeletonEngineTest, BonesAndSkinnedVerticesFollowTheHost) {
    BuildCharacter();
    SetSceneSettings(GetParam().zUp ? "upAxis=z" : "upAxis=y");
    // Skeleton files go to the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    const int exported = Export();
    std::filesystem::current_path(previous);
    ASSERT_EQ(exported, 1);
    ASSERT_TRUE(std::filesystem::exists(directory / "Body.skeleton"));
    ASSERT_TRUE(std::filesystem::exists(directory / "Body.mesh"));

    EngineCharacter engine(directory.string(), "Body.mesh", "Body.skeleton");
    EXPECT_EQ(engine.Mesh().getSkeletonName(), "Body.skeleton");
    ASSERT_EQ(engine.Skeleton().getNumBones(), 7);
    ASSERT_EQ(engine.Skeleton().getNumAnimations(), 2);
    Ogre::Animation* walk = engine.Skeleton().getAnimation("walk");
    EXPECT_NEAR(walk->getLength(), 2.0f, 1e-5);
    // The chest's tree is left out of the walk, but for the arm; the hand
    // holds no key, so it gets no track either. The sampled wave animates
    // every bone; the conversion drops the hand's, which never moves.
    for (const char* left : {"Chest", "Neck", "Head", "HandL"})
        EXPECT_FALSE(walk->hasNodeTrack(engine.Skeleton().getBone(left)->getHandle())) << left;
    for (const char* kept : {"Hips", "Spine", "ArmL"})
        EXPECT_TRUE(walk->hasNodeTrack(engine.Skeleton().getBone(kept)->getHandle())) << kept;
    EXPECT_EQ(engine.Skeleton().getAnimation("wave")->getNumNodeTracks(), 6);
    const std::string skeletonText = testexport::ReadFile(directory / "Body.skeleton.xml");
    const size_t handTrack = skeletonText.find("<track bone=\"HandL\">");
    EXPECT_NE(handTrack, std::string::npos);
    EXPECT_EQ(handTrack, skeletonText.rfind("<track bone=\"HandL\">"));

    GetConversionManager()->SetCoordSystem(GetParam().zUp ? IGameConversionManager::IGAME_MAX
                                                           : IGameConversionManager::IGAME_OGL);
    ASSERT_TRUE(GetIGameInterface()->InitialiseIGame());
    IGameNode* gameBody = GetIGameInterface()->GetIGameNode(body);
    auto* gameSkin = gameBody->GetIGameObject()->GetIGameSkin();
    ASSERT_NE(gameSkin, nullptr);
    // The mesh's size, for the skinning tolerance.
    const float tolerance = 1e-3f * engine.Mesh().getBoundingSphereRadius() * 2;

    struct Sample {
        const char* animation;
        TimeValue start;
        TimeValue host;     // the host's pose
        TimeValue time;     // the key frame's own time
        float timeScale;
        Point3 rootMask;
    };
    std::vector<Sample> samples;
    for (TimeValue t : {0, 1200, 2400, 3600, 4800}) samples.push_back({"walk", 0, t, t, 2, Point3(1, 1, 1)});
    Tavrel::KeyTimeList waveTimes;
    Tavrel::BuildSampleTimes(waveTimes, 0.25f, 9600, 14400);
    ASSERT_GE(waveTimes.size(), 5u);
    const Point3 noVertical = GetParam().zUp ? Point3(1, 1, 0) : Point3(1, 0, 1);
    for (size_t n = 0; n < waveTimes.size(); ++n)
        samples.push_back({"wave", 9600, n + 1 == waveTimes.size() ? 9600 : waveTimes[n], waveTimes[n], 1, noVertical});

    GMatrix skinInit;
    gameSkin->GetInitSkinTM(skinInit);
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.animation) + " at " + std::to_string(s.time));
        const float seconds = static_cast<float>(s.time - s.start) / 4800.0f * s.timeScale;
        engine.Pose(s.animation, seconds);
        const std::vector<GMatrix> expected = ExpectedBones(gameSkin, s.host, s.rootMask);
        for (unsigned short b = 0; b < 7; ++b) {
            SCOPED_TRACE(skin->bones[b]->GetName());
            ExpectSameTransform(DerivedTransform(engine.Skeleton().getBone(b)), expected[b], 1e-4f);
        }

        // Every exported vertex where the host's skin puts it: the host's own
        // deformed mesh where nothing is removed, else the host's blend of
        // the bones as the engine shows them.
        std::vector<Ogre::Vector3> blended, bound;
        engine.Blend(0, blended, bound);
        ASSERT_EQ(blended.size(), 20u);
        auto* hostMesh = static_cast<TriObject*>(body->EvalWorldState(s.host).obj);
        auto* restMesh = static_cast<TriObject*>(derived->GetObjRef());
        // The mesh is written in the node's space: object points through the
        // node's object offset.
        const Matrix3 offset = body->GetObjectTM(0) * Inverse(body->GetNodeTM(0));
        auto nodeSpace = [&](const Point3& p) { return GetConversionManager()->ToSystem(p * offset); };
        for (size_t e = 0; e < blended.size(); ++e) {
            // The host vertex the exported one was made from.
            int source = -1;
            for (int v = 0; v < restMesh->mesh.getNumVerts(); ++v)
                if ((nodeSpace(restMesh->mesh.getVert(v)) - Host(bound[e])).Length() < 1e-4f) source = v;
            ASSERT_GE(source, 0);
            Point3 want;
            if (s.rootMask == Point3(1, 1, 1)) {
                want = nodeSpace(hostMesh->mesh.getVert(source));
            } else {
                const Point3 objectPoint = GetConversionManager()->ToSystem(restMesh->mesh.getVert(source));
                float total = 0;
                for (const BoneWeight& w : skin->weights[static_cast<size_t>(source)]) total += w.weight;
                for (const BoneWeight& w : skin->weights[static_cast<size_t>(source)]) {
                    GMatrix boneInit;
                    gameSkin->GetInitBoneTM(skin->bones[static_cast<size_t>(w.bone)], boneInit);
                    want += objectPoint * (skinInit * boneInit.Inverse() * expected[static_cast<size_t>(w.bone)]) *
                            (w.weight / total);
                }
            }
            EXPECT_LT((Host(blended[e]) - want).Length(), tolerance) << "vertex " << e;
        }
    }
    GetIGameInterface()->ReleaseIGame();
}

INSTANTIATE_TEST_SUITE_P(Characters, SkeletonEngineTest,
                         ::testing::Values(CharacterCase{"YUp", false, false}, CharacterCase{"ZUp", true, false},
                                           CharacterCase{"YUpWithObjectOffset", false, true}),
                         [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

}  // namespace
