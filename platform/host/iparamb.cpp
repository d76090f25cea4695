/*
 * Stores each parameter as a typed value, either a number or an RGB color, together with an id;
 * the types and ids come from a descriptor array at creation. A value set while the hold is
 * holding first records a Change with copies of the parameter before and after. Undo and redo then
 * go through Store, which also notifies dependents. Names and dimensions are not stored here but
 * are asked of dependents through reference messages. Save writes a version chunk and then one
 * chunk per parameter, which Load reads back into a fresh list.
 */
#include "iparamb.h"

#include <cmath>

#include "hold.h"
#include "ioapi.h"

namespace {
// These dimension objects are exposed through the global pointers below.
ParamDimension defaultDimension("default");
ParamDimension color255Dimension("color 0-255");
ParamDimension percentDimension("percent");

// Chunks of a saved block: its version, then one chunk per parameter with
// its type and value.
constexpr USHORT kVersionChunk = 0x0001;
constexpr USHORT kParamChunk = 0x0100;
}  // namespace

ParamDimension* defaultDim = &defaultDimension;
ParamDimension* stdColor255Dim = &color255Dimension;
ParamDimension* stdPercentDim = &percentDimension;

// The undo record for one parameter keeps whole Param copies, so restoring puts back the type and
// id as well as the value.
class IParamBlock::Change : public RestoreObj {
public:
    Change(IParamBlock* block, int index, const Param& before, const Param& after)
        : block_(block), index_(index), before_(before), after_(after) {}
    // Restore and Redo call Store rather than SetValue, so dependents are notified but no new undo
    // record is made.
    void Restore(int /*isUndo*/) override { block_->Store(index_, before_); }
    void Redo() override { block_->Store(index_, after_); }

private:
    IParamBlock* block_;
    int index_;
    Param before_, after_;
};

IParamBlock::IParamBlock(const ParamBlockDescID* desc, int count, DWORD version) : version_(version) {
    // A null descriptor or a count of zero or less gives an empty block.
    for (int i = 0; desc && i < count; ++i) {
        Param p;
        p.type = desc[i].type;
        p.id = desc[i].id;
        params_.push_back(p);
    }
}

IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version) {
    return new IParamBlock(desc, count, version);
}

ParamType IParamBlock::GetParameterType(int i) const {
    // An index out of range reads as TYPE_FLOAT.
    return Valid(i) ? params_[static_cast<size_t>(i)].type : TYPE_FLOAT;
}

