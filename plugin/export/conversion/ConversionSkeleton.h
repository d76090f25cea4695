#pragma once

// The engine skeleton that one conversion reads into and writes from.

#include <OgreSkeleton.h>

namespace Tavrel {

class ConversionSkeleton
{
public:
    // A fresh skeleton named "conversion" in the default group.
    ConversionSkeleton();
    // Marks the skeleton loaded, so that the manager frees its bones and
    // animations with it; before it is marked, a link to another skeleton's
    // animations is kept by name and not looked for.
    ~ConversionSkeleton();
    ConversionSkeleton(const ConversionSkeleton&) = delete;
    ConversionSkeleton& operator=(const ConversionSkeleton&) = delete;

    Ogre::Skeleton* get() const { return mSkeleton.get(); }

private:
    Ogre::SkeletonPtr mSkeleton;
};

} // namespace Tavrel
