// The engine's own scene loader, run without a render system: the scene
// documents a test writes are read exactly as a program on the engine reads
// them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <OgreControllerManager.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMovableObject.h>
#include <OgreParticleSystemManager.h>
#include <OgrePlugin.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneLoaderManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

namespace testengine {

class EngineScene {
public:
    // Loads `fileName` from `folder` into a new scene manager's root node;
    // `moreFolders` are resource locations too (where meshes of their own
    // folder lie).
    EngineScene(const std::string& folder, const std::string& fileName,
                const std::vector<std::string>& moreFolders = {}) {
        logs_ = std::make_unique<Ogre::LogManager>();
        logs_->createLog("engine_scene.log", true, false, true);
        root_ = std::make_unique<Ogre::Root>("", "", "");
        buffers_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
        textures_ = std::make_unique<Ogre::DefaultTextureManager>();
        root_->loadPlugin(std::string(TAVREL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene");
        for (Ogre::Plugin* plugin : root_->getInstalledPlugins()) plugin->initialise();
        // What Root::initialise would do for particle systems: their
        // billboard renderer and the controllers that animate them.
        Ogre::ParticleSystemManager::getSingleton()._initialise();
        controllers_ = std::make_unique<Ogre::ControllerManager>();
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(folder, "FileSystem", "General");
        for (const std::string& more : moreFolders) groups.addResourceLocation(more, "FileSystem", "General");
        // Material scripts in the folder are parsed when the group is
        // initialised; they need the default material.
        Ogre::MaterialManager::getSingleton().initialise();
        groups.initialiseResourceGroup("General");
        sceneManager_ = root_->createSceneManager();
        // This engine version marks the loader manager's access deprecated
        // but offers no other way to reach its scene loaders.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        Ogre::SceneLoaderManager::getSingleton().load(fileName, "General", sceneManager_->getRootSceneNode());
#pragma GCC diagnostic pop
        sceneManager_->getRootSceneNode()->_update(true, false);
    }
    ~EngineScene() {
        for (Ogre::Plugin* plugin : root_->getInstalledPlugins()) plugin->shutdown();
        root_->destroySceneManager(sceneManager_);
        controllers_.reset();
        Ogre::MaterialManager::getSingleton().removeAll();
        textures_.reset();
        root_.reset();
        buffers_.reset();
        logs_.reset();
    }

    Ogre::SceneManager& Manager() { return *sceneManager_; }

private:
    std::unique_ptr<Ogre::LogManager> logs_;
    std::unique_ptr<Ogre::Root> root_;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers_;
    std::unique_ptr<Ogre::DefaultTextureManager> textures_;
    std::unique_ptr<Ogre::ControllerManager> controllers_;
    Ogre::SceneManager* sceneManager_ = nullptr;
};

}  // namespace testengine
