// Numbers in settings texts, scene files and documents are part of a file
// format: they must read the same in every locale the host process runs
// under. The C library's conversions follow the process's locale (under
// de_DE "0.5" reads as 0), so every number the plug-in reads from a text
// goes through here instead.
#pragma once

#include <cstddef>

namespace Tavrel {

// The number that the text begins with, read as the C locale reads it:
// leading white space, an optional sign, decimal digits with an optional
// point and exponent, or "inf", "infinity", "nan" in any case. A number
// beyond the type's range gives an infinity of its sign, one too small for
// it 0. Without a number: 0, and `used` (when given) gets 0; otherwise
// `used` gets the count of characters read.
double ReadLeadingDouble(const char* text, std::size_t length, std::size_t* used = nullptr);
float ReadLeadingFloat(const char* text, std::size_t length, std::size_t* used = nullptr);

// True when the text, white space around it aside, is one number as
// ReadLeadingDouble reads it, and nothing else; `value` (when given) gets it.
// "+-2", "-+2", "2x" and the empty text are none.
bool IsOneNumber(const char* text, std::size_t length, double* value = nullptr);
// True when the text, white space around it aside, is an optional sign and
// decimal digits: a whole number as `atoi` reads it whole.
bool IsWholeNumberText(const char* text, std::size_t length);

}  // namespace Tavrel
