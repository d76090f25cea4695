/*
 * Compares texts ignoring case, trims white space, and converts between host strings and the
 * stored forms of integers, floats, booleans and vectors. Case folding covers only A to Z, one
 * character at a time. Parsing clamps out-of-range results and gives 0 where no number is found.
 */
#include "text_helpers.h"

#include "vocabulary.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "number_text.h"

namespace Tavrel {

namespace {

// Only A to Z are folded; every other byte, including those beyond ASCII, compares exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns true at a shared terminator, so count may exceed the shorter text; a mismatch shows up
// at or before the first terminator of either text, so neither is read beyond its end.
bool SameNoCase(const char* a, const char* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    return true;
}

}  // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool EqualsNoCase(const CStr& text, const char* other) {
    if (!other) other = "";
    const std::size_t length = static_cast<std::size_t>(text.Length());
    // Comparing length + 1 characters includes the terminator, so "ab" against "abc" fails on the
    // terminator against 'c'.
    return SameNoCase(text.data(), other, length + 1);
}

bool EqualsNoCase(const CStr& text, const CStr& other) {
    return text.Length() == other.Length() && EqualsNoCase(text, other.data());
}

bool StartsWithNoCase(const CStr& prefix, const CStr& text) {
    return prefix.Length() <= text.Length() &&
           SameNoCase(prefix.data(), text.data(), static_cast<std::size_t>(prefix.Length()));
}

int FindCharNoCase(char c, const CStr& text) {
    const char wanted = LowerAscii(c);
    for (int i = 0; i < text.Length(); ++i)
        if (LowerAscii(text[i]) == wanted) return i;
    return -1;
}

void Trim(CStr& text) {
    const int length = text.Length();
    int begin = 0;
    while (begin < length && IsSpace(text[begin])) ++begin;
    int end = length;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // With nothing to trim the text is left as it is; an all-blank text ends with begin at its
    // length and becomes empty.
    if (begin == 0 && end == length) return;
    text = text.Substr(begin, end - begin);
}

CStr Trimmed(const CStr& text) {
    CStr copy(text);
    Trim(copy);
    return copy;
}

CStr TextBefore(const CStr& text, int at) { return at < 0 ? text : Trimmed(text.Substr(0, at)); }

CStr TextAfter(const CStr& text, int at) {
    // The character at `at` is the separator and belongs to neither side: "a = b" with at 2 gives
    // "a" and "b".
    return at < 0 ? CStr() : Trimmed(text.Substr(at + 1, text.Length() - at - 1));
}

CStr IntToString(int value) {
    CStr text;
    text.printf("%d", value);
    return text;
}

CStr UIntToString(unsigned value) {
    CStr text;
    text.printf("%u", value);
    return text;
}

CStr FloatToString(float value) {
    // "%g" with six significant digits, as a classic-locale stream writes a
    // float, without building a stream for each number.
    char buffer[32];
    // 32 bytes hold any six-digit general form, the longest being about "-3.40282e+38"; 1e7 gives
    // "1e+07" and 0.5 gives "0.5".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
    return CStr(std::string(buffer, result.ptr));
}

CStr Vector3ToString(float x, float y, float z) {
    return FloatToString(x) + "," + FloatToString(y) + "," + FloatToString(z);
}

bool ParseBool(const CStr& text) {
    return !(text.isNull() || EqualsNoCase(text, "false") || EqualsNoCase(text, "no") || EqualsNoCase(text, "0"));
}

bool IsYesNoWord(const CStr& text) {
    for (const CStr* word : {&Word::kTrue, &Word::kFalse, &Word::kYes, &Word::kNo, &Word::kOne, &Word::kZero})
        if (EqualsNoCase(text, *word)) return true;
    return false;
}

float ParseFloat(const CStr& text) { return ClampToFloat(ReadLeadingDouble(text.data(), text.str().size())); }

float ClampToFloat(double value) {
    // Out of the float range the conversion itself would be undefined.
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

int ParseInt(const CStr& text) {
    // strtol skips leading white space, accepts a sign and gives 0 when there are no digits; on
    // overflow it saturates at the long limits, which the checks below narrow to int.
    const long value = std::strtol(text.data(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::array<float, 3> ParseVector3(const CStr& text) {
    const CStr trimmed = Trimmed(text);
    const int first = trimmed.first(',');
    const int last = trimmed.last(',');
    // Two commas at least are needed; with more, the middle part runs from the first comma to the
    // last and only its leading number is read, so "1,2,3,4" gives 1, 2 and 4.
    if (first < 0 || first == last) return {0.0f, 0.0f, 0.0f};
    return {ParseFloat(Trimmed(trimmed.Substr(0, first))),
            ParseFloat(Trimmed(trimmed.Substr(first + 1, last - first - 1))),
            ParseFloat(Trimmed(trimmed.Substr(last + 1, trimmed.Length() - last - 1)))};
}

int ParseTrailingNumber(const CStr& text) {
    int start = text.Length();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    return ParseInt(text.Substr(start, text.Length() - start));
}

}  // namespace Tavrel
