// What a program on OGRE 1.12 does to show a Tavrel export: the folders it
// wrote become resource locations, the scene document is loaded with angles
// read as radians, and an entity's animation is started and advanced.
#pragma once

#include <string>
#include <vector>

#include <OgrePrerequisites.h>  // the engine's declarations of its classes

namespace tavrelsample {

// Adds each folder the export wrote to (the export folder, and meshPath,
// materialPath and modelPath when set) as a resource location of its own.
void AddExportFolders(const std::vector<std::string>& folders, const std::string& group = "General");

// Loads SCENE.scene into `parent` with the engine's scene loader. Call it
// once the resource group is initialised.
void LoadExportedScene(const std::string& sceneFile, Ogre::SceneNode& parent, const std::string& group = "General");

// Starts an animation that the entity's skeleton or mesh holds, looping,
// with its bones turning between key frames as the host turns them.
Ogre::AnimationState& StartAnimation(Ogre::Entity& entity, const std::string& animation);

// Carries `prop`, an entity that the export placed where it stood at the
// scene's start, with the bone `bone` of `skinned` from now on, at the
// offset from the bone that the export's warning names.
Ogre::TagPoint& AttachToBone(Ogre::Entity& skinned, const std::string& bone, Ogre::Entity& prop,
                             const Ogre::Quaternion& orientation, const Ogre::Vector3& position);

}  // namespace tavrelsample
