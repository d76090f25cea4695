/*
 * Destruction and cloning for the two container classes. Each destructor clears its owner's
 * pointer only if the owner is of the matching type and still points at this container. Clones
 * start without an owner, which the cloning object supplies when it attaches the copy as its
 * reference.
 */
#include "TavrelPasses.h"

#include "MaterialClassIds.h"
#include "TavrelPass.h"
#include "TavrelTechnique.h"

namespace Tavrel {

TavrelPasses::~TavrelPasses() {
    if (auto* technique = dynamic_cast<TavrelTechnique*>(owner))
        if (technique->passes == this) technique->passes = nullptr;
}

Class_ID TavrelPasses::ClassID() { return TAVREL_PASSES_CLASS_ID; }

RefTargetHandle TavrelPasses::Clone(RemapDir& remap) {
    auto* copy = new TavrelPasses(nullptr);
    CloneEntriesInto(*copy, remap);
    return copy;
}

TavrelTextureUnits::~TavrelTextureUnits() {
    if (auto* pass = dynamic_cast<TavrelPass*>(owner))
        if (pass->textureUnits == this) pass->textureUnits = nullptr;
}

Class_ID TavrelTextureUnits::ClassID() { return TAVREL_TEXTURE_UNITS_CLASS_ID; }

RefTargetHandle TavrelTextureUnits::Clone(RemapDir& remap) {
    auto* copy = new TavrelTextureUnits(nullptr);
    CloneEntriesInto(*copy, remap);
    return copy;
}

}  // namespace Tavrel
