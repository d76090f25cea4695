/*
 * Implements the skin and Physique deformation, the Morpher's blending and the derived object's
 * modifier stack. Skin and Physique share SkinData::Deform, which moves each weighted vertex with
 * its bones from the bind pose to time t. IDerivedObject owns its modifiers. Its EvaluateFor gets
 * the base object from its reference and copies it into a new triangle mesh. It then passes that
 * mesh through each enabled modifier, from the last index up to 0, and hands ownership of the
 * result to the caller through `scratch`.
 */
#include "modifier.h"

#include <algorithm>

#include "inode.h"

int SkinData::AddBone(INode* bone, const Matrix3& initTM) {
    bones.push_back(bone);
    boneInitTMs.push_back(initTM);
    // Returns the new bone's index. bones and boneInitTMs grow together, so they stay the same
    // length.
    return static_cast<int>(bones.size()) - 1;
}

void SkinData::Deform(Mesh& mesh, TimeValue t, INode* node) const {
    if (!node) return;
    // Each bone's motion since bind time is computed once, not again for every vertex.
    std::vector<Matrix3> boneMotion(bones.size());
    for (size_t b = 0; b < bones.size(); ++b)
        boneMotion[b] = bones[b] ? Inverse(boneInitTMs[b]) * bones[b]->GetNodeTM(t) : Matrix3();
    Matrix3 back = Inverse(node->GetObjectTM(t));
    // Vertices past the end of weights keep their positions, and so do weights past the end of the
    // mesh.
    size_t count = std::min(weights.size(), mesh.verts.size());
    for (size_t v = 0; v < count; ++v) {
        Point3 bound = mesh.verts[v] * skinInitTM;
        Point3 sum;
        float total = 0;
        for (const BoneWeight& w : weights[v]) {
            // Influences that name no existing bone are skipped and add nothing to the total.
            if (w.bone < 0 || static_cast<size_t>(w.bone) >= bones.size()) continue;
            sum += (bound * boneMotion[static_cast<size_t>(w.bone)]) * w.weight;
            total += w.weight;
        }
        // Dividing by the total means the weights need not sum to 1: weights 1 and 1 give each
        // bone half, the same as 0.5 and 0.5. A vertex with no valid influence (total 0) is left
        // as it is.
        if (total > 0) mesh.verts[v] = (sum / total) * back;
    }
}

void* PhysiqueModifier::GetInterface(ULONG id) {
    if (id != I_PHYINTERFACE) return Modifier::GetInterface(id);
    // Each call that returns the interface adds one to the open count. ReleaseInterface takes it
    // back.
    ++openInterfaces_;
    return static_cast<IPhysiqueExport*>(this);
}

void PhysiqueModifier::ReleaseInterface(ULONG id, void* i) {
    // Only a release of this object's own interface pointer counts, and the count never drops
    // below 0.
    if (id == I_PHYINTERFACE && i == static_cast<IPhysiqueExport*>(this) && openInterfaces_ > 0) --openInterfaces_;
}

int PhysiqueModifier::GetInitNodeTM(INode* node, Matrix3& initNodeTM) {
    // Returns 0 with the first matching bone's bind transform. Returns 1, leaving initNodeTM
    // untouched, when the node is not a bone.
    for (size_t b = 0; b < bones.size(); ++b)
        if (bones[b] == node) {
            initNodeTM = boneInitTMs[b];
            return 0;
        }
    return 1;
}

void PhysiqueModifier::ModifyMesh(Mesh& mesh, TimeValue t, INode* node) {
    // In the initial pose the mesh is left in its bind shape.
    if (!initialPose_) Deform(mesh, t, node);
}

MorphChannel& MorpherModifier::AddChannel(INode* target, float weight) {
    MorphChannel channel;
    channel.target = target;
    auto* control = new KeyframeControl(Class_ID(HYBRIDINTERP_FLOAT_CLASS_ID, 0), ControlKind::Float);
    control->SetDefault(FloatValue(weight));
    channel.weight.reset(control);
    channels.push_back(std::move(channel));
    // The reference stays valid only until channels next grows.
    return channels.back();
}

