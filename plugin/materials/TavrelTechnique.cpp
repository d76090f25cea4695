/*
 * A technique map's host side, shaped like the pass but with one reference: construction and reset
 * build a pass container, cloning copies it through the remap, and the sub-map calls index the
 * container's entries. The container's back-pointer is set in SetReference and cleared by the
 * destructor while it still names this technique. Sub-map changes refresh the matching row of an
 * open dialog through MaterialDialogHooks.
 */
#include "TavrelTechnique.h"

#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "TavrelPasses.h"
#include "animmode.h"

namespace Tavrel {

TavrelTechnique::TavrelTechnique(BOOL loading) : TavrelObject(kDefaultFlags) {
    if (!loading) Reset();
}

TavrelTechnique::~TavrelTechnique() {
    if (passes && passes->owner == this) passes->owner = nullptr;
}

void TavrelTechnique::GetClassName(CStr& s) { s = MaterialText(163); }
Class_ID TavrelTechnique::ClassID() { return TAVREL_TECHNIQUE_CLASS_ID; }

CStr TavrelTechnique::SubAnimName(int i) { return i == 0 ? MaterialText(166) : CStr(); }

RefTargetHandle TavrelTechnique::GetReference(int i) { return i == 0 ? passes : nullptr; }

void TavrelTechnique::SetReference(int i, RefTargetHandle target) {
    if (i != 0) return;
    // Unlinks the old container before taking the new one; a target of another class leaves passes
    // null.
    if (passes && passes->owner == this) passes->owner = nullptr;
    passes = dynamic_cast<TavrelPasses*>(target);
    if (passes) passes->owner = this;
}

void TavrelTechnique::Reset() {
    ResetAs(kDefaultFlags, [this] { ReplaceReference(0, new TavrelPasses(this)); });
}

void TavrelTechnique::Update(TimeValue t, Interval& valid) {
    // The entries are updated into the member validity rather than into valid directly.
    UpdateAs(t, valid, [&] {
        if (passes) passes->UpdateEntries(t, validity);
    });
}

RefTargetHandle TavrelTechnique::Clone(RemapDir& remap) {
    auto* copy = new TavrelTechnique(FALSE);
    CopyCommonInto(*copy);
    // The copy's default container from the constructor is replaced by a clone of this one.
    copy->ReplaceReference(0, remap.CloneRef(passes));
    BaseClone(this, copy, remap);
    return copy;
}


int TavrelTechnique::NumSubTexmaps() { return kNumContainerEntries; }

Texmap* TavrelTechnique::GetSubTexmap(int i) {
    return passes && TavrelMapContainer::ValidEntry(i) ? passes->entries[i].map : nullptr;
}

int TavrelTechnique::SubTexmapOn(int i) {
    return passes && TavrelMapContainer::ValidEntry(i) ? passes->entries[i].on : 0;
}

CStr TavrelTechnique::GetSubTexmapSlotName(int /*i*/) { return MaterialText(167); }

void TavrelTechnique::SetSubTexmap(int i, Texmap* map) {
    // Out-of-range slots are ignored; the row is refreshed even without a container.
    if (!TavrelMapContainer::ValidEntry(i)) return;
    if (passes) passes->ReplaceReference(i, map);
    if (dialog) MaterialDialogHooks::RefreshRow(dialog, i);
}

ParamDlg* TavrelTechnique::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return MaterialDialogHooks::CreateTechniqueDialog(this, hwMtlEdit, imp);
}

}  // namespace Tavrel
