// Class identities of the material and map family.
#pragma once

#include "maxtypes.h"
#include "mtl.h"

namespace Tavrel {

constexpr Class_ID TAVREL_MATERIAL_CLASS_ID(0x37308ED8, 0x4D6EB329);
constexpr Class_ID TAVREL_TECHNIQUES_CLASS_ID(0x391AEDA0, 0x5DE85D74);
constexpr Class_ID TAVREL_TECHNIQUE_CLASS_ID(0x6AB4EBD5, 0xC6AFCE9B);
constexpr Class_ID TAVREL_PASSES_CLASS_ID(0x197BC63D, 0x99731D81);
constexpr Class_ID TAVREL_PASS_CLASS_ID(0x0FC89CDC, 0x8D7B4538);
constexpr Class_ID TAVREL_TEXTURE_UNITS_CLASS_ID(0x199BC63C, 0x99734D80);
constexpr Class_ID TAVREL_TEXTURE_UNIT_CLASS_ID(0x0AC89CDC, 0x9D8C4538);
constexpr Class_ID TAVREL_RENDER_TEXTURE_CLASS_ID(0xD0627AB5, 0xC6964942);

// Bits of the flag words that every class of the family shares.
constexpr DWORD kRollupOpen = 0x10000000;
constexpr DWORD kSecondRollupOpen = 0x20000000;

}  // namespace Tavrel
