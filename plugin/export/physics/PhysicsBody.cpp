// The physics bodies of the OPAL physics document.
#include "PhysicsBody.h"

#include <algorithm>
#include <array>

#include <tinyxml.h>

#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "NodeWriter.h"
#include "ObjectPlacement.h"
#include "PhysicsNodes.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "string_list.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// 180 / pi as the single-precision value, applied in double precision.
constexpr double kRadiansToDegrees = 57.295776f;

// Prefix of the scene setting that a contact group name is looked up under, so the name "wheels"
// reads the setting "contactGroup wheels".
const CStr kContactGroupPrefix{"contactGroup "};
// AddContactGroupSetup compares these without regard to case; only the enabled word turns contacts
// on.
const CStr kEnabledMode{"enabled"};
const CStr kDisabledMode{"disabled"};

// The values a known surface type gives the material settings it leaves unset.
struct SurfaceType {
    const char* type;
    // Indexed as kMaterialValues, so entry i of both tables names the same setting.
    std::array<const char*, 4> values;  // hardness, friction, bounciness, density
};
const SurfaceType kSurfaceTypes[] = {
    {"metal", {"1.0", "0.7", "0.05", "1.0"}},
    {"wood", {"0.8", "1.0", "0.15", "0.2"}},
    {"ice", {"1.0", "0", "0.05", "0.25"}},
    {"rubber", {"0", "1.0", "1.0", "0.4"}},
};

struct MaterialValue {
    const char* attribute;
    const CStr& key;
};
// Their order is the order of the material attributes written and of the surface values above.
const MaterialValue kMaterialValues[] = {
    {"hardness", Key::kMaterialHardness},
    {"friction", Key::kMaterialFriction},
    {"bounciness", Key::kMaterialBounciness},
    {"density", Key::kMaterialDensity},
};

// Body properties copied into the "Solid", in their order.
struct BodyProperty {
    const char* element;
    const CStr& key;
};
const BodyProperty kBodyProperties[] = {
    {"Static", Key::kIsStatic},
    {"Sleepiness", Key::kSleepiness},
    {"LinearDamping", Key::kLinearDamping},
    {"AngularDamping", Key::kAngularDamping},
};

// Shapes other than the mesh, by their setting word.
enum class ShapeKind { None, Box, Sphere, Capsule, FullCapsule, Mesh };
struct ShapeWord {
    const char* word;
    ShapeKind kind;
};
const ShapeWord kShapeWords[] = {
    {"none", ShapeKind::None},       {"box", ShapeKind::Box},
    {"sphere", ShapeKind::Sphere},   {"capsule", ShapeKind::Capsule},
    {"fullCapsule", ShapeKind::FullCapsule},
};

ShapeKind ParseShape(const CStr& word) {
    for (const ShapeWord& entry : kShapeWords)
        if (EqualsNoCase(word, entry.word)) return entry.kind;
    // Any word not in the table, an empty one included, gives the mesh shape.
    return ShapeKind::Mesh;
}

// A value that reads as a number that is not finite is left out with its element.
void SetValueChild(TiXmlElement* parent, const char* name, const CStr& value) {
    // The element is not written at all, and the left-out number is reported through
    // NoteLeftOutNumber under the element's name.
    if (ReadsAsNonFiniteNumber(value)) {
        NoteLeftOutNumber(name, "value");
        return;
    }
    AddElement(parent, name)->SetAttribute("value", value.data());
}

}  // namespace

TiXmlElement* AddPhysicsMaterial(const KeyedValues& nodeSettings, TiXmlElement* parent) {
    CStr type;
    const bool hasType = nodeSettings.Get(Key::kMaterialType, type);
    std::array<CStr, 4> values;
    std::array<bool, 4> present{};
    // Each value is read from the node first; `present` marks which ones the node set, so a
    // surface type fills only the rest.
    for (size_t i = 0; i < values.size(); ++i) present[i] = nodeSettings.Get(kMaterialValues[i].key, values[i]);

    // An unknown type fills nothing, but is still written as the type attribute when any value is
    // present.
    if (hasType)
        for (const SurfaceType& surface : kSurfaceTypes)
            if (EqualsNoCase(type, surface.type)) {
                for (size_t i = 0; i < values.size(); ++i)
                    if (!present[i]) {
                        values[i] = surface.values[i];
                        present[i] = true;
                    }
                break;
            }

    const bool anyValue = std::find(present.begin(), present.end(), true) != present.end();
    // An unknown type with no values set writes no Material.
    if (!anyValue) return nullptr;
    TiXmlElement* material = AddElement(parent, "Material");
    if (hasType) material->SetAttribute("type", type.data());
    for (size_t i = 0; i < values.size(); ++i)
        if (present[i]) SetSettingAttribute(material, kMaterialValues[i].attribute, values[i]);
    return material;
}

