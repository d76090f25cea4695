// The engine's binary skeleton and the binary mesh that links it, read as
// the engine reads them.
#pragma once

#include <OgreAnimationState.h>
#include <OgreMesh.h>
#include <OgreVector.h>

#include <functional>
#include <string>
#include <vector>

#include "ConversionEngine.h"
#include "ConversionSkeleton.h"

namespace testexport {

class EngineCharacter {
public:
    EngineCharacter(const std::string& folder, const std::string& mesh, const std::string& skeleton);
    ~EngineCharacter();

    Ogre::Skeleton& Skeleton() { return *skeleton_.get(); }
    Ogre::Mesh& Mesh() { return *mesh_; }

    // Poses the skeleton as a non-looping animation state of the animation
    // stands at `seconds`.
    void Pose(const std::string& animation, float seconds);
    // Poses the skeleton as that state stands once played past its end;
    // gives the state's time then.
    float PlayToEnd(const std::string& animation);

    // Every vertex of the submesh, blended by its bones in the current pose,
    // and as it was bound.
    void Blend(unsigned short submesh, std::vector<Ogre::Vector3>& blended, std::vector<Ogre::Vector3>& bound);

private:
    // Poses the skeleton by the animation's state, moved on by `advance`;
    // gives the state's time.
    float Play(const std::string& animation, const std::function<void(Ogre::AnimationState&)>& advance);

    Tavrel::ConversionEngine engine_;
    Tavrel::ConversionSkeleton skeleton_;
    Ogre::MeshPtr mesh_;
};

}  // namespace testexport
