/*
 * Reads a whole scene document into the host scene. Read checks the top-level members and then
 * passes each section to its own reader in a fixed order, finishing with the selection. Sections
 * look each other up by id through maps that earlier sections fill, so the order matters.
 * Materials and saved objects must exist before saved data is restored, objects before the nodes
 * that name them, and nodes before the queued object parameters and the selection that refer to
 * them. A failed check is reported at the cursor of the offending value, with a phrase saying what
 * was expected there.
 */
#include "reader.h"

#include "file_keywords.h"

namespace scenefile {

void Reader::Read(const json& document) {
    Cursor doc(document, file_);
    doc.ExpectObject({"format", "version", "units", "time", "environment", "directories", "properties", "materials",
                      "savedObjects", "objects", "nodes", "selection"});
    if (doc.At("format").String() != "tavrel-host-scene") doc.At("format").Fail("the text \"tavrel-host-scene\"");
    // The version must be exactly 1; any other integer fails.
    doc.At("version").Integer(1, 1);
    ReadSettings(doc);
    if (doc.Has("environment")) ReadEnvironment(doc.At("environment"));
    if (doc.Has("properties")) ReadProperties(doc.At("properties"));
    if (doc.Has("materials")) ReadMaterials(doc.At("materials"));
    if (doc.Has("savedObjects")) ReadSavedObjects(doc.At("savedObjects"));
    // Runs after materials and saved objects are both made, since restored references may point
    // into either map, and before objects and nodes are read.
    RestoreSaved();
    if (doc.Has("objects")) ReadObjects(doc.At("objects"));
    if (doc.Has("nodes")) ReadNodes(doc.At("nodes"));
    // ReadObject only queued these; they run now because a parameter may name any node, including
    // nodes listed after its object.
    for (auto& [object, list] : parameters_) ReadParameters(list, object);
    if (doc.Has("selection")) {
        Cursor sel = doc.At("selection").ExpectArray();
        // Each entry is a node id; an id that is not registered fails the read.
        for (size_t i = 0; i < sel.Size(); ++i) scene_.Select(Find(nodes_, sel[i], "a node"));
    }
}

void Reader::ReadSettings(const Cursor& doc) {
    if (doc.Has("units")) {
        Cursor units = doc.At("units");
        units.ExpectObject({"system", "scale", "display"});
        // A missing unit key falls back to code 0. A present name that UnitOf does not know gives
        // a negative code and fails.
        auto unit = [&](const char* key, int def) {
            if (!units.Has(key)) return def;
            int code = UnitOf(units.At(key).String());
            if (code < 0) units.At(key).Fail("one of " + UnitNames());
            return code;
        };
        scene_.systemUnitType = unit("system", 0);
        scene_.displayUnitType = unit("display", 0);
        scene_.systemUnitScale = units.Number("scale", 1.0);
        // The test is negated so that NaN, for which every comparison is false, is rejected along
        // with zero and negative scales.
        if (!(scene_.systemUnitScale > 0)) units.At("scale").Fail("a number above 0");
    }
    if (doc.Has("time")) {
        Cursor time = doc.At("time");
        time.ExpectObject({"start", "end", "ticksPerFrame"});
        TimeValue start = static_cast<TimeValue>(time.Integer("start", kTimeMin, kIntMax, 0));
        // The end may not come before the start. It defaults to 16000, or to the start when that
        // is later: a start of 20000 gives a default end of 20000.
        TimeValue end = static_cast<TimeValue>(time.Integer("end", start, kIntMax, std::max(start, 16000)));
        scene_.animRange = Interval(start, end);
        scene_.ticksPerFrame = static_cast<int>(time.Integer("ticksPerFrame", 1, TIME_TICKSPERSEC, 160));
    }
    if (doc.Has("directories")) {
        Cursor dirs = doc.At("directories");
        if (!dirs.Value().is_object()) dirs.Fail("an object");
        for (auto it = dirs.Value().begin(); it != dirs.Value().end(); ++it) {
            Cursor dir = dirs.At(it.key().c_str());
            const std::string& key = it.key();
            // Only one to three decimal digits pass. "42" and "007" are accepted, the latter as
            // directory 7, while "", "1000" and "-1" fail.
            bool number = !key.empty() && key.size() <= 3 && key.find_first_not_of("0123456789") == std::string::npos;
            if (!number) dir.Fail("a member named by a directory id (0 to 999)");
            scene_.directories[std::stoi(key)] = dir.String();
        }
    }
}

void Reader::ReadEnvironment(const Cursor& env) {
    env.ExpectObject({"ambient", "background", "atmospherics"});
    // Missing colours keep the scene's current values.
    scene_.ambient = env.Point("ambient", scene_.ambient);
    scene_.background = env.Point("background", scene_.background);
    if (!env.Has("atmospherics")) return;
    Cursor list = env.At("atmospherics").ExpectArray();
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        c.ExpectObject({"class", "classId", "color", "fogType", "near", "far"});
        std::string kind = c.At("class").String();
        if (kind == "fog") {
            StdFog* fog = scene_.Create<StdFog>();
            fog->color = Color(c.Point("color", Point3(1, 1, 1)));
            fog->type = static_cast<int>(c.Integer("fogType", kIntMin, kIntMax, 0));
            fog->nearRange = c.Float("near", 0);
            fog->farRange = c.Float("far", 1);
            scene_.atmospherics.push_back(fog);
        } else if (kind == "other") {
            scene_.atmospherics.push_back(scene_.Create<Atmospheric>(c.At("classId").ClassId()));
        } else {
            c.At("class").Fail("\"fog\" or \"other\"");
        }
    }
}

void Reader::ReadProperties(const Cursor& list) {
    list.ExpectArray();
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        c.ExpectObject({"set", "id", "text", "integer"});
        int set = static_cast<int>(c.At("set").Integer(0, 255));
        PROPID id = static_cast<PROPID>(c.At("id").Integer(0, 0xFFFFFFFFLL));
        // Equal results mean both members or neither are present; exactly one of them is required.
        if (c.Has("text") == c.Has("integer")) c.Fail("an object with either \"text\" or \"integer\"");
        if (c.Has("text")) {
            scene_.SetProperty(set, id, c.At("text").String().c_str());
        } else {
            PROPVARIANT value;
            value.vt = VT_I4;
            value.lVal = static_cast<LONG>(c.At("integer").Integer(kIntMin, kIntMax));
            scene_.SetPropertyValue(set, id, value);
        }
    }
}

void Reader::ReadNoteTracks(const Cursor& c, Animatable* owner) {
    c.ExpectArray();
    for (size_t t = 0; t < c.Size(); ++t) {
        Cursor keys = c[t].ExpectArray();
        // The track is attached to its owner before its keys are read.
        auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
        owner->AddNoteTrack(track);
        for (size_t k = 0; k < keys.Size(); ++k) {
            Cursor key = keys[k];
            key.ExpectObject({"time", "note"});
            // Equal times pass the check below; only a time earlier than the last key's is
            // rejected.
            const TimeValue time = static_cast<TimeValue>(key.At("time").Integer(kTimeMin, kIntMax));
            // Written in time order, so a file reads back as it was written.
            if (k > 0 && time < track->keys[track->NumKeys() - 1]->time)
                key.At("time").Fail("a time not before the previous key's");
            track->AddNote(time, key.String("note", "").c_str());
        }
    }
}

}  // namespace scenefile
