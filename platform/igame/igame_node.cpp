/*
 * Wraps a host scene node with lazily built views of its object and its controller, and converts
 * its transforms to the chosen axis system. Times pass through the scene's Resolve before reaching
 * the host. The object view is classified once, at the scene's static time, and is cached until
 * released.
 */
#include "IGame/IGame.h"

namespace {
GMatrix Converted(const Matrix3& host) { return GMatrix(GetConversionManager()->ToSystem(host)); }

IGameObject* MakeObject(IGameNode* node, IGameScene* scene, TimeValue t) {
    INode* host = node->GetMaxNode();
    Object* base = host->GetObjectRef();
    while (base && base->SuperClassID() == GEN_DERIVOB_CLASS_ID) base = static_cast<IDerivedObject*>(base)->GetObjRef();
    // The evaluated result after modifiers decides the other kinds, so a mesh turned into a shape
    // by a modifier counts as a spline.
    Object* evaluated = host->EvalWorldState(t).obj;
    SClass_ID super = evaluated ? evaluated->SuperClassID() : 0;
    // The bone test must come before the superclass tests, or a bone would be classed by its
    // evaluated superclass instead.
    if (base && base->ClassID() == BONE_OBJ_CLASSID) return new IGameObject(node, scene, IGameObject::IGAME_BONE);
    if (super == LIGHT_CLASS_ID) return new IGameLight(node, scene);
    if (super == CAMERA_CLASS_ID) return new IGameCamera(node, scene);
    if (super == HELPER_CLASS_ID) return new IGameObject(node, scene, IGameObject::IGAME_HELPER);
    if (super == SHAPE_CLASS_ID) return new IGameObject(node, scene, IGameObject::IGAME_SPLINE);
    if (super == GEOMOBJECT_CLASS_ID && evaluated->CanConvertToType(triObjectClassID)) return new IGameMesh(node, scene);
    return new IGameObject(node, scene, IGameObject::IGAME_UNKNOWN);
}
}  // namespace

IGameNode::IGameNode(INode* node, IGameScene* scene) : node_(node), scene_(scene) {}
IGameNode::~IGameNode() = default;

IGameNode* IGameNode::GetNodeParent() {
    INode* parent = node_->GetParentNode();
    // Children of the scene root report no parent, which matches the scene's top-level nodes.
    return parent && !parent->IsRootNode() ? scene_->GetIGameNode(parent) : nullptr;
}

int IGameNode::GetChildCount() { return static_cast<int>(children_.size()); }

IGameNode* IGameNode::GetNodeChild(int index) {
    return index >= 0 && index < GetChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

GMatrix IGameNode::GetWorldTM(TimeValue t) { return Converted(node_->GetNodeTM(scene_->Resolve(t))); }

GMatrix IGameNode::GetLocalTM(TimeValue t) {
    t = scene_->Resolve(t);
    // The node transform times the inverse of the parent's, in host row-vector order, gives the
    // transform relative to the parent.
    Matrix3 local = node_->GetNodeTM(t) * Inverse(node_->GetParentTM(t));
    return Converted(local);
}

GMatrix IGameNode::GetObjectTM(TimeValue t) { return Converted(node_->GetObjectTM(scene_->Resolve(t))); }

IGameObject* IGameNode::GetIGameObject() {
    // The object is built once. Later calls return the same object even if the static time has
    // changed, until ReleaseIGameObject.
    if (!object_) object_.reset(MakeObject(this, scene_, scene_->StaticTime()));
    return object_.get();
}

void IGameNode::ReleaseIGameObject() { object_.reset(); }

IGameControl* IGameNode::GetIGameControl() {
    if (!control_) control_ = std::make_unique<IGameControl>(node_, scene_);
    return control_.get();
}

IGameMaterial* IGameNode::GetNodeMaterial() { return scene_->MaterialFor(node_->GetMtl()); }
