/*
 * Checks the level-of-detail count, distance and reduction texts in that order when OK is pressed.
 * The first text that is set and has a fault is refused: the user gets a message naming the text
 * and the reason, and the focus moves to that field. Empty or blank texts pass, and a refusal
 * returns false, so the dialog stays open.
 */
#include "LodFields.h"

#include "dialog_ids.h"
#include "lod_values.h"
#include "messages.h"
#include "resource.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

constexpr UINT kDataEntryErrorCaption = 349;

// Tells the user why the field's text cannot be stored, and puts the focus there.
bool Refuse(HWND page, int control, UINT message, const CStr& text, LodFault fault) {
    // The format from the string table must take three arguments in this order: the typed text,
    // the reason and the most LOD levels allowed.
    const CStr why = LodFaultText(fault);
    const CStr format(LoadResourceString(message));
    CStr shown;
    shown.printf(format.data(), text.data(), why.data(), kMostLodLevels);
    ShowMessage(shown.data(), LoadResourceCaption(kDataEntryErrorCaption), MB_ICONINFORMATION);
    SetFocus(GetDlgItem(page, control));
    return false;
}

// A text of blanks only counts as not set and passes.
bool IsSet(const CStr& text) { return !Trimmed(text).isNull(); }

}  // namespace

bool AcceptsLodFields(HWND page, const LodFieldTexts& texts) {
    // The fault is computed for every text, but it counts only when the text is set.
    if (const LodFault fault = LodCountFault(texts.count); IsSet(texts.count) && fault != LodFault::None)
        return Refuse(page, IDC_NUM_LOD_LEVELS, IDS_LOD_COUNT_REFUSED, texts.count, fault);
    if (const LodFault fault = LodDistanceFault(texts.distance); IsSet(texts.distance) && fault != LodFault::None)
        return Refuse(page, IDC_LOD_DISTANCE, IDS_LOD_DISTANCE_REFUSED, texts.distance, fault);
    // Whether the reduction can be used depends on whether it counts vertices, so the same text
    // may pass in one mode and fail in the other.
    if (const LodFault fault = LodReductionFault(texts.reduction, texts.byVertexCount);
        IsSet(texts.reduction) && fault != LodFault::None)
        return Refuse(page, IDC_LOD_REDUCTION_AMOUNT, IDS_LOD_REDUCTION_REFUSED, texts.reduction, fault);
    return true;
}

}  // namespace Tavrel
