// Nodes with their controllers, modifiers and note tracks.
#include "reader.h"
#include "file_keywords.h"

namespace scenefile {

namespace {
// Reads one controller value as a Quat. Float slots read a float and rotation slots a quaternion;
// every other kind reads a point. The float and the point are wrapped by FloatValue and
// PointValue.
Quat ValueOf(const Cursor& c, ControlKind kind) {
    switch (kind) {
    case ControlKind::Float: return FloatValue(c.Float());
    case ControlKind::Rotation: return c.Quaternion();
    default: return PointValue(c.Point());
    }
}
}  // namespace

void Reader::ReadNodes(const Cursor& list) {
    list.ExpectArray();
    // Every node first, so that references may point forward; each is
    // placed once, under its parent or the root, so that no node is taken
    // out of a list of children again.
    std::vector<INode*> made;
    // First pass: each node is created unattached and registered by its id, which defaults to its
    // name.
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        if (!c.Value().is_object()) c.Fail("an object");
        std::string name = c.At("name").String();
        INode* node = scene_.CreateUnattachedNode(name.c_str());
        Register(nodes_, c.String("id", name), node, c.Has("id") ? c.At("id") : c.At("name"));
        made.push_back(node);
    }
    // Second pass: each node is attached under its named parent, or under the root when none is
    // named.
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        INode* parent = c.Has("parent") ? Find(nodes_, c.At("parent"), "a node") : scene_.GetRootNode();
        parent->AttachChild(made[i]);
        // The attachment is checked afterwards. If the node did not end up under the named parent,
        // that parent is reported as the node itself or one below it.
        if (made[i]->GetParentNode() != parent) c.At("parent").Fail("a node that is not this node or below it");
    }
    // Third pass: objects, materials, controllers and targets are read now that every node can be
    // found.
    for (size_t i = 0; i < list.Size(); ++i) ReadNode(list[i], made[i]);
}

void Reader::ReadNode(const Cursor& c, INode* node) {
    c.ExpectObject({"id", "name", "parent", "object", "modifiers", "material", "transform", "offset",
                    "userProperties", "hidden", "castShadows", "receiveShadows", "target", "noteTracks"});
    // Objects come from the objects section, which Read handles before nodes, so the id must
    // already be registered.
    Object* base = c.Has("object") ? Find(objects_, c.At("object"), "an object") : nullptr;
    if (c.Has("modifiers")) {
        if (!base) c.At("modifiers").Fail("no modifiers on a node without an object");
        // Modifiers wrap the base object in a derived object, each added in list order at its list
        // position. The node then refers to the derived object instead of the base.
        IDerivedObject* derived = scene_.Create<IDerivedObject>(base);
        Cursor mods = c.At("modifiers").ExpectArray();
        for (size_t i = 0; i < mods.Size(); ++i) derived->AddModifier(ReadModifier(mods[i], base), nullptr, static_cast<int>(i));
        node->SetObjectRef(derived);
    } else {
        node->SetObjectRef(base);
    }
    if (c.Has("material")) node->SetMtl(Find(materials_, c.At("material"), "a material"));
    if (c.Has("transform")) node->SetTMController(ReadTransform(c.At("transform")));
    if (c.Has("offset")) {
        Cursor off = c.At("offset");
        off.ExpectObject({"position", "rotation", "scale"});
        // Position defaults to the origin and scale to 1 on each axis; rotation is set only when
        // given.
        node->SetObjOffsetPos(off.Point("position", Point3()));
        if (off.Has("rotation")) node->SetObjOffsetRot(off.At("rotation").Quaternion());
        node->SetObjOffsetScale(ScaleValue(off.Point("scale", Point3(1, 1, 1))));
    }
    // Absent user properties become an empty buffer. Nodes are visible and cast and receive
    // shadows unless the file says otherwise.
    node->SetUserPropBuffer(c.String("userProperties", "").c_str());
    node->Hide(c.Bool("hidden", false));
    node->SetCastShadows(c.Bool("castShadows", true));
    node->SetRcvShadows(c.Bool("receiveShadows", true));
    if (c.Has("target")) {
        INode* target = Find(nodes_, c.At("target"), "a node");
        // A node may not target itself or a node that another node already targets. Nodes are read
        // in list order, so when two nodes name the same target, the later one fails.
        if (target == node || target->GetLookatNode()) c.At("target").Fail("a node that is no other node's target");
        node->SetTarget(target);
    }
    if (c.Has("noteTracks")) ReadNoteTracks(c.At("noteTracks"), node);
}

