#pragma once

// Reads and writes the engine's skeleton XML. Reading builds an engine
// skeleton from a ".skeleton.xml" file and checks what it reads, so that a
// malformed file ends in an engine exception naming the element at fault and
// never in a read out of bounds; writing turns an engine skeleton back into
// the same vocabulary.

#include <OgrePrerequisites.h>

class TiXmlElement;

namespace Tavrel {
class TextDocument;
}

namespace Ogre {

class XMLSkeletonSerializer
{
public:
    XMLSkeletonSerializer();
    virtual ~XMLSkeletonSerializer();

    // Reads filename into skeleton, a fresh skeleton. Raises
    // InternalErrorException for a file that is no XML or a rotation without
    // its axis, ItemIdentityException for another element or attribute that
    // is missing or out of range; the engine's own exceptions (bone limits,
    // duplicate handles and names, unknown bones) pass through. The skeleton
    // keeps what was read before the error.
    void importSkeleton(Skeleton* skeleton, const String& filename);
    // The same from a document already loaded from filename. A list of the
    // text found to be no XML raises Tavrel::UnreadableText.
    void importSkeleton(Skeleton* skeleton, Tavrel::TextDocument& document);

    // Writes skeleton as XML to filename. Raises IOException when the file
    // cannot be saved.
    void exportSkeleton(const Skeleton* skeleton, const String& filename);

protected:
    void readBoneNames(TiXmlElement* element, Skeleton* skeleton);
    void readBoneHierarchy(TiXmlElement* element, Skeleton* skeleton);
    void readBones(TiXmlElement* element, Skeleton* skeleton);
    void readAnimations(TiXmlElement* element, Skeleton* skeleton);
    void readKeyFrames(TiXmlElement* element, NodeAnimationTrack* track);
    void readAnimationLinks(TiXmlElement* element, Skeleton* skeleton);

    void writeBones(TiXmlElement* root, const Skeleton* skeleton);
    void writeAnimation(TiXmlElement* animations, const Skeleton* skeleton, const Animation* animation);
};

} // namespace Ogre
