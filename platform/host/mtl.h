// Materials and texture maps: the standard material with its colours and map
// slots, the multi/sub material, bitmap maps with their file name and UV
// tiling, and materials and maps of any other class.
#pragma once

#include <vector>

#include "animatable.h"
#include "point3.h"
#include "strclass.h"

constexpr Class_ID DMTL_CLASS_ID(0x0002, 0);
constexpr Class_ID MULTI_CLASS_ID(0x0200, 0);
constexpr Class_ID BMTEX_CLASS_ID(0x0240, 0);

// Map slots of the standard material.
enum {
    ID_AM = 0, ID_DI = 1, ID_SP = 2, ID_SH = 3, ID_SS = 4, ID_SI = 5,
    ID_OP = 6, ID_FI = 7, ID_BU = 8, ID_RL = 9, ID_RR = 10, ID_DP = 11,
    STD_MAP_SLOTS = 12,
};

class Texmap;
class ParamDlg;
class IMtlParams;

// Slot types of a sub-map.
enum { MAPSLOT_TEXTURE = 0, MAPSLOT_ENVIRON = 1 };

// What a shading call passes and receives; the stand-in's renderer only
// reads the colour and transparency of the output.
class ShadeOutput {
public:
    Color c;
    Color t;
};
class ShadeContext {
public:
    virtual ~ShadeContext() = default;
    ShadeOutput out;
    int mtlNum = 0;
    BOOL backFace = FALSE;
};

// The sub-map interface of materials and maps: their map slots.
class ISubMap {
public:
    virtual ~ISubMap() = default;
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int /*i*/) { return nullptr; }
    virtual int MapSlotType(int /*i*/) { return MAPSLOT_TEXTURE; }
    virtual void SetSubTexmap(int /*i*/, Texmap* /*m*/) {}
    virtual int SubTexmapOn(int /*i*/) { return 1; }
    virtual CStr GetSubTexmapSlotName(int /*i*/) { return CStr(); }
    // The track view's name of slot i. Stand-in choice: the slot name and
    // the slot's number from 1, then ": " and the map's name when the slot
    // holds a map ("Technique 3: Shiny").
    CStr GetSubTexmapTVName(int i);
    virtual BOOL SetDlgThing(ParamDlg* /*dlg*/) { return FALSE; }
    virtual ReferenceTarget* GetRefTarget() = 0;
};

// Chunk of the host's base data of a material or map: its name.
constexpr USHORT MTLBASE_NAME_CHUNK = 0x4010;

class MtlBase : public ReferenceTarget, public ISubMap {
public:
    MtlBase() = default;
    // Copies the host's base data (the name), not the references.
    MtlBase& operator=(const MtlBase& from);

    CStr& GetName() { return name_; }
    void SetName(const CStr& name) { name_ = name; }
    ReferenceTarget* GetRefTarget() override { return this; }

    // Brings the object up to time t and narrows `valid` to the interval over
    // which the result holds.
    virtual void Update(TimeValue /*t*/, Interval& /*valid*/) {}
    virtual void Reset() {}
    virtual Interval Validity(TimeValue /*t*/) { return FOREVER; }
    // The material editor's parameter dialog; none unless the class has one.
    virtual ParamDlg* CreateParamDlg(HWND /*hwMtlEdit*/, IMtlParams* /*imp*/) { return nullptr; }
    virtual ULONG Requirements(int /*subMtlNum*/) { return 0; }

    // The base data, saved inside the caller's chunk.
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    CStr name_;
};

// The UV generator of a bitmap: tiling, offsets and angle.
class StdUVGen : public ReferenceTarget {
public:
    float GetUScl(TimeValue /*t*/) const { return uScale; }
    float GetVScl(TimeValue /*t*/) const { return vScale; }
    float GetUOffs(TimeValue /*t*/) const { return uOffset; }
    float GetVOffs(TimeValue /*t*/) const { return vOffset; }
    float GetWAng(TimeValue /*t*/) const { return wAngle; }
    void SetUScl(float f, TimeValue /*t*/) { uScale = f; }
    void SetVScl(float f, TimeValue /*t*/) { vScale = f; }
    int GetMapChannel() const { return mapChannel; }

    float uScale = 1, vScale = 1, uOffset = 0, vOffset = 0, wAngle = 0;
    int mapChannel = 1;
};
using UVGen = StdUVGen;

class Texmap : public MtlBase {
public:
    Texmap() { SetSuperClassID(TEXMAP_CLASS_ID); }
    explicit Texmap(const Class_ID& id) : Texmap() { SetClassID(id); }
    // The map's UV generator; none for maps without one.
    virtual UVGen* GetTheUVGen() { return nullptr; }
    virtual AColor EvalColor(ShadeContext& /*sc*/) { return AColor(0, 0, 0, 0); }
    virtual Point3 EvalNormalPerturb(ShadeContext& /*sc*/) { return Point3(0, 0, 0); }
};

