// Builds a scene model from a parsed scene document, checking every value
// and reference on the way.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "json_cursor.h"
#include "modifier.h"
#include "notetrack.h"
#include "scene.h"

namespace scenefile {

class MeshArrays;

class Reader {
public:
    // With `arrays`, the mesh arrays it holds stand behind the empty arrays
    // in their place (mesh_arrays.h).
    Reader(const std::string& file, HostScene& scene, MeshArrays* arrays = nullptr)
        : file_(file), scene_(scene), arrays_(arrays) {}
    ~Reader();
    void Read(const json& document);

private:
    void ReadSettings(const Cursor& doc);
    void ReadEnvironment(const Cursor& env);
    void ReadProperties(const Cursor& list);
    void ReadMaterials(const Cursor& list);
    void ReadMaterial(const Cursor& c, Mtl* mtl);
    Mtl* CreateMaterial(const Cursor& c);
    Texmap* ReadMap(const Cursor& c);
    void ReadObjects(const Cursor& list);
    Object* ReadObject(const Cursor& c);
    void ReadMesh(const Cursor& c, Mesh& mesh);
    void ReadPoints(const Cursor& list, std::vector<Point3>& points);
    void ReadFaces(const Cursor& list, Mesh& mesh);
    void ReadMapFaces(const Cursor& list, const Mesh& mesh, MeshMap& map);
    void ReadNodes(const Cursor& list);
    void ReadNode(const Cursor& c, INode* node);
    Control* ReadTransform(const Cursor& c);
    Control* ReadController(const Cursor& c, ControlKind kind);
    Modifier* ReadModifier(const Cursor& c, Object* base);
    void ReadSkin(const Cursor& c, SkinData& skin, Object* base);
    void ReadNoteTracks(const Cursor& c, Animatable* owner);
    // The named parameters of an object of another class; read after the
    // nodes, which they may refer to.
    void ReadParameters(const Cursor& list, GenericObject* object);
    // Objects the host saves through references (the parts of a material
    // tree): made first, their chunks and references restored once every
    // material and saved object exists.
    ReferenceTarget* CreateSaved(const Cursor& c, SClass_ID superClass);
    void ReadSavedObjects(const Cursor& list);
    void RestoreSaved();
    RefTargetHandle FindReference(const Cursor& ref);

    template <class T>
    void Register(std::map<std::string, T*>& ids, const std::string& id, T* item, const Cursor& where);
    template <class T>
    T* Find(std::map<std::string, T*>& ids, const Cursor& ref, const char* what);

    const std::string& file_;
    HostScene& scene_;
    MeshArrays* arrays_;
    std::map<std::string, Object*> objects_;
    std::map<std::string, Mtl*> materials_;
    std::map<std::string, INode*> nodes_;
    std::vector<std::pair<GenericObject*, Cursor>> parameters_;
    std::map<std::string, ReferenceTarget*> saved_;
    std::vector<std::pair<ReferenceTarget*, Cursor>> savedData_;
};

template <class T>
inline void Reader::Register(std::map<std::string, T*>& ids, const std::string& id, T* item, const Cursor& where) {
    if (!ids.emplace(id, item).second) where.Fail("an id that no other entry of the list has");
    scene_.fileIds[item] = id;
}

template <class T>
inline T* Reader::Find(std::map<std::string, T*>& ids, const Cursor& ref, const char* what) {
    auto it = ids.find(ref.String());
    if (it == ids.end()) ref.Fail(std::string("the id of ") + what);
    return it->second;
}

}  // namespace scenefile
