// The two parts that the scene and the object settings records begin with:
// identity and free user data, and level of detail.
#pragma once

#include <vector>

#include "string_list.h"
#include "strclass.h"

namespace Tavrel {

struct UserDataSettings {
    CStr id;
    CStr userDataMarker;
    CStr userDataReference;
    CStr userData;  // free text, may span lines
    CStr isUserDataCDATA;
};

struct LodSettings {
    CStr generateLod;
    CStr numLodLevels;
    CStr lodDistance;
    CStr lodReductionType;
    CStr lodReductionAmount;
};

// Reads the keys both records share: identity, user data (with the lines of
// `settingsLines` it spans) and level of detail. The older LOD reduction keys
// are read into `lodReductionAmount`. Returns whether the key was one of them.
bool ReadCommonValue(UserDataSettings& userData, LodSettings& lod, const CStr& key, const CStr& value, int line,
                     std::vector<int>& usedLines, const StringList& settingsLines);

// Appends the shared keys in their stored order; the user data, between two
// marker lines, only when both the marker and the text are set.
void WriteCommonValues(const UserDataSettings& userData, const LodSettings& lod, CStr& out, const CStr& lineEnd);

// Empties the shared values that equal their defaults.
void ClearCommonDefaults(UserDataSettings& userData, LodSettings& lod);

}  // namespace Tavrel
