// The scene-level export options, decoded from the scene's settings (or from
// one node's, for its level-of-detail options), with the output directories
// resolved against the chosen export file.
#pragma once

#include <vector>

#include "strclass.h"

namespace Tavrel {

class KeyedValues;

class ExportSettings {
public:
    // Values of `physicsExportType`, `texCoord2D` and `endian`.
    static constexpr int kPhysicsNone = 0, kPhysicsOpal = 1;
    static constexpr int kTexCoordUV = 0, kTexCoordVW = 1, kTexCoordWU = 2;
    static constexpr int kEndianNative = 0, kEndianBig = 1, kEndianLittle = 2;

    virtual ~ExportSettings() = default;

    // Decodes every key that is present; an absent key leaves its field as it
    // was. A present key with an empty value reads as false, 0 or no word.
    void Load(const KeyedValues& values);
    // Makes the output directories absolute against the export directory
    // (which ends in a separator) and fixes the log directory and the material
    // file name. Creates nothing: an export that stops in its set-up leaves no
    // folder behind.
    void ResolvePaths(const CStr& exportDirectory, const CStr& sceneFileName);
    // Creates, with their missing parents, the directories ResolvePaths made:
    // the scene document's directory, the mesh, material and model
    // directories that are set, the log directory and the directory of a
    // material file that is named. A directory that cannot be created is not
    // reported here; the files that should go into it are.
    void CreateDirectories() const;
    // Those directories, as full paths.
    const std::vector<CStr>& DirectoriesToCreate() const { return directoriesToCreate; }
    // `name` + ".material".
    CStr GetMaterialFileName(const CStr& name) const;

    bool exportMeshes = true;
    bool exportMaterials = true;
    int physicsExportType = kPhysicsNone;
    bool exportVertexColors = false;
    bool zUp = false;
    float scale = 1.0f;          // host units to exported units
    float unitsPerMeter = 1.0f;  // exported units in one meter
    int texCoord2D = kTexCoordUV;
    CStr noMaterialName{"NoMaterial"};
    bool sortBoneAssignments = true;
    bool exportTextMesh = true;
    bool exportBinaryMesh = true;
    bool generateTangents = true;
    bool generateEdgeLists = false;
    bool generateLod = false;
    int numLodLevels = 0;
    float lodDistance = 500.0f;
    bool lodByVertexCount = false;  // otherwise the reduction is a percentage
    float lodPercentReduction = 20.0f;
    int lodVertexReduction = 0;
    bool openGLColours = false;  // otherwise the Direct3D colour order
    int endian = kEndianNative;
    CStr basePath;
    CStr meshPath;
    CStr materialPath;
    CStr modelPath;
    CStr logPath;  // always "exportlogs" under the base directory
    CStr materialFileName;

private:
    void LoadScale(const CStr& value);
    CStr ResolveDirectory(const CStr& directory, const CStr& base);

    std::vector<CStr> directoriesToCreate;
};

// Whether the scale setting's unit is one of the words it reads (the
// display's unit, meters, kilometers, feet, miles), in any case.
bool IsScaleUnitWord(const CStr& unit);

}  // namespace Tavrel
