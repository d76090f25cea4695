// The text of the mesh and material files as it is built in memory: numbers
// in fixed notation with six decimals (0.5 as 0.500000), integers in decimal,
// "\n" as the line end. With the point shown (the skeleton text), numbers are
// in general notation with six significant digits, trailing zeros kept (1 as
// 1.00000, 100 as 100.000). Numbers are formatted without a locale, so a host
// running under any language writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "strclass.h"

namespace Tavrel {

class TextStream {
public:
    TextStream& operator<<(std::string_view text) { text_.append(text); return *this; }
    TextStream& operator<<(const std::string& text) { text_.append(text); return *this; }
    TextStream& operator<<(const char* text) { if (text) text_.append(text); return *this; }
    TextStream& operator<<(const CStr& text) { text_.append(text.str()); return *this; }
    TextStream& operator<<(char c) { text_.push_back(c); return *this; }
    TextStream& operator<<(int value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(unsigned value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(long value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(unsigned long value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(float value) { return Real(static_cast<double>(value)); }
    TextStream& operator<<(double value) { return Real(value); }

    void SetShowPoint(bool on) { showPoint_ = on; }

    const std::string& str() const { return text_; }
    // The text so far, leaving the stream empty for the next file.
    std::string Take();
    void Clear() { text_.clear(); }

private:
    TextStream& Integer(long long value);
    TextStream& Real(double value);

    std::string text_;
    bool showPoint_ = false;
};

}  // namespace Tavrel
