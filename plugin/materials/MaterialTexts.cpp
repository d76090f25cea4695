/*
 * Loads a string-table text, turning a missing string into an empty one.
 */
#include "MaterialTexts.h"

#include "messages.h"

namespace Tavrel {

CStr MaterialText(UINT id) {
    const char* text = LoadResourceString(id);
    return CStr(text ? text : "");
}

}  // namespace Tavrel
