/*
 * Reads a skeleton file through its own engine instance into a throwaway skeleton and keeps only
 * the bone names in handle order and the animation names. An "xml" extension picks the XML reader
 * and any other the binary one. A file that cannot be opened or read gives no result.
 */
#include "SkeletonOnDisk.h"

#include "ConversionBranches.h"
#include "ConversionEngine.h"
#include "ConversionSkeleton.h"
#include "OgreXMLSkeletonSerializer.h"
#include "TextDocument.h"

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreException.h>
#include <OgreSkeletonSerializer.h>

#include <stdexcept>

#include "path_helpers.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

bool IsText(const std::string& path)
{
    return EqualsNoCase(GetFileExtension(CStr(path.c_str()), false), "xml");
}

} // namespace

std::optional<SkeletonNames> ReadSkeletonNames(const std::string& path)
{
    // The engine's own log stays in memory: reading is no conversion.
    std::string logText;
    ConversionEngine engine("skeleton on disk", true, &logText);
    ConversionSkeleton skeleton;
    try {
        if (IsText(path)) {
            TextDocument document(path);
            if (!document.Load())
                return std::nullopt;
            engine.xmlSkeletonSerializer().importSkeleton(skeleton.get(), document);
        } else {
            Ogre::DataStreamPtr stream = ReadBinaryFile(path);
            if (!stream)
                return std::nullopt;
            engine.skeletonSerializer().importSkeleton(stream, skeleton.get());
        }
    } catch (const Ogre::Exception&) {
        return std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    SkeletonNames names;
    Ogre::Skeleton* read = skeleton.get();
    // Entry b of bones is the name of the bone with handle b.
    for (unsigned short b = 0; b < read->getNumBones(); ++b)
        names.bones.push_back(read->getBone(b)->getName());
    for (unsigned short a = 0; a < read->getNumAnimations(); ++a)
        names.animations.push_back(read->getAnimation(a)->getName());
    return names;
}

} // namespace Tavrel
