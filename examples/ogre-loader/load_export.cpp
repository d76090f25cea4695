// load_export: loads an export into the engine as a program on OGRE 1.12
// would, without a window, and prints what the engine shows of it: each
// light's type and cone, each entity's mesh and animations, and how far
// each animation moves and turns its skeleton's bones half way.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <OgreAnimationState.h>
#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreMesh.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>

#include "ExportLoading.h"
#include "HeadlessEngine.h"

namespace {

const char kUsage[] =
    "Usage: load_export SCENE-FILE FOLDER...\n"
    "\n"
    "Loads SCENE-FILE (a .scene document an export wrote) with the engine's\n"
    "scene loader, the FOLDERs (the export folder and each mesh, material and\n"
    "model folder) being resource locations, and prints each light's type and\n"
    "cone and each entity's mesh and animations, playing each animation for\n"
    "half its length, once every node is placed and bounded as a program's\n"
    "first frame does: then, for a skinned entity, how far a bone has moved\n"
    "from its bind pose and how far a bone has turned from it. Runs without\n"
    "a window or render system.\n"
    "Exit codes: 0 loaded, 1 the engine could not load it, 2 wrong command line.\n";

const char* LightType(Ogre::Light::LightTypes type) {
    switch (type) {
        case Ogre::Light::LT_POINT: return "point";
        case Ogre::Light::LT_DIRECTIONAL: return "directional";
        case Ogre::Light::LT_SPOTLIGHT: return "spot";
    }
    return "unknown";
}

// How far the skeleton stands from its bind pose: the largest distance a
// bone moved, and the largest angle a bone turned.
struct BoneMove {
    Ogre::Real distance = 0;
    Ogre::Radian turn{0};
};
BoneMove LargestBoneMove(Ogre::SkeletonInstance& skeleton) {
    BoneMove largest;
    for (Ogre::Bone* bone : skeleton.getBones()) {
        largest.distance = std::max(largest.distance, (bone->getPosition() - bone->getInitialPosition()).length());
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        (bone->getInitialOrientation().Inverse() * bone->getOrientation()).ToAngleAxis(angle, axis);
        // The quaternion's angle runs to a whole turn: the shorter way round.
        if (angle > Ogre::Radian(Ogre::Math::PI)) angle = Ogre::Radian(Ogre::Math::TWO_PI) - angle;
        largest.turn = std::max(largest.turn, angle);
    }
    return largest;
}

void Report(Ogre::SceneManager& scene) {
    for (const auto& [name, object] : scene.getMovableObjects("Light")) {
        const auto& light = static_cast<const Ogre::Light&>(*object);
        std::printf("light %s: %s", name.c_str(), LightType(light.getType()));
        if (light.getType() == Ogre::Light::LT_SPOTLIGHT)
            std::printf(", cone inner %.1f degrees, outer %.1f degrees",
                        light.getSpotlightInnerAngle().valueDegrees(), light.getSpotlightOuterAngle().valueDegrees());
        std::printf("\n");
    }
    for (const auto& [name, object] : scene.getMovableObjects("Entity")) {
        auto& entity = static_cast<Ogre::Entity&>(*object);
        std::printf("entity %s: %s\n", name.c_str(), entity.getMesh()->getName().c_str());
        if (!entity.getAllAnimationStates()) continue;
        for (const auto& [animation, state] : entity.getAllAnimationStates()->getAnimationStates()) {
            tavrelsample::StartAnimation(entity, animation).addTime(state->getLength() / 2);
            std::printf("  animation %s: %.3f s", animation.c_str(), state->getLength());
            if (entity.hasSkeleton()) {
                entity.getSkeleton()->setAnimationState(*entity.getAllAnimationStates());
                const BoneMove move = LargestBoneMove(*entity.getSkeleton());
                std::printf(", at %.3f s a bone is %.3f from its bind pose and a bone is turned %.1f degrees from it",
                            state->getTimePosition(), move.distance, move.turn.valueDegrees());
            }
            std::printf("\n");
            state->setEnabled(false);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 3 || argv[1][0] == '-') {
        if (argc > 1 && argv[1][0] == '-') std::fprintf(stderr, "load_export: unknown option '%s'\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // The log goes to load_export.log.
        tavrelsample::HeadlessEngine engine("load_export.log", false);
        tavrelsample::AddExportFolders(std::vector<std::string>(argv + 2, argv + argc));
        Ogre::MaterialManager::getSingleton().initialise();
        Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
        tavrelsample::LoadExportedScene(argv[1], *engine.Scene().getRootSceneNode());
        // What a program's first frame does before it draws: every node
        // placed and bounded with what it shows.
        engine.Scene().getRootSceneNode()->_update(true, false);
        Report(engine.Scene());
    } catch (const Ogre::Exception& error) {
        std::fprintf(stderr, "load_export: %s\n", error.getFullDescription().c_str());
        return 1;
    }
    return 0;
}
