/*
 * Implements the texture unit map, which holds two references: slot 0 is an optional
 * render-to-texture map and slot 1 is the parameter block. Both are exposed the same way as
 * sub-anims and as references. The bitmap name and frame list live outside the references and are
 * saved as text chunks after the base object's data. Reset creates the default parameter block,
 * and the constructor runs it unless the object is being loaded. Changes reach an open dialog only
 * through MaterialDialogHooks, which repaint the dialog or refresh its render-texture button.
 */
#include "TavrelTextureUnit.h"

#include "MaterialChunks.h"
#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "ParameterTables.h"
#include "animmode.h"

namespace Tavrel {

// While loading, Reset is skipped so that both references come from the file rather than from a
// fresh default block.
TavrelTextureUnit::TavrelTextureUnit(BOOL loading) : TavrelObject(kDefaultFlags) {
    if (!loading) Reset();
}

void TavrelTextureUnit::GetClassName(CStr& s) { s = MaterialText(174); }
Class_ID TavrelTextureUnit::ClassID() { return TAVREL_TEXTURE_UNIT_CLASS_ID; }

CStr TavrelTextureUnit::SubAnimName(int i) {
    if (i == 0) return MaterialText(175);
    if (i == 1) return MaterialText(182);
    return CStr();
}

RefTargetHandle TavrelTextureUnit::GetReference(int i) {
    if (i == 0) return renderTexture;
    if (i == 1) return parameters;
    return nullptr;
}

// The dynamic_cast leaves a slot null when the target is of another type; indices other than 0 and
// 1 are ignored.
void TavrelTextureUnit::SetReference(int i, RefTargetHandle target) {
    if (i == 0) renderTexture = dynamic_cast<Texmap*>(target);
    else if (i == 1) parameters = dynamic_cast<IParamBlock*>(target);
}

RefResult TavrelTextureUnit::NotifyRefChanged(const Interval&, RefTargetHandle, PartID& partID, RefMessage message,
                                              BOOL) {
    // Parameter messages are answered by the shared helper. After any REFMSG_CHANGE from either
    // reference, an open dialog is redrawn, and the helper's answer is returned unchanged.
    RefResult answer = AnswerAsParameterOwner(TextureUnitParameters(), partID, message, validity);
    if (message == REFMSG_CHANGE && dialog) MaterialDialogHooks::Repaint(dialog);
    return answer;
}

void TavrelTextureUnit::Reset() {
    ResetAs(kDefaultFlags, [this] {
        ReplaceReference(0, nullptr);
        ReplaceReference(1, CreateDefaultBlock(TextureUnitParameters()));
    });
}

void TavrelTextureUnit::Update(TimeValue t, Interval& valid) {
    UpdateAs(t, valid, [&] {
        if (renderTexture) renderTexture->Update(t, validity);
    });
}

RefTargetHandle TavrelTextureUnit::Clone(RemapDir& remap) {
    // The copy is built with FALSE, so it first gets a default block; the two ReplaceReference
    // calls then swap in the remapped clones.
    auto* copy = new TavrelTextureUnit(FALSE);
    CopyCommonInto(*copy);
    copy->ReplaceReference(0, remap.CloneRef(renderTexture));
    copy->ReplaceReference(1, remap.CloneRef(parameters));
    copy->bitmapName = bitmapName;
    copy->frameNames = frameNames;
    BaseClone(this, copy, remap);
    return copy;
}

// Writes the base data first, then a bitmap chunk only when a name is set, then one frame chunk
// per frame in order. It stops at the first failure; for example, two frames and no bitmap give
// two kFrameChunk chunks.
IOResult TavrelTextureUnit::Save(ISave* isave) {
    IOResult res = TavrelObject::Save(isave);
    if (res == IO_OK && !bitmapName.isNull()) res = WriteTextChunk(isave, kBitmapChunk, bitmapName);
    for (size_t i = 0; i < frameNames.size() && res == IO_OK; ++i)
        res = WriteTextChunk(isave, kFrameChunk, frameNames[i]);
    return res;
}

IOResult TavrelTextureUnit::LoadChunk(ILoad* iload, USHORT id) {
    // Chunk IDs other than the two text chunks are skipped and report success. Frames are appended
    // in file order, which restores the order Save wrote them in.
    if (id != kBitmapChunk && id != kFrameChunk) return IO_OK;
    char* text = nullptr;
    IOResult res = iload->ReadCStringChunk(&text);
    if (res != IO_OK) return res;
    if (id == kBitmapChunk) bitmapName = text;
    else frameNames.emplace_back(text);
    return res;
}

CStr TavrelTextureUnit::GetSubTexmapSlotName(int /*i*/) { return MaterialText(176); }

// Only slot 0 exists; after it is replaced, an open dialog's render-texture button text is
// refreshed.
void TavrelTextureUnit::SetSubTexmap(int i, Texmap* map) {
    if (i != 0) return;
    ReplaceReference(0, map);
    if (dialog) MaterialDialogHooks::ShowRenderTexture(dialog);
}

ParamDlg* TavrelTextureUnit::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return MaterialDialogHooks::CreateTextureUnitDialog(this, hwMtlEdit, imp);
}

}  // namespace Tavrel
