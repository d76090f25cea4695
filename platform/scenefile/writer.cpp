/*
 * Builds a scene document from a HostScene. Write lays down the header, settings, environment,
 * directories and properties, then gives every material, object and node its id before writing any
 * entry, so that entries can refer to each other in any order. The maps ids_ and usedIds_ are the
 * shared state: IdOf must run for an item before Id is asked for it, since Id uses ids_.at and
 * throws for an unknown item. WriteMaterial fills saved_ through WriteSavedData as a side effect,
 * so the "savedObjects" list can only be taken after the materials loop.
 */
#include "writer.h"

#include <typeinfo>

#include "interface.h"
#include "file_keywords.h"

namespace scenefile {

namespace {
// Each Put helper writes the key only when the value differs from its default. The comparison is
// exact, so any change to a float, however small, is written. PutString leaves out empty strings.
void PutFloat(ojson& j, const char* key, float v, float def) {
    if (v != def) j[key] = Number(v);
}
void PutPoint(ojson& j, const char* key, const Point3& v, const Point3& def) {
    if (v != def) j[key] = Array(v);
}
void PutBool(ojson& j, const char* key, bool v, bool def) {
    if (v != def) j[key] = v;
}
void PutString(ojson& j, const char* key, const std::string& v) {
    if (!v.empty()) j[key] = v;
}
}  // namespace

// The id the file gave the item wins over `fallback`. Repeats within one space get "#2", "#3" and
// so on: two materials named "Brick" become "Brick" and "Brick#2". The three spaces are kept
// apart, so a node and a material may share an id.
std::string Writer::IdOf(const void* item, const std::string& fallback, Space space) {
    auto known = scene_.fileIds.find(item);
    std::string id = known != scene_.fileIds.end() ? known->second : fallback;
    std::string unique = id;
    for (int n = 2; usedIds_[space].count(unique); ++n) unique = id + "#" + std::to_string(n);
    usedIds_[space].insert(unique);
    ids_[item] = unique;
    return unique;
}

ojson Writer::Write() {
    ojson doc;
    doc["format"] = "tavrel-host-scene";
    doc["version"] = 1;
    ojson settings = WriteSettings();
    // Settings keys such as "units" and "time" go to the document's top level, not under a key of
    // their own.
    for (auto it = settings.begin(); it != settings.end(); ++it) doc[it.key()] = it.value();
    ojson env = WriteEnvironment();
    if (!env.empty()) doc["environment"] = env;
    if (!scene_.directories.empty()) {
        ojson dirs = ojson::object();
        for (auto& [id, path] : scene_.directories) dirs[std::to_string(id)] = path;
        doc["directories"] = dirs;
    }
    ojson props = ojson::array();
    for (auto& [key, value] : scene_.Properties()) {
        ojson p;
        p["set"] = key.first;
        p["id"] = key.second;
        // A null text pointer is written as empty text.
        if (value->vt == VT_LPSTR) p["text"] = value->pszVal ? value->pszVal : "";
        else if (value->vt == VT_I4) p["integer"] = value->lVal;
        else continue;  // other value types have no form in the file
        props.push_back(p);
    }
    if (!props.empty()) doc["properties"] = props;

    // Ids first, so that references can be written in any order.
    std::vector<Mtl*> materials;
    std::vector<Object*> objects;
    int counter = 0;
    for (auto& item : scene_.Items()) {
        if (auto* mtl = dynamic_cast<Mtl*>(item.get())) {
            materials.push_back(mtl);
            IdOf(mtl, mtl->GetName().str(), kMaterials);
        } else if (auto* obj = dynamic_cast<Object*>(item.get()); obj && obj->SuperClassID() != GEN_DERIVOB_CLASS_ID) {
            objects.push_back(obj);
            IdOf(obj, "object" + std::to_string(++counter), kObjects);
        }
    }
    std::vector<INode*> nodes = scene_.AllNodes();
    for (INode* node : nodes) IdOf(node, node->GetName(), kNodes);

    if (!materials.empty()) {
        ojson list = ojson::array();
        for (Mtl* mtl : materials) list.push_back(WriteMaterial(mtl));
        doc["materials"] = list;
        // saved_ is filled only by the WriteMaterial calls just above, so this must follow them.
        if (!saved_.empty()) doc["savedObjects"] = saved_;
    }
    if (!objects.empty()) {
        ojson list = ojson::array();
        for (Object* obj : objects) list.push_back(WriteObject(obj));
        doc["objects"] = list;
    }
    if (!nodes.empty()) {
        ojson list = ojson::array();
        for (INode* node : nodes) list.push_back(WriteNode(node));
        doc["nodes"] = list;
    }
    if (!scene_.Selection().empty()) {
        ojson sel = ojson::array();
        // Each selected node must be among AllNodes, because Id uses ids_.at.
        for (INode* node : scene_.Selection()) sel.push_back(Id(node));
        doc["selection"] = sel;
    }
    return doc;
}

ojson Writer::WriteSettings() {
    ojson out = ojson::object();
    ojson units = ojson::object();
    if (scene_.systemUnitType != 0) units["system"] = UnitName(scene_.systemUnitType);
    if (scene_.systemUnitScale != 1.0) units["scale"] = scene_.systemUnitScale;
    if (scene_.displayUnitType != 0) units["display"] = UnitName(scene_.displayUnitType);
    if (!units.empty()) out["units"] = units;
    ojson time = ojson::object();
    TimeValue start = scene_.animRange.Start(), end = scene_.animRange.End();
    if (start != 0) time["start"] = start;
    // The default end is max(start, 16000): start 0 with end 16000 is left out, and so is start
    // 20000 with end 20000.
    if (end != std::max(start, 16000)) time["end"] = end;
    if (scene_.ticksPerFrame != 160) time["ticksPerFrame"] = scene_.ticksPerFrame;
    if (!time.empty()) out["time"] = time;
    return out;
}

ojson Writer::WriteEnvironment() {
    ojson env = ojson::object();
    // Ambient and background default to black (Point3()).
    PutPoint(env, "ambient", scene_.ambient, Point3());
    PutPoint(env, "background", scene_.background, Point3());
    ojson atmos = ojson::array();
    for (Atmospheric* a : scene_.atmospherics) {
        ojson j;
        if (auto* fog = dynamic_cast<StdFog*>(a)) {
            j["class"] = "fog";
            // Fog defaults are white, type 0, near 0 and far 1. Any other atmospheric keeps only
            // its class id.
            PutPoint(j, "color", fog->color, Point3(1, 1, 1));
            if (fog->type != 0) j["fogType"] = fog->type;
            PutFloat(j, "near", fog->nearRange, 0);
            PutFloat(j, "far", fog->farRange, 1);
        } else {
            j["class"] = "other";
            j["classId"] = ClassIdJson(a->ClassID());
        }
        atmos.push_back(j);
    }
    if (!atmos.empty()) env["atmospherics"] = atmos;
    return env;
}

ojson Writer::WriteMaterial(Mtl* mtl) {
    ojson j;
    const std::string& id = Id(mtl);
    // The id is written only when it differs from the name, as for a second "Brick" written with
    // "id": "Brick#2".
    if (id != mtl->GetName().str()) j["id"] = id;
    j["name"] = mtl->GetName().str();
    if (auto* std = dynamic_cast<StdMat*>(mtl)) {
        StdMat def;
        PutPoint(j, "ambient", std->ambient, def.ambient);
        PutPoint(j, "diffuse", std->diffuse, def.diffuse);
        PutPoint(j, "specular", std->specular, def.specular);
        PutPoint(j, "selfIllum", std->selfIllum, def.selfIllum);
        PutFloat(j, "opacity", std->opacity, def.opacity);
        PutFloat(j, "shininess", std->shininess, def.shininess);
        ojson maps = ojson::object();
        for (int slot = 0; slot < STD_MAP_SLOTS; ++slot)
            if (Texmap* map = std->GetSubTexmap(slot)) maps[MapSlotName(slot)] = WriteMap(map);
        if (!maps.empty()) j["maps"] = maps;
    } else if (auto* multi = dynamic_cast<MultiMtl*>(mtl)) {
        j["class"] = "multi";
        ojson subs = ojson::array();
        for (int i = 0; i < multi->NumSubMtls(); ++i) {
            Mtl* sub = multi->GetSubMtl(i);
            // A sub-material without an id in ids_ is written as null.
            subs.push_back(sub && ids_.count(sub) ? ojson(Id(sub)) : ojson(nullptr));
        }
        j["materials"] = subs;
    } else if (typeid(*mtl) == typeid(Mtl)) {
        j["class"] = "other";
        j["classId"] = ClassIdJson(mtl->ClassID());
    } else {
        j["class"] = "saved";
        WriteSavedData(mtl, j);
    }
    return j;
}

ojson Writer::WriteMap(Texmap* map) {
    ojson j = ojson::object();
    // Bitmap maps carry no "class" key. Their defaults are tiling 1, offsets 0, angle 0 and
    // channel 1. Any other map keeps only its class id and name.
    if (auto* bitmap = dynamic_cast<BitmapTex*>(map)) {
        PutString(j, "name", map->GetName().str());
        PutString(j, "file", bitmap->GetMapName());
        const StdUVGen* uv = bitmap->GetUVGen();
        PutFloat(j, "uTiling", uv->uScale, 1);
        PutFloat(j, "vTiling", uv->vScale, 1);
        PutFloat(j, "uOffset", uv->uOffset, 0);
        PutFloat(j, "vOffset", uv->vOffset, 0);
        PutFloat(j, "angle", uv->wAngle, 0);
        if (uv->mapChannel != 1) j["channel"] = uv->mapChannel;
    } else {
        j["class"] = "other";
        j["classId"] = ClassIdJson(map->ClassID());
        PutString(j, "name", map->GetName().str());
    }
    return j;
}

ojson Writer::WriteObject(Object* obj) {
    ojson j;
    j["id"] = Id(obj);
    if (auto* tri = dynamic_cast<TriObject*>(obj)) {
        j["class"] = "mesh";
        // WriteMesh takes `j` by value and returns the entry with the mesh keys added.
        j = WriteMesh(tri->mesh, j);
    } else if (auto* sphere = dynamic_cast<SphereObject*>(obj)) {
        j["class"] = "sphere";
        float radius = 0;
        int segments = 0;
        Interval valid = FOREVER;
        // Parameter 0 is the radius and parameter 1 the segment count, with defaults of 25 and 32.
        sphere->GetParamBlock()->GetValue(0, 0, radius, valid);
        sphere->GetParamBlock()->GetValue(1, 0, segments, valid);
        PutFloat(j, "radius", radius, 25);
        if (segments != 32) j["segments"] = segments;
    } else if (auto* light = dynamic_cast<GenLight*>(obj)) {
        const LightState& s = light->state;
        // The defaults come from a light of the same type, so they are per type. The type itself
        // is left out for an omni light.
        GenLight def(s.type);
        j["class"] = "light";
        if (s.type != OMNI_LIGHT) j["type"] = s.type;
        if (light->ClassID() != def.ClassID()) j["classId"] = ClassIdJson(light->ClassID());
        PutPoint(j, "color", s.color, def.state.color);
        PutFloat(j, "intensity", s.intens, def.state.intens);
        PutFloat(j, "hotspot", s.hotsize, def.state.hotsize);
        PutFloat(j, "falloff", s.fallsize, def.state.fallsize);
        PutBool(j, "useAttenuation", s.useAtten, def.state.useAtten);
        PutFloat(j, "attenuationStart", s.attenStart, def.state.attenStart);
        PutFloat(j, "attenuationEnd", s.attenEnd, def.state.attenEnd);
        PutBool(j, "useNearAttenuation", s.useNearAtten, def.state.useNearAtten);
        PutFloat(j, "nearAttenuationStart", s.nearAttenStart, def.state.nearAttenStart);
        PutFloat(j, "nearAttenuationEnd", s.nearAttenEnd, def.state.nearAttenEnd);
        PutBool(j, "shadows", s.shadow, def.state.shadow);
        PutBool(j, "on", s.on, def.state.on);
    } else if (auto* camera = dynamic_cast<GenCamera*>(obj)) {
        const CameraState& s = camera->state;
        GenCamera def;
        j["class"] = "camera";
        if (camera->ClassID() != def.ClassID()) j["classId"] = ClassIdJson(camera->ClassID());
        PutFloat(j, "fov", s.fov, def.state.fov);
        PutBool(j, "orthographic", s.isOrtho, def.state.isOrtho);
        PutFloat(j, "targetDistance", s.tdist, def.state.tdist);
        PutFloat(j, "near", s.hither, def.state.hither);
        PutFloat(j, "far", s.yon, def.state.yon);
        PutBool(j, "manualClip", s.manualClip != 0, def.state.manualClip != 0);
        PutFloat(j, "nearRange", s.nearRange, def.state.nearRange);
        PutFloat(j, "farRange", s.farRange, def.state.farRange);
    } else {
        j["class"] = "other";
        j["classId"] = ClassIdJson(obj->ClassID());
        j["superClassId"] = Hex(obj->SuperClassID());
        auto* other = dynamic_cast<GenericObject*>(obj);
        if (other && other->hasMesh) {
            j = WriteMesh(other->mesh, j);
            // A GenericObject with a mesh always gets "vertices", so an empty mesh is still
            // written, as an empty array.
            if (!j.contains("vertices")) j["vertices"] = ojson::array();
        }
        if (other && other->parameters.NumParams() > 0) {
            ojson parameters = ojson::array();
            const IParamBlock2& block = other->parameters;
            for (int i = 0; i < block.NumParams(); ++i) {
                const ParamID id = block.IndextoID(i);
                const ParamDef& def = block.GetParamDef(id);
                ojson p;
                p["name"] = def.int_name;
                Interval valid = FOREVER;
                int whole = 0;
                float number = 0;
                // An integer or float is written when GetValue succeeds. Otherwise a node
                // reference is written if there is one (RefOf gives "" for a node with no id), and
                // failing both the parameter is left out. The array is written even if every
                // parameter is left out.
                if (def.type == TYPE_INT && block.GetValue(id, 0, whole, valid)) p["integer"] = whole;
                else if (def.type == TYPE_FLOAT && block.GetValue(id, 0, number, valid)) p["float"] = Number(number);
                else if (INode* node = block.GetINode(id)) p["node"] = RefOf(node);
                else continue;
                parameters.push_back(p);
            }
            j["parameters"] = parameters;
        }
    }
    WriteNoteTracks(obj, j);
    return j;
}

ojson Writer::WriteMesh(const Mesh& mesh, ojson j) {
    if (!mesh.verts.empty()) {
        ojson verts = ojson::array();
        for (const Point3& p : mesh.verts) verts.push_back(Array(p));
        j["vertices"] = verts;
    }
    if (!mesh.faces.empty()) {
        ojson faces = ojson::array();
        // A face is written as [v0, v1, v2, smoothing group, material id].
        for (const Face& f : mesh.faces) faces.push_back(ojson::array({f.v[0], f.v[1], f.v[2], f.smGroup, f.matID}));
        j["faces"] = faces;
    }
    ojson maps = ojson::array();
    // The hidden channels, numbered below zero, are scanned too, and absent or unused channels are
    // skipped. A channel's vertices are always written, even when empty, while its faces are
    // written only when there are some.
    for (int ch = -NUM_HIDDENMAPS; ch < MAX_MESHMAPS; ++ch) {
        const MeshMap* map = mesh.FindMap(ch);
        if (!map || !map->IsUsed()) continue;
        ojson m;
        m["channel"] = ch;
        ojson verts = ojson::array();
        for (const Point3& p : map->tv) verts.push_back(Array(p));
        m["vertices"] = verts;
        if (!map->tf.empty()) {
            ojson faces = ojson::array();
            for (const TVFace& f : map->tf) faces.push_back(ojson::array({f.t[0], f.t[1], f.t[2]}));
            m["faces"] = faces;
        }
        maps.push_back(m);
    }
    if (!maps.empty()) j["maps"] = maps;
    return j;
}

void Writer::WriteNoteTracks(Animatable* owner, ojson& out) {
    ojson tracks = ojson::array();
    for (int i = 0; i < owner->NumNoteTracks(); ++i) {
        // Only DefNoteTrack tracks are written, so a track's place in "noteTracks" can differ from
        // its index on the owner. A key's note is left out when it is empty.
        auto* track = dynamic_cast<DefNoteTrack*>(owner->GetNoteTrack(i));
        if (!track) continue;
        ojson keys = ojson::array();
        for (int k = 0; k < track->keys.Count(); ++k) {
            ojson key;
            key["time"] = track->keys[k]->time;
            PutString(key, "note", track->keys[k]->note.str());
            keys.push_back(key);
        }
        tracks.push_back(keys);
    }
    if (!tracks.empty()) out["noteTracks"] = tracks;
}

}  // namespace scenefile