// The index must be valid, because callers check Valid or Grow before calling.
void IParamBlock::Store(int i, const Param& value) {
    params_[static_cast<size_t>(i)] = value;
    // Every stored change notifies all parts over FOREVER.
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

bool IParamBlock::Grow(int i) {
    if (Valid(i)) return true;
    // A block grows only when grows_ is set and only up to 64 parameters, that is, indices 0
    // through 63.
    if (!grows_ || i < 0 || i >= 64) return false;
    params_.resize(static_cast<size_t>(i) + 1);
    // After growing, every id is renumbered to its index. Growing to index 3 gives ids 0, 1, 2 and
    // 3, replacing any ids from the descriptor.
    for (size_t k = 0; k < params_.size(); ++k) params_[k].id = static_cast<DWORD>(k);
    return true;
}

BOOL IParamBlock::SetValue(int i, TimeValue /*t*/, float v) {
    if (!Grow(i) || GetParameterType(i) == TYPE_RGBA) return FALSE;
    Param before = params_[static_cast<size_t>(i)];
    Param after = before;
    // Types other than float are rounded with std::round, so 2.5 is stored as 3 and -2.5 as -3.
    after.number = before.type == TYPE_FLOAT ? v : std::round(v);
    // The undo record is put before the store, and only while holding.
    if (theHold.Holding()) theHold.Put(new Change(this, i, before, after), this);
    Store(i, after);
    return TRUE;
}

BOOL IParamBlock::SetValue(int i, TimeValue t, int v) { return SetValue(i, t, static_cast<float>(v)); }

BOOL IParamBlock::SetValue(int i, TimeValue /*t*/, const Color& v) {
    // Unlike the number setter, the color setter never grows the block.
    if (!Valid(i) || GetParameterType(i) != TYPE_RGBA) return FALSE;
    Param before = params_[static_cast<size_t>(i)];
    Param after = before;
    after.color = v;
    if (theHold.Holding()) theHold.Put(new Change(this, i, before, after), this);
    Store(i, after);
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue /*t*/, float& v, Interval& /*valid*/) {
    if (!Valid(i) || GetParameterType(i) == TYPE_RGBA) return FALSE;
    v = params_[static_cast<size_t>(i)].number;
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue t, int& v, Interval& valid) {
    float f = 0;
    if (!GetValue(i, t, f, valid)) return FALSE;
    // std::lround rounds halves away from zero, so a stored 2.5 reads as 3.
    v = static_cast<int>(std::lround(f));
    return TRUE;
}

BOOL IParamBlock::GetValue(int i, TimeValue /*t*/, Color& v, Interval& /*valid*/) {
    if (!Valid(i) || GetParameterType(i) != TYPE_RGBA) return FALSE;
    v = params_[static_cast<size_t>(i)].color;
    return TRUE;
}

// If the read fails, the initial 0 is returned; GetFloat does the same, and GetColor returns a
// default Color.
int IParamBlock::GetInt(int i, TimeValue t) {
    int v = 0;
    Interval valid = FOREVER;
    GetValue(i, t, v, valid);
    return v;
}

float IParamBlock::GetFloat(int i, TimeValue t) {
    float v = 0;
    Interval valid = FOREVER;
    GetValue(i, t, v, valid);
    return v;
}

Color IParamBlock::GetColor(int i, TimeValue t) {
    Color v;
    Interval valid = FOREVER;
    GetValue(i, t, v, valid);
    return v;
}

CStr IParamBlock::GetParamName(int i) {
    CStr name;
    ::GetParamName request(name, i);
    // The name is filled in by whichever dependents answer the request, and it stays empty if none
    // does.
    NotifyDependents(FOREVER, reinterpret_cast<PartID>(&request), REFMSG_GET_PARAM_NAME, NOTIFY_ALL, FALSE);
    return name;
}

ParamDimension* IParamBlock::GetParamDimension(int i) {
    GetParamDim request(i);
    NotifyDependents(FOREVER, reinterpret_cast<PartID>(&request), REFMSG_GET_PARAM_DIM, NOTIFY_ALL, FALSE);
    // Only the owners measure: an index no owner answers for has no
    // dimension.
    return request.dim;
}

RefTargetHandle IParamBlock::Clone(RemapDir& remap) {
    // The copy is built empty and then given the parameters and version, before BaseClone runs.
    auto* copy = new IParamBlock(nullptr, 0, version_);
    copy->params_ = params_;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult IParamBlock::Save(ISave* isave) {
    ULONG n = 0;
    isave->BeginChunk(kVersionChunk);
    // If the version write fails, no parameter chunk is written, but the version chunk is still
    // closed.
    IOResult res = isave->Write(&version_, sizeof version_, &n);
    isave->EndChunk();
    for (size_t i = 0; i < params_.size() && res == IO_OK; ++i) {
        const Param& p = params_[i];
        // Each parameter chunk holds the type and id as two DWORDs, then three floats. A number
        // uses only the first float, and a color fills r, g and b.
        DWORD head[2] = {static_cast<DWORD>(p.type), p.id};
        float values[3] = {p.number, 0, 0};
        if (p.type == TYPE_RGBA) {
            values[0] = p.color.r;
            values[1] = p.color.g;
            values[2] = p.color.b;
        }
        isave->BeginChunk(kParamChunk);
        res = isave->Write(head, sizeof head, &n);
        // If the head write fails, the value write is skipped, the chunk is still closed, and the
        // loop stops.
        if (res == IO_OK) res = isave->Write(values, sizeof values, &n);
        isave->EndChunk();
    }
    return res;
}

IOResult IParamBlock::Load(ILoad* iload) {
    ULONG n = 0;
    IOResult res = IO_OK;
    // Parameters are gathered in a local list, so a failed read inside a chunk returns before the
    // block's list is replaced.
    std::vector<Param> loaded;
    // The loop runs until OpenChunk returns anything but IO_OK, and IO_END is the normal end.
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kVersionChunk) {
            // The version is read straight into the block rather than into the local list. Chunks
            // with other ids are skipped by closing them.
            res = iload->Read(&version_, sizeof version_, &n);
        } else if (iload->CurChunkID() == kParamChunk) {
            DWORD head[2] = {0, 0};
            float values[3] = {0, 0, 0};
            res = iload->Read(head, sizeof head, &n);
            if (res == IO_OK) res = iload->Read(values, sizeof values, &n);
            if (res == IO_OK) {
                Param p;
                p.type = static_cast<ParamType>(head[0]);
                p.id = head[1];
                // A color keeps 0 as its number, since Save writes no separate number for colors.
                p.number = p.type == TYPE_RGBA ? 0 : values[0];
                if (p.type == TYPE_RGBA) p.color = Color(values[0], values[1], values[2]);
                loaded.push_back(p);
            }
        }
        iload->CloseChunk();
        // The chunk is closed before a failed read is returned.
        if (res != IO_OK) return res;
    }
    params_ = std::move(loaded);
    // IO_END becomes IO_OK, and any other result from OpenChunk is passed through after the list
    // is replaced.
    return res == IO_END ? IO_OK : res;
}

bool IParamBlock::SameValues(const IParamBlock& other) const {
    // Parameters are compared pairwise in order, so the same values in a different order count as
    // different.
    if (params_.size() != other.params_.size()) return false;
    for (size_t i = 0; i < params_.size(); ++i) {
        const Param& a = params_[i];
        const Param& b = other.params_[i];
        // Floats are compared exactly, and colors are compared for every type, not only RGBA.
        if (a.type != b.type || a.id != b.id || a.number != b.number || !(a.color == b.color)) return false;
    }
    return true;
}
