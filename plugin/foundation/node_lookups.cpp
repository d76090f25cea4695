/*
 * Looks up what the exporter needs from a node: its stored settings, scene file properties, stack
 * modifiers and the note tracks holding its mesh animations. It also builds the choices offered
 * for the node's object type and vertex-animation type. Modifier searches walk the chain of
 * derived objects down from the node's object reference. Note-track owners are listed as morpher,
 * Physique, skin, then every object in that chain, and the first animation track found fills each
 * slot. Both Build methods read a type word, unless one is passed in, and derive the allowed list
 * from the node's world class or modifiers.
 */
#include "node_lookups.h"

#include <algorithm>

#include "mesh_animation_settings.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {
// A type word and the code it chooses.
struct TypeWord {
    // Held by reference, so the table copies no words.
    const CStr& word;
    int code;
};

void InsertFront(std::vector<int>& list, int code) { list.insert(list.begin(), code); }

bool Contains(const std::vector<int>& list, int code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

SClass_ID WorldSuperClass(INode* node) {
    // The node is evaluated at time 0; a null node, or an evaluation with no object, gives super
    // class 0.
    Object* obj = node ? node->EvalWorldState(0).obj : nullptr;
    return obj ? obj->SuperClassID() : 0;
}

CStr StoredWord(INode* node, const CStr& key, const CStr* fallbackKey, const CStr& otherwise) {
    KeyedValues settings;
    LoadNodeSettings(node, settings);
    CStr value = otherwise;
    // The fallback key is read only when the main key is absent; when both are absent, `otherwise`
    // is returned.
    if (!settings.Get(key, value) && fallbackKey) settings.Get(*fallbackKey, value);
    return value;
}

}  // namespace

// An interval that is not positive would give no samples or endless ones: it
// counts as unset, like a rate that is not positive.
bool ReadSampleInterval(const KeyedValues& values, const CStr& intervalKey, const CStr& rateKey, float& interval) {
    CStr text;
    // An interval that is present but not positive falls through to the rate: an interval of "0"
    // with a rate of "10" gives 0.1.
    if (values.Get(intervalKey, text)) {
        const float seconds = ParseFloat(text);
        if (seconds > 0) {
            interval = seconds;
            return true;
        }
    }
    if (values.Get(rateKey, text)) {
        const float rate = ParseFloat(text);
        if (rate > 0) {
            interval = 1.0f / rate;
            return true;
        }
    }
    // On false, `interval` keeps whatever value the caller preset.
    return false;
}

void LoadNodeSettings(INode* node, KeyedValues& values) {
    if (!node) return;
    CStr text;
    node->GetUserPropBuffer(text);
    // Parse adds to the existing entries, so keys already present take the node's values and all
    // other entries stay.
    values.Parse(text);
}

CStr GetSceneFileProperty(PROPID id) {
    Interface* ip = GetCOREInterface();
    PROPSPEC spec;
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id;
    // -1 means the summary property set does not hold this property.
    int index = ip->FindProperty(PROPSET_SUMMARYINFO, &spec);
    if (index == -1) return CStr();
    const PROPVARIANT* value = ip->GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    // Only string values (VT_LPSTR) are taken; any other value type gives an empty text.
    return value && value->vt == VT_LPSTR ? CStr(value->pszVal) : CStr();
}

CStr GetSceneSettingsText() { return GetSceneFileProperty(PIDSI_COMMENTS); }

std::vector<StackModifier> FindModifiers(INode* node, const Class_ID* classes, int count) {
    std::vector<StackModifier> found;
    // `position` counts every modifier walked across all derived objects, starting at 1 at the
    // top, so it is the modifier's place in the whole stack, not among matches only.
    int position = 0;
    Object* obj = node ? node->GetObjectRef() : nullptr;
    // Each derived object holds some of the modifiers, and GetObjRef leads to the next object
    // down, until the base object, which is not derived.
    while (obj && obj->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        auto* derived = static_cast<IDerivedObject*>(obj);
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            Modifier* mod = derived->GetModifier(i);
            ++position;
            if (std::any_of(classes, classes + count, [&](const Class_ID& id) { return mod->ClassID() == id; }))
                found.push_back({mod, position});
        }
        obj = derived->GetObjRef();
    }
    return found;
}

Modifier* FindModifier(INode* node, const Class_ID* classes, int count) {
    const std::vector<StackModifier> found = FindModifiers(node, classes, count);
    // The first match is the one nearest the top of the stack.
    return found.empty() ? nullptr : found.front().modifier;
}

Modifier* FindNodeMorpher(INode* node) { return FindModifier(node, &kMorpherModifierClass, 1); }

