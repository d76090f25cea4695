// The physics bodies of the OPAL physics document: the "Solid" of a node,
// its shapes, its surface material and contact group, and the offset that
// ties the graphics to the body in the bindings document.
#pragma once

#include "keyed_values.h"
#include "SceneGeometry.h"
#include "strclass.h"

class TiXmlElement;

namespace Tavrel {

class TavrelSceneExporter;

// A "Material" with the node's material settings; a known "materialType"
// fills the values that are not set. Null when nothing is set.
TiXmlElement* AddPhysicsMaterial(const KeyedValues& nodeSettings, TiXmlElement* parent);
// A group given by number stays as it is; a name is looked up as the scene
// setting "contactGroup <name>", and stays as it is when there is none.
CStr ResolveContactGroup(const CStr& group, const KeyedValues& sceneSettings);
// The node's resolved "contactGroup"; false when it is empty or not set.
bool GetContactGroup(const KeyedValues& nodeSettings, CStr& group, const KeyedValues& sceneSettings);
TiXmlElement* AddContactGroupElement(TiXmlElement* parent, const CStr& group);
// One "ContactGroup" of the simulator from a setup text "group[,group][,mode]".
TiXmlElement* AddContactGroupSetup(TiXmlElement* container, const CStr& setup, const KeyedValues& sceneSettings);

// Whether the node is a physics body of this export: it names a shape or
// asks for physics, and the export writes OPAL.
bool IsPhysicsBody(const KeyedValues& nodeSettings, int physicsExportType);

// What a physics body wrote: its "Solid", and its binding when the node has
// a node element too; and the frame its shapes are measured in.
struct PhysicsBody {
    TiXmlElement* solid = nullptr;
    TiXmlElement* binding = nullptr;
    // The centre of the object's box, in the export's axes as the node holds
    // the object, in the object's own units.
    Point3 boxCentre;
    // From the object's units to the body's, per export axis: the export's
    // scale times the node's world scale at the start, as the engine scales
    // the prop. The document's transforms cannot scale, so the sizes, the
    // centre and the binding's offset carry it.
    Point3 scale{1, 1, 1};
};

// Where a body goes and what it is placed by.
struct PhysicsBodyPlacement {
    TiXmlElement* physicsParent = nullptr;   // the scene's physics root when null
    TiXmlElement* bindingsParent = nullptr;  // the scene's bindings when null
    GMatrix world;                           // mirror-fixed, at time 0
    Point3 boxCentre;                        // of the object, unscaled (see PhysicsBody)
    bool hasNodeElement = true;              // false for a physics-only node
    bool noPlacement = false;                // a model's root: no translation, no scale
};

// The body's binding, its "Solid" with properties and offset, then its
// upright joint and sensors.
PhysicsBody WritePhysicsBody(TavrelSceneExporter& exporter, const CStr& typeText, const KeyedValues& nodeSettings,
                             const CStr& name, const PhysicsBodyPlacement& placement);

// The shape of a mesh body under its "Solid", and the binding's offset for
// a body that sits at its box centre. `mesh` is the node's IGame mesh; the
// shape is the mesh as the node holds it (its object offset and mirror),
// scaled as the body says.
void WriteEntityShape(TavrelSceneExporter& exporter, IGameNode* node, IGameMesh* mesh, const KeyedValues& nodeSettings,
                      const PhysicsBody& body);
// The plane shape of a plane body.
void WritePlaneShape(TiXmlElement* solid, const KeyedValues& nodeSettings, const PlaneValues& plane);

}  // namespace Tavrel
