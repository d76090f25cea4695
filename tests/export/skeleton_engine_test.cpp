// A skinned character exported through the scene exporter and read by the
// engine: its skeleton's animated bones stand where the host's bones stand,
// relative to the mesh node, and the engine's software skinning puts every
// vertex where the host's skin puts it.

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreDataStream.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonSerializer.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "ConversionEngine.h"
#include "EngineVertices.h"
#include "ConversionSkeleton.h"
#include "KeyTimes.h"
#include "notetrack.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SetLocal;

constexpr float kDegree = 0.017453293f;

Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegree)); }

KeyframeControl* PositionOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetPositionController());
}
KeyframeControl* RotationOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetRotationController());
}
KeyframeControl* ScaleOf(INode* node) {
    return static_cast<KeyframeControl*>(node->GetTMController()->GetScaleController());
}

// The engine's binary skeleton and the binary mesh that links it, read as
// the engine reads them.
class EngineCharacter {
public:
    EngineCharacter(const std::string& folder, const std::string& mesh, const std::string& skeleton)
        : engine_(folder + "/reader.log", true) {
        std::ifstream* skeletonFile = new std::ifstream(folder + "/" + skeleton, std::ios::binary);
        Ogre::DataStreamPtr skeletonStream(new Ogre::FileStreamDataStream(skeleton, skeletonFile, true));
        engine_.skeletonSerializer().importSkeleton(skeletonStream, skeleton_.get());
        skeleton_.get()->setBindingPose();

        std::ifstream* meshFile = new std::ifstream(folder + "/" + mesh, std::ios::binary);
        Ogre::DataStreamPtr meshStream(new Ogre::FileStreamDataStream(mesh, meshFile, true));
        mesh_ = Ogre::MeshManager::getSingleton().create("character", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME,
                                                         true);
        mesh_->load();
        engine_.meshSerializer().importMesh(meshStream, mesh_.get());
        for (unsigned short i = 0; i < mesh_->getNumSubMeshes(); ++i) mesh_->getSubMesh(i)->_compileBoneAssignments();
    }
    ~EngineCharacter() { mesh_.reset(); }

    Ogre::Skeleton& Skeleton() { return *skeleton_.get(); }
    Ogre::Mesh& Mesh() { return *mesh_; }

    // Poses the skeleton as the animation stands at `seconds`.
    void Pose(const std::string& animation, float seconds) {
        skeleton_.get()->reset();
        skeleton_.get()->getAnimation(animation)->apply(skeleton_.get(), seconds);
    }

    // Every vertex of the submesh, blended by its bones in the current pose,
    // and as it was bound.
    void Blend(unsigned short submesh, std::vector<Ogre::Vector3>& blended, std::vector<Ogre::Vector3>& bound) {
        Ogre::SubMesh* sm = mesh_->getSubMesh(submesh);
        std::vector<Ogre::Affine3> matrices(skeleton_.get()->getNumBones());
        skeleton_.get()->_getBoneMatrices(matrices.data());
        std::vector<const Ogre::Affine3*> byBlendIndex;
        for (unsigned short bone : sm->blendIndexToBoneIndexMap) byBlendIndex.push_back(&matrices[bone]);
        std::unique_ptr<Ogre::VertexData> target(sm->vertexData->clone(true));
        Ogre::Mesh::softwareVertexBlend(sm->vertexData, target.get(), byBlendIndex.data(), byBlendIndex.size(), false);
        blended = testengine::Positions(target.get());
        bound = testengine::Positions(sm->vertexData);
    }

private:
    Tavrel::ConversionEngine engine_;
    Tavrel::ConversionSkeleton skeleton_;
    Ogre::MeshPtr mesh_;
};

