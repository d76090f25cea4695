// A technique's four passes, and a pass's four texture units: the same
// container under two class identities.
#pragma once

#include "TavrelMapContainer.h"

namespace Tavrel {

class TavrelPasses : public TavrelMapContainer {
public:
    explicit TavrelPasses(MtlBase* owner = nullptr) : TavrelMapContainer(owner) {}
    ~TavrelPasses() override;
    Class_ID ClassID() override;
    RefTargetHandle Clone(RemapDir& remap) override;
};

class TavrelTextureUnits : public TavrelMapContainer {
public:
    explicit TavrelTextureUnits(MtlBase* owner = nullptr) : TavrelMapContainer(owner) {}
    ~TavrelTextureUnits() override;
    Class_ID ClassID() override;
    RefTargetHandle Clone(RemapDir& remap) override;
};

}  // namespace Tavrel