CStr ResolveContactGroup(const CStr& group, const KeyedValues& sceneSettings) {
    // Example: "3" is returned as it is; "wheels" returns the setting "contactGroup wheels" when
    // the scene has it, else "wheels".
    if (IsAllDigits(group)) return group;
    CStr resolved = group;
    sceneSettings.Get(kContactGroupPrefix + group, resolved);
    return resolved;
}

bool GetContactGroup(const KeyedValues& nodeSettings, CStr& group, const KeyedValues& sceneSettings) {
    // Cleared first so that a node without the setting returns false with a null group rather than
    // the caller's old value.
    group = CStr();
    CStr value;
    if (nodeSettings.Get(Key::kContactGroup, value)) group = ResolveContactGroup(value, sceneSettings);
    return !group.isNull();
}

TiXmlElement* AddContactGroupElement(TiXmlElement* parent, const CStr& group) {
    TiXmlElement* element = AddElement(parent, "ContactGroup");
    element->SetAttribute("value", group.data());
    return element;
}

TiXmlElement* AddContactGroupSetup(TiXmlElement* container, const CStr& setup, const KeyedValues& sceneSettings) {
    StringList parts;
    SplitString(parts, setup, ',');
    // Contacts default to enabled, so a setup without a mode makes contacts.
    CStr group0, group1, mode = kEnabledMode;
    auto part = [&parts](int i) { return parts[static_cast<size_t>(i)]; };
    // Examples: "1,2" gives group0 1 and group1 2, enabled; "ground,disabled" gives the single
    // resolved group ground with contacts off; "1,2,off" gives contacts off, as any third word but
    // enabled does. Any other count of parts leaves both groups null.
    switch (parts.size()) {
        case 1:
            group0 = ResolveContactGroup(part(0), sceneSettings);
            break;
        case 2:
            group0 = ResolveContactGroup(part(0), sceneSettings);
            // With two parts the second is read as a mode only when it is one of the two mode
            // words; anything else is a second group.
            if (EqualsNoCase(part(1), kEnabledMode) || EqualsNoCase(part(1), kDisabledMode))
                mode = part(1);
            else
                group1 = ResolveContactGroup(part(1), sceneSettings);
            break;
        case 3:
            group0 = ResolveContactGroup(part(0), sceneSettings);
            group1 = ResolveContactGroup(part(1), sceneSettings);
            mode = part(2);
            break;
        default:
            break;
    }
    TiXmlElement* element = AddElement(container, "ContactGroup");
    // Case is ignored, so any spelling of enabled gives true and every other word gives false.
    element->SetAttribute("makeContacts", (EqualsNoCase(mode, kEnabledMode) ? Word::kTrue : Word::kFalse).data());
    // Without a second group the element takes the one-group form, with a single "group"
    // attribute.
    if (!group1.isNull()) {
        element->SetAttribute("group0", group0.data());
        element->SetAttribute("group1", group1.data());
    } else {
        element->SetAttribute("group", group0.data());
    }
    return element;
}

bool IsPhysicsBody(const KeyedValues& nodeSettings, int physicsExportType) {
    CStr exportPhysics;
    // The export setting counts only when it parses as true; a node naming any shape, "none"
    // included, is a body regardless.
    const bool asked = nodeSettings.Get(Key::kExportPhysics, exportPhysics) && ParseBool(exportPhysics);
    return (nodeSettings.Has(Key::kPhysicsShape) || asked) && physicsExportType == ExportSettings::kPhysicsOpal;
}

