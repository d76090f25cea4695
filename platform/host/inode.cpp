#include "inode.h"

#include <algorithm>
#include <cmath>

INode::INode() : tmController_(new PRSControl) {}

INode::~INode() = default;

INode* INode::GetChildNode(int i) {
    if (i < 0 || i >= NumberOfChildren()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

void INode::AttachChild(INode* child, int /*keepTM*/) {
    if (!child || child == this || child->isRoot_) return;
    // A node never goes under its own descendant.
    for (INode* p = this; p; p = p->parent_)
        if (p == child) return;
    if (child->parent_) {
        auto& siblings = child->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    }
    child->parent_ = this;
    children_.push_back(child);
}

void INode::Detach(TimeValue /*t*/, int keepTM) {
    INode* root = this;
    while (root->parent_) root = root->parent_;
    if (root != this) root->AttachChild(this, keepTM);
}

BOOL INode::SetTMController(Control* c) {
    if (!c) return FALSE;
    tmController_.reset(c);
    return TRUE;
}

Matrix3 INode::GetParentTM(TimeValue t) { return parent_ ? parent_->GetNodeTM(t) : Matrix3(); }

namespace {
// The look-at rotation of a transform controller: its target and the axis
// that points at it.
INode* LookAtTarget(Control* tm, INode* node, int& axis, bool& flip) {
    Control* rot = tm ? tm->GetRotationController() : nullptr;
    // Every node's transform passes through here at every time asked for:
    // the class is compared before the cast, which across modules compares
    // type names.
    const Class_ID rotClass = rot ? rot->ClassID() : Class_ID();
    if (rotClass != Class_ID(LOOKAT_CONSTRAINT_CLASS_ID, 0) && rotClass != Class_ID(LOOKAT_CONTROL_CLASS_ID, 0))
        return nullptr;
    if (auto* constraint = dynamic_cast<LookAtConstraint*>(rot)) {
        axis = constraint->GetTargetAxis();
        flip = constraint->GetTargetAxisFlip() != 0;
        return constraint->GetNode(0);
    }
    if (auto* lookAt = dynamic_cast<LookAtRotationControl*>(rot)) {
        axis = lookAt->GetAxis();
        flip = lookAt->GetFlip() != 0;
        return node->GetTarget();
    }
    return nullptr;
}

// Turns the axes of `m` so that axis `axis` (negated with `flip`) points from
// m's position to `to`, the next axis lies level (perpendicular to world Z,
// or to Y when the axis is vertical), keeping each axis's length.
void AimAxis(Matrix3& m, const Point3& to, int axis, bool flip) {
    Point3 dir = (to - m.GetTrans()).Normalize();
    if (dir == Point3() || axis < 0 || axis > 2) return;
    if (flip) dir = -dir;
    Point3 up = std::fabs(dir.z) > 0.999f ? Point3::YAxis : Point3::ZAxis;
    int next = (axis + 1) % 3, last = (axis + 2) % 3;
    float lengths[3] = {m[0].Length(), m[1].Length(), m[2].Length()};
    Point3 rows[3];
    rows[axis] = dir;
    rows[next] = (up ^ dir).Normalize();
    rows[last] = dir ^ rows[next];
    for (int i = 0; i < 3; ++i) m.SetRow(i, rows[i] * lengths[i]);
}
}  // namespace

Matrix3 INode::GetNodeTM(TimeValue t, Interval* valid) {
    if (isRoot_) return Matrix3();
    Matrix3 m = GetParentTM(t);
    Interval v = FOREVER;
    if (tmController_) tmController_->GetValue(t, &m, v, CTRL_RELATIVE);
    if (valid) *valid &= v;
    int axis = 2;
    bool flip = false;
    INode* target = LookAtTarget(tmController_.get(), this, axis, flip);
    // A target whose place depends on this node's turn would recurse: the
    // inner evaluation then gives the unturned transform.
    if (target && target != this && !aiming_) {
        aiming_ = true;
        AimAxis(m, target->GetNodeTM(t).GetTrans(), axis, flip);
        aiming_ = false;
    }
    return m;
}

Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) {
    // The host scales along the offset scale's own axes, turned by its
    // quaternion, then turns and moves the object.
    Matrix3 axes, turn;
    offsetScale_.q.MakeMatrix(axes);
    offsetRot_.MakeMatrix(turn);
    Matrix3 offset = Inverse(axes) * ScaleMatrix(offsetScale_.s) * axes * turn;
    offset.SetTrans(offsetPos_);
    return offset * GetNodeTM(t, valid);
}

const ObjectState& INode::EvalWorldState(TimeValue t, BOOL /*evalHidden*/) {
    // A node that is reached again while it is evaluated (a morph target
    // cycle) shows nothing rather than recursing.
    if (evaluating_) {
        static const ObjectState none;
        return none;
    }
    // Cleared on every way out, so a modifier that throws leaves the node
    // evaluable next time.
    struct Evaluating {
        bool& flag;
        explicit Evaluating(bool& f) : flag(f) { flag = true; }
        ~Evaluating() { flag = false; }
    } guard(evaluating_);
    std::unique_ptr<Object> scratch;
    Object* result = object_ ? object_->EvaluateFor(this, t, scratch) : nullptr;
    evaluated_ = std::move(scratch);
    state_ = ObjectState(result);
    return state_;
}

void INode::SetTarget(INode* target) {
    if (target == this) return;
    if (target_) target_->targetOf_ = nullptr;
    target_ = target;
    if (target_) target_->targetOf_ = this;
}
