// Joints, motors, sensors and gravity of the OPAL physics document.
#include "PhysicsNodes.h"

#include <algorithm>

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "NodeInfo.h"
#include "TavrelSceneExporter.h"
#include "node_lookups.h"
#include "PhysicsBody.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// Joint types and spring modes are matched case-insensitively against these words, so a "Hinge" or
// "BALL" setting picks the same branch as the lower-case word.
const CStr kHingeType{"hinge"};
const CStr kFixedType{"fixed"};
const CStr kBallType{"ball"};
const CStr kThresholdMode{"threshold"};
const CStr kLinearMode{"linear"};
const CStr kAngularMode{"angular"};
const CStr kLinearAndAngularMode{"linearAndAngular"};

// The sensors a body's settings can ask for, in the order they are written.
struct BodySensor {
    const CStr& flagKey;
    const CStr& nameKey;
    const char* nameSuffix;
    const char* type;
    bool hasAxis;
};
// The volume, acceleration and incline sensors are written in this order, and only the incline
// sensor gets an axis.
const BodySensor kBodySensors[] = {
    {Key::kHasVolumeSensor, Key::kVolumeSensorName, "VolumeSensor", "volume", false},
    {Key::kHasAccelerationSensor, Key::kAccelerationSensorName, "AccelerationSensor", "acceleration", false},
    {Key::kHasInclineSensor, Key::kInclineSensorName, "InclineSensor", "incline", true},
};

// The joint axis words and the row of the joint's transform they pick.
struct AxisWord {
    const char* word;
    int row;
};
const AxisWord kAxisWords[] = {{"x", 0}, {"y", 1}, {"z", 2}};

// Every public writer returns at once unless this holds, so non-OPAL exports get no joints,
// motors, sensors or gravity.
bool IsOpal(const TavrelSceneExporter& exporter) {
    return exporter.settings.physicsExportType == ExportSettings::kPhysicsOpal;
}

// An absent key counts as false, the same as a value that does not parse as true.
bool IsSetTrue(const KeyedValues& values, const CStr& key) {
    CStr value;
    return values.Get(key, value) && ParseBool(value);
}

// The fallback is kept when the key is absent, because Get leaves `value` untouched when it finds
// nothing.
CStr SettingOr(const KeyedValues& values, const CStr& key, const CStr& fallback) {
    CStr value = fallback;
    values.Get(key, value);
    return value;
}

// Callers ignore the returned element; nullptr means the element was dropped.
TiXmlElement* AddValueElement(TiXmlElement* parent, const char* name, const CStr& value) {
    // A value that reads as a number that is not finite is left out with its element.
    if (ReadsAsNonFiniteNumber(value)) {
        NoteLeftOutNumber(name, "value");
        return nullptr;
    }
    TiXmlElement* element = AddElement(parent, name);
    element->SetAttribute("value", value.data());
    return element;
}

// The properties that the joint and attractor objects publish.
class ObjectProperties {
public:
    explicit ObjectProperties(IGameObject* object)
        : container_(object ? object->GetIPropertyContainer() : nullptr) {}

    IPropertyContainer* Container() const { return container_; }
    // A flag the object does not have counts as 0.
    int Flag(const char* name) const {
        IGameProperty* property = Find(name);
        int value = 0;
        float number = 0;
        if (property && property->GetPropertyValue(value, 0)) return value;
        if (property && property->GetPropertyValue(number, 0)) return number != 0;
        return 0;
    }
    // Tries a float read first and then an integer read, so an integer property of 3 comes back as
    // 3.0f. `value` is left unchanged when it returns false.
    bool Float(const char* name, float& value) const {
        IGameProperty* property = Find(name);
        int whole = 0;
        if (property && property->GetPropertyValue(value, 0)) return true;
        if (property && property->GetPropertyValue(whole, 0)) {
            value = static_cast<float>(whole);
            return true;
        }
        return false;
    }
    INode* Node(const char* name) const { return GetPropertyNode(Find(name)); }

private:
    IGameProperty* Find(const char* name) const { return container_ ? container_->QueryProperty(name) : nullptr; }
    IPropertyContainer* container_;
};

// An absent property writes no element at all, not a zero.
void AddFloatValue(TiXmlElement* parent, const char* name, const ObjectProperties& properties,
                   const char* property) {
    float value = 0;
    if (properties.Float(property, value)) AddValueElement(parent, name, FloatToString(value));
}

