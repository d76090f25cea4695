// The text of the mesh and material files as it is built in memory: numbers
// in fixed notation with six decimals (0.5 as 0.500000), integers in decimal,
// "\n" as the line end. With the point shown (the skeleton text), numbers are
// in general notation with six significant digits, trailing zeros kept (1 as
// 1.00000, 100 as 100.000). Numbers are formatted without a locale, so a host
// running under any language writes the same bytes. A number that is not
// finite is never written: it throws NonFiniteNumberInText, and the file
// whose text it was in is not written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "strclass.h"

namespace Tavrel {

struct NonFiniteNumberInText {};

class TextStream {
public:
    TextStream& operator<<(std::string_view text) { Append(text); return *this; }
    TextStream& operator<<(const std::string& text) { Append(text); return *this; }
    TextStream& operator<<(const char* text) { if (text) Append(text); return *this; }
    TextStream& operator<<(const CStr& text) { Append(text.str()); return *this; }
    TextStream& operator<<(char c) { Append(std::string_view(&c, 1)); return *this; }
    TextStream& operator<<(int value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(unsigned value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(long value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(unsigned long value) { return Integer(static_cast<long long>(value)); }
    TextStream& operator<<(float value) { return Real(static_cast<double>(value)); }
    TextStream& operator<<(double value) { return Real(value); }

    void SetShowPoint(bool on) { showPoint_ = on; }

    // The text so far, in one piece.
    std::string str() const;
    // The text so far, leaving the stream empty for the next file.
    std::string Take();
    // The same in the pieces it was built in, none of them empty.
    std::vector<std::string> TakePieces();
    void Clear();

private:
    // A skeleton's text runs to tens of megabytes. Built in pieces of about
    // a megabyte, it is never copied to grow, and never has the fresh memory
    // of a copy twice its size touched.
    static constexpr std::size_t kPieceSize = std::size_t(1) << 20;

    void Append(std::string_view text) {
        if (text_.size() + text.size() > text_.capacity()) NextPiece();
        text_.append(text);
    }
    void NextPiece();
    TextStream& Integer(long long value);
    TextStream& Real(double value);

    std::vector<std::string> full_;
    std::string text_;
    bool showPoint_ = false;
};

}  // namespace Tavrel
