// The engine without a window or render system: what a windowed program's
// set-up gives before it loads a scene (a root with the scene loader plug-in
// and one scene manager), for load_export and its test.
#pragma once

#include <memory>
#include <string>

namespace Ogre {
class DefaultHardwareBufferManager;
class DefaultTextureManager;
class LogManager;
class Root;
class SceneManager;
}  // namespace Ogre

namespace tavrelsample {

class HeadlessEngine {
public:
    // The engine's log goes to `logFile`, and to the console when `echo`.
    HeadlessEngine(const std::string& logFile, bool echo);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    Ogre::SceneManager& Scene() { return *scene_; }

private:
    std::unique_ptr<Ogre::LogManager> logs_;
    std::unique_ptr<Ogre::Root> root_;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers_;
    std::unique_ptr<Ogre::DefaultTextureManager> textures_;
    Ogre::SceneManager* scene_ = nullptr;
};

}  // namespace tavrelsample
