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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ConversionEngine.h"
#include "EngineVertices.h"
#include "MorphedSheet.h"
#include "message_boxes.h"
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

// The binary mesh as the engine reads it.
Ogre::MeshPtr LoadMesh(Tavrel::ConversionEngine& engine, const std::filesystem::path& path) {
    std::ifstream* file = new std::ifstream(path, std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(path.filename().string(), file, true));
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().create(
        path.filename().string(), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    engine.meshSerializer().importMesh(stream, mesh.get());
    return mesh;
}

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
    Ogre::MeshPtr mesh = LoadMesh(engine, directory / "Face.mesh");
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

// Morph-mode meshes whose weight keys fall between the samples a clip takes:
// "Face", a lip-sync clip of its note sampled as the export does without a
// setting (a second in steps of at most 0.3333 seconds, so every 0.25), whose
// jaw opens fully at 0.125 seconds; "Mask", one clip over the scene's range
// sampled every 0.5 seconds as its node sets, with weight keys at its thirds.
// Each is named on a line of its own with its count and the rate that keeps
// its keys; with that rate set, nothing is named and the engine shows the
// host's mesh at every key.
class MorphKeysBetweenSamplesTest : public testexport::SceneExportTest {
protected:
    // A sheet of its own at the origin, morphed toward a copy whose second
    // row lies `lift` higher, its weight keyed as given (0 to 100).
    INode* MorphedSheet(const char* name, float lift, std::initializer_list<std::pair<TimeValue, float>> weights) {
        INode* node = scene->CreateNode(name);
        auto* derived = scene->Create<IDerivedObject>(testexport::MorphSheet(*scene, 0, 0, 0));
        node->SetObjectRef(derived);
        INode* target = scene->CreateNode((std::string(name) + "Open").c_str());
        target->SetObjectRef(testexport::MorphSheet(*scene, 0, lift, 0));
        target->SetUserPropBuffer("type=ignore");
        auto* morpher = new MorpherModifier;
        auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(target).weight.get());
        for (const auto& [t, w] : weights) weight->AddKey(t, FloatValue(w));
        derived->AddModifier(morpher);
        return node;
    }

    // A morph-mode sheet whose jaw opens fully at 0.125 seconds of the clip
    // its note sets, from 0 to 1 second.
    INode* LipSync(const char* name, const char* note) {
        INode* node = MorphedSheet(name, 2.4f, {{0, 0}, {600, 100}, {1200, 0}, {4800, 0}});
        node->SetUserPropBuffer("vertexAnimationType=morph");
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        notes->AddNote(0, note);
        notes->AddNote(4800, "");
        static_cast<IDerivedObject*>(node->GetObjectRef())->GetObjRef()->AddNoteTrack(notes);
        return node;
    }

    void Build(const char* faceNote, const char* maskSettings) {
        scene->animRange = Interval(0, 4800);
        face = LipSync("Face", faceNote);
        mask = MorphedSheet("Mask", 1.5f, {{0, 0}, {1600, 100}, {3200, 20}, {4800, 0}});
        mask->SetUserPropBuffer(maskSettings);
    }

    // The export's message boxes, each as its lines (the first its heading).
    std::vector<std::multiset<std::string>> ExportedBoxes() {
        SetSceneSettings("upAxis=y");
        Win32StandIn::ResetMessageBoxes();
        EXPECT_EQ(Export(), 1);
        std::vector<std::multiset<std::string>> boxes;
        for (const auto& box : Win32StandIn::RecordedMessageBoxes()) {
            std::multiset<std::string> lines;
            size_t from = 0;
            for (size_t at; (at = box.text.find('\n', from)) != std::string::npos; from = at + 1)
                lines.insert(box.text.substr(from, at - from));
            lines.insert(box.text.substr(from));
            boxes.push_back(lines);
        }
        Win32StandIn::ResetMessageBoxes();
        return boxes;
    }

    // The engine's morphed sheet at `seconds` of the clip (the key frames
    // around it blended, as the engine blends them), against the host's.
    float EngineOffFromHost(Ogre::Mesh& mesh, const std::string& clip, INode* node, TimeValue t) {
        const Ogre::VertexAnimationTrack* track = mesh.getAnimation(clip)->getVertexTrack(1);
        const Ogre::VertexData* data = mesh.getSubMesh(0)->vertexData;
        const float seconds = static_cast<float>(t) / 4800;
        unsigned short next = 0;
        while (next + 1 < track->getNumKeyFrames() && track->getKeyFrame(next)->getTime() < seconds - 1e-6f) ++next;
        const unsigned short previous = next > 0 && track->getKeyFrame(next)->getTime() > seconds + 1e-6f ? next - 1 : next;
        const float t0 = track->getKeyFrame(previous)->getTime(), t1 = track->getKeyFrame(next)->getTime();
        const float f = t1 > t0 ? (seconds - t0) / (t1 - t0) : 0;
        const std::vector<Ogre::Vector3> a = Positions(data, track->getVertexMorphKeyFrame(previous)->getVertexBuffer());
        const std::vector<Ogre::Vector3> b = Positions(data, track->getVertexMorphKeyFrame(next)->getVertexBuffer());
        const std::vector<Ogre::Vector3> bound = Positions(data);
        auto* base = static_cast<TriObject*>(static_cast<IDerivedObject*>(node->GetObjectRef())->GetObjRef());
        auto* posed = static_cast<TriObject*>(node->EvalWorldState(t).obj);
        float off = 0;
        for (size_t e = 0; e < bound.size(); ++e)
            for (int v = 0; v < base->mesh.getNumVerts(); ++v) {
                const Point3 rest = base->mesh.getVert(v);
                if (!bound[e].positionEquals(Ogre::Vector3(rest.x, rest.z, -rest.y), 1e-5f)) continue;
                const Point3 p = posed->mesh.getVert(v);
                off = std::max(off, (a[e] + (b[e] - a[e]) * f - Ogre::Vector3(p.x, p.z, -p.y)).length());
            }
        return off / (mesh.getBoundingSphereRadius() * 2);
    }

    INode* face = nullptr;
    INode* mask = nullptr;
};