PhysicsBody WritePhysicsBody(TavrelSceneExporter& exporter, const CStr& typeText, const KeyedValues& nodeSettings,
                             const CStr& name, const PhysicsBodyPlacement& placement) {
    PhysicsBody body;
    body.boxCentre = placement.boxCentre;
    // A model's root is written without its node's scale, as without its
    // position.
    body.scale = (placement.noPlacement ? Point3(1, 1, 1) : ScaleOf(placement.world)) * exporter.settings.scale;
    TiXmlElement* physicsParent = placement.physicsParent ? placement.physicsParent : exporter.physics.root;
    TiXmlElement* bindingsParent = placement.bindingsParent ? placement.bindingsParent : exporter.bindingsElement;

    // The binding ties the graphics node to the Solid by giving both the same name.
    if (placement.hasNodeElement) {
        body.binding = AddElement(bindingsParent, "physicsGraphicsBinding");
        body.binding->SetAttribute("physics", name.data());
        body.binding->SetAttribute("graphics", name.data());
    }

    body.solid = AddElement(physicsParent, "Solid");
    SetValueChild(body.solid, "Name", name);
    CStr value;
    if (nodeSettings.Get(Key::kPhysicsEnabled, value)) SetValueChild(body.solid, "Enabled", value);
    // A plane body has no mass properties and no placement of its own.
    if (EqualsNoCase(typeText, Word::ObjectType::kPlane)) return body;

    for (const BodyProperty& property : kBodyProperties)
        if (nodeSettings.Get(property.key, value)) SetValueChild(body.solid, property.element, value);

    const Quat rotation = placement.world.Rotation();
    Point3 translation;
    // For a model's root the translation stays zero; the rotation is always taken from the world
    // matrix.
    if (!placement.noPlacement) translation = placement.world.Translation() * exporter.settings.scale;
    // A body of a simple shape sits at the centre of the object's box, a
    // model's root too: the binding draws the mesh that far back from it.
    if (!IsMeshPhysicsShape(nodeSettings)) {
        Matrix3 turn;
        rotation.MakeMatrix(turn);
        // The scaled box centre is turned into the world orientation before it is added. Example:
        // centre (0, 0, 1) and scale (2, 2, 2) with no rotation move the body by (0, 0, 2);
        // WriteEntityShape then moves the graphics by (0, 0, -2).
        translation += (body.boxCentre * body.scale) * turn;
    }
    // The Offset element is always added, and stays empty when both transforms are left out.
    TiXmlElement* offset = AddElement(body.solid, "Offset");
    // A transform that cannot be written whole is left out: the body keeps
    // the other one.
    if (AreWritableNumbers({translation.x, translation.y, translation.z}, "Offset translate")) {
        TiXmlElement* translate = AddElement(offset, "Transform");
        translate->SetAttribute("type", "translate");
        SetVectorAttributes(translate, translation.x, translation.y, translation.z);
    }
    const AngAxis angAxis(rotation);
    // Written negated and in degrees; a rotation of pi/2 about an axis gives an angle of about
    // -90.
    const float angle = static_cast<float>(-angAxis.angle * kRadiansToDegrees);
    if (AreWritableNumbers({angle, angAxis.axis.x, angAxis.axis.y, angAxis.axis.z}, "Offset rotate")) {
        TiXmlElement* rotate = AddElement(offset, "Transform");
        rotate->SetAttribute("type", "rotate");
        SetNumberAttribute(rotate, "angle", angle);
        SetVectorAttributes(rotate, angAxis.axis.x, angAxis.axis.y, angAxis.axis.z);
    }

    WriteBodyJointAndSensors(exporter, physicsParent, name, nodeSettings);
    return body;
}

