/*
 * Writes an ordered JSON value as indented text, two spaces a level, in one recursive pass that
 * appends to a single string. Arrays holding no object or array go on one line; other arrays and
 * objects put each element or member on its own line, keeping member order.
 */
#include "pretty.h"

namespace scenefile {

namespace {
// An empty array counts as flat and is written as "[]".
bool IsFlat(const ojson& v) {
    if (!v.is_array()) return false;
    for (const ojson& e : v)
        if (e.is_structured()) return false;
    return true;
}

void Put(const ojson& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (IsFlat(v)) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
        out += ']';
    } else if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += inner;
            Put(v[i], indent + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += pad + ']';
    } else if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            // The key goes through dump so that it is quoted and escaped as JSON.
            out += inner + ojson(it.key()).dump() + ": ";
            Put(it.value(), indent + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += pad + '}';
    } else {
        out += v.dump();
    }
}
}  // namespace

std::string Pretty(const ojson& value) {
    std::string out;
    Put(value, 0, out);
    return out + "\n";
}

}  // namespace scenefile
