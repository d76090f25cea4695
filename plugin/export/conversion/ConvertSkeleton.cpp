// The skeleton branches of the conversion driver: skeleton XML into a binary
// skeleton, and a binary skeleton back into XML.

#include "ConversionBranches.h"
#include "ConversionEngine.h"
#include "ConversionSkeleton.h"
#include "EngineOutput.h"
#include "OgreXMLSkeletonSerializer.h"
#include "ReplacingFile.h"
#include "TextDocument.h"

#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSkeletonSerializer.h>

#include <memory>
#include <string>

namespace Tavrel {

ConversionSkeleton::ConversionSkeleton()
    : mSkeleton(Ogre::SkeletonManager::getSingleton().create(
          "conversion", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true))
{
}

ConversionSkeleton::~ConversionSkeleton()
{
    // With no loader this only marks the skeleton loaded; an unloaded one
    // would keep its bones after the manager drops it.
    mSkeleton->load();
}

ConversionResult ConvertSkeletonTextToBinary(const ConversionOptions& options, TextDocument& document,
                                             const ConversionContext& context)
{
    ConversionSkeleton skeleton;
    context.engine.xmlSkeletonSerializer().importSkeleton(skeleton.get(), document);
    if (options.optimiseSkeletonAnimations)
        skeleton.get()->optimiseAllAnimations(false);
    // Serialised to memory first, so a failed write leaves the earlier file.
    std::string binary;
    context.engine.skeletonSerializer().exportSkeleton(skeleton.get(), std::make_shared<BytesOutputStream>(binary),
                                                       Ogre::SKELETON_VERSION_1_0,
                                                       static_cast<Ogre::Serializer::Endian>(options.endianMode));
    if (!ReplaceFileContents(options.destinationPath, binary))
        return context.WriteFailed(options.destinationPath);
    return ConversionResult::Written();
}

ConversionResult ConvertBinarySkeletonToText(ConversionOptions options, const ConversionContext& context)
{
    Ogre::DataStreamPtr stream = ReadBinaryFile(options.sourcePath);
    if (!stream)
        return context.Failed("Unable to load file " + options.sourcePath);
    ConversionSkeleton skeleton;
    context.engine.skeletonSerializer().importSkeleton(stream, skeleton.get());
    context.engine.xmlSkeletonSerializer().exportSkeleton(skeleton.get(), options.destinationPath);
    return ConversionResult::Written();
}

} // namespace Tavrel
