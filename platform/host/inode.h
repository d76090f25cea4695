// The host's scene node: name, place in the tree, transform controller,
// object reference, material, user-property text, display and shadow flags,
// selection and target.
#pragma once

#include <memory>
#include <vector>

#include "control.h"
#include "object.h"
#include "strclass.h"

class Mtl;
class HostScene;

class INode : public ReferenceTarget {
public:
    INode();
    ~INode() override;

    const char* GetName() { return name_.data(); }
    void SetName(const char* name) { name_ = name; }
    ULONG GetHandle() const { return handle_; }

    // The tree. Children are kept in the order they were attached.
    INode* GetParentNode() { return parent_; }
    int NumberOfChildren() const { return static_cast<int>(children_.size()); }
    INode* GetChildNode(int i);
    // Moves `child` under this node, at the end. The stand-in keeps the
    // child's local transform whatever `keepTM` says.
    void AttachChild(INode* child, int keepTM = 1);
    // Moves the node under the scene root.
    void Detach(TimeValue t, int keepTM = 1);
    BOOL IsRootNode() const { return isRoot_; }

    // Transforms: node = local * parent's node transform; object = the
    // object offset (scale, rotation, translation) * node.
    Control* GetTMController() { return tmController_.get(); }
    // Replaces the transform controller, which the node then owns.
    BOOL SetTMController(Control* c);
    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    Matrix3 GetParentTM(TimeValue t);
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr);
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) { return GetObjectTM(t, valid); }
    Matrix3 GetObjTMBeforeWSM(TimeValue t, Interval* valid = nullptr) { return GetObjectTM(t, valid); }
    Point3 GetObjOffsetPos() const { return offsetPos_; }
    Quat GetObjOffsetRot() const { return offsetRot_; }
    ScaleValue GetObjOffsetScale() const { return offsetScale_; }
    void SetObjOffsetPos(const Point3& p) { offsetPos_ = p; }
    void SetObjOffsetRot(const Quat& q) { offsetRot_ = q; }
    void SetObjOffsetScale(const ScaleValue& s) { offsetScale_ = s; }

    // The object and its evaluation. The state stays valid until the node is
    // evaluated again.
    Object* GetObjectRef() { return object_; }
    void SetObjectRef(Object* obj) { object_ = obj; }
    const ObjectState& EvalWorldState(TimeValue t, BOOL evalHidden = TRUE);

    Mtl* GetMtl() { return material_; }
    void SetMtl(Mtl* m) { material_ = m; }

    void GetUserPropBuffer(CStr& buf) const { buf = userProps_; }
    void SetUserPropBuffer(const CStr& buf) { userProps_ = buf; }

    int IsHidden(DWORD /*hflags*/ = 0, BOOL /*forRenderer*/ = FALSE) const { return hidden_; }
    void Hide(BOOL onOff) { hidden_ = onOff != 0; }
    int CastShadows() const { return castShadows_; }
    int RcvShadows() const { return receiveShadows_; }
    void SetCastShadows(BOOL onOff) { castShadows_ = onOff != 0; }
    void SetRcvShadows(BOOL onOff) { receiveShadows_ = onOff != 0; }

    int Selected() const { return selected_; }

    // A target node (of a target light or camera), and whether this node is
    // the target of another.
    INode* GetTarget() { return target_; }
    BOOL IsTarget() const { return targetOf_ != nullptr; }
    INode* GetLookatNode() { return targetOf_; }
    // Stand-in: makes `target` this node's target (null removes it).
    void SetTarget(INode* target);

private:
    friend class HostScene;

    CStr name_;
    ULONG handle_ = 0;
    bool isRoot_ = false;
    INode* parent_ = nullptr;
    std::vector<INode*> children_;
    std::unique_ptr<Control> tmController_;
    Point3 offsetPos_;
    Quat offsetRot_;
    ScaleValue offsetScale_;
    Object* object_ = nullptr;
    Mtl* material_ = nullptr;
    CStr userProps_;
    bool hidden_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool selected_ = false;
    INode* target_ = nullptr;
    INode* targetOf_ = nullptr;
    ObjectState state_;
    std::unique_ptr<Object> evaluated_;
    bool evaluating_ = false;
};
