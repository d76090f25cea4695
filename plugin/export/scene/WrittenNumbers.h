// Where every number of the scene, model, bindings and physics documents is
// written. A number that is not finite ("inf", "nan") means nothing to the
// engine or to a physics library reading the document, so it is never
// written: its attribute or element is left out, as when its source is
// missing, and it is noted against the node being written, so that the
// export's warning can name the node. Setting texts copied as stored go
// through the same gate: a text such as "inf" or "1e39" reads as a number
// that is not finite.
#pragma once

#include <initializer_list>
#include <vector>

#include "strclass.h"

class TiXmlElement;

namespace Tavrel {

// A number left out of a document, with the node it belongs to (empty for
// the scene's own elements) and where it would have gone ("plane width").
struct LeftOutNumber {
    CStr node;
    CStr where;
};

// Names the node whose elements are being written for as long as it lives;
// the node written before is named again when it ends.
class NodeBeingWritten {
public:
    explicit NodeBeingWritten(const CStr& name);
    ~NodeBeingWritten();
    NodeBeingWritten(const NodeBeingWritten&) = delete;
    NodeBeingWritten& operator=(const NodeBeingWritten&) = delete;

private:
    CStr previous_;
};

// Notes the element's attribute (or the element, for a null attribute) as
// left out, for a size that cannot be had at all.
void NoteLeftOutNumber(const char* element, const char* attribute);

// True when every value is finite; otherwise false, with the element's
// attribute (or the element, for a null attribute) noted as left out.
bool IsWritableNumber(float value, const char* element, const char* attribute);
bool AreWritableNumbers(std::initializer_list<float> values, const char* element);

// Sets the attribute to the number (six significant digits) when it is finite.
void SetNumberAttribute(TiXmlElement* element, const char* attribute, float value);

// True when the text, blanks around it aside, is a number that a float
// cannot hold finite: "inf", "-Infinity", "nan", "1e39".
bool ReadsAsNonFiniteNumber(const CStr& text);
// Sets the attribute to the text as stored, unless the text reads as a
// number that is not finite.
void SetSettingAttribute(TiXmlElement* element, const char* attribute, const CStr& text);

// The numbers left out since the last call, each node and place once, in
// the order first found.
std::vector<LeftOutNumber> TakeLeftOutNumbers();

}  // namespace Tavrel
