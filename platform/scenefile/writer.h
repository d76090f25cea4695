// Turns a scene model into a scene document. Values at their defaults are
// left out, so a document in that form is written back unchanged.
#pragma once

#include <map>
#include <set>
#include <string>

#include "json_cursor.h"
#include "modifier.h"
#include "notetrack.h"
#include "scene.h"

namespace scenefile {

class Writer {
public:
    explicit Writer(HostScene& scene) : scene_(scene) {}
    ojson Write();

private:
    ojson WriteSettings();
    ojson WriteEnvironment();
    ojson WriteMaterial(Mtl* mtl);
    ojson WriteMap(Texmap* map);
    // The class, chunks and references of an object the host saves through
    // references; the objects it refers to join the saved objects.
    void WriteSavedData(ReferenceTarget* object, ojson& out);
    std::string SavedId(ReferenceTarget* object);
    ojson WriteObject(Object* obj);
    ojson WriteMesh(const Mesh& mesh, ojson out);
    ojson WriteNode(INode* node);
    ojson WriteTransform(Control* c);
    ojson WriteController(Control* c, ControlKind kind);
    ojson WriteModifier(Modifier* mod);
    void WriteSkin(const SkinData& skin, ojson& out);
    void WriteNoteTracks(Animatable* owner, ojson& out);

    // The item's id: the one the file gave it, else `fallback`, made unique.
    enum Space { kObjects, kMaterials, kNodes };
    std::string IdOf(const void* item, const std::string& fallback, Space space);
    const std::string& Id(const void* item) { return ids_.at(item); }
    std::string RefOf(INode* node) { return ids_.count(node) ? ids_[node] : std::string(); }

    HostScene& scene_;
    std::map<const void*, std::string> ids_;
    std::set<std::string> usedIds_[3];
    std::map<ReferenceTarget*, std::string> savedIds_;
    ojson saved_ = ojson::array();
};

}  // namespace scenefile
