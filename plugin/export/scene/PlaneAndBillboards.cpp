// Planes, particle systems and billboard sets under a node's element.
#include <cmath>

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "PhysicsBody.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "SceneObjects.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// A normal this close to the up axis leaves the plane no up direction of
// its own; the bound is the single-precision 0.99, widened.
constexpr double kUpAxisBound = 0.99f;

// The rotation types as they are compared below; the setting is lowered to lower case first, so
// any casing of these words matches.
const CStr kTexCoordRotation{"texcoord"};
const CStr kVertexRotation{"vertex"};

// "width" and "height" from the X and Y extents of the object's mesh.
void SetMeshSize(TiXmlElement* element, IGameObject* object, float scale) {
    // When the object has no mesh box, neither "width" nor "height" is written. Example: a box
    // from x = -5 to 5 with a scale of 0.1 gives a width of 1.
    Box3 box;
    if (!GetMeshBoundingBox(object, box)) return;
    SetNumberAttribute(element, "width", (box.pmax.x - box.pmin.x) * scale);
    SetNumberAttribute(element, "height", (box.pmax.y - box.pmin.y) * scale);
}

void SetSegments(TiXmlElement* element, int x, int y) {
    element->SetAttribute("xSegments", IntToString(x).data());
    element->SetAttribute("ySegments", IntToString(y).data());
}

// A direction setting in the export's axes.
void AddDirectionSetting(TiXmlElement* parent, const char* name, const KeyedValues& values, const CStr& key,
                         bool zUp) {
    // An absent setting writes no element. For Y up the parsed vector turns as HostToExportAxes
    // does: (1, 2, 3) is written as (1, 3, -2).
    CStr text;
    if (!values.Get(key, text)) return;
    std::array<float, 3> v = ParseVector3(text);
    if (zUp)
        AddVectorElement(parent, name, v[0], v[1], v[2]);
    else
        AddVectorElement(parent, name, v[0], v[2], -v[1]);
}

}  // namespace

// With a null nodeElement only the physics shape can be written; with a null solid only the plane
// element.
void WritePlane(TiXmlElement* nodeElement, TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                const KeyedValues& nodeSettings, const CStr& name, const CStr& id, TiXmlElement* solid) {
    PlaneValues plane;
    // Without a first face there is no plane to describe, as with any other
    // value whose source is missing.
    // The plane as the node holds it: its object offset and mirror.
    const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, exporter.settings.zUp);
    // When no plane is found, normal, distance and upVector are left out, but the plane element
    // still gets its size, segments, material and other attributes.
    const bool hasPlane = GetFirstFacePlane(object, false, plane, &placement);
    const float scale = exporter.settings.scale;

    if (nodeElement) {
        TiXmlElement* element = AddNamedElement(nodeElement, "plane", name, id);
        if (hasPlane) {
            AddVectorElement(element, "normal", plane.x, plane.y, plane.z);
            SetNumberAttribute(element, "distance", plane.d);
            const Point3 normal(plane.x, plane.y, plane.z);
            // The up vector must not lie along the normal. Example: a normal of (0, 0, 1) against
            // an axisZ of (0, 0, 1) gives a dot product of 1, above the bound, so alternateUp is
            // used. The absolute value covers a normal facing down as well.
            const bool horizontal = std::fabs(DotProd(normal, exporter.axisZ)) > kUpAxisBound;
            const Point3& up = horizontal ? exporter.alternateUp : exporter.axisZ;
            AddVectorElement(element, "upVector", up.x, up.y, up.z);
        }
        SetMeshSize(element, object, scale);
        int xSegments = 0, ySegments = 0;
        // Segment counts are written only when the object gives them.
        if (GetPlaneSegments(object, xSegments, ySegments)) SetSegments(element, xSegments, ySegments);
        CopySetting(element, "numTexCoordSets", nodeSettings, Key::kNumTexCoordSets);
        IGameMaterial* material = node->GetNodeMaterial();
        float uTile = 0, vTile = 0;
        // Tiling is written only when the material gives it; the zero starting values are never
        // written.
        if (GetTextureTiling(material, uTile, vTile)) {
            SetNumberAttribute(element, "uTile", uTile);
            SetNumberAttribute(element, "vTile", vTile);
        }
        exporter.WriteMaterialAttribute(element, material, "material");
        CopySetting(element, "normals", nodeSettings, Key::kNormals);
        CopySetting(element, "static", nodeSettings, Key::kIsStatic);
        CopySetting(element, "renderQueue", nodeSettings, Key::kRenderQueue);
        INode* hostNode = node->GetMaxNode();
        element->SetAttribute("castShadows", (hostNode->CastShadows() ? Word::kTrue : Word::kFalse).data());
        element->SetAttribute("receiveShadows", (hostNode->RcvShadows() ? Word::kTrue : Word::kFalse).data());
        AddBufferElement("vertexBuffer", nodeSettings, element);
        AddBufferElement("indexBuffer", nodeSettings, element);
    }

    // The physics shape needs a found plane as well as a solid element and the OPAL physics
    // export.
    if (solid && hasPlane && exporter.settings.physicsExportType == ExportSettings::kPhysicsOpal)
        WritePlaneShape(solid, nodeSettings, plane);
}

