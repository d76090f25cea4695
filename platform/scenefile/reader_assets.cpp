// Materials, texture maps and objects (their meshes: reader_mesh.cpp).
#include <cstdint>

#include "reader.h"
#include "file_keywords.h"

namespace scenefile {

namespace {
// These are the members a material may have, whatever its class. ReadMaterial rejects any other
// member itself, then checks which of these the class actually allows.
const char* const kMtlFields[] = {"id", "name", "class", "classId", "ambient", "diffuse", "specular", "selfIllum",
                                  "opacity", "shininess", "maps", "materials", "chunks", "refs"};
}

// Makes an empty material of the named class, with "class" defaulting to "standard". The "other"
// and "saved" classes require "classId". A saved material is made through CreateSaved, and
// RestoreSaved fills in its chunks and references later.
Mtl* Reader::CreateMaterial(const Cursor& c) {
    std::string kind = c.String("class", "standard");
    if (kind == "standard") return scene_.Create<StdMat>();
    if (kind == "multi") return scene_.Create<MultiMtl>();
    if (kind == "other") return scene_.Create<Mtl>(c.At("classId").ClassId());
    if (kind == "saved") {
        auto* mtl = dynamic_cast<Mtl*>(CreateSaved(c, MATERIAL_CLASS_ID));
        // CreateSaved may make a class that is not a material; the failed cast is reported at the
        // class id.
        if (!mtl) c.At("classId").Fail("the class of a material");
        return scene_.Adopt(mtl);
    }
    // Reached only for an unknown class; Fail ends the read, so nothing is returned.
    c.At("class").Fail("\"standard\", \"multi\", \"other\" or \"saved\"");
}

void Reader::ReadMaterials(const Cursor& list) {
    list.ExpectArray();
    // Every material first, so that a multi-material may name later ones.
    std::vector<Mtl*> made;
    // First pass: each material is created, named and registered, and kept in list order in `made`
    // so that the second pass pairs entry i with made[i].
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        if (!c.Value().is_object()) c.Fail("an object");
        std::string name = c.At("name").String();
        Mtl* mtl = CreateMaterial(c);
        mtl->SetName(name.c_str());
        // The id defaults to the name. A duplicate is reported at "id" when present, otherwise at
        // "name", so two materials without ids that share a name fail.
        Register(materials_, c.String("id", name), mtl, c.Has("id") ? c.At("id") : c.At("name"));
        made.push_back(mtl);
    }
    // Second pass: the contents are read now that every material id resolves.
    for (size_t i = 0; i < list.Size(); ++i) ReadMaterial(list[i], made[i]);
}

void Reader::ReadMaterial(const Cursor& c, Mtl* mtl) {
    if (!c.Value().is_object()) c.Fail("an object");
    // Unknown members are rejected here rather than through ExpectObject, so the message can list
    // what a material takes.
    for (auto it = c.Value().begin(); it != c.Value().end(); ++it) {
        bool known = std::find_if(std::begin(kMtlFields), std::end(kMtlFields),
                                  [&](const char* f) { return it.key() == f; }) != std::end(kMtlFields);
        if (!known) c.At(it.key().c_str()).Fail("a member of a material (\"name\", \"class\", colours, \"maps\", \"materials\", \"chunks\", \"refs\")");
    }
    if (auto* std = dynamic_cast<StdMat*>(mtl)) {
        // Each absent colour or value keeps the material's current one.
        std->ambient = Color(c.Point("ambient", std->ambient));
        std->diffuse = Color(c.Point("diffuse", std->diffuse));
        std->specular = Color(c.Point("specular", std->specular));
        std->selfIllum = Color(c.Point("selfIllum", std->selfIllum));
        std->opacity = c.Float("opacity", std->opacity);
        std->shininess = c.Float("shininess", std->shininess);
        if (c.Has("maps")) {
            Cursor maps = c.At("maps");
            if (!maps.Value().is_object()) maps.Fail("an object of map slots");
            for (auto it = maps.Value().begin(); it != maps.Value().end(); ++it) {
                Cursor slot = maps.At(it.key().c_str());
                // A slot name that MapSlotOf does not know gives a negative index and fails; a
                // known name gives the sub-texmap index it is stored under.
                int index = MapSlotOf(it.key());
                if (index < 0) slot.Fail("a member named by a map slot: " + MapSlotNames());
                std->SetSubTexmap(index, ReadMap(slot));
            }
        }
    } else if (auto* multi = dynamic_cast<MultiMtl*>(mtl)) {
        // A multi-material must list its sub-materials, and the length of that list sets the
        // sub-material count.
        Cursor subs = c.At("materials").ExpectArray();
        multi->SetNumSubMtls(static_cast<int>(subs.Size()));
        for (size_t i = 0; i < subs.Size(); ++i) {
            // A null entry leaves that slot empty. Any other entry must be a registered material
            // id, which may be listed later, since the first pass registered every material.
            Mtl* sub = subs[i].Value().is_null() ? nullptr : Find(materials_, subs[i], "a material (or null)");
            // Only the multi-material itself is rejected here.
            if (sub == mtl) subs[i].Fail("a material other than the multi-material itself");
            multi->SetSubMtl(static_cast<int>(i), sub);
        }
    }
    // After the class-specific reads, members this class does not use are rejected rather than
    // ignored.
    const char* colourless[] = {"ambient", "diffuse", "specular", "selfIllum", "opacity", "shininess", "maps"};
    if (!dynamic_cast<StdMat*>(mtl))
        for (const char* key : colourless)
            if (c.Has(key)) c.At(key).Fail("no colours or maps: only standard materials have them");
    if (!dynamic_cast<MultiMtl*>(mtl) && c.Has("materials"))
        c.At("materials").Fail("no sub-materials: only multi-materials have them");
    // Uses the same "standard" default as CreateMaterial, so a material without a class counts as
    // standard.
    if (c.String("class", "standard") != "saved")
        for (const char* key : {"chunks", "refs"})
            if (c.Has(key)) c.At(key).Fail("no saved data: only saved materials have it");
}

