// Setting, cloning, saving and loading the values of keyframe controllers.
#include <vector>

#include "animmode.h"
#include "control.h"
#include "hold.h"
#include "ioapi.h"

namespace {
// Chunks of a saved keyframe controller: the value without keys, then one
// chunk per key (time and the four components).
constexpr USHORT kDefaultChunk = 0x0100;
constexpr USHORT kKeyChunk = 0x0110;

struct Values {
    Quat value;
    std::vector<KeyframeControl::Key> keys;
};
}  // namespace

// Records the value and keys before and after one SetValue. The after state is copied in the
// constructor, so it must be built after the edit has been applied.
class KeyframeControl::Change : public RestoreObj {
public:
    Change(KeyframeControl* c, Quat beforeDefault, std::vector<Key> beforeKeys)
        : control_(c), beforeDefault_(beforeDefault), beforeKeys_(std::move(beforeKeys)),
          afterDefault_(c->default_), afterKeys_(c->keys_) {}
    void Restore(int /*isUndo*/) override { Put(beforeDefault_, beforeKeys_); }
    void Redo() override { Put(afterDefault_, afterKeys_); }

private:
    // Restore and Redo both replace the whole default and key list, then tell dependents that
    // everything changed.
    void Put(const Quat& value, const std::vector<Key>& keys) {
        control_->default_ = value;
        control_->keys_ = keys;
        control_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    KeyframeControl* control_;
    Quat beforeDefault_;
    std::vector<Key> beforeKeys_;
    Quat afterDefault_;
    std::vector<Key> afterKeys_;
};

Control* NewDefaultFloatController() {
    return NewController(Class_ID(HYBRIDINTERP_FLOAT_CLASS_ID, 0), ControlKind::Float);
}

// Only float controllers react; a null value or another kind is ignored. CTRL_RELATIVE adds the
// current value at t. While animating or in set-key mode a key is added. With no keys the value
// without keys is replaced. Otherwise every key moves by the same offset.
void KeyframeControl::SetValue(TimeValue t, void* val, int /*commit*/, GetSetMethod method) {
    if (!val || kind_ != ControlKind::Float) return;
    Quat beforeDefault = default_;
    // These copies are taken before any change so the undo record can restore them.
    std::vector<Key> beforeKeys = keys_;
    float v = *static_cast<float*>(val);
    float now = ValueAt(t).x;
    if (method == CTRL_RELATIVE) v += now;
    if (Animating() || GetSetKeyMode()) {
        AddKey(t, FloatValue(v));
    } else if (keys_.empty()) {
        default_ = FloatValue(v);
    } else {
        // Every key shifts by the difference at t. Keys 1 and 3 with a value of 2 at t, set to 5,
        // move by 3 to become 4 and 6.
        for (Key& key : keys_) key.value.x += v - now;
    }
    // The record is made only while the hold is on, and only after the edit, so its after copies
    // hold the new state.
    if (theHold.Holding()) theHold.Put(new Change(this, beforeDefault, std::move(beforeKeys)), this);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

RefTargetHandle KeyframeControl::Clone(RemapDir& remap) {
    // The copy has the same class id, kind, value and keys. BaseClone handles the rest of the
    // cloning.
    auto* copy = new KeyframeControl(ClassID(), kind_);
    copy->default_ = default_;
    copy->keys_ = keys_;
    BaseClone(this, copy, remap);
    return copy;
}

// Writes the value chunk first, then one chunk per key holding its time and then its value, as raw
// bytes. After the first failed write no further keys are written, but the open chunk is still
// closed.
IOResult KeyframeControl::Save(ISave* isave) {
    ULONG n = 0;
    isave->BeginChunk(kDefaultChunk);
    IOResult res = isave->Write(&default_, sizeof default_, &n);
    isave->EndChunk();
    for (size_t i = 0; i < keys_.size() && res == IO_OK; ++i) {
        isave->BeginChunk(kKeyChunk);
        res = isave->Write(&keys_[i].time, sizeof keys_[i].time, &n);
        if (res == IO_OK) res = isave->Write(&keys_[i].value, sizeof keys_[i].value, &n);
        isave->EndChunk();
    }
    return res;
}

IOResult KeyframeControl::Load(ILoad* iload) {
    ULONG n = 0;
    IOResult res = IO_OK;
    // The keys are cleared, but the value without keys keeps its current contents unless a value
    // chunk is read.
    keys_.clear();
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kDefaultChunk) {
            res = iload->Read(&default_, sizeof default_, &n);
        } else if (iload->CurChunkID() == kKeyChunk) {
            Key key;
            res = iload->Read(&key.time, sizeof key.time, &n);
            if (res == IO_OK) res = iload->Read(&key.value, sizeof key.value, &n);
            // Each loaded key goes through AddKey, just as a key set at run time would.
            if (res == IO_OK) AddKey(key.time, key.value);
        }
        iload->CloseChunk();
        if (res != IO_OK) return res;
    }
    // Unknown chunks are skipped. The loop ends when OpenChunk reports IO_END, which means every
    // chunk was read, so it counts as success.
    return res == IO_END ? IO_OK : res;
}