std::vector<NoteTrackOwner> FindNoteTrackOwners(INode* node) {
    std::vector<NoteTrackOwner> owners;
    if (!node) return owners;
    const NoteTrackOwner modifiers[] = {
        {FindNodeMorpher(node), kMorpherAnimationTrack},
        {FindModifier(node, &kPhysiqueModifierClass, 1), kPhysiqueAnimationTrack},
        {FindModifier(node, kSkinModifierClasses, 2), kSkinAnimationTrack},
    };
    // Only modifiers that were found are listed; slots with no modifier get no owner.
    for (const NoteTrackOwner& owner : modifiers)
        if (owner.owner) owners.push_back(owner);
    // A node with modifiers refers to its modifier stack, which holds no
    // note tracks: the object's own lie on the object beneath it.
    for (Object* object = node->GetObjectRef(); object;) {
        owners.push_back({object, kObjectAnimationTrack});
        object = object->SuperClassID() == GEN_DERIVOB_CLASS_ID ? static_cast<IDerivedObject*>(object)->GetObjRef()
                                                                 : nullptr;
    }
    return owners;
}

NodeAnimationTracks FindNodeAnimationTracks(INode* node) {
    NodeAnimationTracks tracks{};
    for (const NoteTrackOwner& owner : FindNoteTrackOwners(node))
        if (!tracks[owner.slot]) tracks[owner.slot] = FindAnimationNoteTrack(owner.owner);
    return tracks;
}

NoteTrack* FindNodeAnimationTrack(INode* node, Animatable* own) {
    // The given animatable's track comes first; otherwise the first filled slot is used, in the
    // order morpher, Physique, skin, object.
    if (NoteTrack* track = FindAnimationNoteTrack(own)) return track;
    for (NoteTrack* track : FindNodeAnimationTracks(node))
        if (track) return track;
    return nullptr;
}

bool HasAncestor(INode* node, INode* candidate) {
    // Parents are walked up to the scene root, which is excluded, and a node does not count as its
    // own ancestor.
    for (INode* p = node ? node->GetParentNode() : nullptr; p && !p->IsRootNode(); p = p->GetParentNode())
        if (p == candidate) return true;
    return false;
}

bool HasSelectedAncestor(const std::set<INode*>& nodes, INode* node) {
    for (INode* p = node ? node->GetParentNode() : nullptr; p && !p->IsRootNode(); p = p->GetParentNode())
        if (nodes.count(p)) return true;
    return false;
}

void CollectTopLevelNodes(std::vector<INode*>& nodes, bool selectedOnly) {
    nodes.clear();
    Interface* ip = GetCOREInterface();
    if (!selectedOnly) {
        INode* root = ip->GetRootNode();
        // For the whole scene, this takes the root's direct children.
        for (int i = 0; i < root->NumberOfChildren(); ++i) nodes.push_back(root->GetChildNode(i));
        return;
    }
    std::set<INode*> selected;
    // The whole selection goes into the set first, so each node is checked against every selected
    // node whatever the selection order; a node beneath another selected node is left out.
    for (int i = 0; i < ip->GetSelNodeCount(); ++i) selected.insert(ip->GetSelNode(i));
    for (int i = 0; i < ip->GetSelNodeCount(); ++i)
        if (!HasSelectedAncestor(selected, ip->GetSelNode(i))) nodes.push_back(ip->GetSelNode(i));
}

INode* GetPropertyNode(IGameProperty* property) {
    if (!property || !property->IsPBlock2() || !property->GetMaxParamBlock2()) return nullptr;
    IParamBlock2* block = property->GetMaxParamBlock2();
    // IndextoID turns the parameter's index into its id, and the node is read at time 0 from the
    // first table entry.
    return block->GetINode(block->IndextoID(property->GetParamBlockIndex()), 0, 0);
}

float GetAverageHalfExtent(const Box3& box) {
    Point3 size = box.pmax - box.pmin;
    // The mean of the box's three sizes, halved: a box measuring 2 by 4 by 6 gives 2.
    return (size.x + size.y + size.z) / 3.0f * 0.5f;
}

void GetAnimationSampleIntervals(const KeyedValues& values, float& vertexInterval, float& skeletonInterval) {
    vertexInterval = 0;
    skeletonInterval = 0;
    ReadSampleInterval(values, Key::kVertexAnimationSampleInterval, Key::kVertexAnimationSampleRate, vertexInterval);
    ReadSampleInterval(values, Key::kSkeletonAnimationSampleInterval, Key::kSkeletonAnimationSampleRate, skeletonInterval);
    float both = 0;
    // When the mesh keys give a positive interval, it replaces both the vertex and the skeleton
    // intervals.
    if (ReadSampleInterval(values, Key::kMeshAnimationSampleInterval, Key::kMeshAnimationSampleRate, both))
        vertexInterval = skeletonInterval = both;
}

