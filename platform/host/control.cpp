/*
 * Keyframe controllers keep every value as a Quat in a time-sorted key list and interpolate
 * between keys, with rotations slerped and other kinds lerped component-wise. They hand out keys
 * through IKeyControl only when the class id is in the keyframe table and matches the kind.
 * PRSControl and EulerRotationControl own sub-controllers that their constructors build through
 * NewController. Their GetValue pulls each sub-value and combines them into a matrix or a
 * quaternion. NewController maps a class id to the concrete controller and lets a known keyframe
 * class override the requested kind.
 */
#include "control.h"

#include <algorithm>

namespace {

// One table row: the part A of a keyframe class id and the kind of value that class carries.
struct KeyframeClass {
    ULONG_ID id;
    ControlKind kind;
};

// The keyframe classes whose keys the key-control interface hands out.
constexpr KeyframeClass kKeyframeClasses[] = {
    {LININTERP_FLOAT_CLASS_ID, ControlKind::Float},       {HYBRIDINTERP_FLOAT_CLASS_ID, ControlKind::Float},
    {TCBINTERP_FLOAT_CLASS_ID, ControlKind::Float},       {LININTERP_POSITION_CLASS_ID, ControlKind::Position},
    {HYBRIDINTERP_POSITION_CLASS_ID, ControlKind::Position}, {TCBINTERP_POSITION_CLASS_ID, ControlKind::Position},
    {LININTERP_ROTATION_CLASS_ID, ControlKind::Rotation}, {HYBRIDINTERP_ROTATION_CLASS_ID, ControlKind::Rotation},
    {TCBINTERP_ROTATION_CLASS_ID, ControlKind::Rotation}, {LININTERP_SCALE_CLASS_ID, ControlKind::Scale},
    {HYBRIDINTERP_SCALE_CLASS_ID, ControlKind::Scale},    {TCBINTERP_SCALE_CLASS_ID, ControlKind::Scale},
};

// The trailing 0 is reached only for a kind value outside the five listed cases.
SClass_ID SuperClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Float: return CTRL_FLOAT_CLASS_ID;
    case ControlKind::Position: return CTRL_POSITION_CLASS_ID;
    case ControlKind::Rotation: return CTRL_ROTATION_CLASS_ID;
    case ControlKind::Scale: return CTRL_SCALE_CLASS_ID;
    case ControlKind::Transform: return CTRL_MATRIX3_CLASS_ID;
    }
    return 0;
}

// Scale defaults to (1,1,1), rotation to a default-constructed Quat, and float and position to all
// zeros.
Quat DefaultOf(ControlKind kind) {
    return kind == ControlKind::Scale ? Quat(1, 1, 1, 0) : kind == ControlKind::Rotation ? Quat() : Quat(0, 0, 0, 0);
}

Point3 AsPoint(const Quat& q) { return Point3(q.x, q.y, q.z); }

// Plain per-component blend with no normalisation; for example a.x=2, b.x=6 and f=0.25 give
// 2+4*0.25=3.
Quat Lerp(const Quat& a, const Quat& b, float f) {
    return Quat(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f);
}

// A null controller leaves `out` as the caller initialised it, and the validity interval the
// controller narrows is thrown away.
template <class T>
void Take(Control* c, TimeValue t, T& out) {
    if (!c) return;
    Interval valid = FOREVER;
    c->GetValue(t, &out, valid);
}

}  // namespace

// Only ids whose part B is 0 can match; when nothing matches, `kind` is left unwritten.
bool KeyframeKindOf(const Class_ID& id, ControlKind& kind) {
    if (id.PartB() != 0) return false;
    for (const KeyframeClass& k : kKeyframeClasses)
        if (k.id == id.PartA()) {
            kind = k.kind;
            return true;
        }
    return false;
}

KeyframeControl::KeyframeControl(const Class_ID& id, ControlKind kind)
    : kind_(kind), default_(DefaultOf(kind)) {
    ControlKind known;
    // Key records are offered only if the table knows the class and agrees on its kind, so a
    // linear float id built as Position gets no IKeyControl.
    hasKeyRecords_ = KeyframeKindOf(id, known) && known == kind;
    SetClassID(id);
    SetSuperClassID(SuperClassOf(kind));
}

void* KeyframeControl::GetInterface(ULONG id) {
    if (id == I_KEYCONTROL && hasKeyRecords_) return static_cast<IKeyControl*>(this);
    return Control::GetInterface(id);
}

