/*
 * Replaces the characters XML cannot hold with U+FFFD, walking a TinyXML tree over element
 * attributes and text nodes. Each text is scanned first, so one that needs nothing is left as it
 * is.
 */
#include "XmlText.h"

#include <tinyxml.h>

namespace Tavrel {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsAllowedControl(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// U+FFFE and U+FFFF in UTF-8: EF BF BE and EF BF BF.
bool IsNonCharacterAt(const std::string& text, size_t i) {
    // All three bytes must lie inside the text; an EF BF at its very end is left as it is.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

bool NeedsMending(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && !IsAllowedControl(c)) || IsNonCharacterAt(text, i)) return true;
    }
    return false;
}

}  // namespace

std::string FitForXml(std::string text) {
    // A text that needs nothing is returned as given, without building a new string.
    if (!NeedsMending(text)) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && !IsAllowedControl(c)) {
            out += kReplacement;
        } else if (IsNonCharacterAt(text, i)) {
            out += kReplacement;
            // Skips the other two bytes of the three-byte sequence, so it becomes a single U+FFFD.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void MakeFitForXml(TiXmlNode& node) {
    if (TiXmlElement* element = node.ToElement()) {
        for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            if (NeedsMending(a->ValueStr())) a->SetValue(FitForXml(a->ValueStr()));
    } else if (TiXmlText* text = node.ToText()) {
        if (NeedsMending(text->ValueStr())) text->SetValue(FitForXml(text->ValueStr()));
    }
    // Children are mended after the node itself, one recursion level per nesting level.
    for (TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) MakeFitForXml(*child);
}

}  // namespace Tavrel
