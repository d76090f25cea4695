/*
 * Reads and writes the scene-level settings record as key=value lines, using tables that tie each
 * key to a field. ReadValue tries the values common to records first, then the exact-key text
 * fields, and only then the prefixed list entries. WriteValues rebuilds the whole text from empty
 * in a fixed order that places each list after a chosen text field. ClearDefaults empties the
 * fields that equal their defaults before the record is stored.
 */
#include "scene_settings.h"

#include "settings_fields.h"
#include "settings_lines.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The record's own texts, in their stored order; the lists are written
// between them (see WriteValues).
const TextField<SceneSettings> kEnvironmentAndPathFields[] = {
    {&Key::kSceneManager, &SceneSettings::sceneManager},
    {&Key::kEnvironmentNear, &SceneSettings::environmentNear},
    {&Key::kEnvironmentFar, &SceneSettings::environmentFar},
    {&Key::kEnvironmentBox, &SceneSettings::environmentBox},
    {&Key::kFogMode, &SceneSettings::fogMode},
    {&Key::kFogExpDensity, &SceneSettings::fogExpDensity},
    {&Key::kShadowTechnique, &SceneSettings::shadowTechnique},
    {&Key::kSelfShadow, &SceneSettings::selfShadow},
    {&Key::kShadowColor, &SceneSettings::shadowColor},
    {&Key::kShadowTextureSize, &SceneSettings::shadowTextureSize},
    {&Key::kShadowTextureCount, &SceneSettings::shadowTextureCount},
    {&Key::kShadowCameraType, &SceneSettings::shadowCameraType},
    {&Key::kShadowPlane, &SceneSettings::shadowPlane},
    {&Key::kUpAxis, &SceneSettings::upAxis},
    {&Key::kScale, &SceneSettings::scale},
    {&Key::kExportPath, &SceneSettings::exportPath},
    {&Key::kMeshPath, &SceneSettings::meshPath},
    {&Key::kMaterialPath, &SceneSettings::materialPath},
    {&Key::kModelPath, &SceneSettings::modelPath},
    {&Key::kLogPath, &SceneSettings::logPath},
    {&Key::kExportMeshes, &SceneSettings::exportMeshes},
};

// Written straight after the exportMesh list, which itself follows the exportMeshes field that
// ends the table above.
const TextField<SceneSettings> kMeshOptionFields[] = {
    {&Key::kExportVertexColors, &SceneSettings::exportVertexColors},
    {&Key::kExportTextMesh, &SceneSettings::exportTextMesh},
    {&Key::kExportBinaryMesh, &SceneSettings::exportBinaryMesh},
    {&Key::kGenerateTangents, &SceneSettings::generateTangents},
    {&Key::kGenerateEdgeLists, &SceneSettings::generateEdgeLists},
    {&Key::kVertexColorFormat, &SceneSettings::vertexColorFormat},
    {&Key::kEndian, &SceneSettings::endian},
    {&Key::kSortBoneAssignments, &SceneSettings::sortBoneAssignments},
    {&Key::kExportMaterials, &SceneSettings::exportMaterials},
};

// A table of its own so that WriteValues can put noMaterialName between the exportMaterial list
// and the bitmap renames.
const TextField<SceneSettings> kNoMaterialField[] = {
    {&Key::kNoMaterialName, &SceneSettings::noMaterialName},
};

// List entries "prefix name=value", in the order their prefixes are tested:
// the longer "renameBitmapExtension" before "renameBitmap".
struct ListKey {
    // Matched against the start of the key ignoring case; the part of the key after the whitespace
    // is the entry's name.
    const CStr* prefix;
    StringPairList SceneSettings::*list;
    bool dropExported;  // entries that read true say "export", the default
};

const ListKey kListKeys[] = {
    {&Key::kExportMesh, &SceneSettings::exportMesh, true},
    {&Key::kExportMaterial, &SceneSettings::exportMaterial, true},
    {&Key::kRenameBitmapExtension, &SceneSettings::renameBitmapExtension, false},
    {&Key::kRenameBitmap, &SceneSettings::renameBitmap, false},
};

// Text fields not listed here are never emptied by ClearDefaultTexts; shadowColor and
// shadowCameraType get their own tests in ClearDefaults.
const DefaultText<SceneSettings> kDefaults[] = {
    {&SceneSettings::sceneManager, &Word::SceneManager::kGeneric},
    {&SceneSettings::environmentNear, &Word::kZero},
    {&SceneSettings::environmentFar, &Word::kZero},
    {&SceneSettings::shadowTechnique, &Word::ShadowTechnique::kNone},
    {&SceneSettings::selfShadow, &Word::kTrue},
    {&SceneSettings::upAxis, &Word::UpAxis::kY},
    {&SceneSettings::exportMeshes, &Word::kTrue},
    {&SceneSettings::exportVertexColors, &Word::kFalse},
    {&SceneSettings::exportTextMesh, &Word::kTrue},
    {&SceneSettings::exportBinaryMesh, &Word::kTrue},
    {&SceneSettings::generateTangents, &Word::kTrue},
    {&SceneSettings::generateEdgeLists, &Word::kFalse},
    {&SceneSettings::vertexColorFormat, &Word::VertexColorFormat::kDirect3D},
    {&SceneSettings::endian, &Word::ByteOrder::kNative},
    {&SceneSettings::sortBoneAssignments, &Word::kTrue},
};

