// What acts on the physics bodies: joints, motors, sensors and gravity,
// written into the OPAL physics document by the bodies' own settings and by
// dedicated scene nodes. Nothing is written unless the export writes OPAL.
#pragma once

#include "keyed_values.h"
#include "strclass.h"

class IGameNode;
class IGameObject;
class TiXmlElement;

namespace Tavrel {

class TavrelSceneExporter;

// The upright joint and the volume, acceleration and incline sensors that a
// body's settings ask for, under the body's physics parent.
void WriteBodyJointAndSensors(TavrelSceneExporter& exporter, TiXmlElement* physicsParent, const CStr& bodyName,
                              const KeyedValues& bodySettings);

// Dedicated nodes, appended to the scene's physics document.
void WriteJoint(IGameObject* object, TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings);
void WriteAttractorMotor(IGameObject* object, IGameNode* node, TavrelSceneExporter& exporter,
                         const KeyedValues& nodeSettings);
void WriteSpringMotor(TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings);
// One "Gravity" in the simulator settings: from the node to its target.
void WriteGravity(IGameNode* node, TavrelSceneExporter& exporter);
void WriteRaySensor(IGameNode* node, TavrelSceneExporter& exporter, const KeyedValues& nodeSettings);

}  // namespace Tavrel