void ObjectTypeChoices::Build(INode* node, const CStr* word, bool useText) {
    current = kTypeDefault;
    // These six kinds are offered to every node, whatever its class.
    allowed = {kTypeIgnore, kTypeEmpty, kTypeModelInstance, kTypeExternal, kTypeParticleSystem, kTypeBillboardSet};
    // With `useText` false, `typeText` keeps its value from the previous Build. A word that is
    // passed in wins over the stored word, and the stored word falls back to the graphics-type
    // key, then to the current `typeText`.
    if (useText) typeText = word ? *word : StoredWord(node, Key::kType, &Key::kGraphicsType, typeText);
    const SClass_ID super = WorldSuperClass(node);
    const TypeWord after[] = {
        {Word::ObjectType::kExternal, kTypeExternal},     {Word::ObjectType::kTerrain, kTypeTerrain},
        {Word::ObjectType::kSkyBox, kTypeSkyBox},         {Word::ObjectType::kSkyDome, kTypeSkyDome},
        {Word::ObjectType::kSkyPlane, kTypeSkyPlane},     {Word::ObjectType::kParticleSystem, kTypeParticleSystem},
        {Word::ObjectType::kBillboardSet, kTypeBillboardSet}, {Word::ObjectType::kBillboard, kTypeBillboard},
        {Word::ObjectType::kPlane, kTypePlane},
    };
    auto is = [&](const CStr& w) { return EqualsNoCase(typeText, w); };
    // Order decides the result: a helper node becomes empty even when its word names the
    // model-instance kind, and a light stays a light even when its word names a camera.
    if (is(Word::ObjectType::kIgnore)) current = kTypeIgnore;
    else if (is(Word::ObjectType::kEmpty) || super == HELPER_CLASS_ID) current = kTypeEmpty;
    else if (is(Word::ObjectType::kModelInstance)) current = kTypeModelInstance;
    else if (is(Word::ObjectType::kEntity)) current = kTypeEntity;
    else if (is(Word::ObjectType::kLight) || super == LIGHT_CLASS_ID) current = kTypeLight;
    else if (is(Word::ObjectType::kCamera) || super == CAMERA_CLASS_ID) current = kTypeCamera;
    else
        for (const TypeWord& t : after)
            if (is(t.word)) {
                current = t.code;
                break;
            }
    // For geometry, default becomes entity, entity moves to the front of the list, and the six
    // geometry-only kinds are appended.
    if (super == GEOMOBJECT_CLASS_ID) {
        if (current == kTypeDefault) current = kTypeEntity;
        InsertFront(allowed, kTypeEntity);
        for (int code : {kTypeTerrain, kTypeSkyBox, kTypeSkyDome, kTypeSkyPlane, kTypeBillboard, kTypePlane})
            allowed.push_back(code);
    }
    // A kind named by its word but not offered for the node's class, such as terrain on a shape,
    // is put at the front so the current choice always appears in the list.
    if (current != kTypeDefault && !Contains(allowed, current)) InsertFront(allowed, current);
}

void VertexAnimationTypeChoices::Build(INode* node, const CStr* word, bool useText) {
    current = kVertexAnimationNone;
    allowed.clear();
    // Skin and Physique both count as a skin.
    hasSkin = FindModifier(node, kSkinModifierClasses, 2) || FindModifier(node, &kPhysiqueModifierClass, 1);
    hasMorpher = FindNodeMorpher(node) != nullptr;
    CStr type;
    // With no word passed in and `useText` false, `type` stays empty and neither morph word
    // matches.
    if (useText) type = word ? *word : StoredWord(node, Key::kVertexAnimationType, nullptr, CStr());
    const bool morphOnly = EqualsNoCase(type, Word::VertexAnimationType::kMorphOnly);
    const bool morph = EqualsNoCase(type, Word::VertexAnimationType::kMorph);
    if (hasSkin && hasMorpher) {
        allowed = {kVertexAnimationSkeletonMorph, kVertexAnimationSkeletonPose, kVertexAnimationMorph};
        // With both a skin and a morpher, the morph-only word chooses plain morph, the morph word
        // chooses skeleton plus morph, and anything else chooses skeleton plus pose.
        current = morphOnly ? kVertexAnimationMorph : morph ? kVertexAnimationSkeletonMorph : kVertexAnimationSkeletonPose;
    } else if (hasSkin) {
        allowed = {kVertexAnimationSkeleton, kVertexAnimationMorph};
        current = morph || morphOnly ? kVertexAnimationMorph : kVertexAnimationSkeleton;
    } else if (hasMorpher) {
        allowed = {kVertexAnimationPose, kVertexAnimationMorph};
        current = morph || morphOnly ? kVertexAnimationMorph : kVertexAnimationPose;
    } else {
        allowed = {kVertexAnimationMorph};
        // With neither a skin nor a morpher, `current` stays none unless a morph word was given.
        if (!(morph || morphOnly)) return;
        current = kVertexAnimationMorph;
    }
    if (current != kVertexAnimationNone && !Contains(allowed, current)) InsertFront(allowed, current);
}

}  // namespace Tavrel