// The name a body's "Solid" carries: its "name" setting, else its host name.
CStr BodyName(TavrelSceneExporter& exporter, INode* body) {
    CStr name = body->GetName();
    auto record = exporter.nodeInfos.find(body);
    if (record != exporter.nodeInfos.end() && record->second) record->second->settings.Get(Key::kName, name);
    return name;
}

// "solid0" for the parent body when the object has one, then the next name
// for a child body that is not the parent.
void AddBodyReferences(TavrelSceneExporter& exporter, TiXmlElement* parent, const ObjectProperties& properties,
                       const char* hasParentFlag) {
    TiXmlElement* references = AddElement(parent, "References");
    int next = 0;
    auto refer = [&](INode* body) {
        const CStr attribute = CStr("solid") + IntToString(next++);
        references->SetAttribute(attribute.data(), BodyName(exporter, body).data());
    };
    INode* parentBody = properties.Flag(hasParentFlag) ? properties.Node("parentBody") : nullptr;
    if (parentBody) refer(parentBody);
    INode* childBody = properties.Node("childBody");
    if (childBody && childBody != parentBody) refer(childBody);
}

// The world transform at time 0, passed through FixMirroredMatrix; every anchor, position and axis
// below is read from it.
GMatrix FixedWorld(IGameNode* node) {
    GMatrix world = node->GetWorldTM(0);
    FixMirroredMatrix(world);
    return world;
}

// The IGame node of the node's host target, or none.
IGameNode* TargetOf(IGameNode* node, TavrelSceneExporter& exporter) {
    INode* target = node->GetMaxNode()->GetTarget();
    return target ? exporter.scene->GetIGameNode(target) : nullptr;
}

// The numbered axis key is formatted with index + 1, so axis 0 reads the first numbered key. Only
// axis 0 falls back to the unnumbered joint-axis key.
void AddJointAxis(int index, const GMatrix& m, const ObjectProperties& properties, const KeyedValues& settings,
                  TiXmlElement* joint) {
    TiXmlElement* axis = AddElement(joint, "Axis");
    AddValueElement(axis, "AxisNum", IntToString(index));

    int row = index;
    CStr key;
    key.printf(KeyFormat::kJointAxis.data(), index + 1);
    CStr word;
    bool found = settings.Get(key, word);
    if (!found && index == 0) found = settings.Get(Key::kJointAxis, word);
    if (found)
        for (const AxisWord& entry : kAxisWords)
            if (EqualsNoCase(word, entry.word)) row = entry.row;
    // With no matching word, row stays equal to index: axis 0 uses row 0 and the second axis of a
    // ball joint uses row 1. The row is written unscaled, because it is a direction.
    const GRow& direction = m.GetRow(row);
    AddVectorElement(axis, "Direction", direction.x, direction.y, direction.z);

    // Limits are written only for a limited joint, and each limit value only when its property
    // exists.
    if (!properties.Flag("isLimited")) return;
    AddValueElement(axis, "LimitsEnabled", Word::kTrue);
    AddFloatValue(axis, "LimitLow", properties, "minLimitAngle");
    AddFloatValue(axis, "LimitHigh", properties, "maxLimitAngle");
    float value = 0;
    // Percent settings become fractions in [0, 1]: 75 gives 0.75, 150 gives 1 and -20 gives 0.
    if (properties.Float("strength", value))
        AddValueElement(axis, "LimitHardness", FloatToString(std::clamp(value / 100, 0.0f, 1.0f)));
    if (properties.Float("tau", value))
        AddValueElement(axis, "LimitBounciness", FloatToString(std::clamp(value / 100, 0.0f, 1.0f)));
}

}  // namespace

