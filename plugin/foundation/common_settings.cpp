/*
 * Reads and writes the keys that the scene and object settings records share. Tables map each key
 * to a string member, so reading, writing and clearing defaults each follow one list per part.
 * ReadCommonValue is fed one key and value at a time and records in usedLines the settings lines
 * it consumed. The user-data marker also claims the whole block between two lines equal to the
 * marker. WriteCommonValues writes the current keys only, so a value read under an older reduction
 * key is written back under the new one.
 */
#include "common_settings.h"

#include "settings_fields.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

const TextField<UserDataSettings> kIdentityFields[] = {
    {&Key::kId, &UserDataSettings::id},
    {&Key::kUserDataReference, &UserDataSettings::userDataReference},
};

const TextField<UserDataSettings> kCDataField[] = {
    {&Key::kIsUserDataCDATA, &UserDataSettings::isUserDataCDATA},
};

const TextField<LodSettings> kLodFields[] = {
    {&Key::kGenerateLod, &LodSettings::generateLod},
    {&Key::kNumLodLevels, &LodSettings::numLodLevels},
    {&Key::kLodDistance, &LodSettings::lodDistance},
    {&Key::kLodReductionType, &LodSettings::lodReductionType},
    {&Key::kLodReductionAmount, &LodSettings::lodReductionAmount},
};

// Older keys of the reduction amount: read, and written back under the new one.
const TextField<LodSettings> kLodAliases[] = {
    {&Key::kLodPercentReduction, &LodSettings::lodReductionAmount},
    {&Key::kLodVertexReduction, &LodSettings::lodReductionAmount},
};

// Each entry pairs a field with the text that ClearCommonDefaults treats as its default and
// empties.
const DefaultText<UserDataSettings> kUserDataDefaults[] = {
    {&UserDataSettings::isUserDataCDATA, &Word::kTrue},
};

const DefaultText<LodSettings> kLodDefaults[] = {
    {&LodSettings::lodDistance, &Word::kZero},
};

// The marker value names the two lines that enclose the user data.
void ReadUserData(UserDataSettings& userData, const CStr& marker, std::vector<int>& usedLines,
                  const StringList& settingsLines) {
    if (marker.isNull()) return;  // an empty marker would match every blank line
    // The first two lines matching the marker bound the block; with fewer than two matches no user
    // data is read.
    const int first = FindInList(0, settingsLines, marker);
    if (first < 0) return;
    const int second = FindInList(first + 1, settingsLines, marker);
    if (second < 0) return;
    for (int i = first; i <= second; ++i) usedLines.push_back(i);
    userData.userData = Trimmed(JoinLines(settingsLines, first + 1, second - first - 1));
}

}  // namespace

bool ReadCommonValue(UserDataSettings& userData, LodSettings& lod, const CStr& key, const CStr& value, int line,
                     std::vector<int>& usedLines, const StringList& settingsLines) {
    if (EqualsNoCase(key, Key::kUserDataMarker)) {
        // The marker is kept and its key line used even when no enclosing pair of lines is found.
        userData.userDataMarker = value;
        usedLines.push_back(line);
        ReadUserData(userData, value, usedLines, settingsLines);
        return true;
    }
    // The aliases write the same field as the current key, so whichever reduction key comes last
    // in the settings wins.
    if (ReadTextField(kIdentityFields, userData, key, value) || ReadTextField(kCDataField, userData, key, value) ||
        ReadTextField(kLodFields, lod, key, value) || ReadTextField(kLodAliases, lod, key, value)) {
        usedLines.push_back(line);
        return true;
    }
    return false;
}

void WriteCommonValues(const UserDataSettings& userData, const LodSettings& lod, CStr& out, const CStr& lineEnd) {
    WriteTextFields(kIdentityFields, userData, out, lineEnd);
    // A marker with no text, or text with no marker, writes no user data block at all.
    if (!userData.userDataMarker.isNull() && !userData.userData.isNull()) {
        AppendKeyValueLine(out, Key::kUserDataMarker, userData.userDataMarker, lineEnd);
        out += userData.userDataMarker + lineEnd;
        out += userData.userData + lineEnd;
        out += userData.userDataMarker + lineEnd;
    }
    WriteTextFields(kCDataField, userData, out, lineEnd);
    // The alias table is not written here.
    WriteTextFields(kLodFields, lod, out, lineEnd);
}

void ClearCommonDefaults(UserDataSettings& userData, LodSettings& lod) {
    ClearDefaultTexts(kUserDataDefaults, userData);
    ClearDefaultTexts(kLodDefaults, lod);
}

}  // namespace Tavrel
