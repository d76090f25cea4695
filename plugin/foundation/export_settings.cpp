/*
 * Decodes the scene's keyed settings into ExportSettings fields through tables that map keys to
 * member pointers and words to integer codes. It then turns the loaded output directories into
 * absolute paths. Load must run before ResolvePaths, which reads the directory fields and fills
 * directoriesToCreate. CreateDirectories only walks that list, so it has effect only after
 * ResolvePaths. Scale is decoded on its own because it combines a unit word or a plain number with
 * an optional divisor.
 */
#include "export_settings.h"

#include "keyed_values.h"
#include "path_helpers.h"
#include "scene_settings.h"
#include "text_helpers.h"
#include "units.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

const CStr kLogDirectory{"exportlogs\\"};
const CStr kMaterialExtension{".material"};

// Each present key in kBoolKeys is parsed as a bool straight into its member.
struct BoolKey {
    const CStr* key;
    bool ExportSettings::*field;
};

const BoolKey kBoolKeys[] = {
    {&Key::kExportMeshes, &ExportSettings::exportMeshes},
    {&Key::kExportMaterials, &ExportSettings::exportMaterials},
    {&Key::kExportVertexColors, &ExportSettings::exportVertexColors},
    {&Key::kSortBoneAssignments, &ExportSettings::sortBoneAssignments},
    {&Key::kExportTextMesh, &ExportSettings::exportTextMesh},
    {&Key::kExportBinaryMesh, &ExportSettings::exportBinaryMesh},
    {&Key::kGenerateTangents, &ExportSettings::generateTangents},
    {&Key::kGenerateEdgeLists, &ExportSettings::generateEdgeLists},
    {&Key::kGenerateLod, &ExportSettings::generateLod},
};

struct DirectoryKey {
    const CStr* key;
    CStr ExportSettings::*field;
};

// A loaded directory gets a trailing separator unless it is empty.
const DirectoryKey kDirectoryKeys[] = {
    {&Key::kExportPath, &ExportSettings::basePath},
    {&Key::kMeshPath, &ExportSettings::meshPath},
    {&Key::kMaterialPath, &ExportSettings::materialPath},
    {&Key::kModelPath, &ExportSettings::modelPath},
};

struct WordValue {
    const CStr* word;
    int value;
};

const WordValue kPhysicsWords[] = {
    {&Word::PhysicsExport::kNone, ExportSettings::kPhysicsNone},
    {&Word::PhysicsExport::kOpal, ExportSettings::kPhysicsOpal},
};

const WordValue kTexCoordWords[] = {
    {&Word::TexCoordOrder::kVW, ExportSettings::kTexCoordVW},
    {&Word::TexCoordOrder::kWU, ExportSettings::kTexCoordWU},
};

const WordValue kEndianWords[] = {
    {&Word::ByteOrder::kBig, ExportSettings::kEndianBig},
    {&Word::ByteOrder::kLittle, ExportSettings::kEndianLittle},
};

// Unit codes used here are non-negative, so -1 marks the host's display unit and -2 marks text
// that matched no word.
constexpr int kDisplayUnit = -1;

const WordValue kScaleUnits[] = {
    {&Word::ScaleUnit::kActive, kDisplayUnit},
    {&Word::ScaleUnit::kMeters, UNITS_METERS},
    {&Word::ScaleUnit::kKilometers, UNITS_KILOMETERS},
    {&Word::ScaleUnit::kFeet, UNITS_FEET},
    {&Word::ScaleUnit::kMiles, UNITS_MILES},
};

// The value of the word that `text` equals ignoring case, else `otherwise`.
template <std::size_t N>
int DecodeWord(const WordValue (&words)[N], const CStr& text, int otherwise) {
    for (const WordValue& entry : words)
        if (EqualsNoCase(text, *entry.word)) return entry.value;
    return otherwise;
}

// An empty directory stays empty, so that it falls back to its base.
}  // namespace

