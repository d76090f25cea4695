/*
 * Parameters live in a vector that is searched one by one for an id. Readers go through Find and
 * get FALSE or null when the id is unknown or the type differs. Writers go through Slot, which
 * retypes an existing entry or appends a new one. The time and tab index arguments are ignored
 * everywhere. Names live in a deque, so the name pointers stored in earlier definitions stay valid
 * as more parameters are added.
 */
#include "iparamb2.h"

#include <cstddef>

ParamID IParamBlock2::IndextoID(int index) const {
    // The index is the position in params_, which is the order in which parameters were first set
    // or added.
    return index >= 0 && index < NumParams() ? params_[static_cast<std::size_t>(index)].id : ParamID(-1);
}

const IParamBlock2::Param* IParamBlock2::Find(ParamID id) const {
    for (const Param& param : params_)
        if (param.id == id) return &param;
    return nullptr;
}

const ParamDef& IParamBlock2::GetParamDef(ParamID id) const {
    // The static default outlives the call, so the returned reference is always valid. An unknown
    // id reads as an empty name with type TYPE_FLOAT.
    static const ParamDef unknown;
    const Param* param = Find(id);
    return param ? param->def : unknown;
}

INode* IParamBlock2::GetINode(ParamID id, TimeValue /*t*/, int /*tabIndex*/) const {
    const Param* param = Find(id);
    return param && param->def.type == TYPE_INODE ? param->node : nullptr;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue /*t*/, float& v, Interval& /*valid*/, int /*tabIndex*/) const {
    const Param* param = Find(id);
    if (!param || param->def.type != TYPE_FLOAT) return FALSE;
    v = param->number;
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID id, TimeValue /*t*/, int& v, Interval& /*valid*/, int /*tabIndex*/) const {
    const Param* param = Find(id);
    if (!param || param->def.type != TYPE_INT) return FALSE;
    // Integers are kept in the float field, so they come back exact only up to 2^24 in magnitude.
    v = static_cast<int>(param->number);
    return TRUE;
}

IParamBlock2::Param& IParamBlock2::Slot(ParamID id, ParamType2 type) {
    for (Param& param : params_)
        if (param.id == id) {
            // Writing a value of another type retypes the entry in place and keeps its name and
            // position. The old node or number is left stored, but type checks in the getters hide
            // it.
            param.def.type = type;
            return param;
        }
    // A parameter first created by SetValue gets an empty name, a zero number and no node.
    params_.push_back(Param{id, ParamDef{"", type}, 0, nullptr});
    return params_.back();
}

void IParamBlock2::SetValue(ParamID id, TimeValue /*t*/, INode* node, int /*tabIndex*/) {
    Slot(id, TYPE_INODE).node = node;
}

void IParamBlock2::SetValue(ParamID id, TimeValue /*t*/, float v, int /*tabIndex*/) { Slot(id, TYPE_FLOAT).number = v; }

void IParamBlock2::SetValue(ParamID id, TimeValue /*t*/, int v, int /*tabIndex*/) {
    Slot(id, TYPE_INT).number = static_cast<float>(v);
}

void IParamBlock2::Add(const char* name, ParamType2 type, float number, INode* node) {
    ParamID id = 0;
    for (const Param& param : params_)
        if (param.id >= id) id = static_cast<ParamID>(param.id + 1);
    Param& param = Slot(id, type);
    param.number = number;
    param.node = node;
    // A null name is stored as empty. Appending to a deque leaves existing elements in place, so
    // earlier int_name pointers stay valid.
    names_.emplace_back(name ? name : "");
    param.def.int_name = names_.back().c_str();
}

void IParamBlock2::AddParam(const char* name, INode* node) { Add(name, TYPE_INODE, 0, node); }
void IParamBlock2::AddParam(const char* name, float v) { Add(name, TYPE_FLOAT, v, nullptr); }
void IParamBlock2::AddParam(const char* name, int v) { Add(name, TYPE_INT, static_cast<float>(v), nullptr); }
