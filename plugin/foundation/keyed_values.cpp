/*
 * Turns settings text into an ordered list of key/value entries and finds them by their
 * lower-cased key. Parse hands each line to ParseKeyValueLine and passes each pair it accepts to
 * Set, which overwrites a matching entry or appends a new one. Get, Has and Set all find entries
 * through the same linear IndexOf scan.
 */
#include "keyed_values.h"

#include "settings_lines.h"

namespace Tavrel {

namespace {

CStr Lowered(const CStr& text) {
    CStr lower(text);
    lower.toLower();
    return lower;
}

}  // namespace

void KeyedValues::Parse(const CStr& text) {
    CStr key, value;
    int line = 0;
    // The line parser sets `next` to where the following line starts, and `line` grows on every
    // pass, so lines the parser rejects still advance the numbering.
    for (int p = 0, next = 0; p < text.Length(); p = next, ++line)
        if (ParseKeyValueLine(text, p, next, key, value, false)) Set(key, value, line);
}

int KeyedValues::IndexOf(const CStr& key) const {
    const CStr lower = Lowered(key);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].lowerKey == lower) return static_cast<int>(i);
    return -1;
}

bool KeyedValues::Has(const CStr& key) const { return IndexOf(key) >= 0; }

bool KeyedValues::Get(const CStr& key, CStr& value) const {
    const int index = IndexOf(key);
    if (index < 0) return false;
    value = entries[static_cast<std::size_t>(index)].value;
    return true;
}

void KeyedValues::Set(const CStr& key, const CStr& value, int line) {
    const int index = IndexOf(key);
    if (index >= 0)
        entries[static_cast<std::size_t>(index)].value = value;
    else
        entries.push_back({Lowered(key), key, value, line});
}

}  // namespace Tavrel
