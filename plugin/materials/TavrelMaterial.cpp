/*
 * Every colour, shading and requirement query is passed to the viewport material, and the answer
 * is black, zero or nothing when there is none. Reference 0, the techniques container, carries a
 * back-pointer to this material, which SetReference and the destructor keep current so the
 * container can name its entries. Update walks the technique entries only when the cached validity
 * does not cover the time. SetSubTexmap keeps each slot's LOD controller in step with whether a
 * technique sits in it, and refreshes the dialog through the hook functions.
 */
#include "TavrelMaterial.h"

#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "TavrelTechniques.h"
#include "animmode.h"

namespace Tavrel {

TavrelMaterial::TavrelMaterial(BOOL loading) : TavrelObject(kDefaultFlags) {
    // While loading, the references come from the file, so no default container is built.
    if (!loading) Reset();
}

TavrelMaterial::~TavrelMaterial() {
    // A container that outlives its material (held by a clone's directory or
    // an undo record) must not name a deleted owner.
    if (techniques && techniques->owner == this) techniques->owner = nullptr;
}

void TavrelMaterial::GetClassName(CStr& s) { s = MaterialText(154); }
Class_ID TavrelMaterial::ClassID() { return TAVREL_MATERIAL_CLASS_ID; }

CStr TavrelMaterial::SubAnimName(int i) {
    if (i == 0) return MaterialText(161);
    if (i == 1) return MaterialText(162);
    return CStr();
}

RefTargetHandle TavrelMaterial::GetReference(int i) {
    if (i == 0) return techniques;
    if (i == 1) return viewportMaterial;
    return nullptr;
}

void TavrelMaterial::SetReference(int i, RefTargetHandle target) {
    if (i == 0) {
        // The replaced container loses its back-pointer only if it still points here.
        if (techniques && techniques->owner == this) techniques->owner = nullptr;
        techniques = dynamic_cast<TavrelTechniques*>(target);
        if (techniques) techniques->owner = this;
    } else if (i == 1) {
        viewportMaterial = dynamic_cast<Mtl*>(target);
    }
}

void TavrelMaterial::Reset() {
    ResetAs(kDefaultFlags, [this] {
        // A reset material gets a fresh techniques container and no viewport material.
        ReplaceReference(0, new TavrelTechniques(this));
        ReplaceReference(1, nullptr);
    });
}

void TavrelMaterial::Update(TimeValue t, Interval& valid) {
    UpdateAs(t, valid, [&] {
        if (techniques)
            for (TechniqueEntry& entry : techniques->entries) {
                // Entries that are off neither update nor narrow the material's validity.
                if (!entry.on) continue;
                if (entry.technique) entry.technique->Update(t, validity);
                if (entry.lodController)
                    entry.lodController->GetValue(t, &entry.lodDistance, validity, CTRL_ABSOLUTE);
            }
        // The viewport material narrows the caller's interval, not the material's.
        if (viewportMaterial) viewportMaterial->Update(t, valid);
    });
}

RefTargetHandle TavrelMaterial::Clone(RemapDir& remap) {
    // Built as not loading, so Reset makes a default container that the next lines replace.
    auto* copy = new TavrelMaterial(FALSE);
    CopyCommonInto(*copy);
    copy->ReplaceReference(0, remap.CloneRef(techniques));
    copy->ReplaceReference(1, remap.CloneRef(viewportMaterial));
    BaseClone(this, copy, remap);
    return copy;
}



ULONG TavrelMaterial::Requirements(int subMtlNum) {
    return viewportMaterial ? viewportMaterial->Requirements(subMtlNum) : 0;
}

// Without a viewport material the colours are black and the scalar queries below return 0.
Color TavrelMaterial::GetAmbient(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetAmbient(mtlNum, backFace) : Color(0, 0, 0);
}
Color TavrelMaterial::GetDiffuse(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetDiffuse(mtlNum, backFace) : Color(0, 0, 0);
}
Color TavrelMaterial::GetSpecular(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetSpecular(mtlNum, backFace) : Color(0, 0, 0);
}
float TavrelMaterial::GetShininess(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetShininess(mtlNum, backFace) : 0.0f;
}
float TavrelMaterial::GetShinStr(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetShinStr(mtlNum, backFace) : 0.0f;
}
float TavrelMaterial::GetXParency(int mtlNum, BOOL backFace) {
    return viewportMaterial ? viewportMaterial->GetXParency(mtlNum, backFace) : 0.0f;
}
void TavrelMaterial::SetAmbient(const Color& c, TimeValue t) {
    if (viewportMaterial) viewportMaterial->SetAmbient(c, t);
}
void TavrelMaterial::SetDiffuse(const Color& c, TimeValue t) {
    if (viewportMaterial) viewportMaterial->SetDiffuse(c, t);
}
void TavrelMaterial::SetSpecular(const Color& c, TimeValue t) {
    if (viewportMaterial) viewportMaterial->SetSpecular(c, t);
}
void TavrelMaterial::SetShininess(float v, TimeValue t) {
    if (viewportMaterial) viewportMaterial->SetShininess(v, t);
}
void TavrelMaterial::Shade(ShadeContext& sc) {
    if (viewportMaterial) viewportMaterial->Shade(sc);
}

void TavrelMaterial::SetSubMtl(int /*i*/, Mtl* m) {
    // The index is ignored: the one sub-material slot is reference 1.
    ReplaceReference(1, m);
    if (dialog && viewportMaterial) MaterialDialogHooks::ShowViewportMaterial(dialog, viewportMaterial);
}

CStr TavrelMaterial::GetSubMtlSlotName(int /*i*/) { return MaterialText(162); }

int TavrelMaterial::NumSubTexmaps() { return kNumTechniques; }

Texmap* TavrelMaterial::GetSubTexmap(int i) {
    // Sub-texmap i is technique entry i; an index outside the entries reports no map here and off
    // in SubTexmapOn.
    return techniques && TavrelTechniques::ValidEntry(i) ? techniques->entries[i].technique : nullptr;
}

int TavrelMaterial::SubTexmapOn(int i) {
    return techniques && TavrelTechniques::ValidEntry(i) ? techniques->entries[i].on : 0;
}

CStr TavrelMaterial::GetSubTexmapSlotName(int /*i*/) { return MaterialText(159); }

void TavrelMaterial::SetSubTexmap(int i, Texmap* map) {
    if (!TavrelTechniques::ValidEntry(i)) return;
    if (techniques) {
        TechniqueEntry& entry = techniques->entries[i];
        // Technique i sits at container reference 2i+1 and its LOD controller at 2i; for i = 2
        // these are references 5 and 4.
        techniques->ReplaceReference(2 * i + 1, map);
        // Emptying a slot deletes its controller; filling a slot that has none creates one.
        if (!map && entry.lodController) {
            techniques->DeleteReference(2 * i);
        } else if (map && !entry.lodController) {
            // A technique put back into its slot keeps its distance.
            float distance = entry.lodDistance;
            techniques->ReplaceReference(2 * i, NewDefaultFloatController());
            // The check reads the controller just installed through reference 2i, and sets it at
            // time 0 to the distance the entry held before.
            if (entry.lodController) entry.lodController->SetValue(0, &distance, 1, CTRL_ABSOLUTE);
        }
    }
    // The dialog row is refreshed whenever a dialog is open, even when no container exists.
    if (dialog) MaterialDialogHooks::RefreshRow(dialog, i);
}

ParamDlg* TavrelMaterial::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return MaterialDialogHooks::CreateMaterialDialog(this, hwMtlEdit, imp);
}

}  // namespace Tavrel