// lower_bound finds the first key at or after t, so an equal time overwrites that key and any
// other time is inserted in order; keys stay sorted and unique by time.
void KeyframeControl::AddKey(TimeValue t, const Quat& value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), t, [](const Key& k, TimeValue v) { return k.time < v; });
    if (it != keys_.end() && it->time == t) it->value = value;
    else keys_.insert(it, Key{t, value});
}

// Before the first key and after the last, the end key's value holds. For keys (0, x=0) and (10,
// x=10), t=4 gives f=0.4 and x=4.
Quat KeyframeControl::ValueAt(TimeValue t) const {
    if (keys_.empty()) return default_;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // t lies strictly between the first and last key times here, so `next` is neither begin nor
    // end, and `prev` is valid. The denominator is positive because times are unique.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](TimeValue v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    float f = static_cast<float>(t - prev->time) / static_cast<float>(next->time - prev->time);
    return kind_ == ControlKind::Rotation ? Slerp(prev->value, next->value, f) : Lerp(prev->value, next->value, f);
}

void KeyframeControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod /*method*/) {
    // Without keys the value is constant, so `valid` is left as it is; with keys it shrinks to the
    // instant t.
    if (!keys_.empty()) valid &= Interval(t, t);
    // A null `val` lets a caller ask only for validity.
    if (!val) return;
    Quat v = ValueAt(t);
    switch (kind_) {
    case ControlKind::Float: *static_cast<float*>(val) = v.x; break;
    case ControlKind::Position: *static_cast<Point3*>(val) = AsPoint(v); break;
    case ControlKind::Rotation: *static_cast<Quat*>(val) = v; break;
    case ControlKind::Scale: *static_cast<ScaleValue*>(val) = ScaleValue(AsPoint(v)); break;
    // A keyframe controller never fills a matrix.
    case ControlKind::Transform: break;
    }
}

void KeyframeControl::GetKey(int i, IKey* key) {
    // Any rejected call returns before `key` is touched.
    if (!key || i < 0 || i >= GetNumKeys() || !hasKeyRecords_) return;
    const Key& k = keys_[static_cast<size_t>(i)];
    key->time = k.time;
    // Part A picks the concrete record; within each kind, a class that is neither the linear nor
    // the hybrid one is written as the TCB record.
    ULONG_ID id = ClassID().PartA();
    // Each class hands out its own record.
    switch (kind_) {
    case ControlKind::Float:
        if (id == LININTERP_FLOAT_CLASS_ID) static_cast<ILinFloatKey*>(key)->val = k.value.x;
        else if (id == HYBRIDINTERP_FLOAT_CLASS_ID) static_cast<IBezFloatKey*>(key)->val = k.value.x;
        else static_cast<ITCBFloatKey*>(key)->val = k.value.x;
        break;
    case ControlKind::Position:
        if (id == LININTERP_POSITION_CLASS_ID) static_cast<ILinPoint3Key*>(key)->val = AsPoint(k.value);
        else if (id == HYBRIDINTERP_POSITION_CLASS_ID) static_cast<IBezPoint3Key*>(key)->val = AsPoint(k.value);
        else static_cast<ITCBPoint3Key*>(key)->val = AsPoint(k.value);
        break;
    case ControlKind::Rotation:
        if (id == LININTERP_ROTATION_CLASS_ID) static_cast<ILinRotKey*>(key)->val = k.value;
        else if (id == HYBRIDINTERP_ROTATION_CLASS_ID) static_cast<IBezQuatKey*>(key)->val = k.value;
        else static_cast<ITCBRotKey*>(key)->val = AngAxis(k.value);
        break;
    case ControlKind::Scale:
        if (id == LININTERP_SCALE_CLASS_ID) static_cast<ILinScaleKey*>(key)->val = ScaleValue(AsPoint(k.value));
        else if (id == HYBRIDINTERP_SCALE_CLASS_ID) static_cast<IBezScaleKey*>(key)->val = ScaleValue(AsPoint(k.value));
        else static_cast<ITCBScaleKey*>(key)->val = ScaleValue(AsPoint(k.value));
        break;
    case ControlKind::Transform: break;
    }
}

