/*
 * Checks the text of level-of-detail settings and names what is wrong with it. Each check trims
 * the text, tests whether it reads as one number, then applies its range rules and returns the
 * first LodFault that applies. LodFaultText looks a fault up in kFaultTexts and formats its
 * string-table text.
 */
#include "lod_values.h"

#include <cctype>
#include <cmath>
#include <string>

#include "messages.h"
#include "number_text.h"
#include "resource.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

bool ReadsAsNumber(const std::string& trimmed, double& value) {
    return IsOneNumber(trimmed.data(), trimmed.size(), &value);
}

bool IsWholeNumber(const std::string& trimmed) { return IsWholeNumberText(trimmed.data(), trimmed.size()); }

struct FaultText {
    LodFault fault;
    UINT stringId;
};

constexpr FaultText kFaultTexts[] = {
    {LodFault::NotANumber, IDS_LOD_NOT_A_NUMBER},
    {LodFault::NotAWholeNumber, IDS_LOD_NOT_A_WHOLE_NUMBER},
    {LodFault::BelowOne, IDS_LOD_BELOW_ONE},
    {LodFault::TooManyLevels, IDS_LOD_TOO_MANY_LEVELS},
    {LodFault::NotFinite, IDS_LOD_NOT_FINITE},
    {LodFault::NotAboveZero, IDS_LOD_NOT_ABOVE_ZERO},
    {LodFault::TooFar, IDS_LOD_TOO_FAR},
    {LodFault::NotAShare, IDS_LOD_NOT_A_SHARE},
    {LodFault::NotAVertexCount, IDS_LOD_NOT_A_VERTEX_COUNT},
};

}  // namespace

LodFault LodCountFault(const CStr& text) {
    const std::string trimmed = Trimmed(text).str();
    if (!IsWholeNumber(trimmed)) {
        double value = 0;
        // Text that is not a whole number but still reads as a number gets NotAWholeNumber; text
        // that reads as no number at all gets NotANumber.
        return ReadsAsNumber(trimmed, value) ? LodFault::NotAWholeNumber : LodFault::NotANumber;
    }
    const int count = ParseInt(CStr(trimmed.c_str()));
    if (count < 1) return LodFault::BelowOne;
    return count > kMostLodLevels ? LodFault::TooManyLevels : LodFault::None;
}

LodFault LodDistanceFault(const CStr& text) {
    double distance = 0;
    if (!ReadsAsNumber(Trimmed(text).str(), distance)) return LodFault::NotANumber;
    // The distance is read as a float.
    if (!std::isfinite(ClampToFloat(distance))) return LodFault::NotFinite;
    // Zero itself is refused: the distance must be strictly above 0.
    return distance > 0 ? LodFault::None : LodFault::NotAboveZero;
}

LodFault LodReductionFault(const CStr& text, bool byVertexCount) {
    double amount = 0;
    if (!ReadsAsNumber(Trimmed(text).str(), amount)) return LodFault::NotANumber;
    // By vertex count, the value must be finite and not negative, and ParseInt of the untrimmed
    // text must also be at least 0; anything else is NotAVertexCount.
    if (byVertexCount)
        return std::isfinite(amount) && amount >= 0 && ParseInt(text) >= 0 ? LodFault::None
                                                                          : LodFault::NotAVertexCount;
    const float percent = ClampToFloat(amount);
    // Both ends are allowed, so 0 and 100 pass and 100.5 fails; NaN fails both comparisons and is
    // NotAShare.
    return percent >= 0.0f && percent <= 100.0f ? LodFault::None : LodFault::NotAShare;
}

CStr LodFaultText(LodFault fault) {
    for (const FaultText& entry : kFaultTexts) {
        if (entry.fault != fault) continue;
        CStr text;
        // Every format receives kMostLodLevels as its argument, so the TooManyLevels text can name
        // the limit.
        text.printf(LoadResourceString(entry.stringId), kMostLodLevels);
        return text;
    }
    // None, and any fault missing from the table, gives an empty text.
    return CStr();
}

}  // namespace Tavrel
