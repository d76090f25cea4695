/*
 * Gives typed views of a node's object: the base object beneath any modifier stacks, the modifiers
 * on those stacks, and, for meshes, a triangle-mesh snapshot taken at the scene's static time.
 * Modifier views are built on first request and kept. Mesh data is filled only by InitializeData,
 * which must run before any vertex, face or map query, because those read only the copied mesh_
 * and faces_. Positions are converted to the chosen axis system on each read.
 */
#include <algorithm>
#include <set>

#include "IGame/IGame.h"

namespace {
IDerivedObject* DerivedOf(INode* node) {
    Object* obj = node ? node->GetObjectRef() : nullptr;
    // Only the top reference is tested, so a node whose reference is not a derived object has no
    // modifiers.
    return obj && obj->SuperClassID() == GEN_DERIVOB_CLASS_ID ? static_cast<IDerivedObject*>(obj) : nullptr;
}

bool IsSkinClass(const Class_ID& id) { return id == SKIN_CLASSID || id == SKIN2_CLASSID; }
}  // namespace

IGameObject::IGameObject(IGameNode* node, IGameScene* scene, ObjectTypes type)
    : node_(node), scene_(scene), type_(type) {}

IGameObject::~IGameObject() = default;

Object* IGameObject::GetMaxObject() {
    Object* obj = node_->GetMaxNode()->GetObjectRef();
    while (obj && obj->SuperClassID() == GEN_DERIVOB_CLASS_ID) obj = static_cast<IDerivedObject*>(obj)->GetObjRef();
    return obj;
}

void IGameObject::GetBoundingBox(Box3& box) {
    Object* obj = GetMaxObject();
    if (obj) obj->GetDeformBBox(scene_->StaticTime(), box);
    else box.Init();
}

void IGameObject::BuildModifiers() {
    if (modifiersBuilt_) return;
    // The flag is set before building, so the list is built once and never rebuilt, even if the
    // stack changes later.
    modifiersBuilt_ = true;
    INode* node = node_->GetMaxNode();
    // Walks the stacks from the outermost derived object inwards, adding each stack's modifiers in
    // that stack's index order.
    for (IDerivedObject* derived = DerivedOf(node); derived;) {
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            Modifier* mod = derived->GetModifier(i);
            IGameModifier* view;
            // A SkinModifier whose class ID is not one of the two skin IDs falls through to the
            // later casts. If none matches, it becomes a plain modifier.
            if (auto* skin = dynamic_cast<SkinModifier*>(mod); skin && IsSkinClass(mod->ClassID()))
                view = new IGameSkin(mod, skin, node, scene_);
            else if (auto* phy = dynamic_cast<PhysiqueModifier*>(mod))
                view = new IGameSkin(mod, phy, node, scene_);
            else if (auto* morpher = dynamic_cast<MorpherModifier*>(mod))
                view = new IGameMorpher(morpher, node, scene_);
            else
                view = new IGameModifier(mod, node, scene_);
            modifiers_.emplace_back(view);
        }
        Object* below = derived->GetObjRef();
        derived = below && below->SuperClassID() == GEN_DERIVOB_CLASS_ID ? static_cast<IDerivedObject*>(below) : nullptr;
    }
}

int IGameObject::GetNumModifiers() {
    BuildModifiers();
    return static_cast<int>(modifiers_.size());
}

IGameModifier* IGameObject::GetIGameModifier(int index) {
    BuildModifiers();
    return index >= 0 && index < GetNumModifiers() ? modifiers_[static_cast<size_t>(index)].get() : nullptr;
}

IGameSkin* IGameObject::GetIGameSkin() {
    BuildModifiers();
    for (auto& mod : modifiers_)
        if (mod->GetModifierType() == IGameModifier::IGAME_SKIN) return static_cast<IGameSkin*>(mod.get());
    return nullptr;
}

bool IGameMesh::InitializeData() {
    TimeValue t = scene_->StaticTime();
    INode* node = node_->GetMaxNode();
    // Both are cleared first, so a failed conversion leaves an empty mesh rather than the previous
    // one.
    mesh_ = Mesh();
    faces_.clear();
    objectTM_ = node->GetObjectTM(t);
    Object* obj = node->EvalWorldState(t).obj;
    if (!obj || !obj->CanConvertToType(triObjectClassID)) return false;
    Object* converted = obj->ConvertToType(t, triObjectClassID);
    if (!converted) return false;
    mesh_ = static_cast<TriObject*>(converted)->mesh;
    // A new object made by the conversion is freed once its mesh has been copied. The evaluated
    // object itself is not freed.
    if (converted != obj) converted->DeleteThis();
    faces_.resize(mesh_.faces.size());
    for (size_t i = 0; i < faces_.size(); ++i) {
        const Face& f = mesh_.faces[i];
        FaceEx& e = faces_[i];
        // Every per-corner index starts as the geometry vertex index, so normals, texture
        // coordinates, colours and alpha are indexed by vertex.
        for (int c = 0; c < 3; ++c) e.vert[c] = e.norm[c] = e.texCoord[c] = e.color[c] = e.alpha[c] = f.v[c];
        e.smGrp = f.smGroup;
        e.matID = f.matID;
        e.flags = f.flags;
        e.meshFaceIndex = static_cast<int>(i);
    }
    return true;
}

