#include "TextStream.h"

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

TextStream& TextStream::Fixed(double value) {
    // The same text as "%f": "inf", "-inf" and "nan" (or "-nan") for values
    // that are not finite.
    if (!std::isfinite(value)) {
        if (std::isnan(value)) text_.append(std::signbit(value) ? "-nan" : "nan");
        else text_.append(value < 0 ? "-inf" : "inf");
        return *this;
    }
    // Large enough for the greatest double in fixed notation.
    char buffer[330];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text_.append(buffer, result.ptr);
    return *this;
}

}  // namespace Tavrel
