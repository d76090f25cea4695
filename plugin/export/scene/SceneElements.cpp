#include "SceneElements.h"

#include "keyed_values.h"

#include <string>

#include <tinyxml.h>

#include "text_helpers.h"

namespace Tavrel {

namespace {

void SetFloat(TiXmlElement* element, const char* name, float value) {
    element->SetAttribute(name, FloatToString(value).data());
}

TiXmlElement* AddTriple(TiXmlElement* parent, const char* name, const char* a, const char* b, const char* c,
                        float x, float y, float z) {
    TiXmlElement* element = AddElement(parent, name);
    SetFloat(element, a, x);
    SetFloat(element, b, y);
    SetFloat(element, c, z);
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
    for (size_t at; (at = text.find(terminator, from)) != std::string::npos; from = at + terminator.size()) {
        out.append(text, from, at - from);
        out += split;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

TiXmlElement* AddElement(TiXmlElement* parent, const char* name) {
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

TiXmlElement* AddNamedElement(TiXmlElement* parent, const char* elementName, const CStr& name, const CStr& id) {
    TiXmlElement* element = AddElement(parent, elementName);
    element->SetAttribute("name", name.data());
    element->SetAttribute("id", id.data());
    return element;
}

void CopySetting(TiXmlElement* element, const char* attribute, const KeyedValues& values, const CStr& key) {
    CStr value;
    if (values.Get(key, value)) element->SetAttribute(attribute, value.data());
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
    SetFloat(element, "x", x);
    SetFloat(element, "y", y);
    SetFloat(element, "z", z);
}

TiXmlElement* AddQuaternionElement(TiXmlElement* parent, Quat rotation) {
    rotation = rotation.Inverse();
    // The inverse of the identity has negative zeros; written they would read "-0".
    for (int i = 0; i < 4; ++i) rotation[i] += 0.0f;
    TiXmlElement* element = AddTriple(parent, "rotation", "qx", "qy", "qz", rotation.x, rotation.y, rotation.z);
    SetFloat(element, "qw", rotation.w);
    return element;
}

TiXmlElement* AddClippingElement(TiXmlElement* parent, float nearDistance, float farDistance) {
    TiXmlElement* element = AddElement(parent, "clipping");
    SetFloat(element, "near", nearDistance);
    SetFloat(element, "far", farDistance);
    return element;
}

TiXmlElement* AddTriangleElement(unsigned v0, unsigned v1, unsigned v2, TiXmlElement* parent) {
    TiXmlElement* element = AddElement(parent, "Tri");
    element->SetAttribute("v0", UIntToString(v0).data());
    element->SetAttribute("v1", UIntToString(v1).data());
    element->SetAttribute("v2", UIntToString(v2).data());
    return element;
}

TiXmlElement* AddRayElement(TiXmlElement* parent, float originX, float originY, float originZ, float directionX,
                            float directionY, float directionZ) {
    TiXmlElement* element = AddTriple(parent, "Ray", "originx", "originy", "originz", originX, originY, originZ);
    SetFloat(element, "directionx", directionX);
    SetFloat(element, "directiony", directionY);
    SetFloat(element, "directionz", directionZ);
    return element;
}

TiXmlElement* AddUserDataElement(TiXmlElement* parent, const CStr& text, bool asCDATA) {
    TiXmlElement* element = AddElement(parent, "userData");
    if (asCDATA) AddCDATAText(element, text);
    else element->LinkEndChild(new TiXmlText(text.str()));
    return element;
}

void AddCDATAText(TiXmlElement* element, const CStr& text) {
    auto* content = new TiXmlText(SplitCDATATerminators(text.str()));
    content->SetCDATA(true);
    element->LinkEndChild(content);
}

}  // namespace Tavrel