void ExportSettings::Load(const KeyedValues& values) {
    CStr text;
    // present both tests a key and loads its value into text, so each read that follows uses the
    // text of the key just tested.
    auto present = [&](const CStr& key) { return values.Get(key, text); };

    for (const BoolKey& entry : kBoolKeys)
        if (present(*entry.key)) this->*entry.field = ParseBool(text);
    // An unknown physics word keeps the current value, while an unknown texture-coordinate or
    // byte-order word falls back to UV or native order.
    if (present(Key::kPhysicsExportType)) physicsExportType = DecodeWord(kPhysicsWords, text, physicsExportType);
    // Any text other than the Z word means the Y axis is up.
    if (present(Key::kUpAxis)) zUp = EqualsNoCase(text, Word::UpAxis::kZ);
    if (present(Key::kScale)) LoadScale(text);
    if (present(Key::kTexCoord2D)) texCoord2D = DecodeWord(kTexCoordWords, text, kTexCoordUV);
    if (present(Key::kNoMaterialName)) noMaterialName = text;

    if (present(Key::kNumLodLevels)) numLodLevels = ParseInt(text);
    if (present(Key::kLodDistance)) lodDistance = ParseFloat(text);
    if (present(Key::kLodReductionType)) lodByVertexCount = EqualsNoCase(text, Word::LodReduction::kVertex);
    // The reduction type is decoded first because it chooses which field the amount goes into; the
    // other field keeps its value. With || the older key is read when both it and the newer one
    // are present.
    if (lodByVertexCount) {
        if (present(Key::kLodVertexReduction) || present(Key::kLodReductionAmount)) lodVertexReduction = ParseInt(text);
    } else {
        if (present(Key::kLodPercentReduction) || present(Key::kLodReductionAmount))
            lodPercentReduction = ParseFloat(text);
    }

    if (present(Key::kVertexColorFormat)) openGLColours = EqualsNoCase(text, Word::VertexColorFormat::kOpenGL);
    if (present(Key::kEndian)) endian = DecodeWord(kEndianWords, text, kEndianNative);
    for (const DirectoryKey& entry : kDirectoryKeys) {
        if (!present(*entry.key)) continue;
        // An empty directory keeps its fallback instead of becoming the root.
        if (!text.isNull()) EnsureTrailingSlash(text);
        this->*entry.field = text;
    }
    if (present(Key::kMaterialFileName)) materialFileName = text;
}

// "unit", "unit / divisor" or a plain factor.
void ExportSettings::LoadScale(const CStr& value) {
    double factor = 1.0;
    // A divisor of 12 gives a factor of 1/12; a divisor that parses as 0, or none at all, leaves
    // the factor at 1.
    const CStr divisorText = SplitScaleDivisor(value);
    const double divisor = ParseFloat(divisorText);
    if (divisor != 0.0) factor = 1.0 / divisor;
    const CStr unit = SplitScaleUnit(value);

    double unitScale;
    const int unitType = DecodeWord(kScaleUnits, unit, -2);
    if (unitType == kDisplayUnit) {
        unitScale = GetMasterScale(GetUnitDisplayType());
    } else if (unitType >= 0) {
        unitScale = GetMasterScale(unitType);
    } else {
        // A unit that is no word is read as a plain factor, and 0 or unreadable text becomes 1 so
        // the scale never collapses to zero.
        unitScale = ParseFloat(unit);
        if (unitScale == 0.0) unitScale = 1.0;
    }
    scale = ClampToFloat(unitScale * factor);
    // unitsPerMeter is the final scale divided by the host's scale for meters.
    unitsPerMeter = ClampToFloat(scale / GetMasterScale(UNITS_METERS));
}

CStr ExportSettings::ResolveDirectory(const CStr& directory, const CStr& base) {
    // An empty directory resolves to the base itself and is not queued for creation.
    if (directory.isNull()) return base;
    CStr absolute = MakeAbsolutePath(directory, base);
    directoriesToCreate.push_back(absolute);
    return absolute;
}

void ExportSettings::ResolvePaths(const CStr& exportDirectory, const CStr& sceneFileName) {
    directoriesToCreate.clear();
    // The scene document's own folder, also where the other files go elsewhere.
    if (!exportDirectory.isNull()) directoriesToCreate.push_back(GetFullPath(exportDirectory));
    // basePath must be settled first, because the mesh, material, model and log directories all
    // resolve against it.
    if (basePath.isNull()) basePath = exportDirectory;
    meshPath = ResolveDirectory(meshPath, basePath);
    materialPath = ResolveDirectory(materialPath, basePath);
    modelPath = ResolveDirectory(modelPath, basePath);
    logPath = ResolveDirectory(kLogDirectory, basePath);
    if (materialFileName.isNull()) {
        // With no file named, the name comes from the scene file's title in the material
        // directory, which has already been queued.
        materialFileName = materialPath + GetMaterialFileName(GetFileTitle(sceneFileName));
    } else {
        materialFileName = MakeAbsolutePath(materialFileName, materialPath);
        // A named file may sit outside the material directory, so its own directory is queued too.
        directoriesToCreate.push_back(GetDirectory(materialFileName));
    }
    // A hidden script is one the engine's resource folders never parse, and
    // one named after a device ("con.scene" gives "con.material") is lost.
    materialFileName = WithKeepableFileName(materialFileName);
}

void ExportSettings::CreateDirectories() const {
    for (const CStr& directory : directoriesToCreate) CreateDirectoryTree(directory);
}

CStr ExportSettings::GetMaterialFileName(const CStr& name) const { return name + kMaterialExtension; }

bool IsScaleUnitWord(const CStr& unit) {
    // This uses the same -2 sentinel as LoadScale, so the display-unit word counts as a unit word.
    constexpr int kNoUnit = -2;
    return DecodeWord(kScaleUnits, unit, kNoUnit) != kNoUnit;
}

}  // namespace Tavrel
