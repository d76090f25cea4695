/*
 * Implements the cursor's typed reads over an nlohmann::json tree, and the writer's helpers that
 * turn floats, points, quaternions, matrices and class IDs into ordered JSON. Each read checks the
 * value's type and range, and otherwise throws SceneFileError through Fail, whose message joins
 * the file name, the place and a description of the value found. The place is found by searching
 * the whole tree from the root for the value's address, so it costs only when an error is
 * reported. Child cursors share their parent's root and file pointers, so the document and the
 * file name must outlive every cursor.
 */
#include "json_cursor.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace scenefile {

namespace {
// JSON pointer escaping of a member name.
std::string Escape(const std::string& key) {
    // Each character is replaced on its own, so "a/b~" becomes "a~1b~0".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string Found(const json& v) {
    // Strings, numbers and booleans are shown as their JSON text, cut to 37 characters plus "..."
    // once longer than 40; null and structured values are described instead.
    if (v.is_primitive() && !v.is_null()) {
        std::string text = v.dump();
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array:
        if (v.empty()) return "an empty array";
        return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " element" : " elements");
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "an unknown value";
    }
}

// The JSON pointer of `target` within `root`, by a search in document order
// (with a stack of its own: documents may nest deeply).
std::string PointerTo(const json& root, const json* target) {
    // One level of the search: the member or element to visit next, its position within an array,
    // and the length of the path up to this level.
    struct Frame {
        const json* value;
        json::const_iterator next;
        size_t index;
        size_t pathLength;
    };
    std::string path;
    std::vector<Frame> stack;
    auto enter = [&](const json& v) {
        if (v.is_structured()) stack.push_back({&v, v.cbegin(), 0, path.size()});
    };
    if (&root == target) return path;
    enter(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            continue;
        }
        // Cutting back to this level's own path drops whatever the previous sibling and its
        // children appended.
        path.resize(top.pathLength);
        path += "/" + (top.value->is_object() ? Escape(top.next.key()) : std::to_string(top.index));
        const json& child = *top.next;
        ++top.next;
        ++top.index;
        if (&child == target) return path;
        enter(child);
    }
    return std::string();
}
}  // namespace

std::string Cursor::Pointer() const { return PointerTo(*root_, value_); }

std::string Cursor::Place() const {
    std::string pointer = Pointer();
    return pointer.empty() ? "the document" : pointer;
}

void Cursor::Fail(const std::string& expected) const {
    throw SceneFileError(*file_ + ": at " + Place() + ": expected " + expected + ", found " + Found(*value_));
}

bool Cursor::Has(const char* key) const { return value_->is_object() && value_->contains(key); }

Cursor Cursor::At(const char* key) const {
    if (!value_->is_object()) Fail("an object");
    auto it = value_->find(key);
    if (it == value_->end()) {
        throw SceneFileError(*file_ + ": at " + Place() + ": expected a member \"" + key + "\"");
    }
    return Cursor(*it, *this);
}

// No bounds check here: callers such as Point establish the length with ExpectArray first.
Cursor Cursor::operator[](size_t index) const { return Cursor((*value_)[index], *this); }

const Cursor& Cursor::ExpectObject(std::initializer_list<const char*> allowed) const {
    if (!value_->is_object()) Fail("an object");
    // Every member must be one of `allowed`; the error points at the offending member itself and
    // lists the accepted names.
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        std::string list;
        for (const char* name : allowed) {
            known = known || it.key() == name;
            list += list.empty() ? "" : ", ";
            list += std::string("\"") + name + "\"";
        }
        if (!known)
            throw SceneFileError(*file_ + ": at " + Pointer() + "/" + Escape(it.key()) + ": expected one of the members " +
                                 list + ", found an unknown member");
    }
    return *this;
}

const Cursor& Cursor::ExpectArray() const {
    if (!value_->is_array()) Fail("an array");
    return *this;
}

const Cursor& Cursor::ExpectArray(size_t size) const {
    if (!value_->is_array() || value_->size() != size) Fail("an array of " + std::to_string(size) + " elements");
    return *this;
}

std::string Cursor::String() const {
    if (!value_->is_string()) Fail("a text");
    return value_->get<std::string>();
}

