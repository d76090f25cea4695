// The scene document: its root attributes and user data, the environment,
// the simulator settings of the physics document, and the start of the node
// tree. Saved whole, with the bindings document when it has bindings.
#include <map>
#include <vector>

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "NodeInfo.h"
#include "NodeReferences.h"
#include "interface.h"
#include "node_lookups.h"
#include "node_lookups.h"
#include "PhysicsBody.h"
#include "messages.h"
#include "resource.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

constexpr PROPID kAuthorProperty = 4;

// The contact group set-ups that are stored, in the order of their numbers,
// from 1 up to `count`. Only the stored keys are visited: a count far beyond
// them (it may be as large as an int) must not loop over absent keys.
std::map<int, CStr> StoredContactGroupSetups(const KeyedValues& settings, int count) {
    std::map<int, CStr> setups;
    for (const KeyedValue& entry : settings.entries) {
        const int number = ParseTrailingNumber(entry.key);
        if (number < 1 || number > count) continue;
        CStr key;
        key.printf(KeyFormat::kContactGroupSetup.data(), number);
        // The key a look-up by number would find (no other text, no leading
        // zero); the first entry of a key is the one it finds.
        if (EqualsNoCase(key, entry.key)) setups.emplace(number, entry.value);
    }
    return setups;
}

// Copies a scene setting to an attribute when the setting is present.
// The IGame node of the host node that a scene setting names, with its
// object's data initialised; null when the setting or the node is missing.
IGameNode* NamedNode(TavrelSceneExporter& exporter, const CStr& key, INode** hostNode = nullptr) {
    CStr name;
    if (!exporter.sceneSettings.Get(key, name)) return nullptr;
    INode* node = exporter.hostInterface->GetINodeByName(name.data());
    if (hostNode) *hostNode = node;
    return node ? exporter.scene->GetIGameNode(node) : nullptr;
}

IGameObject* InitializedObject(IGameNode* node) {
    IGameObject* object = node->GetIGameObject();
    if (object) object->InitializeData();
    return object;
}

}  // namespace

void TavrelSceneExporter::BuildScene() {
    sceneElement = sceneDocument.LinkEndChild(new TiXmlElement("scene"))->ToElement();
    bindingsElement = bindingsDocument.LinkEndChild(new TiXmlElement("bindings"))->ToElement();

    WriteSceneAttributes();
    WriteEnvironment();
    WriteNodes();
}

bool TavrelSceneExporter::HasBindings() const { return bindingsElement && bindingsElement->FirstChild(); }

void TavrelSceneExporter::SaveScene() {
    SaveDocument(sceneDocument, fileName);
    if (HasBindings()) SaveDocument(bindingsDocument, GetBindingsFileName(fileName));
    ReleaseSceneDocument();
}

void TavrelSceneExporter::ReleaseSceneDocument() {
    // Nothing reads the scene document once it is saved; kept, it would take
    // its memory, large with many animated nodes, through every conversion.
    sceneDocument.Clear();
    sceneElement = nodesElement = externalsElement = environmentElement = nullptr;
    skyBoxElement = skyDomeElement = skyPlaneElement = terrainElement = nullptr;
    parentElements.clear();
    parentNodes.clear();
}

void TavrelSceneExporter::WriteSceneAttributes() {
    sceneElement->SetAttribute("formatVersion", "1.0");
    CopySetting(sceneElement, "id", sceneSettings, Key::kId);
    CopySetting(sceneElement, "sceneManager", sceneSettings, Key::kSceneManager);
    sceneElement->SetAttribute("upAxis", (settings.zUp ? Word::UpAxis::kZ : Word::UpAxis::kY).data());
    sceneElement->SetAttribute("minOgreVersion", "1.4");
    CStr author = GetSceneFileProperty(kAuthorProperty);
    if (author.isNull()) author = LoadResourceString(IDS_EXPORTER_AUTHOR_LINE);
    sceneElement->SetAttribute("author", author.data());

    WriteUserData(sceneSettings, sceneElement, sceneSettingsText);

    if (settings.physicsExportType != ExportSettings::kPhysicsOpal) return;
    TiXmlElement* simulator = physics.GetSimulatorInfo();
    if (!simulator) return;
    SetNumberAttribute(simulator, "unitsPerMeter", settings.unitsPerMeter);
    CStr spaceType;
    bool hasSpaceType = sceneSettings.Get(Key::kPhysicsSpaceType, spaceType);
    if (hasSpaceType) simulator->SetAttribute("spaceType", spaceType.data());
    if (hasSpaceType && EqualsNoCase(spaceType, "hash")) {
        CopySetting(simulator, "hashMinLevel", sceneSettings, Key::kPhysicsSpaceHashMinLevel);
        CopySetting(simulator, "hashMaxLevel", sceneSettings, Key::kPhysicsSpaceHashMaxLevel);
    }
    if (hasSpaceType && EqualsNoCase(spaceType, "octree"))
        CopySetting(simulator, "octreeDepth", sceneSettings, Key::kPhysicsSpaceOctreeDepth);

    CStr count;
    if (!sceneSettings.Get(Key::kContactGroupSetupCount, count)) return;
    TiXmlElement* groups = AddElement(simulator, "ContactGroups");
    for (const auto& numbered : StoredContactGroupSetups(sceneSettings, ParseInt(count)))
        AddContactGroupSetup(groups, numbered.second, sceneSettings);
}

