#include "ConversionEngine.h"

#include "OgreXMLMeshSerializer.h"
#include "OgreXMLSkeletonSerializer.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreIteratorWrapper.h>
#include <OgreLodStrategyManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSkeletonSerializer.h>

#include <iostream>

namespace Tavrel {

// The engine's own echo goes to standard output below warning level and
// colours its lines on some terminals; this one writes every line, plain, to
// standard error.
class ConversionEngine::StandardErrorEcho : public Ogre::LogListener
{
public:
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool maskDebug, const Ogre::String&,
                       bool&) override
    {
        if (!maskDebug)
            std::cerr << message << '\n';
    }
};

// The log's lines as the engine would write them to its file.
class ConversionEngine::LogText : public Ogre::LogListener
{
public:
    explicit LogText(std::string& text) : mText(text) {}
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        mText += message;
        mText += '\n';
    }

private:
    std::string& mText;
};

ConversionEngine::ConversionEngine(const std::string& logFilePath, bool silent, std::string* logText)
    : mLogManager(std::make_unique<Ogre::LogManager>())
{
    // The engine's own file output would replace an earlier log before the
    // conversion is known to be written, and never says when it fails.
    Ogre::Log* log = mLogManager->createLog(logFilePath, false, false, true);
    log->setTimeStampEnabled(false);
    mLogText = std::make_unique<LogText>(logText ? *logText : mUnkeptLogText);
    log->addListener(mLogText.get());
    if (!silent) {
        mEcho = std::make_unique<StandardErrorEcho>();
        log->addListener(mEcho.get());
    }
    mResourceGroupManager = std::make_unique<Ogre::ResourceGroupManager>();
    mMath = std::make_unique<Ogre::Math>(4096);
    mLodStrategyManager = std::make_unique<Ogre::LodStrategyManager>();
    mBufferManager = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    mMeshManager = std::make_unique<Ogre::MeshManager>();
    mMaterialManager = std::make_unique<Ogre::MaterialManager>();
    mMaterialManager->initialise();
    mSkeletonManager = std::make_unique<Ogre::SkeletonManager>();
    mMeshSerializer = std::make_unique<Ogre::MeshSerializer>();
    mXmlMeshSerializer = std::make_unique<Ogre::XMLMeshSerializer>();
    mSkeletonSerializer = std::make_unique<Ogre::SkeletonSerializer>();
    mXmlSkeletonSerializer = std::make_unique<Ogre::XMLSkeletonSerializer>();
}

ConversionEngine::~ConversionEngine()
{
    // Meshes go first, while the managers of the skeletons they link are
    // still there: a mesh unlinks its skeleton as it goes.
    mMeshManager->removeAll();
    mXmlSkeletonSerializer.reset();
    mSkeletonSerializer.reset();
    mXmlMeshSerializer.reset();
    mMeshSerializer.reset();
    mSkeletonManager.reset();
    mMaterialManager.reset();
    mMeshManager.reset();
    // Materials go with the last mesh that names them, after their manager,
    // and queue their passes for deletion; without a render loop nothing
    // else deletes them.
    Ogre::Pass::processPendingPassUpdates();
    mBufferManager.reset();
    mLodStrategyManager.reset();
    mMath.reset();
    mResourceGroupManager.reset();
    if (mEcho)
        mLogManager->getDefaultLog()->removeListener(mEcho.get());
    mLogManager->getDefaultLog()->removeListener(mLogText.get());
    mLogManager.reset();
}

} // namespace Tavrel
