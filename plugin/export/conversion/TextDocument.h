#pragma once

// The mesh and skeleton texts as TinyXML documents. A mesh text parsed whole
// takes some eleven times its size in parser nodes, and a large one spends
// most of its time having the system hand that heap its pages. So the
// document holds the text's outline, and the items of its long lists (faces,
// vertices, key frames, ...) are parsed one at a time as the reader reaches
// them; a text the outline cannot follow is parsed whole. Either way the
// reader sees the same elements through ForEachChildElement and
// CountChildElements.
//
// Large texts also load markedly faster without location tracking, so whole
// texts and list items are parsed without it; errors are rare, and the line
// of an element that an error names is found again by parsing a second time.

#include "TextOutline.h"

#include <tinyxml.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {

// Raised while reading when a list item, parsed only once it is reached, is
// no XML: the text was never a document. Holds the parser's error for the
// whole text.
class UnreadableText : public std::runtime_error
{
public:
    UnreadableText(const std::string& description, int row, int column);
    int row;
    int column;
};

class TextDocument : public TiXmlDocument
{
public:
    // A document to be loaded from the file at path (its value).
    explicit TextDocument(const std::string& path);
    // Its elements point into its own lists.
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    // Loads the file. False when it cannot be read or is no XML, with the
    // parser's error (ErrorDesc, ErrorRow, ErrorCol), or when it is nested
    // deeper than the parser's stack takes, with TooDeep saying why.
    bool Load();
    const std::string& TooDeep() const { return mTooDeep; }

    // Parses the lists no reader went through, so that a text is refused
    // for a malformed part whether or not its reader needs it. Raises
    // UnreadableText.
    void ReadUnreadLists();

    // The list whose items element holds, when element belongs to the
    // outline of a TextDocument; null otherwise.
    static const ListContent* ListOf(const TiXmlElement& element);
    // Visits every item of list from the first named first (any, when null).
    void VisitItems(const ListContent& list, const char* first, const std::function<void(TiXmlElement&)>& visit);

private:
    bool ParseOutline(TextOutline& outline);
    bool ParseWhole();
    std::string_view Text() const { return std::string_view(mText.get(), mSize); }
    void ReleaseText();

    // The text the items are parsed from, as the parser would read the
    // file: line ends made '\n', cut at a NUL, and a NUL after it.
    std::unique_ptr<char[]> mText;
    std::size_t mSize = 0;
    std::vector<ListContent> mLists;
    std::vector<bool> mListRead;
    TiXmlEncoding mEncoding = TIXML_ENCODING_UNKNOWN;
    std::string mTooDeep;
};

// The line (from 1) of the element in the file of its document; 0 when the
// file no longer parses.
int LineOf(const TiXmlElement& element);

// The number of child elements, whatever their names.
std::size_t CountChildElements(const TiXmlElement& parent);

// Visits the child elements of parent from the first named first (every
// one, when first is null), as TinyXML's FirstChildElement(first) followed by
// NextSiblingElement() would. An item of a list lives only while it is
// visited.
template <typename Visit> void ForEachChildElement(TiXmlElement& parent, const char* first, Visit&& visit)
{
    if (const ListContent* list = TextDocument::ListOf(parent)) {
        static_cast<TextDocument*>(parent.GetDocument())->VisitItems(*list, first, std::ref(visit));
        return;
    }
    for (TiXmlElement* e = first ? parent.FirstChildElement(first) : parent.FirstChildElement(); e;
         e = e->NextSiblingElement())
        visit(*e);
}

} // namespace Tavrel
