// The objects of scene nodes: entities (which also decide which meshes are
// built), lights and cameras.
#include <tinyxml.h>

#include "IGame/IGame.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "PhysicsBody.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// Degrees to radians, as a single-precision constant.
constexpr float kDegreesToRadians = 0.017453292f;

const char* LightTypeName(int type) {
    switch (type) {
        case TSPOT_LIGHT:
        case FSPOT_LIGHT: return "spot";
        case DIR_LIGHT:
        case TDIR_LIGHT: return "directional";
        default: return "point";
    }
}

}  // namespace

void TavrelSceneExporter::WriteEntity(TiXmlElement* nodeElement, IGameNode* node, IGameObject* object,
                                      const KeyedValues& nodeSettings, const CStr& name, const CStr& id,
                                      const PhysicsBody& body) {
    // The plan leaves out a mesh whose files cannot be written: no entity
    // shows it.
    const CStr meshName = GetMeshName(node, nodeSettings);
    if (nodeElement && !plan.IsMeshLeftOut(meshName))
        WriteEntityElement(nodeElement, node, nodeSettings, name, id);
    if (body.solid && settings.physicsExportType == ExportSettings::kPhysicsOpal)
        WriteEntityShape(*this, node, AsMesh(object), nodeSettings, body);
    // IGame's copy of the geometry is given back as soon as the entity and
    // its body are written, so that a level of props holds none of them: the
    // node that builds the mesh reads it again when it builds it. A skinned
    // mesh keeps its copy, whose skin the plan's skeletons read.
    if (AsMesh(object) && !object->GetIGameSkin()) node->ReleaseIGameObject();
}

void TavrelSceneExporter::WriteEntityElement(TiXmlElement* nodeElement, IGameNode* node,
                                             const KeyedValues& nodeSettings, const CStr& name, const CStr& id) {

    TiXmlElement* entity = AddElement(nodeElement, "entity");

    entity->SetAttribute("name", name.data());
    entity->SetAttribute("id", id.data());
    entity->SetAttribute("meshFile", GetMeshFileName(GetMeshName(node, nodeSettings), false).data());
    CopySetting(entity, "static", nodeSettings, Key::kIsStatic);
    CopySetting(entity, "renderQueue", nodeSettings, Key::kRenderQueue);
    INode* hostNode = node->GetMaxNode();
    entity->SetAttribute("castShadows", (hostNode->CastShadows() ? Word::kTrue : Word::kFalse).data());
    entity->SetAttribute("receiveShadows", (hostNode->RcvShadows() ? Word::kTrue : Word::kFalse).data());

    AddBufferElement("vertexBuffer", nodeSettings, entity);
    AddBufferElement("indexBuffer", nodeSettings, entity);
}

void TavrelSceneExporter::WriteLight(TiXmlElement* nodeElement, IGameNode* node, const CStr& name, const CStr& id) {
    const ObjectState& state = node->GetMaxNode()->EvalWorldState(0, TRUE);
    auto* lightObject = dynamic_cast<LightObject*>(state.obj);
    if (!lightObject) return;
    LightState light;
    Interval valid = FOREVER;
    lightObject->EvalLightState(0, valid, &light);

    TiXmlElement* element = AddNamedElement(nodeElement, "light", name, id);
    const char* type = LightTypeName(light.type);
    element->SetAttribute("type", type);
    if (node->IsNodeHidden()) element->SetAttribute("visible", Word::kFalse.data());
    if (!light.shadow) element->SetAttribute("castShadows", Word::kFalse.data());

    AddDiffuseColourElement(element, light.color.r, light.color.g, light.color.b);
    // Only a light that fades out in the host ends anywhere: it shines at full
    // strength up to the end of its far attenuation and no further. Without
    // the element the engine's light reaches the whole scene. Every term is
    // written, as the engine's loader reads a missing one as 0, and constant
    // 0 with linear 0 and quadratic 0 divides by zero.
    if (light.useAtten) {
        TiXmlElement* attenuation = AddElement(element, "lightAttenuation");
        SetNumberAttribute(attenuation, "range", light.attenEnd * settings.scale);
        attenuation->SetAttribute("constant", "1");
        attenuation->SetAttribute("linear", "0");
        attenuation->SetAttribute("quadratic", "0");
    }
    if (CStr(type) == "spot") {
        TiXmlElement* range = AddElement(element, "lightRange");
        const float inner = light.hotsize * kDegreesToRadians;
        const float outer = light.fallsize * kDegreesToRadians;
        SetNumberAttribute(range, "inner", inner);
        SetNumberAttribute(range, "outer", outer);
    }
}

void TavrelSceneExporter::WriteCamera(TiXmlElement* nodeElement, IGameNode* /*node*/, IGameObject* object,
                                      const CStr& name, const CStr& id) {
    TiXmlElement* element = AddNamedElement(nodeElement, "camera", name, id);
    auto* cameraObject = dynamic_cast<CameraObject*>(object ? object->GetMaxObject() : nullptr);
    if (!cameraObject) return;
    CameraState camera;
    Interval valid = FOREVER;
    cameraObject->EvalCameraState(0, valid, &camera);

    SetNumberAttribute(element, "fov", camera.fov);
    if (camera.isOrtho) element->SetAttribute("projectionType", "orthographic");
    AddClippingElement(element, camera.hither * settings.scale, camera.yon * settings.scale);
}

}  // namespace Tavrel
