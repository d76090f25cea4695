// The host's parameter blocks of the second kind, as far as the plug-in
// reads them: parameters by id, found by their index, each with its internal
// name and a float, integer or node value.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "box3.h"
#include "maxtypes.h"
#include "paramtype.h"

class INode;
using ParamID = short;

// What a block knows of a parameter besides its value.
struct ParamDef {
    const char* int_name = "";
    ParamType2 type = TYPE_FLOAT;
};

class IParamBlock2 {
public:
    IParamBlock2() = default;
    IParamBlock2(const IParamBlock2&) = delete;
    IParamBlock2& operator=(const IParamBlock2&) = delete;

    int NumParams() const { return static_cast<int>(params_.size()); }
    // The id of the parameter at `index`; -1 outside the parameters.
    ParamID IndextoID(int index) const;
    // The parameter's name and type; an empty name for an unknown id.
    const ParamDef& GetParamDef(ParamID id) const;
    // The node the parameter holds; none for an unknown id or another type.
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    // False for an unknown id or a parameter of another type.
    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& valid, int tabIndex = 0) const;
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& valid, int tabIndex = 0) const;
    // Stand-in: adds or replaces a parameter; a parameter added without a
    // name keeps an empty one.
    void SetValue(ParamID id, TimeValue t, INode* node, int tabIndex = 0);
    void SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0);
    void SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0);
    // Stand-in: a new parameter with the next free id, named.
    void AddParam(const char* name, INode* node);
    void AddParam(const char* name, float v);
    void AddParam(const char* name, int v);

private:
    struct Param {
        ParamID id;
        ParamDef def;
        float number = 0;
        INode* node = nullptr;
    };
    Param& Slot(ParamID id, ParamType2 type);
    const Param* Find(ParamID id) const;
    void Add(const char* name, ParamType2 type, float number, INode* node);

    std::vector<Param> params_;
    std::deque<std::string> names_;  // stable storage of the names
};
