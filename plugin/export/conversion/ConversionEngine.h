#pragma once

// The engine objects that one conversion needs, without a render system:
// a log, the resource groups, the math tables, the LOD strategies, memory-only
// hardware buffers, the mesh, material and skeleton managers and the
// serializers. They are the process's only instances while they exist, so
// conversions never overlap.

#include <memory>
#include <string>

namespace Ogre {
class DefaultHardwareBufferManager;
class LodStrategyManager;
class LogManager;
class Math;
class MaterialManager;
class MeshManager;
class MeshSerializer;
class ResourceGroupManager;
class SkeletonManager;
class SkeletonSerializer;
class XMLMeshSerializer;
} // namespace Ogre

namespace Tavrel {

class ConversionEngine
{
public:
    // Everything the engine logs, without time stamps, is kept in logText
    // (for the caller to write to the log file once the engine is gone, so
    // that the tear-down is in it too; without one it is kept nowhere) and
    // echoed to standard error unless silent.
    ConversionEngine(const std::string& logFilePath, bool silent, std::string* logText = nullptr);
    ~ConversionEngine();
    ConversionEngine(const ConversionEngine&) = delete;
    ConversionEngine& operator=(const ConversionEngine&) = delete;

    Ogre::MeshSerializer& meshSerializer() { return *mMeshSerializer; }
    Ogre::XMLMeshSerializer& xmlMeshSerializer() { return *mXmlMeshSerializer; }
    Ogre::SkeletonSerializer& skeletonSerializer() { return *mSkeletonSerializer; }

private:
    class StandardErrorEcho;
    class LogText;

    // Destroyed in reverse: the buffer manager outlives every mesh and its
    // buffers, the LOD strategies outlive the mesh manager, and the log goes
    // last so that the tear-down still reaches it.
    std::unique_ptr<Ogre::LogManager> mLogManager;
    std::unique_ptr<StandardErrorEcho> mEcho;
    std::string mUnkeptLogText;
    std::unique_ptr<LogText> mLogText;
    std::unique_ptr<Ogre::ResourceGroupManager> mResourceGroupManager;
    std::unique_ptr<Ogre::Math> mMath;
    std::unique_ptr<Ogre::LodStrategyManager> mLodStrategyManager;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> mBufferManager;
    std::unique_ptr<Ogre::MeshManager> mMeshManager;
    std::unique_ptr<Ogre::MaterialManager> mMaterialManager;
    std::unique_ptr<Ogre::SkeletonManager> mSkeletonManager;
    std::unique_ptr<Ogre::MeshSerializer> mMeshSerializer;
    std::unique_ptr<Ogre::XMLMeshSerializer> mXmlMeshSerializer;
    std::unique_ptr<Ogre::SkeletonSerializer> mSkeletonSerializer;
};

} // namespace Tavrel
