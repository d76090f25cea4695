// Modifiers and the derived object that carries a node's modifier stack.
// Index 0 is the top of the stack: the derived object applies its modifiers
// from the last index up to 0, each only while its disabled bit (0x20 of the
// flag word) is clear.
#pragma once

#include <memory>
#include <vector>

#include "control.h"
#include "object.h"

class INode;

constexpr Class_ID SKIN_CLASSID(0x0095C723, 0x00015666);
constexpr Class_ID SKIN2_CLASSID(0x68477BB4, 0x28CF6B86);
constexpr Class_ID PHYSIQUE_CLASS_ID(0x00000100, 0x00000000);
constexpr Class_ID MORPHER_CLASS_ID(0x17BB6854, 0xA5CBA2A3);
constexpr ULONG I_PHYINTERFACE = 0x00100100;

class ModContext;

class Modifier : public ReferenceTarget {
public:
    Modifier() { SetSuperClassID(OSM_CLASS_ID); }
    explicit Modifier(const Class_ID& id) : Modifier() { SetClassID(id); }
    bool IsEnabled() const { return !TestAFlag(A_MOD_DISABLED); }
    void EnableMod() { ClearAFlag(A_MOD_DISABLED); NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE); }
    void DisableMod() { SetAFlag(A_MOD_DISABLED); NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE); }
    // Stand-in: what the modifier does to the mesh of `node` at t. Modifiers
    // of classes the stand-in does not model leave it as it is.
    virtual void ModifyMesh(Mesh& /*mesh*/, TimeValue /*t*/, INode* /*node*/) {}
};

// One bone influence of a skinned vertex.
struct BoneWeight {
    int bone = 0;
    float weight = 0;
};

// What skin and Physique share: bones with their world transforms at bind
// time, the mesh node's object transform at bind time, and per vertex its
// influences. A vertex moves with its bones: p * skinInit * inverse(boneInit)
// * bone(t), weighted, taken back into the node's object space at t.
class SkinData {
public:
    std::vector<INode*> bones;
    std::vector<Matrix3> boneInitTMs;
    Matrix3 skinInitTM;
    std::vector<std::vector<BoneWeight>> weights;  // per vertex

    int AddBone(INode* bone, const Matrix3& initTM);
    void Deform(Mesh& mesh, TimeValue t, INode* node) const;
};

class SkinModifier : public Modifier, public SkinData {
public:
    explicit SkinModifier(const Class_ID& id = SKIN_CLASSID) : Modifier(id) {}
    void ModifyMesh(Mesh& mesh, TimeValue t, INode* node) override { Deform(mesh, t, node); }
};

// Physique's export interface: the initial-pose switch, and the bind pose.
class IPhysiqueExport {
public:
    virtual ~IPhysiqueExport() = default;
    virtual void SetInitialPose(bool initialPose) = 0;
    virtual int GetInitNodeTM(INode* node, Matrix3& initNodeTM) = 0;
};

class PhysiqueModifier : public Modifier, public SkinData, public IPhysiqueExport {
public:
    PhysiqueModifier() : Modifier(PHYSIQUE_CLASS_ID) {}
    void* GetInterface(ULONG id) override;
    void ReleaseInterface(ULONG id, void* i) override;
    void SetInitialPose(bool initialPose) override { initialPose_ = initialPose; }
    int GetInitNodeTM(INode* node, Matrix3& initNodeTM) override;
    void ModifyMesh(Mesh& mesh, TimeValue t, INode* node) override;
    bool InInitialPose() const { return initialPose_; }
    int OpenInterfaces() const { return openInterfaces_; }

private:
    bool initialPose_ = false;
    int openInterfaces_ = 0;
};

// A morph channel: its target node and its weight (0 to 100) as a float
// controller, owned.
struct MorphChannel {
    INode* target = nullptr;
    std::unique_ptr<Control> weight;
};

// Each vertex moves by weight / 100 of the difference between the target's
// vertex (in the target's object space) and its own; a target with another
// vertex count is left out.
class MorpherModifier : public Modifier {
public:
    MorpherModifier() : Modifier(MORPHER_CLASS_ID) {}
    void ModifyMesh(Mesh& mesh, TimeValue t, INode* node) override;
    // Stand-in: appends a channel with a Bezier float weight controller.
    MorphChannel& AddChannel(INode* target, float weight = 0);
    std::vector<MorphChannel> channels;
};

// The object that carries a modifier stack over its object reference.
class IDerivedObject : public Object {
public:
    explicit IDerivedObject(Object* objRef = nullptr);
    ~IDerivedObject() override;
    int NumModifiers() const { return static_cast<int>(modifiers_.size()); }
    Modifier* GetModifier(int index);
    ModContext* GetModContext(int /*index*/) { return nullptr; }
    // Inserts the modifier (owned) before index `before`: 0 puts it on top.
    void AddModifier(Modifier* mod, ModContext* mc = nullptr, int before = 0);
    void DeleteModifier(int index = 0);
    Object* GetObjRef() { return objRef_; }
    void ReferenceObject(Object* obj) { objRef_ = obj; }

    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    Object* EvaluateFor(INode* node, TimeValue t, std::unique_ptr<Object>& scratch) override;

private:
    Object* objRef_;
    std::vector<std::unique_ptr<Modifier>> modifiers_;
};

IDerivedObject* CreateDerivedObject(Object* obj = nullptr);
