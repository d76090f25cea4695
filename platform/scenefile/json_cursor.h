// A place in a JSON document being read: the value, the document it is in,
// and typed reads that fail with a message naming the file, the place (a
// JSON pointer) and what was expected. A scene holds millions of values and
// errors are rare, so the pointer is worked out only for a message.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "matrix3.h"
#include "maxtypes.h"

namespace scenefile {

using nlohmann::json;
using ojson = nlohmann::ordered_json;  // written documents keep their member order

// Thrown for a document that does not describe a scene; the text is the
// whole message.
// Ranges of the model's 32-bit values; times exclude the host's "negative
// infinity".
constexpr long long kIntMin = -(1LL << 31);
constexpr long long kIntMax = (1LL << 31) - 1;
constexpr long long kTimeMin = kIntMin + 1;

class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Cursor {
public:
    // The whole document, read from `file`.
    Cursor(const json& document, const std::string& file) : value_(&document), root_(&document), file_(&file) {}

    const json& Value() const { return *value_; }
    // The JSON pointer of the value ("" for the whole document).
    std::string Pointer() const;
    [[noreturn]] void Fail(const std::string& expected) const;

    // Members and elements.
    bool Has(const char* key) const;
    Cursor At(const char* key) const;  // the member, which must be present
    Cursor operator[](size_t index) const;
    size_t Size() const { return value_->size(); }

    // Checks of the value's own type.
    const Cursor& ExpectObject(std::initializer_list<const char*> allowed) const;
    const Cursor& ExpectArray() const;
    const Cursor& ExpectArray(size_t size) const;

    std::string String() const;
    bool Bool() const;
    double Number() const;
    float Float() const { return static_cast<float>(Number()); }
    // A whole number within [lo, hi].
    long long Integer(long long lo, long long hi) const;
    Point3 Point() const;           // [x, y, z]
    Quat Quaternion() const;        // [x, y, z, w]
    Matrix3 Matrix() const;         // four rows [x, y, z]
    // A 32-bit word: a number, or a text "0x..." in hexadecimal.
    unsigned long Word() const;
    Class_ID ClassId() const;       // [word, word]

    // Reads of optional members: the default when absent.
    std::string String(const char* key, const std::string& def) const { return Has(key) ? At(key).String() : def; }
    bool Bool(const char* key, bool def) const { return Has(key) ? At(key).Bool() : def; }
    float Float(const char* key, float def) const { return Has(key) ? At(key).Float() : def; }
    double Number(const char* key, double def) const { return Has(key) ? At(key).Number() : def; }
    long long Integer(const char* key, long long lo, long long hi, long long def) const {
        return Has(key) ? At(key).Integer(lo, hi) : def;
    }
    Point3 Point(const char* key, const Point3& def) const { return Has(key) ? At(key).Point() : def; }

private:
    Cursor(const json& value, const Cursor& parent) : value_(&value), root_(parent.root_), file_(parent.file_) {}
    // "the document" or the pointer, for messages.
    std::string Place() const;

    const json* value_;
    const json* root_;
    const std::string* file_;
};

// Writing: a float as the shortest decimal that reads back as the same
// float, so that a value read and written again keeps its text.
ojson Number(float f);
ojson Array(const Point3& p);
ojson Array(const Quat& q);
ojson Array(const Matrix3& m);
std::string Hex(unsigned long word);
ojson ClassIdJson(const Class_ID& id);

}  // namespace scenefile