void WriteEntityShape(TavrelSceneExporter& exporter, IGameNode* node, IGameMesh* mesh, const KeyedValues& nodeSettings,
                      const PhysicsBody& body) {
    CStr shapeWord;
    // The return is not checked: when the setting is unset the word stays empty, and ParseShape
    // gives the mesh shape.
    nodeSettings.Get(Key::kPhysicsShape, shapeWord);
    const ShapeKind kind = ParseShape(shapeWord);
    const bool zUp = exporter.settings.zUp;
    // A body of a simple shape sits at the box centre: its radius and height
    // are measured there, in the host object's axes (its capsule stands
    // along their Z), of the object as the node holds it and as the engine
    // scales it.
    const Matrix3 toExport = HostToExportAxesMatrix(zUp);
    // Read left to right on row vectors: the node's host-axes placement, then into export axes,
    // then moved so the box centre is the origin, then scaled by the body's scale, then back into
    // host axes.
    const Matrix3 measure = ObjectPlacement::InHostAxes(node).Transform() * toExport *
                            TransMatrix(-body.boxCentre) * ScaleMatrix(body.scale) * Inverse(toExport);

    // No Shape is written for "none" or without a mesh, but the binding's offset below still is.
    if (kind != ShapeKind::None && mesh) {
        TiXmlElement* shape = AddElement(body.solid, "Shape");
        AddPhysicsMaterial(nodeSettings, shape);
        CStr group;
        if (GetContactGroup(nodeSettings, group, exporter.sceneSettings)) AddContactGroupElement(shape, group);

        switch (kind) {
            case ShapeKind::Box: {
                shape->SetAttribute("type", "box");
                // The empty box of a mesh without vertices has extents of
                // -infinity: the shape is left without a size.
                const Box3 box = GetExportMeshBoundingBox(node, mesh, exporter);
                // Example: a box from (-1, -1, 0) to (1, 1, 2) with scale (2, 2, 2) gives
                // dimensions (4, 4, 4).
                const Point3 size = (box.pmax - box.pmin) * body.scale;
                if (AreWritableNumbers({size.x, size.y, size.z}, "Dimensions"))
                    SetVectorAttributes(AddElement(shape, "Dimensions"), size.x, size.y, size.z);
                break;
            }
            case ShapeKind::Sphere: {
                shape->SetAttribute("type", "sphere");
                const float radius = ClampToFloat(GetMeshRadius(mesh, Point3(1, 1, 1), &measure));
                if (IsWritableNumber(radius, "Dimensions", "radius"))
                    SetNumberAttribute(AddElement(shape, "Dimensions"), "radius", radius);
                break;
            }
            case ShapeKind::Capsule:
            case ShapeKind::FullCapsule: {
                shape->SetAttribute("type", "capsule");
                // The engine's capsules stand along Y; the host's along Z.
                if (!zUp) {
                    TiXmlElement* turn = AddElement(AddElement(shape, "Offset"), "Transform");
                    turn->SetAttribute("type", "euler");
                    turn->SetAttribute("x", "90");
                    turn->SetAttribute("y", "0");
                    turn->SetAttribute("z", "0");
                }
                // A radius past the largest float is left out, as every such number.
                const double exactRadius = GetMeshRadius(mesh, Point3(1, 1, 0), &measure);
                const float radius = ClampToFloat(exactRadius);
                const double height = GetMeshHeight(mesh, &measure);
                // A capsule's length leaves out both end caps and cannot go below zero; a full
                // capsule takes the whole height. Height 5 and radius 1 give 3 and 5; height 1.5
                // gives 0 and 1.5. The subtraction uses the double radius, before any clamping.
                const float length =
                    ClampToFloat(kind == ShapeKind::Capsule ? std::max(0.0, height - 2 * exactRadius) : height);
                if (AreWritableNumbers({radius, length}, "Dimensions")) {
                    TiXmlElement* dimensions = AddElement(shape, "Dimensions");
                    SetNumberAttribute(dimensions, "radius", radius);
                    SetNumberAttribute(dimensions, "length", length);
                }
                break;
            }
            default: {
                shape->SetAttribute("type", "mesh");
                TiXmlElement* dimensions = AddElement(shape, "Dimensions");
                TiXmlElement* triangles = AddElement(dimensions, "Triangles");
                // The vertices in the node's frame; faces of geometry that
                // was turned inside out keep facing outwards.
                const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, zUp);
                // When the placement reverses winding, the second and third corners are swapped,
                // so corners (0, 1, 2) are written as (0, 2, 1).
                const bool reversed = placement.ReversesWinding();
                const int faceCount = mesh->GetNumberOfFaces();
                // The count is written before the triangles, one triangle per face.
                triangles->SetAttribute("count", IntToString(faceCount).data());
                for (int f = 0; f < faceCount; ++f) {
                    const FaceEx* face = mesh->GetFace(f);
                    AddTriangleElement(face->vert[0], face->vert[reversed ? 2 : 1], face->vert[reversed ? 1 : 2],
                                       triangles);
                }
                TiXmlElement* vertices = AddElement(dimensions, "Vertices");
                const int vertexCount = mesh->GetNumberOfVerts();
                vertices->SetAttribute("count", IntToString(vertexCount).data());
                for (int v = 0; v < vertexCount; ++v) {
                    // Each position is scaled component by component by the body's scale, after
                    // the node's placement.
                    const Point3 p = placement.Position(mesh->GetVertex(v, true)) * body.scale;
                    AddVectorElement(vertices, "Vertex", p.x, p.y, p.z);
                }
                break;
            }
        }
    }

    // The graphics sit back from a body that was moved to its box centre.
    if (!IsMeshPhysicsShape(nodeSettings) && body.binding) {
        // The graphics are moved by the negated scaled centre, the same centre WritePhysicsBody
        // added to the body: centre (0, 0, 1) at scale 2 gives (0, 0, -2).
        const Point3 centre = body.boxCentre * body.scale;
        AddVectorElement(AddElement(body.binding, "offset"), "translation", -centre.x, -centre.y, -centre.z);
    }
}

void WritePlaneShape(TiXmlElement* solid, const KeyedValues& nodeSettings, const PlaneValues& plane) {
    TiXmlElement* shape = AddElement(solid, "Shape");
    shape->SetAttribute("type", "plane");
    AddPhysicsMaterial(nodeSettings, shape);
    // When the plane cannot be written, the Shape keeps its type and material but has no
    // Dimensions.
    if (!AreWritableNumbers({plane.x, plane.y, plane.z, plane.d}, "Dimensions")) return;
    TiXmlElement* dimensions = AddElement(shape, "Dimensions");
    SetNumberAttribute(dimensions, "a", plane.x);
    SetNumberAttribute(dimensions, "b", plane.y);
    SetNumberAttribute(dimensions, "c", plane.z);
    SetNumberAttribute(dimensions, "d", plane.d);
}

}  // namespace Tavrel