Control* Reader::ReadTransform(const Cursor& c) {
    c.ExpectObject({"classId", "position", "rotation", "scale"});
    // A class id other than the position, rotation and scale class makes a plain controller of
    // that class, and such a controller may not have sub-controllers.
    if (c.Has("classId")) {
        Class_ID id = c.At("classId").ClassId();
        if (id != Class_ID(PRS_CONTROL_CLASS_ID, 0)) {
            for (const char* key : {"position", "rotation", "scale"})
                if (c.Has(key)) c.At(key).Fail("no sub-controllers: only the position, rotation and scale class has them");
            return NewController(id, ControlKind::Transform);
        }
    }
    // This controller is held as a raw pointer, so a failing sub-controller is caught in order to
    // delete it before the error passes on.
    auto* prs = new PRSControl;
    try {
        // Absent sub-controllers leave those of the new PRSControl in place.
        if (c.Has("position")) prs->SetPositionController(ReadController(c.At("position"), ControlKind::Position));
        if (c.Has("rotation")) prs->SetRotationController(ReadController(c.At("rotation"), ControlKind::Rotation));
        if (c.Has("scale")) prs->SetScaleController(ReadController(c.At("scale"), ControlKind::Scale));
    } catch (...) {
        delete prs;
        throw;
    }
    return prs;
}

Control* Reader::ReadController(const Cursor& c, ControlKind kind) {
    c.ExpectObject({"class", "classId", "value", "keys", "x", "y", "z", "targets", "axis", "flip"});
    // With no "class", a present classId implies "other". With neither, the name stays empty and
    // the slot's default keyframe class is used.
    std::string name = c.String("class", c.Has("classId") ? "other" : "");
    // The three special classes exist only for rotation slots; in any other slot their names go on
    // to the keyframe lookup below.
    if (kind == ControlKind::Rotation && name == "euler") {
        auto* euler = new EulerRotationControl;
        // Owned until complete, so a failing axis controller frees the Euler controller.
        std::unique_ptr<Control> owner(euler);
        const char* axes[] = {"x", "y", "z"};
        for (int a = 0; a < 3; ++a)
            if (c.Has(axes[a])) euler->SetAxisController(a, ReadController(c.At(axes[a]), ControlKind::Float));
        return owner.release();
    }
    if (kind == ControlKind::Rotation && name == "lookAtConstraint") {
        auto* lookAt = new LookAtConstraint;
        std::unique_ptr<Control> owner(lookAt);
        if (c.Has("targets")) {
            Cursor targets = c.At("targets").ExpectArray();
            // Targets are node ids, kept in file order.
            for (size_t i = 0; i < targets.Size(); ++i) lookAt->targets.push_back(Find(nodes_, targets[i], "a node"));
        }
        // The axis is 0 to 2, defaulting to 0 here but to 2 for the plain lookAt controller.
        lookAt->axis = static_cast<int>(c.Integer("axis", 0, 2, 0));
        lookAt->flip = c.Bool("flip", false);
        return owner.release();
    }
    if (kind == ControlKind::Rotation && name == "lookAt") {
        auto* lookAt = new LookAtRotationControl;
        // Owned until it is complete: a wrong "axis" or "flip" throws.
        std::unique_ptr<Control> owner(lookAt);
        lookAt->axis = static_cast<int>(c.Integer("axis", 0, 2, 2));
        lookAt->flip = c.Bool("flip", false);
        return owner.release();
    }
    Class_ID id = DefaultKeyframeClass(kind);
    // An unknown keyframe class name fails with the names valid for this slot; for a known name,
    // KeyframeClassOf sets `id`.
    if (name == "other") id = c.At("classId").ClassId();
    else if (!name.empty() && !KeyframeClassOf(name, kind, id))
        c.At("class").Fail(kind == ControlKind::Rotation
                               ? "\"linear\", \"bezier\", \"tcb\", \"euler\", \"lookAtConstraint\", \"lookAt\" or \"other\""
                               : "\"linear\", \"bezier\", \"tcb\" or \"other\"");
    ControlKind known;
    // A raw classId must not be a keyframe class known to belong to another kind, such as a float
    // class in a position slot. Class ids that KeyframeKindOf does not know are accepted.
    if (name == "other" && KeyframeKindOf(id, known) && known != kind)
        c.At("classId").Fail("a controller class of the slot's kind");
    auto* control = new KeyframeControl(id, kind);
    std::unique_ptr<Control> owner(control);
    // The default value is read in the slot's own kind through ValueOf.
    if (c.Has("value")) control->SetDefault(ValueOf(c.At("value"), kind));
    if (c.Has("keys")) {
        Cursor keys = c.At("keys").ExpectArray();
        for (size_t i = 0; i < keys.Size(); ++i) {
            Cursor key = keys[i];
            key.ExpectObject({"time", "value"});
            TimeValue t = static_cast<TimeValue>(key.At("time").Integer(kTimeMin, kIntMax));
            // Key times must rise strictly, so a key at the same time as the one before fails,
            // unlike note keys, which may share a time.
            if (i > 0 && t <= control->Keys().back().time) key.At("time").Fail("a time after the previous key's");
            control->AddKey(t, ValueOf(key.At("value"), kind));
        }
    }
    return owner.release();
}