Texmap* Reader::ReadMap(const Cursor& c) {
    c.ExpectObject({"class", "classId", "name", "file", "uTiling", "vTiling", "uOffset", "vOffset", "angle", "channel"});
    std::string kind = c.String("class", "bitmap");
    Texmap* map;
    if (kind == "bitmap") {
        BitmapTex* bitmap = scene_.Create<BitmapTex>();
        bitmap->SetMapName(c.String("file", "").c_str());
        StdUVGen* uv = bitmap->GetUVGen();
        uv->uScale = c.Float("uTiling", 1);
        uv->vScale = c.Float("vTiling", 1);
        uv->uOffset = c.Float("uOffset", 0);
        uv->vOffset = c.Float("vOffset", 0);
        uv->wAngle = c.Float("angle", 0);
        // The channel must be 0 to MAX_MESHMAPS - 1 and defaults to 1.
        uv->mapChannel = static_cast<int>(c.Integer("channel", 0, MAX_MESHMAPS - 1, 1));
        map = bitmap;
    } else if (kind == "other") {
        map = scene_.Create<Texmap>(c.At("classId").ClassId());
        // Bitmap-only members on a map of another class are rejected.
        for (const char* key : {"file", "uTiling", "vTiling", "uOffset", "vOffset", "angle", "channel"})
            if (c.Has(key)) c.At(key).Fail("no bitmap values: only bitmap maps have them");
    } else {
        // Fail ends the read, so `map` is never used unset.
        c.At("class").Fail("\"bitmap\" or \"other\"");
    }
    // Both classes take the optional name, which is empty when absent.
    map->SetName(c.String("name", "").c_str());
    return map;
}

void Reader::ReadObjects(const Cursor& list) {
    list.ExpectArray();
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        Object* obj = ReadObject(c);
        // Each object must have an "id", with no fallback to a name. It is registered only after
        // the object is fully read.
        Register(objects_, c.At("id").String(), obj, c.At("id"));
        if (c.Has("noteTracks")) ReadNoteTracks(c.At("noteTracks"), obj);
    }
}

