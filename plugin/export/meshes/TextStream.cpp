#include "TextStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tavrel {

std::string TextStream::str() const {
    std::string all;
    for (const std::string& piece : full_) all += piece;
    return all + text_;
}

std::string TextStream::Take() {
    std::string all = full_.empty() ? std::move(text_) : str();
    Clear();
    return all;
}

std::vector<std::string> TextStream::TakePieces() {
    std::vector<std::string> pieces;
    pieces.swap(full_);
    if (!text_.empty()) pieces.push_back(std::move(text_));
    text_ = std::string();
    return pieces;
}

void TextStream::Clear() {
    full_.clear();
    text_ = std::string();
}

void TextStream::NextPiece() {
    if (!text_.empty()) full_.push_back(std::move(text_));
    text_ = std::string();
    text_.reserve(kPieceSize);
}

TextStream& TextStream::Integer(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Append(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    return *this;
}

namespace {

// "%#.6g" without a locale: the shortest six-digit text, then the point and
// the zeros that make six significant digits. Gives the end of the text
// written to out, which holds at least 40 characters.
char* ShowPoint(char* out, double value) {
    char digits[32];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
    const char* const exponent = std::find(static_cast<const char*>(digits), end, 'e');
    int significant = 0;
    bool leading = true;
    for (const char* c = digits; c != exponent; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (*c != '0') leading = false;
        if (!leading) ++significant;
    }
    // Zero itself has one significant digit.
    if (significant == 0) significant = 1;
    out = std::copy(static_cast<const char*>(digits), exponent, out);
    if (std::find(static_cast<const char*>(digits), exponent, '.') == exponent) *out++ = '.';
    out = std::fill_n(out, std::max(0, 6 - significant), '0');
    return std::copy(exponent, end, out);
}

}  // namespace

TextStream& TextStream::Real(double value) {
    // "inf" or "nan" in a mesh or skeleton text is no number to the engine.
    if (!std::isfinite(value)) throw NonFiniteNumberInText{};
    // Large enough for the greatest double in fixed notation.
    char buffer[330];
    const char* end = showPoint_ ? ShowPoint(buffer, value)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
    Append(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return *this;
}

}  // namespace Tavrel