Modifier* Reader::ReadModifier(const Cursor& c, Object* base) {
    c.ExpectObject({"class", "classId", "disabled", "bones", "skinInitTM", "weights", "initialPose", "channels",
                    "noteTracks"});
    std::string kind = c.At("class").String();
    std::unique_ptr<Modifier> mod;
    if (kind == "skin") {
        // The class id defaults to SKIN_CLASSID; only it and SKIN2_CLASSID are accepted.
        auto* skin = new SkinModifier(c.Has("classId") ? c.At("classId").ClassId() : SKIN_CLASSID);
        // Owned before the class check and ReadSkin, so a failure in either frees the modifier.
        mod.reset(skin);
        if (skin->ClassID() != SKIN_CLASSID && skin->ClassID() != SKIN2_CLASSID)
            c.At("classId").Fail("one of the skin classes [\"0x95c723\", \"0x15666\"] or [\"0x68477bb4\", \"0x28cf6b86\"]");
        ReadSkin(c, *skin, base);
    } else if (kind == "physique") {
        auto* physique = new PhysiqueModifier;
        mod.reset(physique);
        ReadSkin(c, *physique, base);
        physique->SetInitialPose(c.Bool("initialPose", false));
    } else if (kind == "morpher") {
        auto* morpher = new MorpherModifier;
        mod.reset(morpher);
        // A morpher must list its channels. Each channel names a target node and may give a float
        // controller for its weight.
        Cursor channels = c.At("channels").ExpectArray();
        for (size_t i = 0; i < channels.Size(); ++i) {
            Cursor ch = channels[i];
            ch.ExpectObject({"target", "weight"});
            MorphChannel& channel = morpher->AddChannel(Find(nodes_, ch.At("target"), "a node"));
            if (ch.Has("weight")) channel.weight.reset(ReadController(ch.At("weight"), ControlKind::Float));
        }
    } else if (kind == "other") {
        mod = std::make_unique<Modifier>(c.At("classId").ClassId());
    } else {
        c.At("class").Fail("\"skin\", \"physique\", \"morpher\" or \"other\"");
    }
    // After the class-specific reads, members this class does not use are rejected rather than
    // ignored.
    if (kind != "skin" && kind != "physique")
        for (const char* key : {"bones", "skinInitTM", "weights", "initialPose"})
            if (c.Has(key)) c.At(key).Fail("no skin values: only skin and physique modifiers have them");
    if (kind != "morpher" && c.Has("channels")) c.At("channels").Fail("no channels: only morphers have them");
    // Only "other" and "skin" modifiers take a class id.
    if (kind != "other" && kind != "skin" && c.Has("classId")) c.At("classId").Fail("no class id for this class");
    // Disabled is stored as the A_MOD_DISABLED flag; an absent member means enabled.
    if (c.Bool("disabled", false)) mod->SetAFlag(A_MOD_DISABLED);
    if (c.Has("noteTracks")) ReadNoteTracks(c.At("noteTracks"), mod.get());
    return mod.release();
}

void Reader::ReadSkin(const Cursor& c, SkinData& skin, Object* base) {
    if (c.Has("skinInitTM")) skin.skinInitTM = c.At("skinInitTM").Matrix();
    if (c.Has("bones")) {
        Cursor bones = c.At("bones").ExpectArray();
        // Bones keep file order, and a bone's position in this list is the index the weights use.
        // A missing initTM gives a default Matrix3.
        for (size_t i = 0; i < bones.Size(); ++i) {
            Cursor b = bones[i];
            b.ExpectObject({"node", "initTM"});
            skin.AddBone(Find(nodes_, b.At("node"), "a node"), b.Has("initTM") ? b.At("initTM").Matrix() : Matrix3());
        }
    }
    if (!c.Has("weights")) return;
    Cursor weights = c.At("weights").ExpectArray();
    // The mesh is known only for a mesh object, or for an "other" object that read a mesh; for any
    // other base the number of weight lists is not checked.
    Mesh* mesh = nullptr;
    if (auto* tri = dynamic_cast<TriObject*>(base)) mesh = &tri->mesh;
    if (auto* other = dynamic_cast<GenericObject*>(base); other && other->hasMesh) mesh = &other->mesh;
    // There is one weight list per vertex, so a mesh of 8 vertices takes at most 8 lists; fewer
    // are accepted.
    if (mesh && weights.Size() > mesh->verts.size())
        weights.Fail("no more weight lists than the mesh's " + std::to_string(mesh->verts.size()) + " vertices");
    const long long boneCount = static_cast<long long>(skin.bones.size());
    for (size_t v = 0; v < weights.Size(); ++v) {
        Cursor list = weights[v].ExpectArray();
        std::vector<BoneWeight> influences;
        for (size_t k = 0; k < list.Size(); ++k) {
            Cursor pair = list[k].ExpectArray(2);
            const json& bone = pair[0].Value();
            // Each bone index must be whole and name a bone read above: with 3 bones, 0 to 2.
            if (!bone.is_number_integer() || bone.get<long long>() < 0 || bone.get<long long>() >= boneCount)
                pair[0].Fail("the index of one of the skin's " + std::to_string(boneCount) + " bones");
            influences.push_back(BoneWeight{static_cast<int>(bone.get<long long>()), pair[1].Float()});
        }
        // Lists are appended in order, so list v holds the influences of vertex v.
        skin.weights.push_back(std::move(influences));
    }
}

}  // namespace scenefile
