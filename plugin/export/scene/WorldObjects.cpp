// Scene-level objects: external items, the terrain and the skies. There is
// one terrain and one sky of each kind per export: the first node of a kind
// wins, and later ones are left out without a message.
#include <tinyxml.h>

#include "IGame/IGame.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "node_lookups.h"
#include "NodeWriter.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "SceneObjects.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// "distance": the mean half extent of the sky's mesh.
void SetSkyDistance(TiXmlElement* sky, IGameObject* object, float scale) {
    Box3 box;
    // A non-mesh object has no box, so no "distance" attribute is written.
    if (!GetMeshBoundingBox(object, box)) return;
    // The half extent is in host units, so it is multiplied by the export scale, just like
    // positions.
    SetNumberAttribute(sky, "distance", GetAverageHalfExtent(box) * scale);
}

void SetTiling(TiXmlElement* sky, IGameNode* node) {
    float uTile = 0, vTile = 0;
    // The attribute is only written when the material's first texture map has a UV generator that
    // supplies both tilings.
    if (GetTextureTiling(node->GetNodeMaterial(), uTile, vTile)) SetNumberAttribute(sky, "tiling", uTile);
}

// The sky element, once: null when the export has one of this kind already.
TiXmlElement* NewSky(TavrelSceneExporter& exporter, TiXmlElement*& slot, const char* name) {
    // The slot is one of the exporter's members, and it is filled before returning. That makes the
    // check here reject every later node of the same sky kind.
    if (slot) return nullptr;
    // exporter.environmentElement must already exist, because AddElement dereferences the parent.
    slot = AddElement(exporter.environmentElement, name);
    return slot;
}

void SetEnableAndMaterial(TavrelSceneExporter& exporter, TiXmlElement* sky, IGameNode* node,
                          const KeyedValues& nodeSettings) {
    CopySetting(sky, "enable", nodeSettings, Key::kEnable);
    exporter.WriteMaterialAttribute(sky, node->GetNodeMaterial(), "material");
}

void SetSegments(TiXmlElement* element, int x, int y) {
    // Callers only reach this after a segment query has returned true, so both counts are at least
    // 1.
    element->SetAttribute("xSegments", IntToString(x).data());
    element->SetAttribute("ySegments", IntToString(y).data());
}

}  // namespace

void WriteExternal(TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings) {
    // The "externals" element is created by the first external node and reused by every later one.
    if (!exporter.externalsElement) exporter.externalsElement = AddElement(exporter.sceneElement, "externals");
    TiXmlElement* item = AddElement(exporter.externalsElement, "item");
    CStr name = node->GetName();
    // The node's own name is the default, and the name setting replaces it when Get supplies one.
    nodeSettings.Get(Key::kName, name);
    item->SetAttribute("name", name.data());
    CopySetting(item, "type", nodeSettings, Key::kItemType);
    CStr file;
    // Without a file setting, the item has no "file" child.
    if (nodeSettings.Get(Key::kFile, file)) AddElement(item, "file")->SetAttribute("name", file.data());

    GMatrix world = node->GetWorldTM(0);
    // Fixing the mirror first means ScaleOf returns positive factors and RotationOf returns a
    // proper rotation for mirrored nodes.
    FixMirroredMatrix(world);
    // Only the position is multiplied by the export scale, because the scale below is a ratio. For
    // example, a translation of (2, 0, 0) with a scale of 0.01 is written as (0.02, 0, 0).
    const Point3 position = world.Translation() * exporter.settings.scale;
    AddVectorElement(item, "position", position.x, position.y, position.z);
    AddQuaternionElement(item, RotationOf(world));
    const Point3 scaling = ScaleOf(world);
    AddVectorElement(item, "scale", scaling.x, scaling.y, scaling.z);
    WriteNodeUserData(node, item, nodeSettings);
}

void WriteTerrain(const KeyedValues& nodeSettings, TavrelSceneExporter& exporter, IGameNode* node) {
    CStr file;
    // A terrain node without a file does not claim the slot, so a later terrain node that has a
    // file can still be written.
    if (exporter.terrainElement || !nodeSettings.Get(Key::kFile, file)) return;
    exporter.terrainElement = AddElement(exporter.sceneElement, "terrain");
    exporter.terrainElement->SetAttribute("dataFile", file.data());
    WriteNodeUserData(node, exporter.terrainElement, nodeSettings);
}

void WriteSkyBox(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object, const KeyedValues& nodeSettings) {
    // The slot is claimed before anything else is written, so a second sky box returns here
    // without touching the document.
    TiXmlElement* sky = NewSky(exporter, exporter.skyBoxElement, "skyBox");
    if (!sky) return;
    AddQuaternionElement(sky, GetSkyRotation(node, exporter));
    SetEnableAndMaterial(exporter, sky, node, nodeSettings);
    SetSkyDistance(sky, object, exporter.settings.scale);
    CopySetting(sky, "drawFirst", nodeSettings, Key::kDrawFirst);
    WriteNodeUserData(node, sky, nodeSettings);
}

void WriteSkyDome(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                  const KeyedValues& nodeSettings) {
    TiXmlElement* sky = NewSky(exporter, exporter.skyDomeElement, "skyDome");
    if (!sky) return;
    AddQuaternionElement(sky, GetSkyRotation(node, exporter));
    SetEnableAndMaterial(exporter, sky, node, nodeSettings);
    // The dome writes curvature and tiling, which the box does not. Each of these is left out when
    // its setting or tiling is absent.
    CopySetting(sky, "curvature", nodeSettings, Key::kCurvature);
    SetTiling(sky, node);
    SetSkyDistance(sky, object, exporter.settings.scale);
    CopySetting(sky, "drawFirst", nodeSettings, Key::kDrawFirst);
    int x = 0, y = 0;
    // Only the host's standard sphere yields segments; any other mesh leaves out "xSegments" and
    // "ySegments".
    if (GetSphereSegments(object, x, y)) SetSegments(sky, x, y);
    WriteNodeUserData(node, sky, nodeSettings);
}

void WriteSkyPlane(TavrelSceneExporter& exporter, IGameNode* node, IGameObject* object,
                   const KeyedValues& nodeSettings) {
    TiXmlElement* sky = NewSky(exporter, exporter.skyPlaneElement, "skyPlane");
    if (!sky) return;
    SetEnableAndMaterial(exporter, sky, node, nodeSettings);
    PlaneValues plane;
    // The plane is read in world space with no placement. It is left out for a degenerate or
    // faceless mesh.
    if (GetFirstFacePlane(object, true, plane)) SetPlaneAttributes(sky, plane);
    CopySetting(sky, "scale", nodeSettings, Key::kScale);
    CopySetting(sky, "bow", nodeSettings, Key::kBow);
    SetTiling(sky, node);
    CopySetting(sky, "drawFirst", nodeSettings, Key::kDrawFirst);
    int x = 0, y = 0;
    // The segments come from counting the grid's distinct vertex coordinates, and they are left
    // out unless both counts are at least 1.
    if (GetPlaneSegments(object, x, y)) SetSegments(sky, x, y);
    WriteNodeUserData(node, sky, nodeSettings);
}

}  // namespace Tavrel
