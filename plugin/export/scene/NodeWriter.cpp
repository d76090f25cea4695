// The node writer: what a node is, its "node" element with transform,
// targets and user data, its object, and its children in the order its
// settings ask for.
#include "NodeWriter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "NodeInfo.h"
#include "NodeReferences.h"
#include "ObjectPlacement.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "PhysicsBody.h"
#include "PhysicsNodes.h"
#include "SceneObjects.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "messages.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

constexpr Class_ID kJointObjectClass(0x754274C6, 0x4B6750EB);
constexpr Class_ID kAttractorObjectClass(0x5FCC6503, 0x41095B28);
constexpr Class_ID kLookAtConstraintClass(LOOKAT_CONSTRAINT_CLASS_ID, 0);
constexpr Class_ID kLookAtControllerClass(LOOKAT_CONTROL_CLASS_ID, 0);

// Single-precision value of the turn that lights and cameras get.
constexpr float kHalfPi = 1.5707964f;

// What a node is, by its settings and its object's class.
enum class NodeKind {
    Model,
    External,
    Terrain,
    SkyBox,
    SkyDome,
    SkyPlane,
    ModelInstance,
    Spring,
    Joint,
    Attractor,
    Gravity,
    RaySensor,
    Plain,
};

struct TypeWordKind {
    const CStr& word;
    NodeKind kind;
};

// Type words that decide before the object's class is looked at.
const TypeWordKind kLeadingTypeWords[] = {
    {Word::ObjectType::kExternal, NodeKind::External},     {Word::ObjectType::kTerrain, NodeKind::Terrain},
    {Word::ObjectType::kSkyBox, NodeKind::SkyBox},         {Word::ObjectType::kSkyDome, NodeKind::SkyDome},
    {Word::ObjectType::kSkyPlane, NodeKind::SkyPlane},     {Word::ObjectType::kModelInstance, NodeKind::ModelInstance},
};

const CStr kSpringWord{"spring"};
const CStr kGravityWord{"gravity"};
const CStr kRaySensorWord{"raysensor"};
const CStr kPhysicsWord{"physics"};
const CStr kLookWord{"look"};

NodeKind ClassifyNode(const CStr& type, bool isModel, IGameObject* object, int physicsExportType) {
    if (isModel) return NodeKind::Model;
    for (const TypeWordKind& entry : kLeadingTypeWords)
        if (EqualsNoCase(type, entry.word)) return entry.kind;
    if (EqualsNoCase(type, kSpringWord) && physicsExportType != ExportSettings::kPhysicsNone) return NodeKind::Spring;
    Object* hostObject = object ? object->GetMaxObject() : nullptr;
    Class_ID objectClass = hostObject ? hostObject->ClassID() : Class_ID();
    if (objectClass == kJointObjectClass) return NodeKind::Joint;
    if (objectClass == kAttractorObjectClass) return NodeKind::Attractor;
    if (EqualsNoCase(type, kGravityWord)) return NodeKind::Gravity;
    if (EqualsNoCase(type, kRaySensorWord)) return NodeKind::RaySensor;
    return NodeKind::Plain;
}

CStr SettingOr(const KeyedValues& values, const CStr& key, const CStr& fallback) {
    CStr value = fallback;
    values.Get(key, value);
    return value;
}

// The rotation controller of the node's transform controller, or none.
Control* RotationController(IGameNode* node) {
    Control* transform = node->GetMaxNode()->GetTMController();
    return transform ? transform->GetRotationController() : nullptr;
}