void MorpherModifier::ModifyMesh(Mesh& mesh, TimeValue t, INode* node) {
    // Every channel's offset is measured against this unmorphed copy, so channels add
    // independently. With weights 50 and 100, the mesh moves by half of one target's difference
    // plus all of the other's.
    const std::vector<Point3> base = mesh.verts;
    for (const MorphChannel& channel : channels) {
        // A channel is skipped when it has no target, when it targets the node being modified, or
        // when it has no weight controller.
        if (!channel.target || channel.target == node || !channel.weight) continue;
        float weight = 0;
        Interval valid = FOREVER;
        channel.weight->GetValue(t, &weight, valid);
        Object* obj = channel.target->EvalWorldState(t).obj;
        if (!obj || !obj->CanConvertToType(triObjectClassID)) continue;
        Object* converted = obj->ConvertToType(t, triObjectClassID);
        auto* tri = static_cast<TriObject*>(converted);
        if (tri && tri->mesh.verts.size() == base.size())
            for (size_t v = 0; v < base.size(); ++v) mesh.verts[v] += (tri->mesh.verts[v] - base[v]) * (weight / 100.0f);
        // Only a new object from the conversion is deleted; the target's own object is left alone.
        if (converted != obj && converted) converted->DeleteThis();
    }
}

IDerivedObject::IDerivedObject(Object* objRef) : objRef_(objRef) {
    SetClassID(DERIVOB_CLASS_ID);
    SetSuperClassID(GEN_DERIVOB_CLASS_ID);
}

IDerivedObject::~IDerivedObject() = default;

Modifier* IDerivedObject::GetModifier(int index) {
    // Out-of-range indices give null.
    if (index < 0 || index >= NumModifiers()) return nullptr;
    return modifiers_[static_cast<size_t>(index)].get();
}

void IDerivedObject::AddModifier(Modifier* mod, ModContext* /*mc*/, int before) {
    if (!mod) return;
    // Out-of-range positions are clamped. With two modifiers, -3 puts the new one on top (0) and
    // 99 puts it at the bottom (2).
    before = std::clamp(before, 0, NumModifiers());
    modifiers_.insert(modifiers_.begin() + before, std::unique_ptr<Modifier>(mod));
    mod->AddDependent(this);
}

void IDerivedObject::DeleteModifier(int index) {
    // The unique_ptr destroys the removed modifier; an invalid index does nothing.
    if (index >= 0 && index < NumModifiers()) modifiers_.erase(modifiers_.begin() + index);
}

int IDerivedObject::CanConvertToType(Class_ID obtype) {
    return obtype == ClassID() || (objRef_ && objRef_->CanConvertToType(obtype));
}

Object* IDerivedObject::ConvertToType(TimeValue t, Class_ID obtype) {
    if (obtype == ClassID()) return this;
    // Only the object's own class and triangle meshes are produced, whatever the reference can
    // convert to.
    if (obtype != triObjectClassID || !CanConvertToType(obtype)) return nullptr;
    // Always a new mesh object, which the caller deletes.
    std::unique_ptr<Object> scratch;
    // scratch keeps any intermediate object alive until the mesh has been copied out of it.
    Object* result = EvaluateFor(nullptr, t, scratch);
    if (!result) return nullptr;
    Object* converted = result->ConvertToType(t, obtype);
    auto* tri = CreateNewTriObject();
    if (converted) tri->mesh = static_cast<TriObject*>(converted)->mesh;
    if (converted && converted != result) converted->DeleteThis();
    return tri;
}

void IDerivedObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL useSel) {
    // The box is the reference's own; modifiers do not change it.
    if (objRef_) objRef_->GetDeformBBox(t, box, tm, useSel);
    else box.Init();
}

Object* IDerivedObject::EvaluateFor(INode* node, TimeValue t, std::unique_ptr<Object>& scratch) {
    if (!objRef_) return nullptr;
    std::unique_ptr<Object> below;
    Object* base = objRef_->EvaluateFor(node, t, below);
    bool anyEnabled = std::any_of(modifiers_.begin(), modifiers_.end(), [](auto& m) { return m->IsEnabled(); });
    if (!anyEnabled || !base || !base->CanConvertToType(triObjectClassID)) {
        // With no work to do, the base is returned as it is. Ownership of whatever the reference
        // built passes on so that the base stays alive for the caller.
        scratch = std::move(below);
        return base;
    }
    Object* converted = base->ConvertToType(t, triObjectClassID);
    auto* tri = CreateNewTriObject();
    // Owned before any modifier runs, so a modifier that throws leaks nothing.
    scratch.reset(tri);
    // The mesh is copied out before `below` is destroyed at return.
    if (converted) tri->mesh = static_cast<TriObject*>(converted)->mesh;
    if (converted && converted != base) converted->DeleteThis();
    // Counts down from the last index, so the bottom of the stack runs first and index 0 runs
    // last.
    for (size_t i = modifiers_.size(); i-- > 0;)
        if (modifiers_[i]->IsEnabled()) modifiers_[i]->ModifyMesh(tri->mesh, t, node);
    return tri;
}

IDerivedObject* CreateDerivedObject(Object* obj) { return new IDerivedObject(obj); }