void WriteBodyJointAndSensors(TavrelSceneExporter& exporter, TiXmlElement* physicsParent, const CStr& bodyName,
                              const KeyedValues& bodySettings) {
    // Everything is written under `physicsParent`, not under the physics root.
    if (!IsOpal(exporter)) return;
    // The upright joint references the body itself as "solid0" and takes the body's name as its
    // own.
    if (IsSetTrue(bodySettings, Key::kMakeUpright)) {
        TiXmlElement* joint = AddElement(physicsParent, "Joint");
        AddValueElement(joint, "Name", bodyName);
        AddValueElement(joint, "Type", "upright");
        AddElement(joint, "References")->SetAttribute("solid0", bodyName.data());
    }
    for (const BodySensor& entry : kBodySensors) {
        if (!IsSetTrue(bodySettings, entry.flagKey)) continue;
        TiXmlElement* sensor = AddElement(physicsParent, "Sensor");
        // Without its name setting a sensor is named after the body plus the suffix, so a body
        // "Crate" gets "CrateVolumeSensor".
        AddValueElement(sensor, "Name", SettingOr(bodySettings, entry.nameKey, bodyName + entry.nameSuffix));
        AddValueElement(sensor, "Type", entry.type);
        AddElement(sensor, "References")->SetAttribute("solid", bodyName.data());
        // The incline sensor's axis is always (1, 0, 0); it does not follow the body's transform.
        if (entry.hasAxis) AddVectorElement(sensor, "Axis", 1, 0, 0);
        CStr group;
        // The contact group is written only when GetContactGroup finds one from the body's or the
        // scene's settings.
        if (GetContactGroup(bodySettings, group, exporter.sceneSettings)) AddContactGroupElement(sensor, group);
    }
}

void WriteJoint(IGameObject* object, TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings) {
    if (!IsOpal(exporter)) return;
    const ObjectProperties properties(object);
    // Without a type setting the joint is a hinge.
    const CStr type = SettingOr(nodeSettings, Key::kType, kHingeType);

    TiXmlElement* joint = AddElement(exporter.physics.root, "Joint");
    AddValueElement(joint, "Name", node->GetName());
    AddValueElement(joint, "Type", type);
    AddBodyReferences(exporter, joint, properties, "hasParentBody");
    AddValueElement(joint, "Enabled", SettingOr(nodeSettings, Key::kEnable, Word::kTrue));
    if (properties.Flag("isBreakable")) {
        AddValueElement(joint, "BreakMode", SettingOr(nodeSettings, Key::kBreakMode, kThresholdMode));
        AddFloatValue(joint, "AccumThresh", properties, "linearBreakingStrength");
        AddFloatValue(joint, "BreakThresh", properties, "breakingThreshold");
    }
    // A fixed joint stops after its name, type, references, enable and break data: it gets no
    // anchor, contacts or axes.
    if (EqualsNoCase(type, kFixedType)) return;

    const GMatrix m = FixedWorld(node);
    // The anchor is the node's position scaled by the export scale; the axis directions stay
    // unscaled.
    const Point3 anchor = m.Translation() * exporter.settings.scale;
    AddVectorElement(joint, "Anchor", anchor.x, anchor.y, anchor.z);
    AddValueElement(joint, "ContactsEnabled", SettingOr(nodeSettings, Key::kContactsEnabled, Word::kFalse));
    AddJointAxis(0, m, properties, nodeSettings, joint);
    // A ball joint writes two axes, 0 and 1; every other non-fixed type writes only axis 0.
    if (EqualsNoCase(type, kBallType)) AddJointAxis(1, m, properties, nodeSettings, joint);
}

void WriteAttractorMotor(IGameObject* object, IGameNode* node, TavrelSceneExporter& exporter,
                         const KeyedValues& nodeSettings) {
    if (!IsOpal(exporter)) return;
    const ObjectProperties properties(object);
    TiXmlElement* motor = AddElement(exporter.physics.root, "Motor");
    AddValueElement(motor, "Name", node->GetName());
    AddValueElement(motor, "Type", "attractor");
    // The attractor's parent flag property is "hasParent", not the joint's "hasParentBody".
    AddBodyReferences(exporter, motor, properties, "hasParent");
    AddValueElement(motor, "Enabled", SettingOr(nodeSettings, Key::kEnable, Word::kTrue));
    AddFloatValue(motor, "Strength", properties, "strength");
    // The "tau" property becomes the exponent here, while in joint limits it becomes the
    // bounciness fraction.
    AddFloatValue(motor, "Exponent", properties, "tau");
}

