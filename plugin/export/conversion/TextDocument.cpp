#include "TextDocument.h"

#include <tinyxml.h>

namespace Tavrel {

namespace {

// TinyXML's own tab size, which also turns location tracking on.
constexpr int kTrackedTabSize = 4;

// The node after `node` in document order, or null at the end.
const TiXmlNode* NextInDocument(const TiXmlNode* node)
{
    if (const TiXmlNode* child = node->FirstChild())
        return child;
    for (; node; node = node->Parent())
        if (const TiXmlNode* sibling = node->NextSibling())
            return sibling;
    return nullptr;
}

} // namespace

bool LoadTextDocument(TiXmlDocument& document)
{
    document.SetTabSize(0);
    if (document.LoadFile())
        return true;
    document.SetTabSize(kTrackedTabSize);
    return document.LoadFile();
}

int LineOf(const TiXmlElement& element)
{
    // Without tracking every node stays at the first line.
    const TiXmlDocument* document = element.GetDocument();
    if (!document || document->TabSize() > 0)
        return element.Row();
    // The element's place in document order is the same in both parses.
    long place = 0;
    for (const TiXmlNode* node = document; node && node != &element; node = NextInDocument(node))
        ++place;
    TiXmlDocument tracked(document->ValueStr());
    tracked.SetTabSize(kTrackedTabSize);
    if (!tracked.LoadFile())
        return 0;
    const TiXmlNode* node = &tracked;
    for (long i = 0; node && i < place; ++i)
        node = NextInDocument(node);
    return node ? node->Row() : 0;
}

} // namespace Tavrel
