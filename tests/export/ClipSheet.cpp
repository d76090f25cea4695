/*
 * Builds the clip tests' scene and reads the exported binary mesh and skeleton back through the
 * engine. The scene is a sheet with optional morphers and a skin bound to a rising bone, plus note
 * tracks on chosen owners. EngineClips loads both files in its constructor. Each query then builds
 * a fresh animation state set, except Entity, which links the skeleton into the mesh for good.
 * ExpectClips compares the states found with the expected names and lengths.
 */
#include "ClipSheet.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreDataStream.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSkeletonSerializer.h>
#include <gtest/gtest.h>

#include <fstream>

#include "MorphedSheet.h"
#include "notetrack.h"
#include "scene_export_fixture.h"

namespace testexport {

namespace fs = std::filesystem;

namespace {

// Copies each state's name and length in the set's own iteration order, which is by name, so lists
// from different sets compare item by item.
Clips Of(const Ogre::AnimationStateSet& states) {
    Clips clips;
    for (const auto& [name, state] : states.getAnimationStates()) clips.push_back({name, state->getLength()});
    return clips;
}

// The morpher toward "Wink", whose weight rises over the first second.
MorpherModifier* MorphTowardWink(HostScene& scene, IDerivedObject* derived) {
    INode* wink = scene.CreateNode("Wink");
    wink->SetObjectRef(MorphSheet(scene, 0, 0.3f, 0));
    auto* morpher = new MorpherModifier;
    // The channel's weight controller is keyed directly: 0 at time 0 and 100 at 4800, the end of
    // the scene range that BuildClipSheet sets.
    auto* weight = static_cast<KeyframeControl*>(morpher->AddChannel(wink).weight.get());
    weight->AddKey(0, FloatValue(0));
    weight->AddKey(4800, FloatValue(100));
    derived->AddModifier(morpher);
    return morpher;
}

}  // namespace

bool BuildClipSheet(HostScene& scene, const SheetSetup& setup) {
    INode* bone = scene.CreateNode("Bone");
    auto* position = static_cast<KeyframeControl*>(bone->GetTMController()->GetPositionController());
    position->AddKey(0, PointValue(Point3()));
    position->AddKey(4800, PointValue(Point3(0, 0, 1)));
    INode* sheet = scene.CreateNode("Sheet");
    SetLocal(sheet, Point3(1, 0, 0), Quat(), Point3(1, 1, 1));
    TriObject* base = MorphSheet(scene, 0, 0, 0);
    MorpherModifier* morpher = nullptr;
    SkinModifier* skin = nullptr;
    // Modifiers need a derived object over the base mesh; a plain sheet gets the base object
    // itself, so the Morpher and Skin owners stay null.
    if (setup.skin || setup.morphers > 0) {
        auto* derived = scene.Create<IDerivedObject>(base);
        sheet->SetObjectRef(derived);
        // Each modifier added lies above the ones before: the morphers below
        // the skin, the last morpher on top of them.
        if (setup.morphers > 1) MorphTowardWink(scene, derived);
        // Only the Smile/Frown morpher is kept, so a Morpher note track lands on the upper morpher
        // when there are two.
        if (setup.morphers > 0) morpher = MorphTowardSmileAndFrown(scene, derived, 0);
        if (setup.skin) {
            skin = new SkinModifier;
            // The skin is bound with the sheet's object transform and the bone's node transform,
            // both taken at time 0, when the bone is still at the origin.
            skin->skinInitTM = sheet->GetObjectTM(0);
            skin->AddBone(bone, bone->GetNodeTM(0));
            skin->weights.assign(base->mesh.verts.size(), {BoneWeight{0, 1.0f}});
            derived->AddModifier(skin);
        }
    } else {
        sheet->SetObjectRef(base);
    }
    // Smile is looked up first because an earlier step may already have created it; otherwise it
    // is created here, so an OtherObject track has an owner even without morphers.
    INode* smile = GetCOREInterface()->GetINodeByName("Smile");
    if (!smile) {
        smile = scene.CreateNode("Smile");
        smile->SetObjectRef(MorphSheet(scene, 0.5f, 0, 0));
    }
    std::string settings = setup.nodeSettings;
    // An empty animation type adds nothing; otherwise a CRLF-separated line follows the sheet's
    // own settings, so "a=1" with type "x" becomes "a=1\r\nvertexAnimationType=x".
    if (*setup.animationType) settings += std::string("\r\nvertexAnimationType=") + setup.animationType;
    sheet->SetUserPropBuffer(settings.c_str());
    for (const NoteTrackSpec& spec : setup.tracks) {
        // The array is indexed by the Owner value, so its order must match the enum, from Morpher
        // at 0 to SheetNode at 5.
        Animatable* owners[] = {morpher, skin, base, smile->GetObjectRef(), bone, sheet};
        Animatable* owner = owners[static_cast<int>(spec.owner)];
        // A missing owner, such as a Skin track without setup.skin, stops the build. Tracks
        // already added stay in place, and the scene range is left unset.
        if (!owner) return false;
        auto* notes = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        for (const auto& [time, note] : spec.keys) notes->AddNote(time, note);
        owner->AddNoteTrack(notes);
    }
    scene.animRange = Interval(0, 4800);
    return true;
}

EngineClips::EngineClips(const fs::path& folder, const std::string& mesh, const fs::path& skeleton)
    : engine_((folder / "reader.log").string(), true), hasSkeleton_(!skeleton.empty()) {
    // The third argument creates the mesh as a manual resource; it is loaded empty before
    // importMesh fills it.
    mesh_ = Ogre::MeshManager::getSingleton().create(mesh, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME,
                                                     true);
    mesh_->load();
    auto* meshFile = new std::ifstream(folder / (mesh + ".mesh"), std::ios::binary);
    // The data stream owns the ifstream and deletes it when closed.
    Ogre::DataStreamPtr meshStream(new Ogre::FileStreamDataStream(mesh, meshFile, true));
    engine_.meshSerializer().importMesh(meshStream, mesh_.get());
    if (hasSkeleton_) {
        auto* skeletonFile = new std::ifstream(skeleton, std::ios::binary);
        Ogre::DataStreamPtr skeletonStream(
            new Ogre::FileStreamDataStream(skeleton.filename().string(), skeletonFile, true));
        engine_.skeletonSerializer().importSkeleton(skeletonStream, skeleton_.get());
    }
}

EngineClips::~EngineClips() { mesh_.reset(); }

Clips EngineClips::Vertex() const {
    Ogre::AnimationStateSet states;
    mesh_->_initAnimationState(&states);
    return Of(states);
}

Clips EngineClips::Skeleton() const {
    Ogre::AnimationStateSet states;
    skeleton_.get()->_initAnimationState(&states);
    return Of(states);
}

// The skeleton is fetched from the skeleton manager by the imported one's name and group and
// linked to the mesh, so the state set holds its animations alongside the vertex ones.
Clips EngineClips::Entity() {
    Ogre::SkeletonPtr skeleton =
        Ogre::SkeletonManager::getSingleton().getByName(skeleton_.get()->getName(), skeleton_.get()->getGroup());
    mesh_->_notifySkeleton(skeleton);
    Ogre::AnimationStateSet states;
    mesh_->_initAnimationState(&states);
    return Of(states);
}

int EngineClips::SkeletonKeyFrames(const std::string& clip) const {
    if (!hasSkeleton_ || !skeleton_.get()->hasAnimation(clip)) return -1;
    const auto& tracks = skeleton_.get()->getAnimation(clip)->_getNodeTrackList();
    // The track list is a map keyed by handle, so the first track is the one with the lowest
    // handle; a clip without tracks gives 0.
    return tracks.empty() ? 0 : static_cast<int>(tracks.begin()->second->getNumKeyFrames());
}

int EngineClips::VertexKeyFrames(const std::string& clip) const {
    if (!mesh_->hasAnimation(clip)) return -1;
    const auto& tracks = mesh_->getAnimation(clip)->_getVertexTrackList();
    return tracks.empty() ? 0 : static_cast<int>(tracks.begin()->second->getNumKeyFrames());
}

std::vector<std::string> EngineClips::Poses() const {
    std::vector<std::string> names;
    for (const Ogre::Pose* pose : mesh_->getPoseList()) names.push_back(pose->getName());
    return names;
}

void ExpectClips(const Clips& got, const Clips& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    // The length tolerance grows with the expected length: 2 s allows 1e-6 + 2e-5 = 2.1e-5.
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << what << " " << i;
        // The mesh text holds six decimals, the skeleton text six
        // significant digits.
        EXPECT_NEAR(got[i].length, want[i].length, 1e-6 + 1e-5 * want[i].length) << what << " " << want[i].name;
    }
}

}  // namespace testexport
