// Writers of the scene objects that a node's "type" setting selects: planes,
// particle systems and billboard sets under the node's element; external
// items, the terrain and the skies at the scene's level.
#pragma once

#include "keyed_values.h"
#include "strclass.h"

class IGameNode;
class IGameObject;
class TiXmlElement;

namespace Tavrel {

class TavrelSceneExporter;

// The "plane" under the node element (when there is one), and the plane
// shape under the node's "Solid" (when there is one).
void WritePlane(TiXmlElement* nodeElement, TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                const KeyedValues& nodeSettings, const CStr& name, const CStr& id, TiXmlElement* solid);
void WriteParticleSystem(TiXmlElement* nodeElement, const KeyedValues& nodeSettings, const CStr& name,
                         const CStr& id);
// The "billboardSet" with one "billboard" for every node below the set
// node, at any depth.
void WriteBillboardSet(TiXmlElement* nodeElement, TavrelSceneExporter& exporter, IGameNode* node,
                       IGameObject* object, const KeyedValues& nodeSettings, const CStr& name, const CStr& id);
// One billboard into the set, then the billboards of the node's children.
// `rotationType` is in lower case.
void WriteBillboard(TavrelSceneExporter& exporter, IGameNode* node, IGameNode* setNode, TiXmlElement* setElement,
                    const CStr& rotationType);

// Scene-level objects: an external item each; the first terrain with a
// file, the first sky box, sky dome and sky plane of the export.
void WriteExternal(TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings);
void WriteTerrain(const KeyedValues& nodeSettings, TavrelSceneExporter& exporter, IGameNode* node);
void WriteSkyBox(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object, const KeyedValues& nodeSettings);
void WriteSkyDome(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                  const KeyedValues& nodeSettings);
void WriteSkyPlane(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                   const KeyedValues& nodeSettings);

}  // namespace Tavrel
