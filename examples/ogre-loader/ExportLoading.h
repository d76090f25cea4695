// What a program on OGRE 1.12 does to show a Tavrel export: the folders it
// wrote become resource locations, the scene document is loaded with angles
// read as radians, and an entity's animation is started and advanced.
#pragma once

#include <string>
#include <vector>

namespace Ogre {
class AnimationState;
class Entity;
class SceneNode;
}  // namespace Ogre

namespace tavrelsample {

// Adds each folder the export wrote to (the export folder, and meshPath,
// materialPath and modelPath when set) as a resource location of its own.
void AddExportFolders(const std::vector<std::string>& folders, const std::string& group = "General");

// Loads SCENE.scene into `parent` with the engine's scene loader. Call it
// once the resource group is initialised.
void LoadExportedScene(const std::string& sceneFile, Ogre::SceneNode& parent, const std::string& group = "General");

// Starts an animation that the entity's skeleton or mesh holds, looping.
Ogre::AnimationState& StartAnimation(Ogre::Entity& entity, const std::string& animation);

}  // namespace tavrelsample
