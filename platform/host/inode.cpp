#include "inode.h"

#include <algorithm>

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

Matrix3 INode::GetNodeTM(TimeValue t, Interval* valid) {
    if (isRoot_) return Matrix3();
    Matrix3 m = GetParentTM(t);
    Interval v = FOREVER;
    if (tmController_) tmController_->GetValue(t, &m, v, CTRL_RELATIVE);
    if (valid) *valid &= v;
    return m;
}

Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) {
    Matrix3 offset;
    offsetRot_.MakeMatrix(offset);
    offset = ScaleMatrix(offsetScale_.s) * offset;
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
    evaluating_ = true;
    std::unique_ptr<Object> scratch;
    Object* result = object_ ? object_->EvaluateFor(this, t, scratch) : nullptr;
    evaluated_ = std::move(scratch);
    state_ = ObjectState(result);
    evaluating_ = false;
    return state_;
}

void INode::SetTarget(INode* target) {
    if (target == this) return;
    if (target_) target_->targetOf_ = nullptr;
    target_ = target;
    if (target_) target_->targetOf_ = this;
}