int IGameMesh::GetNumberOfVerts() { return mesh_.getNumVerts(); }

bool IGameMesh::GetVertex(int index, Point3& vert, bool objectSpace) {
    if (index < 0 || index >= GetNumberOfVerts()) return false;
    const Point3& p = mesh_.getVert(index);
    // The object transform is applied in row-vector order before the axis conversion. With
    // objectSpace, the transform is skipped.
    vert = GetConversionManager()->ToSystem(objectSpace ? p : p * objectTM_);
    return true;
}

Point3 IGameMesh::GetVertex(int index, bool objectSpace) {
    Point3 p;
    // For a bad index, p keeps its default value.
    GetVertex(index, p, objectSpace);
    return p;
}

int IGameMesh::GetNumberOfFaces() { return static_cast<int>(faces_.size()); }

FaceEx* IGameMesh::GetFace(int index) {
    return index >= 0 && index < GetNumberOfFaces() ? &faces_[static_cast<size_t>(index)] : nullptr;
}

Point3 IGameMesh::GetColorVertex(int index) {
    // Channel 0 holds vertex colours. Missing data reads as white here, and missing alpha reads as
    // 1 below.
    const MeshMap* map = mesh_.FindMap(0);
    if (!map || index < 0 || index >= map->getNumVerts()) return Point3(1.0f, 1.0f, 1.0f);
    return map->tv[static_cast<size_t>(index)];
}

float IGameMesh::GetAlphaVertex(int index) {
    const MeshMap* map = mesh_.FindMap(MAP_ALPHA);
    if (!map || index < 0 || index >= map->getNumVerts()) return 1.0f;
    return map->tv[static_cast<size_t>(index)].x;
}

Tab<int> IGameMesh::GetActiveMapChannelNum() {
    Tab<int> channels;
    // The loop starts at channel 1, so the colour channel 0 is never listed.
    for (int ch = 1; ch < mesh_.getNumMaps(); ++ch)
        if (mesh_.mapSupport(ch)) channels.Append(1, &ch);
    return channels;
}

int IGameMesh::GetNumberOfMapVerts(int channel) { return mesh_.getNumMapVerts(channel); }

Point3 IGameMesh::GetMapVertex(int channel, int index) {
    const MeshMap* map = mesh_.FindMap(channel);
    if (!map || index < 0 || index >= map->getNumVerts()) return Point3();
    return map->tv[static_cast<size_t>(index)];
}

bool IGameMesh::GetMapFaceIndex(int channel, int faceNum, DWORD* index) {
    const MeshMap* map = mesh_.FindMap(channel);
    if (!map || !index || faceNum < 0 || faceNum >= map->getNumFaces()) return false;
    const TVFace& f = map->tf[static_cast<size_t>(faceNum)];
    std::copy(f.t, f.t + 3, index);
    return true;
}

Tab<int> IGameMesh::GetActiveSmgrps() {
    std::set<int> groups;
    // std::set sorts the values and drops duplicates, so groups 4, 1, 4 give 1, 4.
    for (const Face& f : mesh_.faces) groups.insert(static_cast<int>(f.smGroup));
    Tab<int> out;
    for (int g : groups) out.Append(1, &g);
    return out;
}

Tab<int> IGameMesh::GetActiveMatIDs() {
    std::set<int> ids;
    for (const Face& f : mesh_.faces) ids.insert(f.matID);
    Tab<int> out;
    for (int id : ids) out.Append(1, &id);
    return out;
}

IGameMaterial* IGameMesh::GetMaterialFromFace(int faceNum) { return GetMaterialFromFace(GetFace(faceNum)); }

IGameMaterial* IGameMesh::GetMaterialFromFace(FaceEx* face) {
    IGameMaterial* material = node_->GetNodeMaterial();
    // A null face gives null. A material that is not multi-type is returned for any face.
    if (!face || !material || !material->IsMultiType()) return face ? material : nullptr;
    int count = material->GetSubMaterialCount();
    // Material IDs wrap modulo the sub-material count: ID 5 with 3 sub-materials picks
    // sub-material 2.
    return count > 0 ? material->GetSubMaterial(face->matID % count) : nullptr;
}