// Case-insensitive order of texts, as the runtime compares them: ASCII
// letters folded to lower case, bytes unsigned.
int CompareNoCase(const CStr& a, const CStr& b) {
    const int length = std::min(a.Length(), b.Length());
    for (int i = 0; i < length; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.Length() - b.Length();
}

// What a node's element holds beside its transform: the object its type
// setting names, else the one its object's kind gives.
enum class Attached { Nothing, ParticleSystem, BillboardSet, Plane, Entity, Light, Camera };

struct TypeWordAttached {
    const CStr& word;
    Attached attached;
};
const TypeWordAttached kAttachedByTypeWord[] = {
    {Word::ObjectType::kEmpty, Attached::Nothing},
    {Word::ObjectType::kParticleSystem, Attached::ParticleSystem},
    {Word::ObjectType::kBillboardSet, Attached::BillboardSet},
    {Word::ObjectType::kPlane, Attached::Plane},
};

struct ObjectTypeAttached {
    int objectType;
    Attached attached;
};
const ObjectTypeAttached kAttachedByObjectType[] = {
    {IGameObject::IGAME_MESH, Attached::Entity},
    {IGameObject::IGAME_LIGHT, Attached::Light},
    {IGameObject::IGAME_CAMERA, Attached::Camera},
};

Attached AttachedObject(const CStr& type, int objectType) {
    // A bone object is the rig's drawing of a bone, whatever the node's type.
    if (objectType == IGameObject::IGAME_BONE) return Attached::Nothing;
    for (const TypeWordAttached& entry : kAttachedByTypeWord)
        if (EqualsNoCase(type, entry.word)) return entry.attached;
    for (const ObjectTypeAttached& entry : kAttachedByObjectType)
        if (objectType == entry.objectType) return entry.attached;
    return Attached::Nothing;
}

int ObjectType(IGameObject* object) { return object ? object->GetIGameType() : IGameObject::IGAME_UNKNOWN; }

// The node's type text: "type", else "graphicsType", else empty.
CStr NodeTypeText(const KeyedValues& nodeSettings) {
    CStr type = SettingOr(nodeSettings, Key::kGraphicsType, "");
    nodeSettings.Get(Key::kType, type);
    return type;
}

bool IsModelNode(const KeyedValues& nodeSettings) {
    CStr isModel;
    return nodeSettings.Get(Key::kIsModel, isModel) && ParseBool(isModel);
}

bool IsLightOrCamera(IGameObject* object) {
    return object && (object->GetIGameType() == IGameObject::IGAME_LIGHT ||
                      object->GetIGameType() == IGameObject::IGAME_CAMERA);
}

// A number of an offset for the user to type: to the millionth, the
// rounding noise of a transform relative to another (8.7e-08 for 0) gone.
CStr OffsetNumber(float value) {
    const double rounded = std::round(static_cast<double>(value) * 1e6) / 1e6 + 0.0;
    // Far from the origin the millionths are no digits of a float.
    if (!(std::fabs(rounded) < 1e9)) return FloatToString(value);
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 6).ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return CStr(std::string(buffer, end));
}

}  // namespace

ChildSorting ParseChildSorting(const CStr& value) {
    if (EqualsNoCase(value, Word::ChildSorting::kName)) return ChildSorting::Name;
    if (EqualsNoCase(value, Word::ChildSorting::kId)) return ChildSorting::Id;
    if (EqualsNoCase(value, Word::ChildSorting::kIdNumber)) return ChildSorting::IdNumber;
    if (EqualsNoCase(value, Word::ChildSorting::kChildOrder)) return ChildSorting::ChildOrder;
    return ChildSorting::None;
}

