/*
 * Keeps a list of numbers that could not be written during one export, each tagged with the node
 * named by the innermost live NodeBeingWritten. Every numeric or setting attribute goes through a
 * finiteness test first. A writer that rejects a value calls NoteLeftOutNumber, which records each
 * node and place once. The export later drains the list with TakeLeftOutNumbers, which also leaves
 * it empty for the next run.
 */
#include "WrittenNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "number_text.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

// The export runs on the host's main thread, one at a time.
CStr& CurrentNode() {
    // A function-local static is built on first use, so no static initialisation order matters; it
    // stays empty until a NodeBeingWritten names a node.
    static CStr name;
    return name;
}

std::vector<LeftOutNumber>& LeftOut() {
    static std::vector<LeftOutNumber> numbers;
    return numbers;
}

}  // namespace

void NoteLeftOutNumber(const char* element, const char* attribute) {
    CStr where(element ? element : "");
    if (attribute) where += CStr(" ") + attribute;
    std::vector<LeftOutNumber>& numbers = LeftOut();
    const CStr& node = CurrentNode();
    // A mesh of a thousand vertices out of range is one line of the warning.
    const bool known = std::any_of(numbers.begin(), numbers.end(), [&](const LeftOutNumber& n) {
        return n.node == node && n.where == where;
    });
    if (!known) numbers.push_back({node, where});
}

namespace {

const char* ElementName(const TiXmlElement* element) { return element ? element->Value() : ""; }

}  // namespace

// The outer name is saved before it is replaced, so nested scopes give the names back in reverse
// order when they end.
NodeBeingWritten::NodeBeingWritten(const CStr& name) : previous_(CurrentNode()) { CurrentNode() = name; }

NodeBeingWritten::~NodeBeingWritten() { CurrentNode() = previous_; }

bool IsWritableNumber(float value, const char* element, const char* attribute) {
    if (std::isfinite(value)) return true;
    NoteLeftOutNumber(element, attribute);
    return false;
}

bool AreWritableNumbers(std::initializer_list<float> values, const char* element) {
    if (std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) return true;
    NoteLeftOutNumber(element, nullptr);
    return false;
}

void SetNumberAttribute(TiXmlElement* element, const char* attribute, float value) {
    if (IsWritableNumber(value, ElementName(element), attribute))
        element->SetAttribute(attribute, FloatToString(value).data());
}

bool ReadsAsNonFiniteNumber(const CStr& text) {
    const std::string trimmed = Trimmed(text).str();
    if (trimmed.empty()) return false;
    // Only a text that is wholly a number counts: "1e39m" leaves characters unread and is written
    // as stored.
    std::size_t used = 0;
    const double value = ReadLeadingDouble(trimmed.data(), trimmed.size(), &used);
    if (used != trimmed.size()) return false;
    // A reader of the document takes the number as a float.
    return !std::isfinite(ClampToFloat(value));
}

void SetSettingAttribute(TiXmlElement* element, const char* attribute, const CStr& text) {
    if (ReadsAsNonFiniteNumber(text)) {
        NoteLeftOutNumber(ElementName(element), attribute);
        return;
    }
    element->SetAttribute(attribute, text.data());
}

std::vector<LeftOutNumber> TakeLeftOutNumbers() {
    std::vector<LeftOutNumber> numbers;
    // Swapping hands the collected list to the caller and leaves the shared one empty.
    numbers.swap(LeftOut());
    return numbers;
}

}  // namespace Tavrel
