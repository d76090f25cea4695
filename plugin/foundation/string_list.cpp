/*
 * Splits, searches and joins vectors of host strings, and drops items from them; indexes outside
 * the list are clamped or ignored.
 */
#include "string_list.h"

#include <algorithm>

namespace Tavrel {

int SplitString(StringList& list, const CStr& text, char delimiter) {
    list.clear();
    int start = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] != delimiter) continue;
        list.push_back(text.Substr(start, i - start));
        start = i + 1;
    }
    list.push_back(text.Substr(start, text.Length() - start));
    // "a,,b" split on ',' gives "a", "", "b" and returns 2; the last part is always pushed, so the
    // list is never empty.
    return static_cast<int>(list.size()) - 1;
}

StringList SplitToList(const CStr& text, char delimiter) {
    StringList list;
    SplitString(list, text, delimiter);
    return list;
}

int FindInList(int start, const StringList& list, const CStr& text) {
    for (int i = std::max(start, 0); i < static_cast<int>(list.size()); ++i)
        if (list[static_cast<std::size_t>(i)] == text) return i;
    return -1;
}

CStr JoinStrings(const StringList& list, const CStr& separator) {
    return JoinRange(list, separator, 0, static_cast<int>(list.size()));
}

CStr JoinRange(const StringList& list, const CStr& separator, int first, int count) {
    const int size = static_cast<int>(list.size());
    const int begin = std::max(first, 0);
    // The sum is formed in long long so a large count cannot overflow int; a negative first is
    // clamped to 0 for the start but still shortens the end, so first -2 with count 5 joins items
    // 0 to 2.
    const int end = count > 0 ? static_cast<int>(std::min<long long>(size, static_cast<long long>(first) + count)) : begin;
    CStr joined;
    for (int i = begin; i < end; ++i) {
        // The separator goes only between items, never before the first or after the last.
        if (i > begin) joined += separator;
        joined += list[static_cast<std::size_t>(i)];
    }
    return joined;
}

CStr JoinLines(const StringList& list, int first, int count) { return JoinRange(list, "\r\n", first, count); }

void EraseAt(int index, StringList& list) {
    // An index outside the list leaves it unchanged.
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

// Removes every trailing empty item, so a list holding only empty items ends up empty.
void DropTrailingEmpty(StringList& list) {
    while (!list.empty() && list.back().isNull()) list.pop_back();
}

}  // namespace Tavrel
