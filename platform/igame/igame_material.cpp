/*
 * Wraps host materials and texture maps as read-only views whose values come from closures
 * evaluated at the time the caller asks for. IGameMaterial fills its colour and float properties
 * only when the host material is a StdMat. It keeps one IGameTextureMap per non-null sub-texmap
 * slot and reaches sub-materials through the scene's MaterialFor cache. Each IGameProperty holds
 * its value as a Point4, and each typed GetPropertyValue overload accepts only its own property
 * type.
 */
#include "IGame/IGame.h"

namespace {
// Alpha is fixed at 1, so a colour read as a Point4 would always be opaque.
Point4 Colour(const Color& c) { return Point4(c.r, c.g, c.b, 1.0f); }

std::unique_ptr<IGameProperty> ColourProperty(const char* name, std::function<Color(TimeValue)> read) {
    // The tag is POINT3 although the closure yields a Point4, so only the Point3 overload reads
    // it, dropping w.
    return std::make_unique<IGameProperty>(name, IGAME_POINT3_PROP, [read](TimeValue t) { return Colour(read(t)); });
}

std::unique_ptr<IGameProperty> FloatProperty(const char* name, std::function<float(TimeValue)> read) {
    // The value sits in x; the float overload reads only x.
    return std::make_unique<IGameProperty>(name, IGAME_FLOAT_PROP, [read](TimeValue t) { return Point4(read(t), 0, 0, 0); });
}
}  // namespace

bool IGameProperty::GetPropertyValue(float& f, TimeValue t, bool /*percent*/) const {
    // On a type mismatch, f is left untouched and the call returns false. The percent flag changes
    // nothing.
    if (type_ != IGAME_FLOAT_PROP) return false;
    f = read_(t).x;
    return true;
}

bool IGameProperty::GetPropertyValue(int& i, TimeValue t) const {
    if (type_ != IGAME_INT_PROP) return false;
    // The cast truncates toward zero: 2.9 stored in x gives 2.
    i = static_cast<int>(read_(t).x);
    return true;
}

bool IGameProperty::GetPropertyValue(Point3& p, TimeValue t) const {
    if (type_ != IGAME_POINT3_PROP) return false;
    Point4 v = read_(t);
    p = Point3(v.x, v.y, v.z);
    return true;
}

bool IGameProperty::GetPropertyValue(Point4& p, TimeValue t) const {
    if (type_ != IGAME_POINT4_PROP) return false;
    p = read_(t);
    return true;
}

IGameUVGen::IGameUVGen(StdUVGen* gen)
    : uTiling_("U Tiling", IGAME_FLOAT_PROP, [gen](TimeValue t) { return Point4(gen->GetUScl(t), 0, 0, 0); }),
      vTiling_("V Tiling", IGAME_FLOAT_PROP, [gen](TimeValue t) { return Point4(gen->GetVScl(t), 0, 0, 0); }),
      uOffset_("U Offset", IGAME_FLOAT_PROP, [gen](TimeValue t) { return Point4(gen->GetUOffs(t), 0, 0, 0); }),
      vOffset_("V Offset", IGAME_FLOAT_PROP, [gen](TimeValue t) { return Point4(gen->GetVOffs(t), 0, 0, 0); }) {}

IGameTextureMap::IGameTextureMap(Texmap* map, int slot) : map_(map), slot_(slot) {
    // A map without a UV generator keeps a null uvGen_.
    if (UVGen* gen = map->GetTheUVGen()) uvGen_ = std::make_unique<IGameUVGen>(gen);
}

const char* IGameTextureMap::GetBitmapFileName() {
    // Non-bitmap textures give an empty name, never null.
    return map_->ClassID() == BMTEX_CLASS_ID ? static_cast<BitmapTex*>(map_)->GetMapName() : "";
}

IGameMaterial::IGameMaterial(Mtl* mtl, IGameScene* scene) : mtl_(mtl), scene_(scene) {
    // For any other material class, all six properties stay unset.
    if (auto* standard = dynamic_cast<StdMat*>(mtl)) {
        ambient_ = ColourProperty("ambient", [standard](TimeValue) { return standard->ambient; });
        diffuse_ = ColourProperty("diffuse", [standard](TimeValue) { return standard->diffuse; });
        specular_ = ColourProperty("specular", [standard](TimeValue) { return standard->specular; });
        emissive_ = ColourProperty("selfIllumColor", [standard](TimeValue t) { return standard->GetSelfIllumColor(t); });
        opacity_ = FloatProperty("opacity", [standard](TimeValue t) { return standard->GetOpacity(t); });
        glossiness_ = FloatProperty("glossiness", [standard](TimeValue t) { return standard->GetShininess(t); });
    }
    for (int slot = 0; slot < mtl->NumSubTexmaps(); ++slot)
        if (Texmap* map = mtl->GetSubTexmap(slot)) maps_.push_back(std::make_unique<IGameTextureMap>(map, slot));
}

const char* IGameMaterial::GetMaterialClass() {
    if (mtl_->ClassID() == DMTL_CLASS_ID) return "Standard";
    if (mtl_->ClassID() == MULTI_CLASS_ID) return "Multi/Sub-Object";
    return "";
}

IGameMaterial* IGameMaterial::GetSubMaterial(int index) { return scene_->MaterialFor(mtl_->GetSubMtl(index)); }

IGameTextureMap* IGameMaterial::GetIGameTextureMap(int index) {
    return index >= 0 && index < GetNumberOfTextureMaps() ? maps_[static_cast<size_t>(index)].get() : nullptr;
}