void SortChildren(std::vector<ChildSortEntry>& children, ChildSorting sorting) {
    auto by = [&children](auto less) { std::stable_sort(children.begin(), children.end(), less); };
    switch (sorting) {
        case ChildSorting::None:
            std::reverse(children.begin(), children.end());
            break;
        case ChildSorting::Name:
            by([](const ChildSortEntry& a, const ChildSortEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
            break;
        case ChildSorting::Id:
            by([](const ChildSortEntry& a, const ChildSortEntry& b) { return CompareNoCase(a.idText, b.idText) < 0; });
            break;
        case ChildSorting::IdNumber:
            by([](const ChildSortEntry& a, const ChildSortEntry& b) { return a.idNumber < b.idNumber; });
            break;
        case ChildSorting::ChildOrder:
            by([](const ChildSortEntry& a, const ChildSortEntry& b) { return a.childOrder < b.childOrder; });
            break;
    }
}

IGameNode* GetLookAtTargetNode(IGameNode* node, TavrelSceneExporter& exporter) {
    Control* rotation = RotationController(node);
    if (!rotation || rotation->ClassID() != kLookAtConstraintClass) return nullptr;
    auto* constraint = dynamic_cast<ILookAtConstRotation*>(rotation);
    if (!constraint || constraint->GetNumTargets() < 1) return nullptr;
    INode* target = constraint->GetNode(0);
    return target ? exporter.scene->GetIGameNode(target) : nullptr;
}

Point3 GetExportAxis(int axis, const TavrelSceneExporter& exporter) {
    switch (axis) {
        case 0: return exporter.axisX;
        case 1: return exporter.axisY;
        case 2: return exporter.axisZ;
        default: return Point3();
    }
}

Quat GetSkyRotation(IGameNode* node, const TavrelSceneExporter& exporter) {
    GMatrix world = node->GetWorldTM(0);
    FixMirroredMatrix(world);
    Quat rotation = RotationOf(world);
    // The engine's skies stand along their own Y axis: for Z up a quarter
    // turn about X first stands the sky up along the node's Z, and then the
    // node turns it (the new factor on the left, as for lights and cameras;
    // on the right it would turn about the node's X instead).
    if (exporter.settings.zUp) rotation = Quat(AngAxis(Point3(1, 0, 0), -kHalfPi)) * rotation;
    return rotation;
}

Box3 GetExportMeshBoundingBox(IGameNode* node, IGameObject* object, const TavrelSceneExporter& exporter) {
    IGameMesh* mesh = AsMesh(object);
    if (!mesh) return Box3();
    // The mesh as the node holds it (its object offset and mirror), turned
    // into the export's axes.
    Matrix3 m = ObjectPlacement::InHostAxes(node).Transform();
    if (!exporter.settings.zUp) m = m * RotateXMatrix(kHalfPi);
    return mesh->GetMaxMesh()->getBoundingBox(&m);
}

void TavrelSceneExporter::WriteNode(IGameNode* node) {
    auto record = nodeInfos.find(node->GetMaxNode());
    if (record == nodeInfos.end() || !record->second) return;
    const KeyedValues& nodeSettings = record->second->settings;
    if (IsIgnoredNode(SettingOr(nodeSettings, Key::kType, ""), node->GetMaxNode())) return;
    const NodeBeingWritten naming(node->GetName());

    // What hangs under a bone that is no scene node is written under the
    // nearest node that is.
    bool handled = false;
    TiXmlElement* element = nullptr;
    if (IsSceneNode(node, nodeSettings)) {
        element = WriteNodeObject(node, handled, nodeSettings);
        NoteHeldUnderBone(node);
    }
    if (handled || !WalksIntoChildren(nodeSettings)) return;

    if (element) {
        parentElements.push_back(element);
        parentNodes.push_back(node);
    }
    for (IGameNode* child : ChildrenInWritingOrder(node, nodeSettings)) WriteNode(child);
    if (element) {
        parentElements.pop_back();
        parentNodes.pop_back();
    }
}

void TavrelSceneExporter::CollectMeshNodes(IGameNode* node, std::vector<MeshNode>& meshNodes) {
    // The walk of WriteNode, without writing: each node that WriteNode will
    // give an entity, in the order it will.
    auto record = nodeInfos.find(node->GetMaxNode());
    if (record == nodeInfos.end() || !record->second) return;
    const KeyedValues& nodeSettings = record->second->settings;
    const CStr type = NodeTypeText(nodeSettings);
    if (IsIgnoredNode(SettingOr(nodeSettings, Key::kType, ""), node->GetMaxNode())) return;
    if (IsSceneNode(node, nodeSettings)) {
        IGameObject* object = node->GetIGameObject();
        const NodeKind kind = ClassifyNode(type, IsModelNode(nodeSettings), object, settings.physicsExportType);
        const Attached attached = AttachedObject(type, ObjectType(object));
        const bool writesElement = kind == NodeKind::Plain || kind == NodeKind::Model;
        // A physics node has a body and no node element to hold an entity.
        if (writesElement && attached == Attached::Entity && !EqualsNoCase(type, kPhysicsWord))
            meshNodes.push_back({node});
        // The kinds that write their children themselves, or none of them.
        if (!writesElement || attached == Attached::BillboardSet) return;
    }
    if (!WalksIntoChildren(nodeSettings)) return;
    for (IGameNode* child : ChildrenInWritingOrder(node, nodeSettings)) CollectMeshNodes(child, meshNodes);
}

bool TavrelSceneExporter::WalksIntoChildren(const KeyedValues& nodeSettings) {
    CStr ignoreChildren;
    return !(nodeSettings.Get(Key::kIgnoreChildren, ignoreChildren) && ParseBool(ignoreChildren));
}

std::vector<IGameNode*> TavrelSceneExporter::ChildrenInWritingOrder(IGameNode* node, const KeyedValues& nodeSettings) {
    std::vector<ChildSortEntry> entries;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        IGameNode* child = node->GetNodeChild(i);
        if (!child) continue;
        ChildSortEntry entry;
        entry.node = child;
        entry.name = child->GetName();
        entry.idNumber = child->GetNodeID();
        entry.idText = IntToString(entry.idNumber);
        auto childRecord = nodeInfos.find(child->GetMaxNode());
        if (childRecord != nodeInfos.end() && childRecord->second) {
            const KeyedValues& childSettings = childRecord->second->settings;
            CStr value;
            if (childSettings.Get(Key::kId, value)) {
                entry.idText = value;
                entry.idNumber = ParseInt(value);
            }
            if (childSettings.Get(Key::kChildOrder, value)) entry.childOrder = ParseInt(value);
        }
        entries.push_back(entry);
    }
    SortChildren(entries, ParseChildSorting(SettingOr(nodeSettings, Key::kChildSorting, "")));
    std::vector<IGameNode*> children;
    children.reserve(entries.size());
    for (const ChildSortEntry& entry : entries) children.push_back(entry.node);
    OrderNamedNodesFirst(children, node->GetMaxNode(), siblingTies);
    return children;
}

CStr TavrelSceneExporter::GetWrittenNodeName(INode* node) {
    auto record = nodeInfos.find(node);
    if (record == nodeInfos.end() || !record->second) return node->GetName();
    return SettingOr(record->second->settings, Key::kName, node->GetName());
}

GMatrix TavrelSceneExporter::GetPlacedTransform(IGameNode* node) {
    IGameNode* under = parentNodes.empty() ? nullptr : parentNodes.back();
    if (under) return GetRelativeTransform(node, under, 0);
    GMatrix world = node->GetWorldTM(0);
    FixMirroredMatrix(world);
    return world;
}

void TavrelSceneExporter::NoteHeldUnderBone(IGameNode* node) {
    INode* host = node->GetMaxNode();
    INode* parent = host->GetParentNode();
    const auto bone = parent ? skinBones.find(parent) : skinBones.end();
    if (bone == skinBones.end() || !writtenNodes.count(host)) return;
    // A bone of the rig that no skin uses and that holds nothing written
    // leaves a program nothing to attach: no line.
    if (ObjectType(node->GetIGameObject()) == IGameObject::IGAME_BONE && !SubtreeCarriesWrittenObject(node)) return;
    IGameNode* boneNode = scene->GetIGameNode(parent);
    if (!boneNode) return;
    // The engine's bone stands where the host's does, in the export's axes:
    // the node's transform relative to it is the tag point's offset.
    const GMatrix offset = GetRelativeTransform(node, boneNode, 0);
    const Point3 position = offset.Translation() * settings.scale;
    // The engine's orientation is the inverse of the host's rotation.
    const Quat orientation = RotationOf(offset).Inverse();
    CStr under;
    if (!parentNodes.empty())
        under.printf(LoadResourceString(IDS_HELD_UNDER_NODE), GetWrittenNodeName(parentNodes.back()->GetMaxNode()).data());
    else
        under = LoadResourceString(IDS_HELD_AT_TOP);
    CStr line;
    line.printf(LoadResourceString(IDS_NODE_HELD_UNDER_BONE), GetWrittenNodeName(host).data(), parent->GetName(),
                GetWrittenNodeName(bone->second).data(), under.data(), OffsetNumber(position.x).data(),
                OffsetNumber(position.y).data(), OffsetNumber(position.z).data(), OffsetNumber(orientation.w).data(),
                OffsetNumber(orientation.x).data(), OffsetNumber(orientation.y).data(),
                OffsetNumber(orientation.z).data());
    heldUnderBones.push_back(line);
}

bool TavrelSceneExporter::IsSceneNode(IGameNode* node, const KeyedValues& nodeSettings) {
    // A skin's bone is part of its mesh's skeleton. One that carries an
    // object (a skinned mesh that is its own bone, a sword rigged as a bone)
    // or a physics body (a ragdoll's limb) is written with it, where the host
    // has it, like any node under a bone; so is one that a written node aims
    // at, which its target element then names.
    INode* host = node->GetMaxNode();
    return !skinBones.count(host) || aimedAtBones.count(host) || CarriesWrittenObject(node, nodeSettings);
}

bool TavrelSceneExporter::SubtreeCarriesWrittenObject(IGameNode* node) {
    const auto record = nodeInfos.find(node->GetMaxNode());
    if (record != nodeInfos.end() && record->second && CarriesWrittenObject(node, record->second->settings))
        return true;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (IGameNode* child = node->GetNodeChild(i); child && SubtreeCarriesWrittenObject(child)) return true;
    return false;
}

bool TavrelSceneExporter::CarriesWrittenObject(IGameNode* node, const KeyedValues& nodeSettings) {
    IGameObject* object = node->GetIGameObject();
    const CStr type = NodeTypeText(nodeSettings);
    return ClassifyNode(type, IsModelNode(nodeSettings), object, settings.physicsExportType) != NodeKind::Plain ||
           AttachedObject(type, ObjectType(object)) != Attached::Nothing ||
           IsPhysicsBody(nodeSettings, settings.physicsExportType);
}

bool TavrelSceneExporter::IsWrittenBeside(INode* target, const TiXmlElement* element, INode* tracker,
                                          bool tracks) {
    const auto written = writtenNodes.find(target);
    if (written == writtenNodes.end()) return false;
    const TiXmlDocument* document = element->GetDocument();
    if (written->second == document) return true;
    if (tracks) {
        CStr line;
        line.printf(LoadResourceString(IDS_TRACK_TARGET_ELSEWHERE), tracker->GetName(), target->GetName(),
                    DocumentFileName(written->second).data());
        leftOutReferences.push_back(line);
    }
    return false;
}

TiXmlElement* TavrelSceneExporter::WriteNodeObject(IGameNode* node, bool& handled, const KeyedValues& nodeSettings) {
    IGameObject* object = node->GetIGameObject();
    if (object) object->InitializeData();
    const CStr type = NodeTypeText(nodeSettings);

    handled = true;
    switch (ClassifyNode(type, IsModelNode(nodeSettings), object, settings.physicsExportType)) {
        case NodeKind::Model:
            handled = false;
            return WriteModelNode(node, object, nodeSettings, type, handled);
        case NodeKind::External: WriteExternal(*this, node, nodeSettings); return nullptr;
        case NodeKind::Terrain: WriteTerrain(nodeSettings, *this, node); return nullptr;
        case NodeKind::SkyBox: WriteSkyBox(*this, node, object, nodeSettings); return nullptr;
        case NodeKind::SkyDome: WriteSkyDome(*this, node, object, nodeSettings); return nullptr;
        case NodeKind::SkyPlane: WriteSkyPlane(*this, node, object, nodeSettings); return nullptr;
        case NodeKind::ModelInstance: return WriteModelInstance(nodeSettings, node);
        case NodeKind::Spring: WriteSpringMotor(*this, node, nodeSettings); return nullptr;
        case NodeKind::Joint: WriteJoint(object, *this, node, nodeSettings); return nullptr;
        case NodeKind::Attractor: WriteAttractorMotor(object, node, *this, nodeSettings); return nullptr;
        case NodeKind::Gravity: WriteGravity(node, *this); return nullptr;
        case NodeKind::RaySensor: WriteRaySensor(node, *this, nodeSettings); return nullptr;
        case NodeKind::Plain: break;
    }
    handled = false;
    return WriteNodeElement(type, node, object, nodeSettings, handled, nullptr, nullptr, nullptr, 0);
}

TiXmlElement* TavrelSceneExporter::WriteNodeElement(const CStr& typeText, IGameNode* node, IGameObject* object,
                                                    const KeyedValues& nodeSettings, bool& handled,
                                                    TiXmlElement* element, TiXmlElement* physicsParent,
                                                    TiXmlElement* bindingsParent, int flags) {
    INode* hostNode = node->GetMaxNode();

    // The centre of the object's box in the node's frame and in the export's
    // axes, where a physics body of a simple shape sits.
    Point3 boxCentre;
    if (Object* hostObject = object ? object->GetMaxObject() : nullptr) {
        const ObjectPlacement placement = ObjectPlacement::InHostAxes(node);
        Matrix3 placed = placement.Transform();
        Box3 box;
        hostObject->GetDeformBBox(0, box, placement.IsIdentity() ? nullptr : &placed);
        // (+0 keeps a centre of 0 from turning into -0.)
        if (!box.IsEmpty())
            boxCentre = HostToExportAxes((box.pmin + box.pmax) * 0.5f, settings.zUp) + Point3(0, 0, 0);
    }

    const CStr name = SettingOr(nodeSettings, Key::kName, node->GetName());
    const CStr id = SettingOr(nodeSettings, Key::kId, IntToString(node->GetNodeID()));

    GMatrix world = node->GetWorldTM(0);
    FixMirroredMatrix(world);
    const GMatrix local = GetPlacedTransform(node);
    const Point3 position = local.Translation() * settings.scale;
    const Point3 scaling = ScaleOf(local);
    Quat rotation = RotationOf(local);
    // The engine's lights and cameras look down their node's -Z axis, as the
    // host's do; in Y-up axes that axis needs a quarter turn back. (Engines
    // whose lights shone down +Z gave lights a further half turn, which here
    // would make them shine backwards.)
    if (IsLightOrCamera(object) && !settings.zUp) rotation = Quat(AngAxis(Point3(1, 0, 0), kHalfPi)) * rotation;

    if (EqualsNoCase(typeText, kPhysicsWord)) {
        element = nullptr;
    } else {
        if (!element) element = AddElement(GetNodesElement(), "node");
        writtenNodes[hostNode] = element->GetDocument();
        element->SetAttribute("name", name.data());
        element->SetAttribute("id", id.data());
        element->SetAttribute("isTarget", (node->IsTarget() ? Word::kTrue : Word::kFalse).data());
        CStr visibility;
        if (nodeSettings.Get(Key::kVisibility, visibility)) element->SetAttribute("visibility", visibility.data());
        if (!(flags & kNoPlacement)) {
            AddVectorElement(element, "scale", scaling.x, scaling.y, scaling.z);
            AddVectorElement(element, "position", position.x, position.y, position.z);
        }
        AddQuaternionElement(element, rotation);
        NoteShearedNode(node, object, world, local, !(flags & kNoPlacement));

        // The engine looks a target up by name when it reads the element: it
        // is named only when it was written before into the same document
        // (the writing order sees to that wherever the nodes allow it). A
        // look target without its node still looks at where the node stands;
        // a track target without it would be dropped by the engine.
        IGameNode* lookAt = GetLookAtTargetNode(node, *this);
        if (!(flags & kNoLookTargets) && lookAt) {
            CStr targetType;
            bool look = nodeSettings.Get(Key::kTargetType, targetType) && EqualsNoCase(targetType, kLookWord);
            const bool written = IsWrittenBeside(lookAt->GetMaxNode(), element, hostNode, !look);
            if (look || written) {
                TiXmlElement* target = AddElement(element, look ? "lookTarget" : "trackTarget");
                if (written) target->SetAttribute("nodeName", GetWrittenNodeName(lookAt->GetMaxNode()).data());
                WriteLocalDirection(node, "localDirection", target);
                if (look) {
                    GMatrix targetWorld = lookAt->GetWorldTM(0);
                    FixMirroredMatrix(targetWorld);
                    Point3 at = targetWorld.Translation() * settings.scale;
                    AddVectorElement(target, "position", at.x, at.y, at.z);
                }
            }
        } else if (INode* own = hostNode->GetTarget(); own && IsLightOrCamera(object)) {
            if (IsWrittenBeside(own, element, hostNode, true)) {
                // Lights and cameras both look down their node's -Z axis.
                TiXmlElement* target = AddElement(element, "trackTarget");
                target->SetAttribute("nodeName", GetWrittenNodeName(own).data());
                AddVectorElement(target, "localDirection", 0, 0, -1);
            }
        }

        WriteNodeUserData(node, element, nodeSettings);
        WriteNodeAnimations(node, nodeSettings, element);
        if (hostNode->HasNoteTracks()) WriteNoteTracks(element, nodeSettings, hostNode);
    }

    PhysicsBody body;
    if (IsPhysicsBody(nodeSettings, settings.physicsExportType)) {
        PhysicsBodyPlacement placement;
        placement.physicsParent = physicsParent;
        placement.bindingsParent = bindingsParent;
        placement.world = world;
        placement.boxCentre = boxCentre;
        placement.hasNodeElement = element != nullptr;
        placement.noPlacement = (flags & kNoPlacement) != 0;
        body = WritePhysicsBody(*this, typeText, nodeSettings, name, placement);
    }

    switch (AttachedObject(typeText, ObjectType(object))) {
        case Attached::Nothing: break;
        case Attached::ParticleSystem:
            if (element) WriteParticleSystem(element, nodeSettings, name, id);
            break;
        case Attached::BillboardSet:
            if (element) WriteBillboardSet(element, *this, node, object, nodeSettings, name, id);
            // The set's children are its billboards.
            handled = true;
            break;
        case Attached::Plane: WritePlane(element, *this, node, object, nodeSettings, name, id, body.solid); break;
        case Attached::Entity:
            if (element || body.solid)
                WriteEntity(element, node, object, nodeSettings, name, id, body);
            break;
        case Attached::Light:
            if (element) WriteLight(element, node, name, id);
            break;
        case Attached::Camera:
            if (element) WriteCamera(element, node, object, name, id);
            break;
    }
    return element;
}

void TavrelSceneExporter::WriteLocalDirection(IGameNode* node, const char* name, TiXmlElement* parent) {
    Control* rotation = RotationController(node);
    if (!rotation) return;
    int axis = 0;
    bool flip = false;
    auto* controller = dynamic_cast<ILookatControl*>(rotation);
    auto* constraint = dynamic_cast<ILookAtConstRotation*>(rotation);
    if (controller && rotation->ClassID() == kLookAtControllerClass) {
        axis = controller->GetAxis();
        flip = controller->GetFlip() != 0;
    } else if (constraint && rotation->ClassID() == kLookAtConstraintClass) {
        axis = constraint->GetTargetAxis();
        flip = constraint->GetTargetAxisFlip() != 0;
    } else {
        return;
    }
    Point3 direction = GetExportAxis(axis, *this);
    if (flip) direction = -direction;
    AddVectorElement(parent, name, direction.x, direction.y, direction.z);
}

void TavrelSceneExporter::WriteMaterialAttribute(TiXmlElement* element, IGameMaterial* material,
                                                 const char* attributeName) {
    CStr name = GetMaterialName(material, settings.noMaterialName);
    element->SetAttribute(attributeName, name.data());
    if (IsMaterialExported(name, sceneSettings)) usedMaterials.emplace(name, material);
}

}  // namespace Tavrel