Object* Reader::ReadObject(const Cursor& c) {
    if (!c.Value().is_object()) c.Fail("an object");
    std::string kind = c.At("class").String();
    if (kind == "mesh") {
        // Each class lists only its own members, so a member of another class, such as "radius" on
        // a mesh, fails.
        c.ExpectObject({"id", "class", "vertices", "faces", "maps", "noteTracks"});
        TriObject* tri = scene_.Create<TriObject>();
        ReadMesh(c, tri->mesh);
        return tri;
    }
    if (kind == "sphere") {
        c.ExpectObject({"id", "class", "radius", "segments", "noteTracks"});
        SphereObject* sphere = scene_.Create<SphereObject>();
        // Parameter block entry 0 gets the radius (default 25) and entry 1 the segment count
        // (default 32).
        sphere->GetParamBlock()->SetValue(0, 0, c.Float("radius", 25));
        sphere->GetParamBlock()->SetValue(1, 0, static_cast<int>(c.Integer("segments", kIntMin, kIntMax, 32)));
        return sphere;
    }
    if (kind == "light") {
        c.ExpectObject({"id", "class", "classId", "type", "color", "intensity", "hotspot", "falloff", "useAttenuation",
                        "attenuationStart", "attenuationEnd", "useNearAttenuation", "nearAttenuationStart",
                        "nearAttenuationEnd", "shadows", "on", "noteTracks"});
        // The light type is an integer defaulting to OMNI_LIGHT. A present classId replaces the
        // class the light was made with.
        GenLight* light = scene_.Create<GenLight>(static_cast<int>(c.Integer("type", kIntMin, kIntMax, OMNI_LIGHT)));
        if (c.Has("classId")) light->SetClassID(c.At("classId").ClassId());
        LightState& s = light->state;
        // Each absent state value keeps the light's constructed default.
        s.color = Color(c.Point("color", s.color));
        s.intens = c.Float("intensity", s.intens);
        s.hotsize = c.Float("hotspot", s.hotsize);
        s.fallsize = c.Float("falloff", s.fallsize);
        s.useAtten = c.Bool("useAttenuation", s.useAtten);
        s.attenStart = c.Float("attenuationStart", s.attenStart);
        s.attenEnd = c.Float("attenuationEnd", s.attenEnd);
        s.useNearAtten = c.Bool("useNearAttenuation", s.useNearAtten);
        s.nearAttenStart = c.Float("nearAttenuationStart", s.nearAttenStart);
        s.nearAttenEnd = c.Float("nearAttenuationEnd", s.nearAttenEnd);
        s.shadow = c.Bool("shadows", s.shadow);
        s.on = c.Bool("on", s.on);
        return light;
    }
    if (kind == "camera") {
        c.ExpectObject({"id", "class", "classId", "fov", "orthographic", "targetDistance", "near", "far",
                        "manualClip", "nearRange", "farRange", "noteTracks"});
        GenCamera* camera = scene_.Create<GenCamera>();
        if (c.Has("classId")) camera->SetClassID(c.At("classId").ClassId());
        CameraState& s = camera->state;
        s.fov = c.Float("fov", s.fov);
        s.isOrtho = c.Bool("orthographic", s.isOrtho);
        s.tdist = c.Float("targetDistance", s.tdist);
        s.hither = c.Float("near", s.hither);
        s.yon = c.Float("far", s.yon);
        // manualClip is held as a number; it is read as a bool, and any nonzero current value
        // makes the default true.
        s.manualClip = c.Bool("manualClip", s.manualClip != 0);
        s.nearRange = c.Float("nearRange", s.nearRange);
        s.farRange = c.Float("farRange", s.farRange);
        return camera;
    }
    if (kind == "other") {
        c.ExpectObject({"id", "class", "classId", "superClassId", "vertices", "faces", "maps", "parameters",
                        "noteTracks"});
        // Objects of the "other" class require both the class id and the super class id.
        auto* obj = scene_.Create<GenericObject>(c.At("classId").ClassId(),
                                                 static_cast<SClass_ID>(c.At("superClassId").Word()));
        // A mesh is read, and hasMesh set, only when vertices or faces are given. ReadSkin relies
        // on hasMesh to limit its weight lists.
        if (c.Has("vertices") || c.Has("faces")) {
            obj->hasMesh = true;
            ReadMesh(c, obj->mesh);
        }
        // Parameters are only queued here with their cursor; Read handles them after every node
        // exists.
        if (c.Has("parameters")) parameters_.emplace_back(obj, c.At("parameters").ExpectArray());
        return obj;
    }
    // Reached only for an unknown class; Fail ends the read.
    c.At("class").Fail("\"mesh\", \"sphere\", \"light\", \"camera\" or \"other\"");
}

}  // namespace scenefile

namespace scenefile {

// Called from Read once nodes_ is complete, for each object that ReadObject queued; ReadObject
// already checked that the list is an array.
void Reader::ReadParameters(const Cursor& list, GenericObject* object) {
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor p = list[i];
        p.ExpectObject({"name", "integer", "float", "node"});
        const std::string name = p.At("name").String();
        // Counts the value members present; exactly one of the three must be given.
        const int kinds = int(p.Has("integer")) + int(p.Has("float")) + int(p.Has("node"));
        if (kinds != 1) p.Fail("a parameter with one of \"integer\", \"float\" or \"node\"");
        if (p.Has("integer"))
            object->parameters.AddParam(name.c_str(), static_cast<int>(p.At("integer").Integer(INT32_MIN, INT32_MAX)));
        else if (p.Has("float"))
            object->parameters.AddParam(name.c_str(), p.At("float").Float());
        else
            object->parameters.AddParam(name.c_str(), Find(nodes_, p.At("node"), "a node"));
    }
}

}  // namespace scenefile
