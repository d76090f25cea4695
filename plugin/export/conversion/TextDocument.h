#pragma once

// The mesh and skeleton texts as TinyXML documents. A large text loads
// markedly faster without location tracking, so documents are loaded without
// it; errors are rare, and the line of an element that an error names is
// found again by parsing the file a second time.

class TiXmlDocument;
class TiXmlElement;

namespace Tavrel {

// Loads the file that the document is named after (its value), without
// location tracking. When the load fails, the file is parsed again with
// tracking, so that ErrorRow and ErrorCol name the place of the error.
bool LoadTextDocument(TiXmlDocument& document);

// The line (from 1) of the element in the file of its document: its own row
// when the document tracked locations, otherwise the row of the same element
// in the file parsed again; 0 when the file no longer parses.
int LineOf(const TiXmlElement& element);

} // namespace Tavrel
