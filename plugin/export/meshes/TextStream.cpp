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
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    std::string number(buffer, result.ptr);
    const size_t exponent = number.find('e');
    std::string mantissa = number.substr(0, exponent);
    const std::string suffix = exponent == std::string::npos ? "" : number.substr(exponent);
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    int significant = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++significant;
    }
    // Zero itself has one significant digit.
    if (significant == 0) significant = 1;
    mantissa.append(static_cast<size_t>(std::max(0, 6 - significant)), '0');
    text.append(mantissa).append(suffix);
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
