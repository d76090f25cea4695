// IGame's view of materials and texture maps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "IGame/IGameProperty.h"
#include "mtl.h"

class IGameScene;

class IGameUVGen {
public:
    explicit IGameUVGen(StdUVGen* gen);
    IGameProperty* GetUTilingData() { return &uTiling_; }
    IGameProperty* GetVTilingData() { return &vTiling_; }
    IGameProperty* GetUOffsetData() { return &uOffset_; }
    IGameProperty* GetVOffsetData() { return &vOffset_; }

private:
    IGameProperty uTiling_, vTiling_, uOffset_, vOffset_;
};

class IGameTextureMap {
public:
    IGameTextureMap(Texmap* map, int slot);
    const char* GetTextureName() { return map_->GetName().data(); }
    Texmap* GetMaxTexmap() { return map_; }
    int GetStdMapSlot() const { return slot_; }
    // The bitmap's file name; "" for maps that are not bitmaps.
    const char* GetBitmapFileName();
    bool IsEntitySupported() const { return true; }
    // The map's UV generator, or none.
    IGameUVGen* GetIGameUVGen() { return uvGen_.get(); }

private:
    Texmap* map_;
    int slot_;
    std::unique_ptr<IGameUVGen> uvGen_;
};

class IGameMaterial {
public:
    IGameMaterial(Mtl* mtl, IGameScene* scene);
    const char* GetMaterialName() { return mtl_->GetName().data(); }
    const char* GetMaterialClass();
    Mtl* GetMaxMaterial() { return mtl_; }
    bool IsMultiType() { return mtl_->ClassID() == MULTI_CLASS_ID; }
    bool IsSubObjType() { return false; }
    int GetSubMaterialCount() { return mtl_->NumSubMtls(); }
    IGameMaterial* GetSubMaterial(int index);
    int GetMaterialID(int subIndex) { return subIndex; }

    // Colour properties of the standard material (type 2, three
    // components); none for other classes.
    IGameProperty* GetAmbientData() { return ambient_.get(); }
    IGameProperty* GetDiffuseData() { return diffuse_.get(); }
    IGameProperty* GetSpecularData() { return specular_.get(); }
    IGameProperty* GetEmissiveData() { return emissive_.get(); }
    IGameProperty* GetOpacityData() { return opacity_.get(); }
    IGameProperty* GetGlossinessData() { return glossiness_.get(); }

    // The material's maps in slot order, the empty slots left out.
    int GetNumberOfTextureMaps() { return static_cast<int>(maps_.size()); }
    IGameTextureMap* GetIGameTextureMap(int index);

private:
    Mtl* mtl_;
    IGameScene* scene_;
    std::unique_ptr<IGameProperty> ambient_, diffuse_, specular_, emissive_, opacity_, glossiness_;
    std::vector<std::unique_ptr<IGameTextureMap>> maps_;
};