class BitmapTex : public Texmap {
public:
    BitmapTex() : Texmap(BMTEX_CLASS_ID) {}
    const char* GetMapName() { return fileName_.data(); }
    void SetMapName(const char* name) { fileName_ = name; }
    UVGen* GetTheUVGen() override { return &uvGen_; }
    StdUVGen* GetUVGen() { return &uvGen_; }

private:
    CStr fileName_;
    StdUVGen uvGen_;
};

// The super class of objects that hold maps for a material or map.
constexpr SClass_ID TEXMAP_CONTAINER_CLASS_ID = 0x1080;

class TexmapContainer : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CONTAINER_CLASS_ID; }
};

class Mtl : public MtlBase {
public:
    Mtl() { SetSuperClassID(MATERIAL_CLASS_ID); }
    explicit Mtl(const Class_ID& id) : Mtl() { SetClassID(id); }
    virtual int NumSubMtls() { return 0; }
    virtual Mtl* GetSubMtl(int /*i*/) { return nullptr; }
    virtual void SetSubMtl(int /*i*/, Mtl* /*m*/) {}
    virtual Color GetAmbient(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return Color(); }
    virtual Color GetDiffuse(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return Color(); }
    virtual Color GetSpecular(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return Color(); }
    virtual float GetShininess(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 0; }
    virtual float GetShinStr(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 0; }
    virtual float GetXParency(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 0; }
    virtual void SetAmbient(const Color& /*c*/, TimeValue /*t*/) {}
    virtual void SetDiffuse(const Color& /*c*/, TimeValue /*t*/) {}
    virtual void SetSpecular(const Color& /*c*/, TimeValue /*t*/) {}
    virtual void SetShininess(float /*v*/, TimeValue /*t*/) {}
    virtual void Shade(ShadeContext& /*sc*/) {}
    // Which sub-material the viewports show; -1 for the material itself.
    virtual int VPDisplaySubMtl() { return -1; }
    virtual CStr GetSubMtlSlotName(int /*i*/) { return CStr(); }
};

class StdMat : public Mtl {
public:
    StdMat() : Mtl(DMTL_CLASS_ID), maps_(STD_MAP_SLOTS, nullptr) {}
    Color GetAmbient(int = 0, BOOL = FALSE) override { return ambient; }
    Color GetDiffuse(int = 0, BOOL = FALSE) override { return diffuse; }
    Color GetSpecular(int = 0, BOOL = FALSE) override { return specular; }
    Color GetSelfIllumColor(TimeValue /*t*/) { return selfIllum; }
    float GetOpacity(TimeValue /*t*/) { return opacity; }
    float GetShininess(TimeValue /*t*/) { return shininess; }
    float GetShininess(int /*mtlNum*/, BOOL /*backFace*/) override { return shininess; }
    float GetXParency(int /*mtlNum*/, BOOL /*backFace*/) override { return 1.0f - opacity; }
    void SetAmbient(const Color& c, TimeValue /*t*/) override { ambient = c; }
    void SetDiffuse(const Color& c, TimeValue /*t*/) override { diffuse = c; }
    void SetSpecular(const Color& c, TimeValue /*t*/) override { specular = c; }
    void SetShininess(float v, TimeValue /*t*/) override { shininess = v; }
    // The stand-in's shading: the diffuse colour, with the opacity's
    // complement as transparency.
    void Shade(ShadeContext& sc) override;
    void SetSelfIllumColor(const Color& c, TimeValue /*t*/) { selfIllum = c; }

    int NumSubTexmaps() override { return STD_MAP_SLOTS; }
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* m) override;

    Color ambient{0.588f, 0.588f, 0.588f}, diffuse{0.588f, 0.588f, 0.588f}, specular{0.9f, 0.9f, 0.9f};
    Color selfIllum;
    float opacity = 1, shininess = 0.1f;

private:
    std::vector<Texmap*> maps_;
};

class MultiMtl : public Mtl {
public:
    MultiMtl() : Mtl(MULTI_CLASS_ID) {}
    int NumSubMtls() override { return static_cast<int>(subs_.size()); }
    Mtl* GetSubMtl(int i) override;
    void SetSubMtl(int i, Mtl* m) override;
    void SetNumSubMtls(int n);

private:
    std::vector<Mtl*> subs_;
};

StdMat* NewDefaultStdMat();
MultiMtl* NewDefaultMultiMtl();
BitmapTex* NewDefaultBitmapTex();
