/*
 * Implements CStr's out-of-line members over its std::string: index arguments are clipped to the
 * text rather than trusted, case mapping touches only ASCII letters, and formatting measures the
 * result first and then writes it into a buffer of exactly that size.
 */
#include "strclass.h"

#include <algorithm>
#include <cstdio>

namespace {
// Only 'A'..'Z' and 'a'..'z' change; every other byte, including those of 128 and up, is returned
// as it is, whatever the locale.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}

// A negative length is taken as zero and empties the text.
void CStr::Resize(int length) { text_.resize(static_cast<size_t>(std::max(length, 0)), '\0'); }

CStr CStr::Substr(int start, int count) const {
    if (start < 0) start = 0;
    // The count is clipped by substr, so "abcdef".Substr(4, 10) gives "ef".
    if (count <= 0 || start >= Length()) return CStr();
    return CStr(text_.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

int CStr::first(char c) const {
    auto pos = text_.find(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CStr::last(char c) const {
    auto pos = text_.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CStr& CStr::remove(int pos) {
    if (pos >= 0 && pos < Length()) text_.erase(static_cast<size_t>(pos));
    return *this;
}

CStr& CStr::remove(int pos, int count) {
    // A count running past the end erases up to the end, since std::string::erase clips it.
    if (pos >= 0 && pos < Length() && count > 0) text_.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
    return *this;
}

CStr& CStr::toLower() {
    std::transform(text_.begin(), text_.end(), text_.begin(), asciiLower);
    return *this;
}

CStr& CStr::toUpper() {
    std::transform(text_.begin(), text_.end(), text_.begin(), asciiUpper);
    return *this;
}

int CStr::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vprintf(format, args);
    va_end(args);
    return n;
}

int CStr::vprintf(const char* format, va_list args) {
    // No format (a string the module does not hold) prints nothing, as the
    // C library's own refusal of it below would.
    if (!format) {
        text_.clear();
        return -1;
    }
    // A va_list can be walked only once, so the measuring pass works on a copy and the real pass
    // on the original.
    va_list measure;
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n < 0) {
        text_.clear();
        return n;
    }
    // One byte more than n for the terminator vsnprintf writes, which the resize then drops.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    text_.swap(out);
    return n;
}
