// Nodes with their controllers, modifiers and note tracks.
#include "file_keywords.h"
#include "writer.h"

namespace scenefile {

namespace {
// Float slots write only x as a plain number and Rotation slots write the whole quaternion. Every
// other kind (position, scale) writes x, y and z, so w is dropped: a position key holding (1, 2,
// 3, w) becomes [1, 2, 3].
ojson ValueJson(const Quat& v, ControlKind kind) {
    switch (kind) {
    case ControlKind::Float: return Number(v.x);
    case ControlKind::Rotation: return Array(v);
    default: return Array(Point3(v.x, v.y, v.z));
    }
}

// Compares against a default-constructed Matrix3. Callers leave out a matrix equal to that
// default, so a reader must put the default back when the key is absent.
bool IsIdentity(const Matrix3& m) { return m == Matrix3(); }
}  // namespace

ojson Writer::WriteNode(INode* node) {
    ojson j;
    const std::string& id = Id(node);
    // "id" is written only when it differs from the node's name, so a reader falls back to the
    // name.
    if (id != node->GetName()) j["id"] = id;
    j["name"] = node->GetName();
    INode* parent = node->GetParentNode();
    // A parent that is the root node is not recorded, so no "parent" key means a top-level node.
    if (parent && !parent->IsRootNode()) j["parent"] = Id(parent);
    Object* obj = node->GetObjectRef();
    // For a derived object, the base object and the modifier stack go out in index order.
    // "modifiers" is written even when the stack is empty.
    if (obj && obj->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        auto* derived = static_cast<IDerivedObject*>(obj);
        // Only objects that have an entry in ids_ are referenced. An unregistered base object
        // gives no "object" key at all.
        if (derived->GetObjRef() && ids_.count(derived->GetObjRef())) j["object"] = Id(derived->GetObjRef());
        ojson mods = ojson::array();
        for (int i = 0; i < derived->NumModifiers(); ++i) mods.push_back(WriteModifier(derived->GetModifier(i)));
        j["modifiers"] = mods;
    } else if (obj && ids_.count(obj)) {
        j["object"] = Id(obj);
    }
    if (node->GetMtl() && ids_.count(node->GetMtl())) j["material"] = Id(node->GetMtl());
    // WriteTransform gives an empty object for a null controller or a PRS controller whose three
    // slots are all empty, and then "transform" is left out.
    ojson transform = WriteTransform(node->GetTMController());
    if (!transform.empty()) j["transform"] = transform;
    ojson offset = ojson::object();
    // Each offset part is written only when it differs from a zero position, a default quaternion
    // or a unit scale.
    if (node->GetObjOffsetPos() != Point3()) offset["position"] = Array(node->GetObjOffsetPos());
    if (node->GetObjOffsetRot() != Quat()) offset["rotation"] = Array(node->GetObjOffsetRot());
    if (node->GetObjOffsetScale().s != Point3(1, 1, 1)) offset["scale"] = Array(node->GetObjOffsetScale().s);
    if (!offset.empty()) j["offset"] = offset;
    CStr props;
    node->GetUserPropBuffer(props);
    if (!props.isNull()) j["userProperties"] = props.str();
    if (node->IsHidden()) j["hidden"] = true;
    // The shadow flags are written only when false, so a missing key means true.
    if (!node->CastShadows()) j["castShadows"] = false;
    if (!node->RcvShadows()) j["receiveShadows"] = false;
    if (node->GetTarget()) j["target"] = Id(node->GetTarget());
    // Note tracks are added last, into the same object as the node's other keys.
    WriteNoteTracks(node, j);
    return j;
}

ojson Writer::WriteTransform(Control* c) {
    ojson j = ojson::object();
    if (!c) return j;
    // A controller that is not PRS is reduced to its class id. Its sub-controllers and keys are
    // not written.
    if (c->ClassID() != Class_ID(PRS_CONTROL_CLASS_ID, 0)) {
        j["classId"] = ClassIdJson(c->ClassID());
        return j;
    }
    // Each key is paired with its sub-controller and the ControlKind that decides how ValueJson
    // formats that slot's values.
    const std::pair<const char*, std::pair<Control*, ControlKind>> slots[] = {
        {"position", {c->GetPositionController(), ControlKind::Position}},
        {"rotation", {c->GetRotationController(), ControlKind::Rotation}},
        {"scale", {c->GetScaleController(), ControlKind::Scale}},
    };
    for (auto& [key, slot] : slots) {
        ojson sub = WriteController(slot.first, slot.second);
        if (!sub.empty()) j[key] = sub;
    }
    return j;
}

ojson Writer::WriteController(Control* c, ControlKind kind) {
    ojson j = ojson::object();
    if (!c) return j;
    // The casts are tried in this order and the first that matches wins. A controller that matches
    // none of the four is written as "other" with only its class id.
    if (auto* euler = dynamic_cast<EulerRotationControl*>(c)) {
        j["class"] = "euler";
        const char* axes[] = {"x", "y", "z"};
        Control* subs[] = {euler->GetXController(), euler->GetYController(), euler->GetZController()};
        for (int a = 0; a < 3; ++a) {
            // The axis sub-controllers are written with the Float kind, so each axis value is a
            // single number.
            ojson sub = WriteController(subs[a], ControlKind::Float);
            if (!sub.empty()) j[axes[a]] = sub;
        }
        return j;
    }
    if (auto* lookAt = dynamic_cast<LookAtConstraint*>(c)) {
        j["class"] = "lookAtConstraint";
        ojson targets = ojson::array();
        for (INode* t : lookAt->targets)
            if (ids_.count(t)) targets.push_back(Id(t));
        if (!targets.empty()) j["targets"] = targets;
        // The defaults differ: 0 for the constraint and 2 for lookAt. A reader must apply the
        // matching default when "axis" is absent.
        if (lookAt->axis != 0) j["axis"] = lookAt->axis;
        if (lookAt->flip) j["flip"] = true;
        return j;
    }
    if (auto* lookAt = dynamic_cast<LookAtRotationControl*>(c)) {
        j["class"] = "lookAt";
        if (lookAt->axis != 2) j["axis"] = lookAt->axis;
        if (lookAt->flip) j["flip"] = true;
        return j;
    }
    auto* keyframes = dynamic_cast<KeyframeControl*>(c);
    if (!keyframes) {
        j["class"] = "other";
        j["classId"] = ClassIdJson(c->ClassID());
        return j;
    }
    // "class" is omitted for the slot's default keyframe class and names any other class of the
    // slot's kind. An unknown class, or one of another kind (a float class in a position slot),
    // becomes "other" with its class id, yet its value and keys are still written.
    const char* name = KeyframeClassName(c->ClassID());
    ControlKind known;
    bool ownKind = KeyframeKindOf(c->ClassID(), known) && known == kind;
    if (!ownKind) {
        j["class"] = "other";
        j["classId"] = ClassIdJson(c->ClassID());
    } else if (c->ClassID() != DefaultKeyframeClass(kind)) {
        j["class"] = name;
    }
    // A fresh controller of the default class supplies the default value. "value" is written only
    // when the controller's value differs from it.
    KeyframeControl probe(DefaultKeyframeClass(kind), kind);
    if (keyframes->Default() != probe.Default()) j["value"] = ValueJson(keyframes->Default(), kind);
    if (!keyframes->Keys().empty()) {
        ojson keys = ojson::array();
        // Key values are formatted by the slot's kind, not the controller's own kind.
        for (const auto& key : keyframes->Keys()) keys.push_back(ojson{{"time", key.time}, {"value", ValueJson(key.value, kind)}});
        j["keys"] = keys;
    }
    return j;
}

ojson Writer::WriteModifier(Modifier* mod) {
    ojson j;
    if (auto* skin = dynamic_cast<SkinModifier*>(mod)) {
        j["class"] = "skin";
        // The class id is written only when it differs from SKIN_CLASSID, so a reader assumes
        // SKIN_CLASSID when it is absent.
        if (mod->ClassID() != SKIN_CLASSID) j["classId"] = ClassIdJson(mod->ClassID());
        WriteSkin(*skin, j);
    } else if (auto* physique = dynamic_cast<PhysiqueModifier*>(mod)) {
        j["class"] = "physique";
        WriteSkin(*physique, j);
        if (physique->InInitialPose()) j["initialPose"] = true;
    } else if (auto* morpher = dynamic_cast<MorpherModifier*>(mod)) {
        j["class"] = "morpher";
        ojson channels = ojson::array();
        for (MorphChannel& channel : morpher->channels) {
            ojson ch;
            // Every channel gets a "target" key, while "weight" is left out when its controller
            // writes nothing. Channel order is kept, so array positions match channel indexes.
            ch["target"] = RefOf(channel.target);
            ojson weight = WriteController(channel.weight.get(), ControlKind::Float);
            if (!weight.empty()) ch["weight"] = weight;
            channels.push_back(ch);
        }
        j["channels"] = channels;
    } else {
        j["class"] = "other";
        j["classId"] = ClassIdJson(mod->ClassID());
    }
    // Both "disabled" and the note tracks apply to every modifier class, including "other".
    if (!mod->IsEnabled()) j["disabled"] = true;
    WriteNoteTracks(mod, j);
    return j;
}

void Writer::WriteSkin(const SkinData& skin, ojson& j) {
    if (!IsIdentity(skin.skinInitTM)) j["skinInitTM"] = Array(skin.skinInitTM);
    if (!skin.bones.empty()) {
        ojson bones = ojson::array();
        // bones and boneInitTMs are read with the same index, so boneInitTMs must hold at least as
        // many entries as bones.
        for (size_t b = 0; b < skin.bones.size(); ++b) {
            ojson bone;
            bone["node"] = RefOf(skin.bones[b]);
            if (!IsIdentity(skin.boneInitTMs[b])) bone["initTM"] = Array(skin.boneInitTMs[b]);
            bones.push_back(bone);
        }
        j["bones"] = bones;
    }
    if (!skin.weights.empty()) {
        ojson weights = ojson::array();
        // Each inner list is pushed even when empty, so outer positions stay aligned with the
        // stored weight lists. Each pair is [bone, weight].
        for (const auto& influences : skin.weights) {
            ojson list = ojson::array();
            for (const BoneWeight& w : influences) list.push_back(ojson::array({w.bone, Number(w.weight)}));
            weights.push_back(list);
        }
        j["weights"] = weights;
    }
}

}  // namespace scenefile
