/*
 * Reads numbers from texts with std::from_chars, which ignores the process locale, and adds what
 * from_chars leaves out compared with the C library's reading: leading white space, a leading plus
 * sign, and a value for overflow and underflow. On an out-of-range result, DecimalMagnitude
 * decides whether the number was too large or too small. IsOneNumber trims the text and requires
 * that all of it is read. IsWholeNumberText checks the characters alone and does no conversion.
 */
#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace Tavrel {

namespace {

// These are the characters isspace accepts in the C locale: space, and tab through carriage return
// (codes 9 to 13).
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The power of ten of the first significant digit of a decimal number
// written from text to end (without a sign): 2 for "123.4", -3 for
// "0.00123e0", 400 for "1e400". Clamped far beyond any exponent a number
// type has.
long long DecimalMagnitude(const char* text, const char* end) {
    constexpr long long kFar = 1'000'000;
    const char* exponent = std::find_if(text, end, [](char c) { return c == 'e' || c == 'E'; });
    const char* point = std::find(text, exponent, '.');
    const char* first = std::find_if(text, exponent, [](char c) { return c >= '1' && c <= '9'; });
    // For "123.4" the first nonzero digit is at 0 and the point at 3, giving 3 - 0 - 1 = 2. For
    // "0.00123" the point is at 1 and the digit at 4, giving 1 - 4 = -3. Without a point, the
    // point search stops at the exponent or the end, which counts the digits before it.
    long long magnitude = first < point ? point - first - 1 : point - first;
    if (exponent != end) {
        const char* digits = exponent + 1;
        const bool negative = digits != end && *digits == '-';
        if (digits != end && (*digits == '-' || *digits == '+')) ++digits;
        long long power = 0;
        // Digits stop adding once the sum passes kFar, so a very long exponent cannot overflow it.
        for (; digits != end && std::isdigit(static_cast<unsigned char>(*digits)) && power < kFar; ++digits)
            power = power * 10 + (*digits - '0');
        magnitude += negative ? -power : power;
    }
    return std::clamp(magnitude, -kFar, kFar);
}

template <class Number>
Number ReadLeading(const char* text, std::size_t length, std::size_t* used) {
    if (used) *used = 0;
    if (!text) return 0;
    const char* const end = text + length;
    const char* start = text;
    while (start != end && IsCSpace(*start)) ++start;
    // from_chars takes a minus sign only.
    const bool plus = start != end && *start == '+';
    const char* digits = plus ? start + 1 : start;
    // "+-2" is no number, although from_chars alone would read "-2" after the plus.
    if (plus && digits != end && *digits == '-') return 0;
    Number value = 0;
    const std::from_chars_result result = std::from_chars(digits, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0;
    // The count runs from the start of the text, so it includes the skipped white space and any
    // plus sign.
    if (used) *used = static_cast<std::size_t>(result.ptr - text);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = *digits == '-';
        // from_chars leaves `value` untouched when the result is out of range, so the sign and
        // magnitude decide. "1e-400" has magnitude -400 and gives a zero with the sign, while
        // "1e400" has magnitude 400 and gives an infinity.
        if (DecimalMagnitude(negative ? digits + 1 : digits, result.ptr) <= 0) return negative ? -Number(0) : 0;
        const Number infinity = std::numeric_limits<Number>::infinity();
        return negative ? -infinity : infinity;
    }
    return value;
}

}  // namespace

double ReadLeadingDouble(const char* text, std::size_t length, std::size_t* used) {
    return ReadLeading<double>(text, length, used);
}

float ReadLeadingFloat(const char* text, std::size_t length, std::size_t* used) {
    return ReadLeading<float>(text, length, used);
}

namespace {

// The text without the white space around it.
std::pair<const char*, const char*> TrimmedRange(const char* text, std::size_t length) {
    const char* start = text;
    const char* end = text + length;
    while (start != end && IsCSpace(*start)) ++start;
    while (end != start && IsCSpace(end[-1])) --end;
    return {start, end};
}

}  // namespace

bool IsOneNumber(const char* text, std::size_t length, double* value) {
    if (!text) return false;
    const auto [start, end] = TrimmedRange(text, length);
    std::size_t used = 0;
    const double read = ReadLeadingDouble(start, static_cast<std::size_t>(end - start), &used);
    if (value) *value = read;
    // An empty or all-space text is rejected here, because it would otherwise pass with `used`
    // equal to its length, 0.
    return start != end && used == static_cast<std::size_t>(end - start);
}

bool IsWholeNumberText(const char* text, std::size_t length) {
    if (!text) return false;
    auto [start, end] = TrimmedRange(text, length);
    // Only one sign is skipped, so "+-2" fails the digit check.
    if (start != end && (*start == '+' || *start == '-')) ++start;
    return start != end && std::all_of(start, end, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace Tavrel
