// What the material and every map of the family keep beside their own data:
// the flag word, the rollup's scroll position and the validity interval, the
// saved chunks they share, and the shape of their reset, update and clone.
#pragma once

#include <utility>

#include "MaterialChunks.h"
#include "animmode.h"
#include "mtl.h"

namespace Tavrel {

template <class Base>
class TavrelObject : public Base {
public:
    explicit TavrelObject(DWORD defaultFlags) : flags(defaultFlags) {}

    Interval Validity(TimeValue t) override {
        Interval valid = NEVER;
        this->Update(t, valid);
        return validity;
    }
    IOResult Save(ISave* isave) override { return SaveBaseChunks(isave, *this, flags); }
    IOResult Load(ILoad* iload) override {
        return LoadBaseChunks(iload, *this, flags, validity, [this, iload](USHORT id) { return LoadChunk(iload, id); });
    }
    int MapSlotType(int /*i*/) override { return MAPSLOT_TEXTURE; }
    BOOL SetDlgThing(ParamDlg* /*dlg*/) override { return FALSE; }
    ReferenceTarget* GetRefTarget() override { return this; }

    DWORD flags;
    int rollupScrollPosition = 0;
    Interval validity = NEVER;

protected:
    // A chunk of the class's own; IO_OK when it is none.
    virtual IOResult LoadChunk(ILoad* /*iload*/, USHORT /*id*/) { return IO_OK; }

    // The common part of a reset, with set-key mode suspended around the
    // class's own part.
    template <class Own>
    void ResetAs(DWORD defaultFlags, Own&& own) {
        SuspendSetKeyMode();
        validity = NEVER;
        flags = defaultFlags;
        own();
        ResumeSetKeyMode();
    }

    // Outside its validity the object becomes valid forever and its parts
    // narrow that; then the caller's interval is narrowed by it.
    template <class Parts>
    void UpdateAs(TimeValue t, Interval& valid, Parts&& parts) {
        if (!validity.InInterval(t)) {
            validity = FOREVER;
            parts();
        }
        valid &= validity;
    }

    // The host's base data and the flags into a new copy.
    void CopyCommonInto(TavrelObject& copy) {
        static_cast<MtlBase&>(copy) = *this;
        copy.flags = flags;
    }
};

}  // namespace Tavrel
