// Reading back what the scene writers produce.
#pragma once

#include <string>

#include <tinyxml.h>

namespace testxml {

// The element printed as TinyXML saves it.
inline std::string Print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return printer.Str();
}

// The concatenated text content of an element, CDATA sections included.
inline std::string TextOf(const TiXmlElement* element) {
    std::string text;
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const TiXmlText* part = child->ToText()) text += part->Value();
    return text;
}

inline std::string Attribute(const TiXmlElement* element, const char* name) {
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "<absent>";
}

}  // namespace testxml