bool Cursor::Bool() const {
    if (!value_->is_boolean()) Fail("true or false");
    return value_->get<bool>();
}

double Cursor::Number() const {
    if (!value_->is_number()) Fail("a number");
    double d = value_->get<double>();
    // Rejecting infinities, NaN and magnitudes past 3.4e38 keeps Float's narrowing to float
    // finite.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail("a number within the range of a float");
    return d;
}

long long Cursor::Integer(long long lo, long long hi) const {
    std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!value_->is_number_integer()) Fail(range);
    // An unsigned value too large for long long is clamped to 2^62 rather than cast, so 2^63
    // becomes 2^62 and then fails the range check instead of wrapping negative.
    long long v = value_->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                     value_->get<unsigned long long>(), 1ULL << 62))
                                               : value_->get<long long>();
    if (v < lo || v > hi) Fail(range);
    return v;
}

Point3 Cursor::Point() const {
    ExpectArray(3);
    return Point3((*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float());
}

Quat Cursor::Quaternion() const {
    ExpectArray(4);
    return Quat((*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float(), (*this)[3].Float());
}

Matrix3 Cursor::Matrix() const {
    ExpectArray(4);
    // Each row is read through its own cursor, so an error names the element, such as .../3/1.
    return Matrix3((*this)[0].Point(), (*this)[1].Point(), (*this)[2].Point(), (*this)[3].Point());
}

unsigned long Cursor::Word() const {
    const char* expected = "a 32-bit word (a number or a text \"0x...\")";
    // A number takes the ordinary integer path, limited to 0 through 0xFFFFFFFF.
    if (value_->is_number_integer()) return static_cast<unsigned long>(Integer(0, 0xFFFFFFFFLL));
    if (!value_->is_string()) Fail(expected);
    std::string s = value_->get<std::string>();
    // The text must be "0x" or "0X" followed by one to eight characters, all of which must be hex
    // digits; from_chars parses only the part after the prefix, so "0x1f" gives 31 and "0x1g"
    // fails.
    if (s.size() < 3 || s.size() > 10 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) Fail(expected);
    unsigned long word = 0;
    auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), word, 16);
    if (ec != std::errc() || end != s.data() + s.size()) Fail(expected);
    return word;
}

Class_ID Cursor::ClassId() const {
    ExpectArray(2);
    return Class_ID(static_cast<ULONG_ID>((*this)[0].Word()), static_cast<ULONG_ID>((*this)[1].Word()));
}

ojson Number(float f) {
    // Whole floats below 1e15 are written as integers, so 2.0f appears as 2.
    if (f == 0) return 0;  // also -0
    if (std::floor(f) == f && std::fabs(f) < 1e15f) return static_cast<long long>(f);
    // The double nearest the float's shortest text, so the file shows that
    // text; both conversions are the locale-free ones, since a scene file
    // must read the same under any locale the host runs in.
    char buf[32];
    // For 0.1f this gives the text "0.1" and the double 0.1, which dumps as 0.1 rather than the
    // float's exact value 0.100000001490116...; if either conversion fails, the float is widened
    // as is.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = 0;
    if (ec != std::errc() || std::from_chars(buf, end, shortest).ec != std::errc()) return static_cast<double>(f);
    return shortest;
}

ojson Array(const Point3& p) { return ojson::array({Number(p.x), Number(p.y), Number(p.z)}); }

ojson Array(const Quat& q) { return ojson::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)}); }

ojson Array(const Matrix3& m) { return ojson::array({Array(m[0]), Array(m[1]), Array(m[2]), Array(m[3])}); }

std::string Hex(unsigned long word) {
    char buf[16];
    // Lowercase hex with no leading zeros, so 31 gives "0x1f"; sixteen characters hold every digit
    // of an unsigned long of up to 64 bits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, word, 16);
    (void)ec;
    return "0x" + std::string(buf, end);
}

// Each part is written as a "0x..." text, the form Word reads back.
ojson ClassIdJson(const Class_ID& id) { return ojson::array({Hex(id.PartA()), Hex(id.PartB())}); }

}  // namespace scenefile
