// Texts that go into the export's XML documents. XML cannot hold every
// character a host name or user text may carry: control characters other
// than tab, line feed and carriage return, and U+FFFE and U+FFFF, are not
// allowed even as character references. Such texts are mended before a
// document is written, so that every document the export writes stays
// well-formed. (A CDATA text's "]]>" is split where the text is made.)
#pragma once

#include <string>

class TiXmlNode;

namespace Tavrel {

// `text` with every character XML cannot hold replaced by U+FFFD, the
// replacement character.
std::string FitForXml(std::string text);

// Mends every attribute value and text below `node`, the node included.
void MakeFitForXml(TiXmlNode& node);

}  // namespace Tavrel