void WriteSpringMotor(TavrelSceneExporter& exporter, IGameNode* node, const KeyedValues& nodeSettings) {
    if (!IsOpal(exporter)) return;
    TiXmlElement* motor = AddElement(exporter.physics.root, "Motor");
    AddValueElement(motor, "Name", node->GetName());
    AddValueElement(motor, "Type", "spring");
    CStr body;
    // The spring references a body only through its "body" setting, not through object properties.
    if (nodeSettings.Get(Key::kBody, body)) AddElement(motor, "References")->SetAttribute("solid", body.data());
    AddValueElement(motor, "Enabled", SettingOr(nodeSettings, Key::kEnable, Word::kTrue));
    const CStr mode = SettingOr(nodeSettings, Key::kMode, kLinearMode);
    AddValueElement(motor, "Mode", mode);

    // A mode that is none of the three words writes only the name, type, references, enable and
    // mode.
    const bool both = EqualsNoCase(mode, kLinearAndAngularMode);
    const bool linear = both || EqualsNoCase(mode, kLinearMode);
    const bool angular = both || EqualsNoCase(mode, kAngularMode);
    // The desired position and orientation are the node's own, taken at time 0.
    const GMatrix m = FixedWorld(node);
    CStr value;
    if (linear) {
        const Point3 position = m.Translation() * exporter.settings.scale;
        AddVectorElement(motor, "DesiredPos", position.x, position.y, position.z);
        // Stiffness and damping values are copied as text and reach AddValueElement's non-finite
        // check unparsed.
        if (nodeSettings.Get(Key::kLinearKd, value)) AddValueElement(motor, "LinearKd", value);
        if (nodeSettings.Get(Key::kLinearKs, value)) AddValueElement(motor, "LinearKs", value);
    }
    if (angular) {
        // Rows 0, 1 and 2 of the node's transform become right, up and forward in that order.
        const char* axes[] = {"DesiredRight", "DesiredUp", "DesiredForward"};
        for (int row = 0; row < 3; ++row) {
            const GRow& axis = m.GetRow(row);
            AddVectorElement(motor, axes[row], axis.x, axis.y, axis.z);
        }
        if (nodeSettings.Get(Key::kAngularKd, value)) AddValueElement(motor, "angularKd", value);
        if (nodeSettings.Get(Key::kAngularKs, value)) AddValueElement(motor, "angularKs", value);
    }
}

void WriteGravity(IGameNode* node, TavrelSceneExporter& exporter) {
    if (!IsOpal(exporter)) return;
    IGameNode* target = TargetOf(node, exporter);
    if (!target) return;
    // Target minus node, scaled: a node at (0, 0, 10) with its target at the origin and scale 1
    // gives (0, 0, -10).
    const Point3 g = (FixedWorld(target).Translation() - FixedWorld(node).Translation()) * exporter.settings.scale;
    // Appended under the simulator settings element, not under the physics root.
    AddVectorElement(exporter.physics.GetSimulatorInfo(), "Gravity", g.x, g.y, g.z);
}

void WriteRaySensor(IGameNode* node, TavrelSceneExporter& exporter, const KeyedValues& nodeSettings) {
    if (!IsOpal(exporter)) return;
    IGameNode* target = TargetOf(node, exporter);
    if (!target) return;
    // The name setting wins over the node's name.
    const CStr name = SettingOr(nodeSettings, Key::kName, node->GetName());
    const CStr solid = SettingOr(nodeSettings, Key::kSolidReference, "");
    const Point3 from = FixedWorld(node).Translation();
    // Origin and direction are both scaled, so the direction keeps the node-to-target length in
    // export units: a node at (1, 0, 0) with its target at (1, 0, 5) and scale 2 gives origin (2,
    // 0, 0) and direction (0, 0, 10).
    const Point3 direction = (FixedWorld(target).Translation() - from) * exporter.settings.scale;
    const Point3 origin = from * exporter.settings.scale;

    TiXmlElement* sensor = AddElement(exporter.physics.root, "Sensor");
    AddValueElement(sensor, "Name", name);
    AddValueElement(sensor, "Type", "raycast");
    // With no solid-reference setting the ray references no body.
    if (!solid.isNull()) AddElement(sensor, "References")->SetAttribute("solid", solid.data());
    AddRayElement(sensor, origin.x, origin.y, origin.z, direction.x, direction.y, direction.z);
    CStr group;
    if (GetContactGroup(nodeSettings, group, exporter.sceneSettings)) AddContactGroupElement(sensor, group);
}

}  // namespace Tavrel
