/*
 * A pass map's host side: construction and reset build its texture-unit container (reference 0)
 * and a default parameter block (reference 1), cloning copies both through the remap, and the
 * sub-map calls read and write the container's entries by index. The container keeps a
 * back-pointer to the pass, which SetReference keeps in step and the destructor clears. Sub-map
 * changes and change notifications reach an open dialog through MaterialDialogHooks, so the pass
 * never calls the dialog type directly.
 */
#include "TavrelPass.h"

#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "ParameterTables.h"
#include "TavrelPasses.h"
#include "animmode.h"

namespace Tavrel {

TavrelPass::TavrelPass(BOOL loading) : TavrelObject(kDefaultFlags) {
    // When loading, the references come from the file, so no defaults are built.
    if (!loading) Reset();
}

TavrelPass::~TavrelPass() {
    // Clears the container's back-pointer only if it still names this pass; a container that has
    // since been given another owner is left alone.
    if (textureUnits && textureUnits->owner == this) textureUnits->owner = nullptr;
}

void TavrelPass::GetClassName(CStr& s) { s = MaterialText(168); }
Class_ID TavrelPass::ClassID() { return TAVREL_PASS_CLASS_ID; }

CStr TavrelPass::SubAnimName(int i) {
    if (i == 0) return MaterialText(169);
    if (i == 1) return MaterialText(182);
    return CStr();
}

RefTargetHandle TavrelPass::GetReference(int i) {
    if (i == 0) return textureUnits;
    if (i == 1) return parameters;
    return nullptr;
}

void TavrelPass::SetReference(int i, RefTargetHandle target) {
    if (i == 0) {
        // The old container loses its owner link before the new one takes it; a target that is not
        // a texture-unit container leaves the slot null.
        if (textureUnits && textureUnits->owner == this) textureUnits->owner = nullptr;
        textureUnits = dynamic_cast<TavrelTextureUnits*>(target);
        if (textureUnits) textureUnits->owner = this;
    } else if (i == 1) {
        parameters = dynamic_cast<IParamBlock*>(target);
    }
}

RefResult TavrelPass::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID, RefMessage message, BOOL) {
    RefResult answer = AnswerAsParameterOwner(PassParameters(), partID, message, validity);
    // Only REFMSG_CHANGE repaints the open dialog; the parameter-owner answer is returned
    // unchanged.
    if (message == REFMSG_CHANGE && dialog) MaterialDialogHooks::Repaint(dialog);
    return answer;
}

void TavrelPass::Reset() {
    ResetAs(kDefaultFlags, [this] {
        ReplaceReference(0, new TavrelTextureUnits(this));
        ReplaceReference(1, CreateDefaultBlock(PassParameters()));
    });
}

void TavrelPass::Update(TimeValue t, Interval& valid) {
    UpdateAs(t, valid, [&] {
        if (textureUnits) textureUnits->UpdateEntries(t, validity);
    });
}

RefTargetHandle TavrelPass::Clone(RemapDir& remap) {
    auto* copy = new TavrelPass(FALSE);
    CopyCommonInto(*copy);
    // The FALSE constructor has already built default references; they are replaced here by clones
    // of this pass's own.
    copy->ReplaceReference(0, remap.CloneRef(textureUnits));
    copy->ReplaceReference(1, remap.CloneRef(parameters));
    BaseClone(this, copy, remap);
    return copy;
}


int TavrelPass::NumSubTexmaps() { return kNumContainerEntries; }

Texmap* TavrelPass::GetSubTexmap(int i) {
    return textureUnits && TavrelMapContainer::ValidEntry(i) ? textureUnits->entries[i].map : nullptr;
}

int TavrelPass::SubTexmapOn(int i) {
    return textureUnits && TavrelMapContainer::ValidEntry(i) ? textureUnits->entries[i].on : 0;
}

CStr TavrelPass::GetSubTexmapSlotName(int /*i*/) { return MaterialText(167); }

void TavrelPass::SetSubTexmap(int i, Texmap* map) {
    // Out-of-range slots are ignored; the dialog row is refreshed even when there is no container.
    if (!TavrelMapContainer::ValidEntry(i)) return;
    if (textureUnits) textureUnits->ReplaceReference(i, map);
    if (dialog) MaterialDialogHooks::RefreshRow(dialog, i);
}

ParamDlg* TavrelPass::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return MaterialDialogHooks::CreatePassDialog(this, hwMtlEdit, imp);
}

}  // namespace Tavrel
