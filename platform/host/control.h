// Controllers: the transform controller of a node with its position,
// rotation and scale sub-controllers, keyframe controllers with their keys
// and the key-control interface, the Euler rotation controller and the
// look-at controllers.
//
// Stand-in choices: keyframe controllers interpolate linearly between keys
// whatever their class (rotation by spherical interpolation), hold the first
// key's value before it and the last key's after it, and give their default
// value when they have no keys. Rotation keys hold absolute rotations, also
// for the TCB class. Look-at controllers give no rotation of their own; the
// node that has one turns towards its target (INode::GetNodeTM).
#pragma once

#include <memory>
#include <vector>

#include "animatable.h"
#include "matrix3.h"

enum GetSetMethod { CTRL_RELATIVE = 0, CTRL_ABSOLUTE = 1 };

constexpr SClass_ID CTRL_FLOAT_CLASS_ID = 0x9003;
constexpr SClass_ID CTRL_POSITION_CLASS_ID = 0x900B;
constexpr SClass_ID CTRL_ROTATION_CLASS_ID = 0x900C;
constexpr SClass_ID CTRL_SCALE_CLASS_ID = 0x900D;
constexpr SClass_ID CTRL_MATRIX3_CLASS_ID = 0x9008;

constexpr ULONG_ID LININTERP_FLOAT_CLASS_ID = 0x2001;
constexpr ULONG_ID LININTERP_POSITION_CLASS_ID = 0x2002;
constexpr ULONG_ID LININTERP_ROTATION_CLASS_ID = 0x2003;
constexpr ULONG_ID LININTERP_SCALE_CLASS_ID = 0x2004;
constexpr ULONG_ID PRS_CONTROL_CLASS_ID = 0x2005;
constexpr ULONG_ID LOOKAT_CONTROL_CLASS_ID = 0x2006;
constexpr ULONG_ID HYBRIDINTERP_FLOAT_CLASS_ID = 0x2007;
constexpr ULONG_ID HYBRIDINTERP_POSITION_CLASS_ID = 0x2008;
constexpr ULONG_ID HYBRIDINTERP_ROTATION_CLASS_ID = 0x2009;
constexpr ULONG_ID HYBRIDINTERP_SCALE_CLASS_ID = 0x2010;
constexpr ULONG_ID EULER_CONTROL_CLASS_ID = 0x2012;
constexpr ULONG_ID LOOKAT_CONSTRAINT_CLASS_ID = 0x2021;
constexpr ULONG_ID TCBINTERP_FLOAT_CLASS_ID = 0x442311;
constexpr ULONG_ID TCBINTERP_POSITION_CLASS_ID = 0x442312;
constexpr ULONG_ID TCBINTERP_ROTATION_CLASS_ID = 0x442313;
constexpr ULONG_ID TCBINTERP_SCALE_CLASS_ID = 0x442315;

// Key records handed out by the key-control interface; the caller passes the
// record that matches the controller's class.
class IKey {
public:
    TimeValue time = 0;
    DWORD flags = 0;
};
class ITCBKey : public IKey {
public:
    float tens = 0, cont = 0, bias = 0, easeIn = 0, easeOut = 0;
};
class ILinFloatKey : public IKey { public: float val = 0; };
class IBezFloatKey : public IKey { public: float val = 0, intan = 0, outtan = 0; };
class ITCBFloatKey : public ITCBKey { public: float val = 0; };
class ILinPoint3Key : public IKey { public: Point3 val; };
class IBezPoint3Key : public IKey { public: Point3 val, intan, outtan; };
class ITCBPoint3Key : public ITCBKey { public: Point3 val; };
class ILinRotKey : public IKey { public: Quat val; };
class IBezQuatKey : public IKey { public: Quat val; };
class ITCBRotKey : public ITCBKey { public: AngAxis val; };
class ILinScaleKey : public IKey { public: ScaleValue val; };
class IBezScaleKey : public IKey { public: ScaleValue val; Point3 intan, outtan; };
class ITCBScaleKey : public ITCBKey { public: ScaleValue val; };

class IKeyControl {
public:
    virtual ~IKeyControl() = default;
    virtual int GetNumKeys() = 0;
    // Fills `key`, which must be the record of the controller's class; an
    // index outside the keys leaves it untouched.
    virtual void GetKey(int i, IKey* key) = 0;
};

inline IKeyControl* GetKeyControlInterface(Animatable* anim) {
    return anim ? static_cast<IKeyControl*>(anim->GetInterface(I_KEYCONTROL)) : nullptr;
}

// What a controller's value is.
enum class ControlKind { Float, Position, Rotation, Scale, Transform };

class Control : public ReferenceTarget {
public:
    // The value at t: float*, Point3*, Quat*, ScaleValue* by kind; for a
    // transform controller a Matrix3* that, with CTRL_RELATIVE, holds the
    // parent's transform and receives local * parent.
    virtual void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual ControlKind Kind() const = 0;
    // Sets the value at t (a float*, Point3*, ... as GetValue). Keys are made
    // only in auto-key or set-key mode; otherwise the value holds at all
    // times.
    virtual void SetValue(TimeValue /*t*/, void* /*val*/, int /*commit*/ = 1, GetSetMethod /*method*/ = CTRL_ABSOLUTE) {}

