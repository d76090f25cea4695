// Ordered lists of host texts: the lines of a stored settings text, the parts
// of a split.
#pragma once

#include <vector>

#include "strclass.h"

namespace Tavrel {

using StringList = std::vector<CStr>;

// Replaces the list with the parts of `text` between the delimiters, empty
// parts kept (an empty text gives one empty part); returns the delimiter count.
int SplitString(StringList& list, const CStr& text, char delimiter);
StringList SplitToList(const CStr& text, char delimiter);

// Index of the first item at or after `start` equal to `text` (exact), or -1.
int FindInList(int start, const StringList& list, const CStr& text);

CStr JoinStrings(const StringList& list, const CStr& separator);
// Items first .. first + count - 1 joined; empty when count is 0 or less.
CStr JoinRange(const StringList& list, const CStr& separator, int first, int count);
// JoinRange with "\r\n".
CStr JoinLines(const StringList& list, int first, int count);

void EraseAt(int index, StringList& list);
void DropTrailingEmpty(StringList& list);

}  // namespace Tavrel
