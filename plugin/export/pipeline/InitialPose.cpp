/*
 * Reads mesh vertices and normal tables with chosen modifier classes switched off, then puts those
 * modifiers back. ReadWithModifiersOff is the common path: it optionally sets Physique's
 * initial-pose mode and disables the matching modifiers, recording their prior states, then
 * evaluates the node and reads its triangle mesh. Two ScopeExit guards undo both changes in
 * reverse order even if the read leaves early. The save, restore and disable functions work only
 * on a derived object's own modifier list. Restoring pairs remembered states with modifiers by
 * stack position, so the stack must not change between saving and restoring.
 */
#include "InitialPose.h"

#include <algorithm>

#include "ObjectPlacement.h"
#include "ScopeExit.h"
#include "VertexNormalTable.h"
#include "inode.h"
#include "modifier.h"
#include "node_lookups.h"

namespace Tavrel {

namespace {

// Anything that is not a derived object, including null, yields nullptr, which makes every
// modifier function below a no-op.
IDerivedObject* AsDerivedObject(Object* object) {
    return object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID ? static_cast<IDerivedObject*>(object)
                                                                    : nullptr;
}

// A linear search over a small class list.
bool IsOneOf(const Class_ID& id, const Class_ID* classes, int count) {
    return std::find(classes, classes + count, id) != classes + count;
}

// Only the disabled bit changes; the notification makes the host evaluate
// the stack afresh before the next evaluation.
void SetModifierEnabled(Modifier* modifier, bool enabled) {
    if (enabled)
        modifier->ClearAFlag(A_MOD_DISABLED);
    else
        modifier->SetAFlag(A_MOD_DISABLED);
    modifier->NotifyDependents(Interval(TIME_NegInfinity, TIME_PosInfinity), PART_ALL, REFMSG_CHANGE, NOTIFY_ALL,
                               TRUE, nullptr);
}

bool IsModifierEnabled(Modifier* modifier) { return !modifier->TestAFlag(A_MOD_DISABLED); }

// Physique's own initial-pose mode, switched for the time a mesh is read.
void SetPhysiqueInitialPose(Modifier* physique, bool on) {
    // A null modifier, or one that does not expose the Physique export interface, leaves things
    // unchanged.
    if (!physique) return;
    auto* exportInterface = static_cast<IPhysiqueExport*>(physique->GetInterface(I_PHYINTERFACE));
    if (!exportInterface) return;
    exportInterface->SetInitialPose(on);
    // The interface is released right after the one call, so none is held across the read.
    physique->ReleaseInterface(I_PHYINTERFACE, exportInterface);
}

// Reads the node's mesh at `t` with the modifiers of `classes` off and, when
// Physique is one of them, Physique in its initial pose; everything is
// switched back however the read ends.
void ReadWithModifiersOff(INode* node, TimeValue t, bool zUp, const Class_ID* classes, int count,
                          std::vector<Point3>& vertices, VertexNormalTable* table) {
    // Physique is searched for only when its class is in `classes`, so the skinned-pose read
    // leaves Physique's mode alone.
    Modifier* physique =
        IsOneOf(kPhysiqueClassId, classes, count) ? FindModifier(node, &kPhysiqueClassId, 1) : nullptr;
    SetPhysiqueInitialPose(physique, true);
    // Guards run in reverse order of declaration: modifiers are restored first, then Physique
    // leaves its initial pose.
    ScopeExit physiqueBack([physique] { SetPhysiqueInitialPose(physique, false); });

    Object* objectRef = node->GetObjectRef();
    // Starts empty, so DisableModifiers appends exactly one state per matching modifier.
    ModifierStates states;
    DisableModifiers(objectRef, classes, count, &states);
    ScopeExit modifiersBack([&] { RestoreDisabledModifiers(objectRef, classes, count, states); });
    // The world state is evaluated after the modifiers are disabled, so it reflects the reduced
    // stack.
    ReadMeshVertices(vertices, node->EvalWorldState(t).obj, t, zUp, table);
}

}  // namespace

void SaveModifierStates(Object* objectRef, ModifierStates& states) {
    IDerivedObject* derived = AsDerivedObject(objectRef);
    if (!derived) return;
    // Sized to the stack first; an empty slot stays recorded as disabled.
    states.assign(static_cast<size_t>(derived->NumModifiers()), false);
    for (int i = 0; i < derived->NumModifiers(); ++i) {
        Modifier* modifier = derived->GetModifier(i);
        states[static_cast<size_t>(i)] = modifier && IsModifierEnabled(modifier);
    }
}

void RestoreModifierStates(Object* objectRef, const ModifierStates& states) {
    IDerivedObject* derived = AsDerivedObject(objectRef);
    if (!derived) return;
    // Only the overlap of stack and states is restored; extra modifiers keep their current state
    // and extra states are ignored.
    const int count = std::min(derived->NumModifiers(), static_cast<int>(states.size()));
    for (int i = 0; i < count; ++i)
        if (Modifier* modifier = derived->GetModifier(i)) SetModifierEnabled(modifier, states[static_cast<size_t>(i)]);
}

void DisableModifiers(Object* objectRef, const Class_ID* classes, int count, ModifierStates* states) {
    IDerivedObject* derived = AsDerivedObject(objectRef);
    if (!derived) return;
    for (int i = 0; i < derived->NumModifiers(); ++i) {
        Modifier* modifier = derived->GetModifier(i);
        if (!modifier || !IsOneOf(modifier->ClassID(), classes, count)) continue;
        // States are appended, not reset, so the caller passes an empty list to keep indices
        // aligned with RestoreDisabledModifiers.
        if (states) states->push_back(IsModifierEnabled(modifier));
        SetModifierEnabled(modifier, false);
    }
}

void RestoreDisabledModifiers(Object* objectRef, const Class_ID* classes, int count, const ModifierStates& states) {
    IDerivedObject* derived = AsDerivedObject(objectRef);
    if (!derived) return;
    size_t next = 0;
    // It walks the same filter in the same order as DisableModifiers, pairing the nth matching
    // modifier with the nth state, and stops when the states run out.
    for (int i = 0; i < derived->NumModifiers() && next < states.size(); ++i) {
        Modifier* modifier = derived->GetModifier(i);
        if (!modifier || !IsOneOf(modifier->ClassID(), classes, count)) continue;
        SetModifierEnabled(modifier, states[next++]);
    }
}

void GetInitialPoseMesh(INode* node, bool zUp, std::vector<Point3>& vertices, VertexNormalTable& table) {
    if (!node) return;
    ReadWithModifiersOff(node, 0, zUp, kInitialPoseClasses, static_cast<int>(std::size(kInitialPoseClasses)),
                         vertices, &table);
}

void GetInitialPoseVertices(INode* node, bool zUp, std::vector<Point3>& vertices) {
    if (!node) return;
    ReadWithModifiersOff(node, 0, zUp, kInitialPoseClasses, static_cast<int>(std::size(kInitialPoseClasses)),
                         vertices, nullptr);
}

void GetSkinnedPoseMesh(INode* node, bool zUp, std::vector<Point3>& vertices, VertexNormalTable& table) {
    if (!node) return;
    // Only the morpher is turned off; skin and Physique still deform the mesh.
    ReadWithModifiersOff(node, 0, zUp, &kMorpherClassId, 1, vertices, &table);
}

void GetUnskinnedVertices(INode* node, TimeValue t, bool zUp, std::vector<Point3>& vertices) {
    if (!node) return;
    // Reads at the given time rather than at time 0, so animated morphs still show.
    ReadWithModifiersOff(node, t, zUp, kSkinningClasses, static_cast<int>(std::size(kSkinningClasses)), vertices,
                         nullptr);
}

void ReadMeshVertices(std::vector<Point3>& vertices, Object* object, TimeValue t, bool zUp,
                      VertexNormalTable* table) {
    if (!object || !object->CanConvertToType(triObjectClassID)) return;
    // ConvertToType may return the object itself, so the result is deleted only when it is a
    // separate object.
    Object* converted = object->ConvertToType(t, triObjectClassID);
    if (!converted) return;
    const Mesh& mesh = static_cast<TriObject*>(converted)->GetMesh();

    vertices.assign(mesh.verts.begin(), mesh.verts.end());
    // Vertices always pass through HostToExportAxes; the normals below do so only when not zUp.
    for (Point3& p : vertices) p = HostToExportAxes(p, zUp);

    if (table) {
        ComputeVertexNormals(*table, mesh);
        if (!zUp) {
            // Each vertex holds a chain of normals linked through `next`, and every entry in it is
            // converted.
            for (int v = 0; v < table->vertexNormals.Count(); ++v)
                for (VertexNormal* entry = &table->vertexNormals[v]; entry; entry = entry->next.get())
                    entry->normal = HostToExportAxes(entry->normal, zUp);
            for (int f = 0; f < table->faceNormals.Count(); ++f)
                table->faceNormals[f] = HostToExportAxes(table->faceNormals[f], zUp);
        }
    }
    // Runs on every path that reaches the conversion, after the mesh reference is no longer used.
    if (converted != object) converted->DeleteThis();
}

}  // namespace Tavrel
