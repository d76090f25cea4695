/*
 * Maps the scene file's names for keyframe controller classes, material map slots and units to and
 * from the host's values by linear search of fixed tables. A name's position in kMapSlots or
 * kUnits is its slot number or unit code, and Join lists every accepted name for error messages.
 */
#include "file_keywords.h"

#include <iterator>

namespace scenefile {

namespace {
// One keyframe class: a name is unique only within its kind, so lookups by name also match the
// kind.
struct KeyframeClass {
    ControlKind kind;
    const char* name;
    ULONG_ID id;
};

constexpr KeyframeClass kKeyframeClasses[] = {
    {ControlKind::Float, "linear", LININTERP_FLOAT_CLASS_ID},
    {ControlKind::Float, "bezier", HYBRIDINTERP_FLOAT_CLASS_ID},
    {ControlKind::Float, "tcb", TCBINTERP_FLOAT_CLASS_ID},
    {ControlKind::Position, "linear", LININTERP_POSITION_CLASS_ID},
    {ControlKind::Position, "bezier", HYBRIDINTERP_POSITION_CLASS_ID},
    {ControlKind::Position, "tcb", TCBINTERP_POSITION_CLASS_ID},
    {ControlKind::Rotation, "linear", LININTERP_ROTATION_CLASS_ID},
    {ControlKind::Rotation, "bezier", HYBRIDINTERP_ROTATION_CLASS_ID},
    {ControlKind::Rotation, "tcb", TCBINTERP_ROTATION_CLASS_ID},
    {ControlKind::Scale, "linear", LININTERP_SCALE_CLASS_ID},
    {ControlKind::Scale, "bezier", HYBRIDINTERP_SCALE_CLASS_ID},
    {ControlKind::Scale, "tcb", TCBINTERP_SCALE_CLASS_ID},
};

constexpr const char* kMapSlots[] = {"ambient",          "diffuse",    "specular",    "shininess",
                                     "shininessStrength", "selfIllumination", "opacity", "filterColor",
                                     "bump",             "reflection", "refraction",  "displacement"};

constexpr const char* kUnits[] = {"inches", "feet", "miles", "millimeters", "centimeters", "meters", "kilometers"};

template <size_t N>
std::string Join(const char* const (&names)[N]) {
    std::string out;
    // Gives, for example, "inches", "feet", and so on, with each name quoted and a comma between
    // them.
    for (const char* n : names) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return out;
}

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Only the first part of the class ID comes from the table, so an ID whose second part is nonzero
// matches nothing and gives null.
const char* KeyframeClassName(const Class_ID& id) {
    for (const KeyframeClass& k : kKeyframeClasses)
        if (Class_ID(k.id, 0) == id) return k.name;
    return nullptr;
}

// `id` is written only on a match, so on false it keeps what the caller passed.
bool KeyframeClassOf(const std::string& name, ControlKind kind, Class_ID& id) {
    for (const KeyframeClass& k : kKeyframeClasses)
        if (k.kind == kind && name == k.name) {
            id = Class_ID(k.id, 0);
            return true;
        }
    return false;
}

// Rotation defaults to "tcb" and the other kinds to "bezier"; for a kind absent from the table the
// id stays default-constructed.
Class_ID DefaultKeyframeClass(ControlKind kind) {
    Class_ID id;
    KeyframeClassOf(kind == ControlKind::Rotation ? "tcb" : "bezier", kind, id);
    return id;
}

const char* MapSlotName(int slot) { return slot >= 0 && slot < static_cast<int>(std::size(kMapSlots)) ? kMapSlots[slot] : nullptr; }
int MapSlotOf(const std::string& name) { return IndexOf(kMapSlots, name); }
std::string MapSlotNames() { return Join(kMapSlots); }

// Codes 0 to 6 are the seven entries of kUnits; any other code gives null.
const char* UnitName(int code) { return code >= 0 && code < 7 ? kUnits[code] : nullptr; }
int UnitOf(const std::string& name) { return IndexOf(kUnits, name); }
std::string UnitNames() { return Join(kUnits); }

}  // namespace scenefile