    virtual Control* GetPositionController() { return nullptr; }
    virtual Control* GetRotationController() { return nullptr; }
    virtual Control* GetScaleController() { return nullptr; }
    virtual BOOL SetPositionController(Control* /*c*/) { return FALSE; }
    virtual BOOL SetRotationController(Control* /*c*/) { return FALSE; }
    virtual BOOL SetScaleController(Control* /*c*/) { return FALSE; }
    virtual Control* GetXController() { return nullptr; }
    virtual Control* GetYController() { return nullptr; }
    virtual Control* GetZController() { return nullptr; }
    virtual int NumSubs() { return 0; }
};

// A controller that interpolates its keys (any class of float, position,
// rotation or scale controller; classes outside the table of key records
// evaluate their keys the same way but offer no key interface).
class KeyframeControl : public Control, public IKeyControl {
public:
    KeyframeControl(const Class_ID& id, ControlKind kind);

    ControlKind Kind() const override { return kind_; }
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
    void* GetInterface(ULONG id) override;
    // Stand-in choice for a float controller outside the key modes: without
    // keys the value becomes its default; with keys every key moves by the
    // difference. Recorded for undo while the hold is on.
    void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;
    int GetNumKeys() override { return static_cast<int>(keys_.size()); }
    void GetKey(int i, IKey* key) override;

    // Stand-in: the value without keys, and keys (kept in time order; a key
    // at an existing time replaces it). Floats use x, positions and scales
    // x, y, z, rotations the whole Quat.
    struct Key {
        TimeValue time = 0;
        Quat value;
    };
    void SetDefault(const Quat& value) { default_ = value; }
    void AddKey(TimeValue t, const Quat& value);
    const std::vector<Key>& Keys() const { return keys_; }
    const Quat& Default() const { return default_; }
    Quat ValueAt(TimeValue t) const;

private:
    class Change;
    ControlKind kind_;
    bool hasKeyRecords_;
    Quat default_;
    std::vector<Key> keys_;
};

// Float, position and scale values as the keyframe controller stores them.
inline Quat FloatValue(float f) { return Quat(f, 0, 0, 0); }
inline Quat PointValue(const Point3& p) { return Quat(p.x, p.y, p.z, 0); }

// The position, rotation and scale transform controller. It owns its
// sub-controllers; a missing one gives no translation, turn or scale.
class PRSControl : public Control {
public:
    PRSControl();
    ControlKind Kind() const override { return ControlKind::Transform; }
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
    Control* GetPositionController() override { return pos_.get(); }
    Control* GetRotationController() override { return rot_.get(); }
    Control* GetScaleController() override { return scale_.get(); }
    BOOL SetPositionController(Control* c) override;
    BOOL SetRotationController(Control* c) override;
    BOOL SetScaleController(Control* c) override;
    int NumSubs() override { return 3; }
    // The local transform at t: scale, then rotation, then translation.
    Matrix3 LocalTM(TimeValue t);

private:
    std::unique_ptr<Control> pos_, rot_, scale_;
};

// Rotation from three float sub-controllers (radians), X then Y then Z.
class EulerRotationControl : public Control {
public:
    EulerRotationControl();
    ControlKind Kind() const override { return ControlKind::Rotation; }
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
    Control* GetXController() override { return axes_[0].get(); }
    Control* GetYController() override { return axes_[1].get(); }
    Control* GetZController() override { return axes_[2].get(); }
    int NumSubs() override { return 3; }
    // Stand-in: replaces the sub-controller of axis 0, 1 or 2 (owned).
    void SetAxisController(int axis, Control* c);

private:
    std::unique_ptr<Control> axes_[3];
};

class INode;

// The look-at constraint's own interface.
class ILookAtConstRotation : public Control {
public:
    virtual int GetNumTargets() = 0;
    virtual INode* GetNode(int targetNumber) = 0;
    virtual int GetTargetAxis() = 0;
    virtual BOOL GetTargetAxisFlip() = 0;
};

// The look-at rotation controller's own interface.
class ILookatControl : public Control {
public:
    virtual int GetAxis() = 0;
    virtual BOOL GetFlip() = 0;
};

// Stand-in: the look-at constraint's data.
class LookAtConstraint : public ILookAtConstRotation {
public:
    LookAtConstraint() { SetClassID(Class_ID(LOOKAT_CONSTRAINT_CLASS_ID, 0)); SetSuperClassID(CTRL_ROTATION_CLASS_ID); }
    ControlKind Kind() const override { return ControlKind::Rotation; }
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
    int GetNumTargets() override { return static_cast<int>(targets.size()); }
    INode* GetNode(int i) override;
    int GetTargetAxis() override { return axis; }
    BOOL GetTargetAxisFlip() override { return flip; }

    std::vector<INode*> targets;
    int axis = 0;
    BOOL flip = FALSE;
};

class LookAtRotationControl : public ILookatControl {
public:
    LookAtRotationControl() { SetClassID(Class_ID(LOOKAT_CONTROL_CLASS_ID, 0)); SetSuperClassID(CTRL_ROTATION_CLASS_ID); }
    ControlKind Kind() const override { return ControlKind::Rotation; }
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
    int GetAxis() override { return axis; }
    BOOL GetFlip() override { return flip; }

    int axis = 2;
    BOOL flip = FALSE;
};

// Stand-in: a controller of the given class. Known classes get their own
// kind; an unknown class becomes a keyframe controller of `kind` without a
// key interface.
Control* NewController(const Class_ID& id, ControlKind kind);
// The host's default float controller (a Bezier float keyframe controller).
Control* NewDefaultFloatController();
// The kind that a known keyframe class has; false for other classes.
bool KeyframeKindOf(const Class_ID& id, ControlKind& kind);
