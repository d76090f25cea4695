/*
 * Builds the small TinyXML elements that the scene writers repeat. Each Add function goes through
 * AddElement, which appends a new child after the parent's existing children and returns it for
 * attributes. Functions that write floats first pass every value to AreWritableNumbers. When any
 * value is rejected they create nothing and return null, and SetVectorAttributes and
 * SetPlaneAttributes set nothing. Text goes in as escaped text, or as CDATA after
 * SplitCDATATerminators has made it fit inside a section.
 */
#include "SceneElements.h"

#include "keyed_values.h"

#include <string>

#include <tinyxml.h>

#include "WrittenNumbers.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

// A vector, colour or turn is whole or not written at all: a reader would
// take a missing component as 0.
TiXmlElement* AddTriple(TiXmlElement* parent, const char* name, const char* a, const char* b, const char* c,
                        float x, float y, float z) {
    // The check comes before the element is created, so a rejected triple leaves the parent
    // unchanged and the caller gets null instead of an element with missing components.
    if (!AreWritableNumbers({x, y, z}, name)) return nullptr;
    TiXmlElement* element = AddElement(parent, name);
    SetNumberAttribute(element, a, x);
    SetNumberAttribute(element, b, y);
    SetNumberAttribute(element, c, z);
    return element;
}

// TinyXML writes a CDATA text between "<![CDATA[" and "]]>" as it stands.
// Ending the section before each ">" of a "]]>" and opening the next one
// there keeps every byte of the text and the document well-formed.
std::string SplitCDATATerminators(const std::string& text) {
    static const std::string terminator = "]]>";
    static const std::string split = "]]]]><![CDATA[>";
    std::string out;
    size_t from = 0;
    // Each match moves `from` past the whole "]]>". For "a]]>b" the output is "a]]]]><![CDATA[>b",
    // which is written as "<![CDATA[a]]]]><![CDATA[>b]]>". The first section holds "a]]" and the
    // second ">b".
    for (size_t at; (at = text.find(terminator, from)) != std::string::npos; from = at + terminator.size()) {
        out.append(text, from, at - from);
        out += split;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

TiXmlElement* AddElement(TiXmlElement* parent, const char* name) {
    // LinkEndChild gives the parent ownership of the new element, so callers never delete what
    // these functions return.
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

TiXmlElement* AddNamedElement(TiXmlElement* parent, const char* elementName, const CStr& name, const CStr& id) {
    TiXmlElement* element = AddElement(parent, elementName);
    // The "name" attribute is set before "id", so they appear in that order in the output.
    element->SetAttribute("name", name.data());
    element->SetAttribute("id", id.data());
    return element;
}

void CopySetting(TiXmlElement* element, const char* attribute, const KeyedValues& values, const CStr& key) {
    CStr value;
    // When the key is absent, the element gets no attribute at all rather than an empty one.
    if (values.Get(key, value)) SetSettingAttribute(element, attribute, value);
}

TiXmlElement* AddColourElement(TiXmlElement* parent, const char* name, float r, float g, float b) {
    return AddTriple(parent, name, "r", "g", "b", r, g, b);
}

TiXmlElement* AddDiffuseColourElement(TiXmlElement* parent, float r, float g, float b) {
    return AddColourElement(parent, "colourDiffuse", r, g, b);
}

TiXmlElement* AddVectorElement(TiXmlElement* parent, const char* name, float x, float y, float z) {
    return AddTriple(parent, name, "x", "y", "z", x, y, z);
}

void SetVectorAttributes(TiXmlElement* element, float x, float y, float z) {
    // This sets attributes on an existing element, so the element's own tag name is the label for
    // the check. A rejected vector leaves all three attributes unset.
    if (!AreWritableNumbers({x, y, z}, element->Value())) return;
    SetNumberAttribute(element, "x", x);
    SetNumberAttribute(element, "y", y);
    SetNumberAttribute(element, "z", z);
}

TiXmlElement* AddQuaternionElement(TiXmlElement* parent, Quat rotation) {
    rotation = rotation.Inverse();
    // The inverse of the identity has negative zeros; written they would read "-0".
    for (int i = 0; i < 4; ++i) rotation[i] += 0.0f;
    // All four components are checked here because AddTriple checks only qx, qy and qz. Once this
    // passes, AddTriple cannot return null, so the element used for "qw" below exists.
    if (!AreWritableNumbers({rotation.x, rotation.y, rotation.z, rotation.w}, "rotation")) return nullptr;
    TiXmlElement* element = AddTriple(parent, "rotation", "qx", "qy", "qz", rotation.x, rotation.y, rotation.z);
    SetNumberAttribute(element, "qw", rotation.w);
    return element;
}

TiXmlElement* AddClippingElement(TiXmlElement* parent, float nearDistance, float farDistance) {
    if (!AreWritableNumbers({nearDistance, farDistance}, "clipping")) return nullptr;
    TiXmlElement* element = AddElement(parent, "clipping");
    SetNumberAttribute(element, "near", nearDistance);
    SetNumberAttribute(element, "far", farDistance);
    return element;
}

// Unsigned indices are always finite, so no check is needed here. Note that `parent` comes last in
// this signature.
TiXmlElement* AddTriangleElement(unsigned v0, unsigned v1, unsigned v2, TiXmlElement* parent) {
    TiXmlElement* element = AddElement(parent, "Tri");
    element->SetAttribute("v0", UIntToString(v0).data());
    element->SetAttribute("v1", UIntToString(v1).data());
    element->SetAttribute("v2", UIntToString(v2).data());
    return element;
}

TiXmlElement* AddRayElement(TiXmlElement* parent, float originX, float originY, float originZ, float directionX,
                            float directionY, float directionZ) {
    // All six numbers are checked before anything is added, so that the direction is never dropped
    // after the origin has been written.
    if (!AreWritableNumbers({originX, originY, originZ, directionX, directionY, directionZ}, "Ray")) return nullptr;
    TiXmlElement* element = AddTriple(parent, "Ray", "originx", "originy", "originz", originX, originY, originZ);
    SetNumberAttribute(element, "directionx", directionX);
    SetNumberAttribute(element, "directiony", directionY);
    SetNumberAttribute(element, "directionz", directionZ);
    return element;
}

TiXmlElement* AddUserDataElement(TiXmlElement* parent, const CStr& text, bool asCDATA) {
    TiXmlElement* element = AddElement(parent, "userData");
    // Escaped text is used otherwise, which TinyXML writes with its own entity escaping.
    if (asCDATA) AddCDATAText(element, text);
    else element->LinkEndChild(new TiXmlText(text.str()));
    return element;
}

void AddCDATAText(TiXmlElement* element, const CStr& text) {
    // The split has to happen before SetCDATA, because TinyXML writes a CDATA node's text exactly
    // as it stands.
    auto* content = new TiXmlText(SplitCDATATerminators(text.str()));
    content->SetCDATA(true);
    element->LinkEndChild(content);
}

}  // namespace Tavrel
