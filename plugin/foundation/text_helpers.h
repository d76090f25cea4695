// Comparisons, trimming and the stored text forms of numbers, booleans and
// vectors. Every settings value and many document attributes use these forms,
// so their exact spelling matters.
#pragma once

#include <array>

#include "strclass.h"

namespace Tavrel {

// White space as the runtime classifies it: blank, tab, CR, LF, VT, FF.
bool IsSpace(char c);

// Case-insensitive comparisons, ASCII letters folded as the host folds them.
bool EqualsNoCase(const CStr& text, const char* other);
bool EqualsNoCase(const CStr& text, const CStr& other);
// True when `text` begins with `prefix`, ignoring case; an empty prefix
// matches every text.
bool StartsWithNoCase(const CStr& prefix, const CStr& text);
// Index of the first character equal to `c` ignoring case, or -1.
int FindCharNoCase(char c, const CStr& text);

// Removes leading and trailing white space.
void Trim(CStr& text);
CStr Trimmed(const CStr& text);

// The two sides of a text split at index `at`, each trimmed. Without a split
// (`at` negative) the text before is the whole text unchanged and the text
// after is empty.
CStr TextBefore(const CStr& text, int at);
CStr TextAfter(const CStr& text, int at);

CStr IntToString(int value);
CStr UIntToString(unsigned value);
// Six significant digits, general notation, no trailing zeros: 1, 0.5, 500.
CStr FloatToString(float value);
// The stored form of vectors and colours: "x,y,z" without blanks.
CStr Vector3ToString(float x, float y, float z);

// False for the empty text and for "false", "no" and "0" in any case; true
// for every other text.
bool ParseBool(const CStr& text);
// True for the words a yes/no setting is meant to hold: "true", "false",
// "yes", "no", "1" and "0", in any case. ParseBool reads every other text as
// true.
bool IsYesNoWord(const CStr& text);
// Leading number of the text, 0 when there is none.
float ParseFloat(const CStr& text);
// `value` as a float; beyond the float range, infinity of its sign.
float ClampToFloat(double value);
// Leading base-10 integer of the text, clamped to the range of int; 0 when
// there is none.
int ParseInt(const CStr& text);
// "x, y, z" as three floats; (0, 0, 0) unless the text has two distinct commas.
std::array<float, 3> ParseVector3(const CStr& text);
// The number the text ends with ("noteTrackName12" gives 12), or 0.
int ParseTrailingNumber(const CStr& text);

}  // namespace Tavrel