const char* const kMissedHeading =
    "These morph animations are sampled between weight keys of their morph targets, so the engine blends past the "
    "weight each such key sets:";
const char* const kMissedClosing =
    "A morph animation holds the whole mesh at evenly spaced samples, at most 0.3333 seconds apart unless its note or "
    "node sets the sampling. Sample each at the rate named, or set the node's vertexAnimationType to pose (keyed at "
    "the weights' own key times where no sampling is set), and export again.";

TEST_F(MorphKeysBetweenSamplesTest, EachClipIsNamedWithTheKeysItMissesAndTheRateThatKeepsThem) {
    Build("animationName=lipsync", "vertexAnimationType=morph\r\nvertexAnimationSampleInterval=0.5");
    const std::vector<std::multiset<std::string>> boxes = ExportedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (std::multiset<std::string>{
                            kMissedHeading,
                            "the morph animation \"lipsync\" of \"Face\" (0 to 1 seconds), sampled every 0.25 seconds: 1 "
                            "of the 4 weight keys in it fall between samples; sampleRate=8 in its note keeps them all",
                            "the morph animation \"Mask\" of \"Mask\" (0 to 1 seconds), sampled every 0.5 seconds: 2 of "
                            "the 4 weight keys in it fall between samples; vertexAnimationSampleRate=3 in its node's "
                            "settings, in place of its vertexAnimationSampleInterval keeps them all",
                            "", kMissedClosing}));
    // As named: the engine's jaw stays far from open at the key between samples.
    Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
    Ogre::MeshPtr faceMesh = LoadMesh(engine, directory / "Face.mesh");
    EXPECT_GT(EngineOffFromHost(*faceMesh, "lipsync", face, 600), 0.1f);
    EXPECT_LT(EngineOffFromHost(*faceMesh, "lipsync", face, 1200), 1e-4f);
    faceMesh.reset();
}

TEST_F(MorphKeysBetweenSamplesTest, TheRatesNamedKeepEveryKeyAndNothingIsNamed) {
    Build("animationName=lipsync\r\nsampleRate=8", "vertexAnimationType=morph\r\nvertexAnimationSampleRate=3");
    EXPECT_TRUE(ExportedBoxes().empty());
    Tavrel::ConversionEngine engine((directory / "reader.log").string(), true);
    Ogre::MeshPtr faceMesh = LoadMesh(engine, directory / "Face.mesh");
    Ogre::MeshPtr maskMesh = LoadMesh(engine, directory / "Mask.mesh");
    for (TimeValue t : {0, 600, 1200, 4800}) EXPECT_LT(EngineOffFromHost(*faceMesh, "lipsync", face, t), 1e-4f) << t;
    for (TimeValue t : {0, 1600, 3200, 4800}) EXPECT_LT(EngineOffFromHost(*maskMesh, "Mask", mask, t), 1e-4f) << t;
    faceMesh.reset();
    maskMesh.reset();
}

// Two meshes alike but for their names: each line names its own.
TEST_F(MorphKeysBetweenSamplesTest, AlikeMeshesAreNamedEachOnALineOfItsOwn) {
    scene->animRange = Interval(0, 4800);
    LipSync("Face", "animationName=lipsync");
    LipSync("Lips", "animationName=lipsync");
    const std::vector<std::multiset<std::string>> boxes = ExportedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    for (const char* node : {"Face", "Lips"})
        EXPECT_EQ(boxes[0].count("the morph animation \"lipsync\" of \"" + std::string(node) +
                                 "\" (0 to 1 seconds), sampled every 0.25 seconds: 1 of the 4 weight keys in it fall "
                                 "between samples; sampleRate=8 in its note keeps them all"),
                  1u)
            << node;
    EXPECT_EQ(boxes[0].size(), 5u);
}

// A key one tick into a clip of 30 seconds lies on a sample only where the
// clip takes more samples than a track holds: no rate is named.
TEST_F(MorphKeysBetweenSamplesTest, NoRateIsNamedWhereATrackCannotHoldTheSamples) {
    scene->animRange = Interval(0, 144000);
    INode* node = MorphedSheet("Long", 1.0f, {{0, 0}, {1, 100}, {144000, 0}});
    node->SetUserPropBuffer("vertexAnimationType=morph");
    const std::vector<std::multiset<std::string>> boxes = ExportedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].count("the morph animation \"Long\" of \"Long\" (0 to 30 seconds), sampled every 0.32967 "
                             "seconds: 1 of the 3 weight keys in it fall between samples; no sample rate within the "
                             "65535 key frames of a track keeps them all"),
              1u);
}

}  // namespace
