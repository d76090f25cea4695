/*
 * Stands the engine up without a window: a log manager first, then a root that reads no
 * configuration files, default buffer and texture managers, the scene loader plug-in and one scene
 * manager. The destructor takes these down in the reverse order of their dependencies.
 */
#include "HeadlessEngine.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePlugin.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

namespace tavrelsample {

HeadlessEngine::HeadlessEngine(const std::string& logFile, bool echo)
    : logs_(std::make_unique<Ogre::LogManager>()) {
    // The log manager exists before the root, so the root writes to this log instead of making its
    // own.
    logs_->createLog(logFile, true, echo, false);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    buffers_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    textures_ = std::make_unique<Ogre::DefaultTextureManager>();
    root_->loadPlugin(std::string(TAVREL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene");
    for (Ogre::Plugin* plugin : root_->getInstalledPlugins()) plugin->initialise();
    scene_ = root_->createSceneManager();
}

HeadlessEngine::~HeadlessEngine() {
    for (Ogre::Plugin* plugin : root_->getInstalledPlugins()) plugin->shutdown();
    root_->destroySceneManager(scene_);
    Ogre::MaterialManager::getSingleton().removeAll();
    // The root unloads the meshes, whose buffers the buffer manager owns.
    textures_.reset();
    root_.reset();
    buffers_.reset();
}

}  // namespace tavrelsample
