// The names the scene file gives to classes, slots and units, shared by the
// reader and the writer.
#pragma once

#include <string>

#include "control.h"

namespace scenefile {

// Keyframe controller classes: "linear", "bezier", "tcb" of each kind.
const char* KeyframeClassName(const Class_ID& id);
bool KeyframeClassOf(const std::string& name, ControlKind kind, Class_ID& id);
// The class a controller of that kind gets when the file names none.
Class_ID DefaultKeyframeClass(ControlKind kind);

// Map slots of the standard material, by slot number.
const char* MapSlotName(int slot);
int MapSlotOf(const std::string& name);  // -1 when unknown
std::string MapSlotNames();

// Unit names by the host's unit code.
const char* UnitName(int code);
int UnitOf(const std::string& name);  // -1 when unknown
std::string UnitNames();

}  // namespace scenefile
