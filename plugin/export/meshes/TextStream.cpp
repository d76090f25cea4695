#include "TextStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tavrel {

std::string TextStream::Take() {
    std::string out;
    out.swap(text_);
    return out;
}

TextStream& TextStream::Integer(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
    return *this;
}

namespace {

// "%#.6g" without a locale: the shortest six-digit text, then the point and
// the zeros that make six significant digits.
void AppendShowPoint(std::string& text, double value) {
    char digits[32];
    const char* const buffer = digits;
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
    const char* const exponent = std::find(buffer, end, 'e');
    int significant = 0;
    bool leading = true;
    for (const char* c = buffer; c != exponent; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (*c != '0') leading = false;
        if (!leading) ++significant;
    }
    // Zero itself has one significant digit.
    if (significant == 0) significant = 1;
    text.append(buffer, exponent);
    if (std::find(buffer, exponent, '.') == exponent) text.push_back('.');
    text.append(static_cast<size_t>(std::max(0, 6 - significant)), '0');
    text.append(exponent, end);
}

}  // namespace

TextStream& TextStream::Real(double value) {
    // The same text as "%f": "inf", "-inf" and "nan" (or "-nan") for values
    // that are not finite.
    if (!std::isfinite(value)) {
        if (std::isnan(value)) text_.append(std::signbit(value) ? "-nan" : "nan");
        else text_.append(value < 0 ? "-inf" : "inf");
        return *this;
    }
    if (showPoint_) {
        AppendShowPoint(text_, value);
        return *this;
    }
    // Large enough for the greatest double in fixed notation.
    char buffer[330];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text_.append(buffer, result.ptr);
    return *this;
}

}  // namespace Tavrel
