// Texts of the family from the plug-in's string table. A string that cannot
// be loaded gives an empty text, never a null.
#pragma once

#include "strclass.h"
#include "windef.h"

namespace Tavrel {

CStr MaterialText(UINT id);

}  // namespace Tavrel
