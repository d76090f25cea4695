// Objects saved through the host's references: a material tree's parts in
// the list "savedObjects", each as its class, its chunks (hexadecimal) and
// its references; a material of the tree is a "saved" material. Chunks are
// kept byte for byte, also for classes the host cannot create.
#include <algorithm>
#include <cstdio>

#include "class_directory.h"
#include "ioapi.h"
#include "reader.h"
#include "writer.h"

namespace scenefile {
namespace {

// Two lowercase digits per byte, high nibble first: the byte 0x3A gives "3a", and an empty vector
// gives "".
std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Takes either case, so uppercase digits are read as well as the lowercase ones Hex writes; any
// other character gives -1.
int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends to `out` without clearing it: "0aFF" adds {10, 255}. An odd length is refused before any
// pair is read, but after a bad pair the bytes decoded before it stay in `out`.
bool Unhex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = Digit(text[i]), lo = Digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

}  // namespace

// The roots are gathered before any deletion starts, so each referrer count is tested as it stood
// before MaybeAutoDelete runs.
Reader::~Reader() {
    // After a failure, the saved objects nothing refers to go; the rest go
    // with the materials that refer to them.
    std::vector<ReferenceTarget*> roots;
    for (auto& [id, object] : saved_)
        if (object->NumReferrers() == 0) roots.push_back(object);
    for (ReferenceTarget* root : roots) root->MaybeAutoDelete();
}

// A class found in the directory is created normally. Otherwise a kept object with `refs` slots
// holds the chunks and references unchanged. The cursor is stored with the object so that
// RestoreSaved can load chunks and set references later, once every saved object exists.
ReferenceTarget* Reader::CreateSaved(const Cursor& c, SClass_ID superClass) {
    Class_ID id = c.At("classId").ClassId();
    int refs = c.Has("refs") ? static_cast<int>(c.At("refs").ExpectArray().Size()) : 0;
    ReferenceTarget* object = nullptr;
    if (ClassDesc* desc = HostStandIn::FindClass(superClass, id)) object = static_cast<ReferenceTarget*>(desc->Create(TRUE));
    else object = HostStandIn::MakeKeptObject(superClass, id, refs);
    if (!object) c.At("classId").Fail("a class the host can create");
    savedData_.emplace_back(object, c);
    return object;
}

// First pass only: each object is created and entered under its id, and a repeated id fails at
// that entry.
void Reader::ReadSavedObjects(const Cursor& list) {
    list.ExpectArray();
    for (size_t i = 0; i < list.Size(); ++i) {
        Cursor c = list[i];
        c.ExpectObject({"id", "superClassId", "classId", "chunks", "refs"});
        auto superClass = static_cast<SClass_ID>(c.At("superClassId").Integer(0, 0xFFFFFFFF));
        ReferenceTarget* object = CreateSaved(c, superClass);
        if (!saved_.emplace(c.At("id").String(), object).second) c.At("id").Fail("an id that no other saved object has");
    }
}

// A reference takes one of three forms. Null leaves the slot empty, {"material": id} names a scene
// material, and a string names a saved object.
RefTargetHandle Reader::FindReference(const Cursor& ref) {
    if (ref.Value().is_null()) return nullptr;
    if (ref.Value().is_object()) {
        ref.ExpectObject({"material"});
        return Find(materials_, ref.At("material"), "a material");
    }
    auto it = saved_.find(ref.String());
    if (it == saved_.end()) ref.Fail("the id of a saved object, {\"material\": id} or null");
    return it->second;
}

// Chunks are loaded for every object before any reference is set, and references are resolved only
// after all objects exist, so a reference may point forward in the list. An entry without "chunks"
// loads zero bytes. Reference i is placed in the slot RemapRefOnLoad gives for i.
void Reader::RestoreSaved() {
    for (auto& [object, c] : savedData_) {
        std::vector<unsigned char> bytes;
        if (c.Has("chunks") && !Unhex(c.At("chunks").String(), bytes)) c.At("chunks").Fail("bytes in hexadecimal");
        if (auto* kept = dynamic_cast<HostStandIn::KeptData*>(object)) {
            kept->chunks = bytes;
        } else {
            HostStandIn::ChunkReader reader(bytes);
            if (object->Load(&reader) != IO_OK) c.At("chunks").Fail("chunks that the object's class can load");
        }
    }
    for (auto& [object, c] : savedData_) {
        if (!c.Has("refs")) continue;
        Cursor refs = c.At("refs").ExpectArray();
        if (static_cast<int>(refs.Size()) > object->NumRefs())
            refs.Fail("at most " + std::to_string(object->NumRefs()) + " references");
        for (size_t i = 0; i < refs.Size(); ++i)
            if (RefTargetHandle target = FindReference(refs[i])) {
                if (target == object) refs[i].Fail("a reference to another object");
                object->ReplaceReference(object->RemapRefOnLoad(static_cast<int>(i)), target);
            }
    }
    // Every saved object must have a referrer. An unreferenced one is reported at its own "id",
    // found by searching savedData_ for its cursor.
    for (auto& [id, object] : saved_)
        if (object->NumReferrers() == 0)
            for (auto& [made, c] : savedData_)
                if (made == object) c.At("id").Fail("a saved object that a material or another saved object refers to");
}

// Ids count up as "saved1", "saved2" and so on. The entry is recorded and pushed before
// WriteSavedData runs, so a cycle ends at the memo and an object comes before the objects it
// refers to. The filled entry is stored back by index because the recursion may have grown saved_.
// If A refers to B, A becomes saved1 at index 0 and B becomes saved2 at index 1.
std::string Writer::SavedId(ReferenceTarget* object) {
    auto it = savedIds_.find(object);
    if (it != savedIds_.end()) return it->second;
    std::string id = "saved" + std::to_string(savedIds_.size() + 1);
    savedIds_.emplace(object, id);
    ojson entry;
    entry["id"] = id;
    entry["superClassId"] = object->SuperClassID();
    size_t at = saved_.size();
    saved_.push_back(entry);
    WriteSavedData(object, entry);
    saved_[at] = entry;
    return id;
}

// References are cut after the last non-null one, so slots [null, X, null] are written as [null,
// "savedN"]. A material that has an id in ids_ is written as {"material": id}. Any other target,
// including a material that has no id there, joins the saved objects. "chunks" and "refs" are left
// out when they are empty.
void Writer::WriteSavedData(ReferenceTarget* object, ojson& out) {
    out["classId"] = ClassIdJson(object->ClassID());
    HostStandIn::ChunkWriter writer;
    object->Save(&writer);
    if (!writer.Bytes().empty()) out["chunks"] = Hex(writer.Bytes());
    ojson refs = ojson::array();
    int last = -1;
    for (int i = 0; i < object->NumRefs(); ++i)
        if (object->GetReference(i)) last = i;
    for (int i = 0; i <= last; ++i) {
        RefTargetHandle target = object->GetReference(i);
        auto* mtl = dynamic_cast<Mtl*>(target);
        if (!target) refs.push_back(nullptr);
        else if (mtl && ids_.count(mtl)) refs.push_back(ojson{{"material", Id(mtl)}});
        else refs.push_back(SavedId(target));
    }
    if (!refs.empty()) out["refs"] = refs;
}

}  // namespace scenefile