void TavrelSceneExporter::WriteEnvironment() {
    environmentElement = AddElement(sceneElement, "environment");
    WriteClipping();
    WriteFog();

    Interval valid = FOREVER;
    Point3 ambient = hostInterface->GetAmbient(0, valid);
    AddColourElement(environmentElement, "colourAmbient", ambient.x, ambient.y, ambient.z);
    Point3 background = hostInterface->GetBackGround(0, valid);
    AddColourElement(environmentElement, "colourBackground", background.x, background.y, background.z);

    CStr technique;
    if (sceneSettings.Get(Key::kShadowTechnique, technique)) WriteShadows(technique);
}

void TavrelSceneExporter::WriteClipping() {
    float nearDistance = 0, farDistance = -1;
    CStr value;
    if (sceneSettings.Get(Key::kEnvironmentNear, value)) nearDistance = ParseFloat(value) * settings.scale;
    if (sceneSettings.Get(Key::kEnvironmentFar, value)) farDistance = ParseFloat(value) * settings.scale;

    INode* boxNode = nullptr;
    if (IGameNode* box = NamedNode(*this, Key::kEnvironmentBox, &boxNode)) {
        // The box only measures the far distance; it is no node of the scene.
        excludedNodes.push_back(boxNode);
        Box3 bounds;
        if (GetMeshBoundingBox(InitializedObject(box), bounds))
            farDistance = GetAverageHalfExtent(bounds) * settings.scale;
    }

    if (nearDistance >= 0 && farDistance > nearDistance)
        AddClippingElement(environmentElement, nearDistance, farDistance);
}

void TavrelSceneExporter::WriteFog() {
    StdFog* fog = nullptr;
    for (int i = 0; i < hostInterface->NumAtmospheric() && !fog; ++i) {
        Atmospheric* effect = hostInterface->GetAtmospheric(i);
        if (effect && effect->ClassID() == FOG_CLASS_ID) fog = dynamic_cast<StdFog*>(effect);
    }
    if (!fog) return;

    TiXmlElement* element = AddElement(environmentElement, "fog");
    Color colour = fog->GetColor(0);
    AddDiffuseColourElement(element, colour.r, colour.g, colour.b);
    // Layered fog has no range the engine could use.
    if (fog->GetType() != 0) return;

    CStr mode = Word::FogMode::kLinear;
    sceneSettings.Get(Key::kFogMode, mode);
    element->SetAttribute("mode", mode.data());
    SetNumberAttribute(element, "linearStart", fog->GetNear(0));
    SetNumberAttribute(element, "linearEnd", fog->GetFar(0));
    CopySetting(element, "expDensity", sceneSettings, Key::kFogExpDensity);
}

