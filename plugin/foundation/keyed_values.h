// The settings of a text, in the order they first appear, looked up ignoring
// the case of their keys.
#pragma once

#include <vector>

#include "strclass.h"

namespace Tavrel {

struct KeyedValue {
    CStr lowerKey;  // the key lower-cased; every look-up compares this
    CStr key;       // the key as written in the text
    CStr value;
    int line = 0;   // zero-based line of the text that first set the key
};

class KeyedValues {
public:
    KeyedValues() = default;
    explicit KeyedValues(const CStr& text) { Parse(text); }
    virtual ~KeyedValues() = default;

    // Adds the settings lines of `text`; existing entries stay. Every physical
    // line, blank and comment lines included, counts for the line numbers.
    void Parse(const CStr& text);

    bool Has(const CStr& key) const;
    // The value of `key`; false, with `value` left as it was, when absent.
    // Callers preset `value` with their default.
    bool Get(const CStr& key, CStr& value) const;
    // Replaces the value of an existing key (its spelling and line stay those
    // of the first occurrence), or appends a new entry.
    void Set(const CStr& key, const CStr& value, int line);

    std::vector<KeyedValue> entries;

private:
    int IndexOf(const CStr& key) const;  // -1 when absent
};

}  // namespace Tavrel
