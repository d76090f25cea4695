// The small element shapes that the scene, model and physics documents
// repeat. Each function creates the element, sets its attributes in the
// order shown, appends it as the parent's last child and returns it.
// Numbers are formatted through WrittenNumbers.h (six significant digits),
// never by TinyXML; an element whose numbers are not all finite is left out
// and the function returns null.
#pragma once

#include "quat.h"
#include "strclass.h"

class TiXmlElement;

namespace Tavrel {

class KeyedValues;

// "r", "g", "b".
TiXmlElement* AddColourElement(TiXmlElement* parent, const char* name, float r, float g, float b);
// "colourDiffuse" with "r", "g", "b".
TiXmlElement* AddDiffuseColourElement(TiXmlElement* parent, float r, float g, float b);
// "x", "y", "z".
TiXmlElement* AddVectorElement(TiXmlElement* parent, const char* name, float x, float y, float z);
void SetVectorAttributes(TiXmlElement* element, float x, float y, float z);
// "rotation" with "qx", "qy", "qz", "qw" of the inverse of the host's
// rotation: the engine's quaternions turn the other way round.
TiXmlElement* AddQuaternionElement(TiXmlElement* parent, Quat rotation);
// "clipping" with "near", "far".
TiXmlElement* AddClippingElement(TiXmlElement* parent, float nearDistance, float farDistance);
// "Tri" with "v0", "v1", "v2".
TiXmlElement* AddTriangleElement(unsigned v0, unsigned v1, unsigned v2, TiXmlElement* parent);
// "Ray" with its origin and direction.
TiXmlElement* AddRayElement(TiXmlElement* parent, float originX, float originY, float originZ, float directionX,
                            float directionY, float directionZ);
// "userData" holding the text, as CDATA or as escaped text. A "]]>" inside
// the text is split across two adjacent CDATA sections, so any text keeps
// the document well-formed.
TiXmlElement* AddUserDataElement(TiXmlElement* parent, const CStr& text, bool asCDATA);
// Appends the text to the element as CDATA, split the same way.
void AddCDATAText(TiXmlElement* element, const CStr& text);

// Appends a new element of that name to the parent.
TiXmlElement* AddElement(TiXmlElement* parent, const char* name);
// Appends a new element with "name" and "id" attributes.
TiXmlElement* AddNamedElement(TiXmlElement* parent, const char* elementName, const CStr& name, const CStr& id);
// Sets the attribute to the setting's stored text when the setting is present;
// an absent setting, or one that reads as a number that is not finite,
// leaves the attribute out.
void CopySetting(TiXmlElement* element, const char* attribute, const KeyedValues& values, const CStr& key);

}  // namespace Tavrel