void TavrelSceneExporter::WriteShadows(const CStr& technique) {
    TiXmlElement* shadows = AddElement(environmentElement, "shadows");
    shadows->SetAttribute("technique", technique.data());
    CopySetting(shadows, "selfShadow", sceneSettings, Key::kSelfShadow);

    CStr value;
    if (sceneSettings.Get(Key::kShadowColor, value)) {
        std::array<float, 3> colour = ParseVector3(value);
        AddColourElement(shadows, "colourShadow", colour[0], colour[1], colour[2]);
    }

    if (sceneSettings.Has(Key::kShadowTextureSize) || sceneSettings.Has(Key::kShadowTextureCount)) {
        TiXmlElement* textures = AddElement(shadows, "shadowTextures");
        CopySetting(textures, "size", sceneSettings, Key::kShadowTextureSize);
        CopySetting(textures, "count", sceneSettings, Key::kShadowTextureCount);
    }

    INode* planeNode = nullptr;
    IGameNode* plane = NamedNode(*this, Key::kShadowPlane, &planeNode);
    bool hasCameraType = sceneSettings.Has(Key::kShadowCameraType);
    if (!hasCameraType && !planeNode) return;

    TiXmlElement* setup = AddElement(shadows, "shadowCameraSetup");
    CopySetting(setup, "type", sceneSettings, Key::kShadowCameraType);
    PlaneValues values;
    if (plane && GetFirstFacePlane(InitializedObject(plane), true, values)) SetPlaneAttributes(setup, values);
    if (planeNode && !hasCameraType) setup->SetAttribute("type", Word::ShadowCamera::kPlaneOptimal.data());
}

void TavrelSceneExporter::PrepareWritingOrder() {
    std::vector<NodeReference> references;
    CollectBonesAndReferences(references);
    std::vector<INode*> topLevel;
    CollectTopLevelNodes(topLevel, (options & 1) != 0);
    topNodes.clear();
    for (INode* node : topLevel)
        if (IGameNode* gameNode = scene->GetIGameNode(node)) topNodes.push_back(gameNode);
    siblingTies = GroupBySiblings(topNodes, references);
    OrderNamedNodesFirst(topNodes, nullptr, siblingTies);
}

void TavrelSceneExporter::WriteNodes() {
    for (IGameNode* node : topNodes) WriteNode(node);
}

void TavrelSceneExporter::CollectSkinBones() {
    for (const auto& prepared : nodeInfos) {
        IGameNode* node = scene->GetIGameNode(prepared.first);
        IGameObject* object = node ? node->GetIGameObject() : nullptr;
        if (IGameSkin* skin = object && object->GetIGameType() == IGameObject::IGAME_MESH ? object->GetIGameSkin()
                                                                                          : nullptr)
            for (int i = 0; i < skin->GetTotalBoneCount(); ++i)
                if (INode* bone = skin->GetBone(i)) skinBones.emplace(bone, prepared.first);
    }
}

void TavrelSceneExporter::CollectBonesAndReferences(std::vector<NodeReference>& references) {
    // Known before the first node is written, so that neither depends on
    // the order of the nodes.
    CollectSkinBones();
    for (const auto& prepared : nodeInfos) {
        IGameNode* node = scene->GetIGameNode(prepared.first);
        if (!node) continue;
        if (INode* target = GetNamedTarget(node, *this)) references.push_back({prepared.first, target});
    }
    CollectAimedAtBones(references);
}

void TavrelSceneExporter::CollectAimedAtBones(const std::vector<NodeReference>& references) {
    // A bone that aims at another is written only when it is written itself.
    std::map<INode*, std::vector<INode*>> aimsOfBones;
    std::vector<INode*> aimedAt;
    for (const NodeReference& reference : references) {
        if (!skinBones.count(reference.to)) continue;
        const auto tracker = nodeInfos.find(reference.from);
        IGameNode* node = scene->GetIGameNode(reference.from);
        const bool trackerWritten = !skinBones.count(reference.from) ||
                                    (node && tracker != nodeInfos.end() &&
                                     CarriesWrittenObject(node, tracker->second->settings));
        if (!trackerWritten)
            aimsOfBones[reference.from].push_back(reference.to);
        else
            aimedAt.push_back(reference.to);
    }
    while (!aimedAt.empty()) {
        INode* bone = aimedAt.back();
        aimedAt.pop_back();
        if (!aimedAtBones.insert(bone).second) continue;
        if (const auto aims = aimsOfBones.find(bone); aims != aimsOfBones.end())
            aimedAt.insert(aimedAt.end(), aims->second.begin(), aims->second.end());
    }
}

TiXmlElement* TavrelSceneExporter::GetNodesElement() {
    if (!nodesElement) {
        nodesElement = AddElement(sceneElement, "nodes");
        // "nodes" is the bottom of the stack, also when a model's element was
        // pushed before the first scene node was written.
        parentElements.insert(parentElements.begin(), nodesElement);
    }
    return parentElements.back();
}

}  // namespace Tavrel
