/*
 * Loads a binary skeleton and the binary mesh bound to it through the engine. It poses the
 * skeleton from one of its animations and blends a submesh's vertices on the CPU in that pose. The
 * constructor compiles each submesh's bone assignments, which builds the blend-index map that
 * Blend reads. Pose and PlayToEnd both go through Play, which applies a fresh, non-looping state
 * to the skeleton.
 */
#include "EngineCharacter.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreDataStream.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonSerializer.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <fstream>
#include <memory>

#include "EngineVertices.h"

namespace testexport {

EngineCharacter::EngineCharacter(const std::string& folder, const std::string& mesh, const std::string& skeleton)
    : engine_(folder + "/reader.log", true) {
    std::ifstream* skeletonFile = new std::ifstream(folder + "/" + skeleton, std::ios::binary);
    Ogre::DataStreamPtr skeletonStream(new Ogre::FileStreamDataStream(skeleton, skeletonFile, true));
    engine_.skeletonSerializer().importSkeleton(skeletonStream, skeleton_.get());
    // The skeleton's imported pose is stored as its binding pose, which the bone matrices in Blend
    // are measured from.
    skeleton_.get()->setBindingPose();

    std::ifstream* meshFile = new std::ifstream(folder + "/" + mesh, std::ios::binary);
    Ogre::DataStreamPtr meshStream(new Ogre::FileStreamDataStream(mesh, meshFile, true));
    mesh_ = Ogre::MeshManager::getSingleton().create("character", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME,
                                                     true);
    mesh_->load();
    engine_.meshSerializer().importMesh(meshStream, mesh_.get());
    for (unsigned short i = 0; i < mesh_->getNumSubMeshes(); ++i) mesh_->getSubMesh(i)->_compileBoneAssignments();
}

EngineCharacter::~EngineCharacter() { mesh_.reset(); }

void EngineCharacter::Pose(const std::string& animation, float seconds) {
    Play(animation, [seconds](Ogre::AnimationState& state) { state.setTimePosition(seconds); });
}

float EngineCharacter::PlayToEnd(const std::string& animation) {
    // With looping off, adding more than twice the length clamps the time at the end: a 1.5 s clip
    // gets 4 s added and reports 1.5.
    return Play(animation, [](Ogre::AnimationState& state) { state.addTime(2 * state.getLength() + 1); });
}

float EngineCharacter::Play(const std::string& animation, const std::function<void(Ogre::AnimationState&)>& advance) {
    Ogre::AnimationStateSet states;
    // A fresh state set per call means no state from an earlier Pose stays enabled.
    skeleton_.get()->_initAnimationState(&states);
    Ogre::AnimationState* state = states.getAnimationState(animation);
    // Played once, as a clip is: at its end it shows its last key frame,
    // not its start again.
    state->setLoop(false);
    // Only enabled states are applied by setAnimationState below.
    state->setEnabled(true);
    advance(*state);
    skeleton_.get()->setAnimationState(states);
    return state->getTimePosition();
}

void EngineCharacter::Blend(unsigned short submesh, std::vector<Ogre::Vector3>& blended,
                            std::vector<Ogre::Vector3>& bound) {
    Ogre::SubMesh* sm = mesh_->getSubMesh(submesh);
    std::vector<Ogre::Affine3> matrices(skeleton_.get()->getNumBones());
    skeleton_.get()->_getBoneMatrices(matrices.data());
    std::vector<const Ogre::Affine3*> byBlendIndex;
    // Blend index i of the submesh looks up the matrix of the bone that index stands for.
    for (unsigned short bone : sm->blendIndexToBoneIndexMap) byBlendIndex.push_back(&matrices[bone]);
    // The copy gets its own buffers with the data copied, so blending writes into it and leaves
    // the bound vertices untouched.
    std::unique_ptr<Ogre::VertexData> target(sm->vertexData->clone(true));
    // The final false leaves normals unblended.
    Ogre::Mesh::softwareVertexBlend(sm->vertexData, target.get(), byBlendIndex.data(), byBlendIndex.size(), false);
    blended = testengine::Positions(target.get());
    bound = testengine::Positions(sm->vertexData);
}

}  // namespace testexport
