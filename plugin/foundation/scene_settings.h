// The scene-level settings record, kept in the scene file's comments property.
#pragma once

#include "common_settings.h"
#include "settings_serializer.h"

namespace Tavrel {

struct SceneSettings : UserDataSettings, LodSettings {
    CStr sceneManager;
    CStr environmentNear;
    CStr environmentFar;
    CStr environmentBox;
    CStr fogMode;
    CStr fogExpDensity;
    CStr shadowTechnique;
    CStr selfShadow;
    CStr shadowColor;
    CStr shadowTextureSize;
    CStr shadowTextureCount;
    CStr shadowCameraType;
    CStr shadowPlane;
    CStr upAxis;
    CStr scale;
    CStr exportPath;
    CStr meshPath;
    CStr materialPath;
    CStr modelPath;
    CStr logPath;  // stored and edited; the logs always go to "exportlogs"
    CStr exportMeshes;
    StringPairList exportMesh;  // {mesh name, value}: meshes not to export
    CStr exportVertexColors;
    CStr exportTextMesh;
    CStr exportBinaryMesh;
    CStr generateTangents;
    CStr generateEdgeLists;
    CStr vertexColorFormat;
    CStr endian;
    CStr sortBoneAssignments;
    CStr exportMaterials;
    StringPairList exportMaterial;  // {material name, value}: materials not to export
    CStr noMaterialName;
    StringPairList renameBitmap;           // {bitmap file name, new name}
    StringPairList renameBitmapExtension;  // {extension, new extension}

    // Empties the values that equal their defaults, before the record is stored.
    void ClearDefaults();
};

class SceneSettingsSerializer : public SettingsSerializer {
public:
    SceneSettings settings;

protected:
    bool ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) override;
    void WriteValues(CStr& out, const CStr& lineEnd) const override;
};

// The two parts of a "scale" value "unit / divisor" (or "unit \ divisor"):
// the unit, and the divisor (empty when there is none).
CStr SplitScaleUnit(const CStr& scale);
CStr SplitScaleDivisor(const CStr& scale);

// True for the four texture shadow techniques.
bool IsTextureShadowTechnique(const CStr& technique);

}  // namespace Tavrel
