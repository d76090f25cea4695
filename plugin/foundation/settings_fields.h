// Tables that tie settings keys to the text fields of a record, shared by the
// records' readers, writers and default-clearing passes.
#pragma once

#include <cstddef>

#include "settings_lines.h"
#include "strclass.h"
#include "text_helpers.h"

namespace Tavrel {

template <class Record>
struct TextField {
    const CStr* key;
    CStr Record::*field;
};

// A field whose value is emptied when it equals `value`, ignoring case.
template <class Record>
struct DefaultText {
    CStr Record::*field;
    const CStr* value;
};

// Stores `value` in the field whose key equals `key` ignoring case.
template <class Record, std::size_t N>
bool ReadTextField(const TextField<Record> (&fields)[N], Record& record, const CStr& key, const CStr& value) {
    for (const TextField<Record>& entry : fields) {
        if (!EqualsNoCase(key, *entry.key)) continue;
        record.*entry.field = value;
        return true;
    }
    return false;
}

// One settings line per field that is set, in table order.
template <class Record, std::size_t N>
void WriteTextFields(const TextField<Record> (&fields)[N], const Record& record, CStr& out, const CStr& lineEnd) {
    for (const TextField<Record>& entry : fields) {
        const CStr& value = record.*entry.field;
        if (!value.isNull()) AppendKeyValueLine(out, *entry.key, value, lineEnd);
    }
}

template <class Record, std::size_t N>
void ClearDefaultTexts(const DefaultText<Record> (&defaults)[N], Record& record) {
    for (const DefaultText<Record>& entry : defaults)
        if (EqualsNoCase(record.*entry.field, *entry.value)) record.*entry.field = CStr();
}

}  // namespace Tavrel