PRSControl::PRSControl() {
    SetClassID(Class_ID(PRS_CONTROL_CLASS_ID, 0));
    SetSuperClassID(CTRL_MATRIX3_CLASS_ID);
    // The host's defaults for a new node.
    pos_.reset(NewController(Class_ID(HYBRIDINTERP_POSITION_CLASS_ID, 0), ControlKind::Position));
    // Each of these classes is in the keyframe table, so all three sub-controllers are
    // KeyframeControls with key records.
    rot_.reset(NewController(Class_ID(TCBINTERP_ROTATION_CLASS_ID, 0), ControlKind::Rotation));
    scale_.reset(NewController(Class_ID(HYBRIDINTERP_SCALE_CLASS_ID, 0), ControlKind::Scale));
}

// Each setter takes ownership and deletes the old sub-controller. A null argument empties the
// slot, and every setter returns TRUE.
BOOL PRSControl::SetPositionController(Control* c) { pos_.reset(c); return TRUE; }
BOOL PRSControl::SetRotationController(Control* c) { rot_.reset(c); return TRUE; }
BOOL PRSControl::SetScaleController(Control* c) { scale_.reset(c); return TRUE; }

Matrix3 PRSControl::LocalTM(TimeValue t) {
    Point3 p;
    Quat q;
    ScaleValue s;
    // A missing sub-controller leaves its default-constructed local untouched.
    Take(pos_.get(), t, p);
    Take(rot_.get(), t, q);
    Take(scale_.get(), t, s);
    Matrix3 r;
    q.MakeMatrix(r);
    Matrix3 m = ScaleMatrix(s.s) * r;
    m.SetTrans(p);
    return m;
}

void PRSControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
    // The transform is always treated as valid only at t, whatever the sub-controllers report.
    valid &= Interval(t, t);
    if (!val) return;
    Matrix3& m = *static_cast<Matrix3*>(val);
    // With CTRL_RELATIVE, the incoming matrix is the parent's transform and is overwritten with
    // local * parent.
    m = method == CTRL_RELATIVE ? LocalTM(t) * m : LocalTM(t);
}

EulerRotationControl::EulerRotationControl() {
    SetClassID(Class_ID(EULER_CONTROL_CLASS_ID, 0));
    SetSuperClassID(CTRL_ROTATION_CLASS_ID);
    // Each of the three axes starts as a hybrid float keyframe controller.
    for (auto& axis : axes_) axis.reset(NewController(Class_ID(HYBRIDINTERP_FLOAT_CLASS_ID, 0), ControlKind::Float));
}

void EulerRotationControl::SetAxisController(int axis, Control* c) {
    // An out-of-range axis still takes ownership by deleting `c`.
    if (axis >= 0 && axis < 3) axes_[axis].reset(c);
    else delete c;
}

// A missing axis counts as 0 radians. Each present axis narrows `valid` itself, and `method` is
// ignored.
void EulerRotationControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod /*method*/) {
    float a[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (!axes_[i]) continue;
        axes_[i]->GetValue(t, &a[i], valid);
    }
    if (val) *static_cast<Quat*>(val) = Quat(RotateXMatrix(a[0]) * RotateYMatrix(a[1]) * RotateZMatrix(a[2]));
}

INode* LookAtConstraint::GetNode(int i) {
    // An index outside the targets gives nullptr.
    return i >= 0 && i < GetNumTargets() ? targets[static_cast<size_t>(i)] : nullptr;
}

void LookAtConstraint::GetValue(TimeValue /*t*/, void* val, Interval& /*valid*/, GetSetMethod /*method*/) {
    // Time, validity and method are ignored, and the result is always a default-constructed Quat.
    if (val) *static_cast<Quat*>(val) = Quat();
}

void LookAtRotationControl::GetValue(TimeValue /*t*/, void* val, Interval& /*valid*/, GetSetMethod /*method*/) {
    if (val) *static_cast<Quat*>(val) = Quat();
}

Control* NewController(const Class_ID& id, ControlKind kind) {
    // The four fixed classes come first and ignore `kind`.
    if (id == Class_ID(PRS_CONTROL_CLASS_ID, 0)) return new PRSControl;
    if (id == Class_ID(EULER_CONTROL_CLASS_ID, 0)) return new EulerRotationControl;
    if (id == Class_ID(LOOKAT_CONSTRAINT_CLASS_ID, 0)) return new LookAtConstraint;
    if (id == Class_ID(LOOKAT_CONTROL_CLASS_ID, 0)) return new LookAtRotationControl;
    ControlKind known;
    // A known keyframe class overrides the requested kind; for example, the TCB rotation id asked
    // for as Float becomes a Rotation controller with key records.
    if (KeyframeKindOf(id, known)) kind = known;
    return new KeyframeControl(id, kind);
}
