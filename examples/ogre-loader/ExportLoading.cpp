// docs/loading-in-ogre.md shows the lines between the two "sample" marks as
// they stand here; a test keeps the two alike.
#include "ExportLoading.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneLoaderManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreTagPoint.h>

namespace tavrelsample {

// sample: begin
void AddExportFolders(const std::vector<std::string>& folders, const std::string& group) {
    // Not recursive: a recursive location names its files by their path
    // below it, and the scene's meshFile="Walker.mesh" would not be found.
    for (const std::string& folder : folders)
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", group);
}

void LoadExportedScene(const std::string& sceneFile, Ogre::SceneNode& parent, const std::string& group) {
    // The scene document holds spot cones in radians; the loader reads them
    // in the current angle unit, which is degrees unless a program says
    // otherwise. Radians while it loads, then the program's own unit again.
    const Ogre::Math::AngleUnit unit = Ogre::Math::getAngleUnit();
    Ogre::Math::setAngleUnit(Ogre::Math::AU_RADIAN);
#pragma GCC diagnostic push  // 1.12 marks the loader manager deprecated but has no other way in
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Ogre::SceneLoaderManager::getSingleton().load(sceneFile, group, &parent);
#pragma GCC diagnostic pop
    Ogre::Math::setAngleUnit(unit);
}

Ogre::AnimationState& StartAnimation(Ogre::Entity& entity, const std::string& animation) {
    // The engine blends a bone's rotation between two key frames linearly,
    // unless told otherwise; the host turns it along the arc between them.
    if (entity.hasSkeleton() && entity.getSkeleton()->hasAnimation(animation))
        entity.getSkeleton()->getAnimation(animation)->setRotationInterpolationMode(Ogre::Animation::RIM_SPHERICAL);
    Ogre::AnimationState& state = *entity.getAnimationState(animation);
    state.setEnabled(true);
    state.setLoop(true);
    return state;  // each frame: state.addTime(secondsSinceLastFrame)
}

Ogre::TagPoint& AttachToBone(Ogre::Entity& skinned, const std::string& bone, Ogre::Entity& prop,
                             const Ogre::Quaternion& orientation, const Ogre::Vector3& position) {
    // The scene loader hung the prop on a node of its own; a bone carries
    // an object that hangs on no node.
    prop.detachFromParent();
    return *skinned.attachObjectToBone(bone, &prop, orientation, position);
}
// sample: end

}  // namespace tavrelsample
