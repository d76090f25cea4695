// Settings of the scene and of a node that the export cannot read as
// written: a number setting whose text is no number, a yes/no setting whose
// word is none of the known ones, and, in a node's settings block, a key that
// is no setting of a node. The export reads each otherwise than written (the
// leading number, 0, true, or not at all), so its warning names each with
// what it read.
#pragma once

#include <vector>

#include "keyed_values.h"
#include "strclass.h"

namespace Tavrel {

struct SettingFault {
    enum class Kind {
        // key, value, why ("not a number"), the number read.
        NotANumber,
        // key, value, why: copied into the documents as written.
        NotANumberCopied,
        // key, value, what the word was read as.
        UnknownYesNo,
        // key, value: copied into the documents as written.
        UnknownYesNoCopied,
        // key, value: no setting of a node.
        UnknownKey,
    };
    Kind kind = Kind::UnknownKey;
    CStr key;
    CStr value;
    CStr why;
    CStr used;
};

// The number settings of the scene settings whose text is no number. The
// unit scale is given as the export decoded it (`usedScale`): what it used
// for a "scale" that is no number.
std::vector<SettingFault> SceneSettingFaults(const KeyedValues& sceneSettings, float usedScale);

// The faults of the lines of a node's user-property text that lie in its
// settings block ("--Tavrel--" to "--Tavrel--"), its free user data aside:
// the user's own lines outside the block are never named.
std::vector<SettingFault> NodeSettingFaults(const CStr& userPropertyText);

}  // namespace Tavrel