void WriteParticleSystem(TiXmlElement* nodeElement, const KeyedValues& nodeSettings, const CStr& name,
                         const CStr& id) {
    // A particle system takes everything but its name and id from the node's settings.
    TiXmlElement* element = AddNamedElement(nodeElement, "particleSystem", name, id);
    CopySetting(element, "file", nodeSettings, Key::kFile);
    CopySetting(element, "renderQueue", nodeSettings, Key::kRenderQueue);
}

void WriteBillboardSet(TiXmlElement* nodeElement, TavrelSceneExporter& exporter, IGameNode* node,
                       IGameObject* object, const KeyedValues& nodeSettings, const CStr& name, const CStr& id) {
    TiXmlElement* set = AddNamedElement(nodeElement, "billboardSet", name, id);
    exporter.WriteMaterialAttribute(set, node->GetNodeMaterial(), "material");
    SetMeshSize(set, object, exporter.settings.scale);
    CopySetting(set, "type", nodeSettings, Key::kBillboardSetType);
    CopySetting(set, "origin", nodeSettings, Key::kOrigin);
    // Both direction settings are written in the export's axes.
    AddDirectionSetting(set, "commonDirection", nodeSettings, Key::kCommonDirection, exporter.settings.zUp);
    AddDirectionSetting(set, "commonUpVector", nodeSettings, Key::kCommonUpVector, exporter.settings.zUp);
    CopySetting(set, "rotationType", nodeSettings, Key::kRotationType);
    CopySetting(set, "renderQueue", nodeSettings, Key::kRenderQueue);

    CStr rotationType;
    // An absent rotation type stays null, which the Y-up angle below treats like "vertex".
    nodeSettings.Get(Key::kRotationType, rotationType);
    rotationType.toLower();
    // Each direct child of the set node becomes a billboard of this set.
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (IGameNode* child = node->GetNodeChild(i)) WriteBillboard(exporter, child, node, set, rotationType);
}

void WriteBillboard(TavrelSceneExporter& exporter, IGameNode* node, IGameNode* setNode, TiXmlElement* setElement,
                    const CStr& rotationType) {
    const NodeBeingWritten naming(node->GetName());
    IGameObject* object = node->GetIGameObject();
    // The data is initialised before SetMeshSize and the colour look-up read the mesh.
    if (object) object->InitializeData();
    TiXmlElement* billboard = AddElement(setElement, "billboard");

    // A billboard is no node of the export: its settings come straight from
    // its user properties.
    CStr userProperties;
    node->GetMaxNode()->GetUserPropBuffer(userProperties);
    const KeyedValues billboardSettings(userProperties);

    // The id defaults to the host node's ID and is replaced by an "id" user property when one is
    // present.
    CStr id = IntToString(node->GetNodeID());
    billboardSettings.Get(Key::kId, id);
    billboard->SetAttribute("id", id.data());
    const float scale = exporter.settings.scale;
    SetMeshSize(billboard, object, scale);

    // The position is relative to the set node: the billboard's world transform times the inverse
    // of the set's, mirror-fixed and then scaled.
    GMatrix relative = node->GetWorldTM(0) * setNode->GetWorldTM(0).Inverse();
    FixMirroredMatrix(relative);
    const Point3 position = relative.Translation() * scale;
    AddVectorElement(billboard, "position", position.x, position.y, position.z);

    GMatrix world = node->GetWorldTM(0);
    FixMirroredMatrix(world);
    float ax = 0, ay = 0, az = 0;
    // The rotation comes from the Euler angles of the mirror-fixed world transform, not the
    // transform relative to the set.
    Quat(world.ExtractMatrix3()).GetEuler(&ax, &ay, &az);
    float angle;
    // Z up uses the Y angle, negated only for "texcoord"; Y up uses the Z angle, negated for
    // "vertex" or no type. Example: az = 0.5 with no rotation type writes -0.5.
    if (exporter.settings.zUp)
        angle = rotationType == kTexCoordRotation ? -ay : ay;
    else
        angle = rotationType.isNull() || rotationType == kVertexRotation ? -az : az;
    SetNumberAttribute(billboard, "rotation", angle);

    Point3 colour(1, 1, 1);
    CStr colourText;
    IGameMesh* mesh = AsMesh(object);
    // The colour setting wins over the mesh's first vertex colour; with neither, the billboard is
    // white.
    if (billboardSettings.Get(Key::kDiffuseColor, colourText)) {
        std::array<float, 3> c = ParseVector3(colourText);
        colour = Point3(c[0], c[1], c[2]);
    } else if (mesh && mesh->GetNumberOfColorVerts() > 0) {
        colour = mesh->GetColorVertex(0);
    }
    AddColourElement(billboard, "colourDiffuse", colour.x, colour.y, colour.z);

    // Grandchildren join the same set and keep setNode, so their positions are also relative to
    // the set node, not to their own parent.
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (IGameNode* child = node->GetNodeChild(i)) WriteBillboard(exporter, child, setNode, setElement, rotationType);
}

}  // namespace Tavrel