// Compared ignoring case by IsTextureShadowTechnique, which ClearDefaults uses to empty
// shadowCameraType when the technique is none of these.
const CStr* const kTextureShadowTechniques[] = {
    &Word::ShadowTechnique::kTextureAdditive,
    &Word::ShadowTechnique::kTextureModulative,
    &Word::ShadowTechnique::kTextureAdditiveIntegrated,
    &Word::ShadowTechnique::kTextureModulativeIntegrated,
};

// Returns whether the key is one of the record's list entries; a malformed
// one ("exportMeshBox01=false") is not.
bool ReadListEntry(SceneSettings& settings, const CStr& key, const CStr& value, int line,
                   std::vector<int>& usedLines) {
    // The first prefix that matches decides: if that entry is malformed, no later prefix is tried
    // and false is returned.
    for (const ListKey& entry : kListKeys) {
        if (!StartsWithNoCase(*entry.prefix, key)) continue;
        CStr name, entryValue;
        // Key and value are rejoined so that the parser can split at the first whitespace: key
        // "exportMesh Box01" with value "false" gives name "Box01" and value "false", while
        // "exportMeshBox01" has no space and fails.
        if (!ParsePrefixedKeyValue(key + "=" + value, name, entryValue)) return false;
        // An exportMesh or exportMaterial entry that reads true only restates the default, so it
        // is consumed without being stored or recorded in usedLines.
        if (entry.dropExported && ParseBool(entryValue)) return true;
        (settings.*entry.list).push_back({name, entryValue});
        usedLines.push_back(line);
        return true;
    }
    return false;
}

// Each entry becomes "prefix name=value" followed by lineEnd, so an entry read by ReadListEntry is
// written back in the same shape.
void WriteList(const CStr& prefix, const StringPairList& list, CStr& out, const CStr& lineEnd) {
    for (const StringPair& entry : list) AppendPrefixedKeyValueLine(out, prefix, entry.first, entry.second, lineEnd);
}

// Where a scale value splits: the first '/', or without one the first '\'.
int FindScaleSeparator(const CStr& scale) {
    // For "cm/2" the separator is at index 2, and "1\10" gives 1; with neither character the
    // result is -1, which both split functions receive as it is.
    const int slash = scale.first('/');
    return slash >= 0 ? slash : scale.first('\\');
}

}  // namespace

void SceneSettings::ClearDefaults() {
    // Passes the record once for each of its two base types.
    ClearCommonDefaults(*this, *this);
    ClearDefaultTexts(kDefaults, *this);
    // Any text that is not three numbers reads as black, the default.
    const auto color = ParseVector3(shadowColor);
    // Only a reading of exactly zero in all three parts is emptied, so "0,0,0" is cleared while
    // "0,0,0.1" is kept as written.
    if (color[0] == 0.0f && color[1] == 0.0f && color[2] == 0.0f) shadowColor = CStr();
    // Runs after ClearDefaultTexts, so a technique just emptied from "none" is tested as empty
    // text, still fails the test, and the camera type is dropped.
    if (!IsTextureShadowTechnique(shadowTechnique)) shadowCameraType = CStr();
}

bool SceneSettingsSerializer::ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) {
    // A match among the common keys ends the lookup before any scene field is tried.
    if (ReadCommonValue(settings, settings, key, value, line, usedLines, SettingsLines())) return true;
    // Exact keys are tried before the list prefixes, so "exportMeshes" and "exportMaterials",
    // which begin with list prefixes, reach their own fields.
    if (ReadTextField(kEnvironmentAndPathFields, settings, key, value) ||
        ReadTextField(kMeshOptionFields, settings, key, value) || ReadTextField(kNoMaterialField, settings, key, value)) {
        // Each line that set a field is recorded in usedLines.
        usedLines.push_back(line);
        return true;
    }
    return ReadListEntry(settings, key, value, line, usedLines);
}

void SceneSettingsSerializer::WriteValues(CStr& out, const CStr& lineEnd) const {
    // The output is rebuilt from empty, so any text the caller passed in is discarded.
    out = CStr();
    WriteCommonValues(settings, settings, out, lineEnd);
    WriteTextFields(kEnvironmentAndPathFields, settings, out, lineEnd);
    WriteList(Key::kExportMesh, settings.exportMesh, out, lineEnd);
    WriteTextFields(kMeshOptionFields, settings, out, lineEnd);
    WriteList(Key::kExportMaterial, settings.exportMaterial, out, lineEnd);
    WriteTextFields(kNoMaterialField, settings, out, lineEnd);
    // renameBitmap is written before renameBitmapExtension, the reverse of the order in which the
    // prefixes are tested when reading.
    WriteList(Key::kRenameBitmap, settings.renameBitmap, out, lineEnd);
    WriteList(Key::kRenameBitmapExtension, settings.renameBitmapExtension, out, lineEnd);
}

// The text before the separator: "cm/2" gives "cm".
CStr SplitScaleUnit(const CStr& scale) { return TextBefore(scale, FindScaleSeparator(scale)); }

// The text after the separator: "cm/2" gives "2".
CStr SplitScaleDivisor(const CStr& scale) { return TextAfter(scale, FindScaleSeparator(scale)); }

bool IsTextureShadowTechnique(const CStr& technique) {
    for (const CStr* word : kTextureShadowTechniques)
        if (EqualsNoCase(technique, *word)) return true;
    return false;
}

}  // namespace Tavrel