struct CharacterCase {
    const char* name;
    bool zUp;
    // The body's object sits off its pivot.
    bool offset;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class SkeletonEngineTest : public testexport::SceneExportTest,
                           public ::testing::WithParamInterface<CharacterCase> {
protected:
    // A body of 7 bones: Hips, Spine, Chest, Neck, Head in a chain, and
    // ArmL, HandL branching off the chest; a strip of vertices up the body
    // and along the arm, each weighted to one, two or three bones.
    void BuildCharacter() {
        body = scene->CreateNode("Body");
        SetLocal(body, Point3(2, 1, 0), Turn(Point3(0, 0, 1), 30), Point3(1, 1, 1));
        std::vector<Point3> verts;
        std::vector<testscene::FaceSpec> faces;
        for (int i = 0; i <= 6; ++i) {
            verts.emplace_back(-0.5f, 0, static_cast<float>(i));
            verts.emplace_back(0.5f, 0.2f, static_cast<float>(i));
        }
        for (int i = 1; i <= 3; ++i) {
            verts.emplace_back(0.5f + i, 0, 3.8f);
            verts.emplace_back(0.5f + i, 0.1f, 4.2f);
        }
        for (DWORD i = 0; i < 6; ++i) {
            faces.push_back({2 * i, 2 * i + 1, 2 * i + 3, 1, 0});
            faces.push_back({2 * i, 2 * i + 3, 2 * i + 2, 1, 0});
        }
        for (DWORD i = 0; i < 3; ++i) {
            const DWORD a = i == 0 ? 9 : 14 + 2 * (i - 1), b = i == 0 ? 7 : 15 + 2 * (i - 1);
            faces.push_back({a, 14 + 2 * i, 15 + 2 * i, 1, 0});
            faces.push_back({a, 15 + 2 * i, b, 1, 0});
        }
        TriObject* tri = testscene::MakeMesh(*scene, verts, faces);
        derived = scene->Create<IDerivedObject>(tri);
        body->SetObjectRef(derived);
        if (GetParam().offset) {
            body->SetObjOffsetPos(Point3(0.5f, -0.25f, 0.2f));
            body->SetObjOffsetRot(Turn(Point3(0, 0, 1), -20));
        }

        hips = scene->CreateNode("Hips");
        SetLocal(hips, Point3(2, 1, 1), Quat(), Point3(1, 1, 1));
        spine = scene->CreateNode("Spine", hips);
        SetLocal(spine, Point3(0, 0, 1), Turn(Point3(0, 0, 1), 30), Point3(1, 1, 1));
        chest = scene->CreateNode("Chest", spine);
        SetLocal(chest, Point3(0, 0, 1), Quat(), Point3(1, 1, 1));
        neck = scene->CreateNode("Neck", chest);
        SetLocal(neck, Point3(0, 0, 1), Turn(Point3(1, 0, 0), 10), Point3(1, 1, 1));
        head = scene->CreateNode("Head", neck);
        SetLocal(head, Point3(0, 0, 1), Quat(), Point3(1, 1, 1));
        arm = scene->CreateNode("ArmL", chest);
        SetLocal(arm, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
        hand = scene->CreateNode("HandL", arm);
        SetLocal(hand, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));

        skin = new SkinModifier;
        skin->skinInitTM = body->GetObjectTM(0);
        for (INode* bone : {hips, spine, chest, neck, head, arm, hand}) skin->AddBone(bone, bone->GetNodeTM(0));
        // Up the body: the two nearest bones of the chain, the third one on
        // every other row; the arm: arm and hand.
        for (int i = 0; i <= 6; ++i) {
            const int lowerBone = std::min(i / 2, 4), upperBone = std::min(lowerBone + 1, 4);
            std::vector<BoneWeight> weights{{lowerBone, 0.6f}, {upperBone, 0.4f}};
            if (i % 2 == 1) weights.push_back({std::max(lowerBone - 1, 0), 0.3f});
            skin->weights.push_back(weights);
            skin->weights.push_back(weights);
        }
        for (int i = 1; i <= 3; ++i) {
            const std::vector<BoneWeight> weights{{5, 1.0f - 0.3f * i}, {6, 0.3f * i}, {2, 0.1f}};
            skin->weights.push_back(weights);
            skin->weights.push_back(weights);
        }
        derived->AddModifier(skin);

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

        for (TimeValue t : {0, 1200, 2400, 3600, 4800}) {
            const float s = static_cast<float>(t) / 4800.0f;
            PositionOf(hips)->AddKey(t, PointValue(Point3(2, 1 + 0.5f * s, 1 + 0.3f * s)));
            RotationOf(spine)->AddKey(t, Turn(Point3(0, 0, 1), 30) * Turn(Point3(1, 0, 0), 25 * std::sin(6.28f * s)));
            ScaleOf(spine)->AddKey(t, PointValue(Point3(1, 1, 1) * (1 + 0.2f * s)));
            RotationOf(arm)->AddKey(t, Turn(Point3(0, 1, 0), 45 * s));
        }
        PositionOf(hips)->AddKey(9600, PointValue(Point3(2, 1.5f, 1.3f)));
        PositionOf(hips)->AddKey(14400, PointValue(Point3(3, 1.5f, 2)));
        RotationOf(chest)->AddKey(9600, Quat());
        RotationOf(chest)->AddKey(14400, Turn(Point3(0, 1, 0), 30));
        RotationOf(neck)->AddKey(9600, Turn(Point3(1, 0, 0), 10));
        RotationOf(neck)->AddKey(14400, Turn(Point3(1, 1, 0), 40));
        ScaleOf(head)->AddKey(9600, PointValue(Point3(1, 1, 1)));
        ScaleOf(head)->AddKey(14400, PointValue(Point3(1.5f, 1.5f, 1.5f)));
        scene->animRange = Interval(0, 14400);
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

    INode* body = nullptr;
    IDerivedObject* derived = nullptr;
    SkinModifier* skin = nullptr;
    INode *hips = nullptr, *spine = nullptr, *chest = nullptr, *neck = nullptr, *head = nullptr, *arm = nullptr,
          *hand = nullptr;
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
    EXPECT_NEAR(walk->getLength(), 2 * 4801.0f / 4800.0f, 1e-5);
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
    Tavrel::BuildSampleTimes(waveTimes, 0.25f, 4801.0f / 4800.0f, 9600);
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
