// The host's parameter blocks of the first kind: parameters by index, each
// of a declared type, set and read at a time. A block tells its owners of
// every change and records undo while the host's hold is on. Names and
// dimensions of its parameters come from its owner, which the block asks
// through reference messages.
#pragma once

#include <vector>

#include "animatable.h"
#include "paramtype.h"
#include "point3.h"

class UserType;

struct ParamBlockDescID {
    ParamType type;
    UserType* user;
    BOOL animatable;
    DWORD id;
};

// How the host shows and converts a parameter's value.
class ParamDimension {
public:
    explicit ParamDimension(const char* name) : name_(name) {}
    const char* Name() const { return name_; }

private:
    const char* name_;
};
extern ParamDimension* defaultDim;
extern ParamDimension* stdColor255Dim;
extern ParamDimension* stdPercentDim;

// The data of REFMSG_GET_PARAM_NAME and REFMSG_GET_PARAM_DIM, passed by
// pointer in the part id.
class GetParamName {
public:
    GetParamName(CStr& n, int i) : name(n), index(i) {}
    CStr& name;
    int index;
};
class GetParamDim {
public:
    explicit GetParamDim(int i) : index(i) {}
    ParamDimension* dim = nullptr;
    int index;
};

// Stand-in class of the host's own parameter block.
constexpr SClass_ID PARAMETER_BLOCK_CLASS_ID = 0x0008;
constexpr Class_ID PARAMETER_BLOCK_CLASS(0x000C38B0, 0);

class IParamBlock : public ReferenceTarget {
public:
    IParamBlock(const ParamBlockDescID* desc, int count, DWORD version);
    // Stand-in: the block of a standard object (a sphere's radius and
    // segments), made without descriptors; setting a parameter past its end
    // (up to index 63) adds float parameters up to it.
    IParamBlock() : IParamBlock(nullptr, 0, 0) { grows_ = true; }

    Class_ID ClassID() override { return PARAMETER_BLOCK_CLASS; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK_CLASS_ID; }

    int NumParams() const { return static_cast<int>(params_.size()); }
    ParamType GetParameterType(int i) const;
    DWORD GetVersion() const { return version_; }

    // Stand-in choice: a float written into an integer or boolean parameter
    // is rounded to the nearest whole number; a colour fits only a colour
    // parameter. FALSE for an index outside the block or a colour elsewhere.
    BOOL SetValue(int i, TimeValue t, float v);
    BOOL SetValue(int i, TimeValue t, int v);
    BOOL SetValue(int i, TimeValue t, const Color& v);
    BOOL GetValue(int i, TimeValue t, float& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, int& v, Interval& valid);
    BOOL GetValue(int i, TimeValue t, Color& v, Interval& valid);
    int GetInt(int i, TimeValue t = 0);
    float GetFloat(int i, TimeValue t = 0);
    Color GetColor(int i, TimeValue t = 0);

    // The name and dimension the owner gives parameter `i` (empty and null
    // when it gives none).
    CStr GetParamName(int i);
    ParamDimension* GetParamDimension(int i);

    int NumSubs() override { return NumParams(); }
    CStr SubAnimName(int i) override { return GetParamName(i); }

    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Stand-in: equal types and values.
    bool SameValues(const IParamBlock& other) const;

private:
    struct Param {
        ParamType type = TYPE_FLOAT;
        DWORD id = 0;
        float number = 0;
        Color color;
    };
    class Change;
    void Store(int i, const Param& value);
    bool Valid(int i) const { return i >= 0 && i < NumParams(); }

    bool Grow(int i);

    std::vector<Param> params_;
    DWORD version_;
    bool grows_ = false;
};

IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version);
