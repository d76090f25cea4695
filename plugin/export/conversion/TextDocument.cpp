#include "TextDocument.h"

#include "XmlNestingCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>
#include <strings.h>

namespace Tavrel {

namespace {

// TinyXML's own tab size, which also turns location tracking on.
constexpr int kTrackedTabSize = 4;

// The node after node in document order, or null at the end.
const TiXmlNode* NextInDocument(const TiXmlNode* node)
{
    if (const TiXmlNode* child = node->FirstChild())
        return child;
    for (; node; node = node->Parent())
        if (const TiXmlNode* sibling = node->NextSibling())
            return sibling;
    return nullptr;
}

// The node's place in document order, which is the same in every parse of
// the same text.
long PlaceOf(const TiXmlNode& node)
{
    long place = 0;
    for (const TiXmlNode* n = node.GetDocument(); n && n != &node; n = NextInDocument(n))
        ++place;
    return place;
}

const TiXmlNode* NodeAt(const TiXmlDocument& document, long place)
{
    const TiXmlNode* node = &document;
    for (long i = 0; node && i < place; ++i)
        node = NextInDocument(node);
    return node;
}

// What the file reads as to the parser: it reads up to the first NUL and
// turns "\r\n" and a lone '\r' into '\n'.
void NormaliseAsTheParserReads(std::string& text)
{
    text.resize(std::strlen(text.c_str()));
    std::size_t out = text.find('\r');
    if (out == std::string::npos)
        return;
    for (std::size_t in = out; in < text.size();) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (++in < text.size() && text[in] == '\n')
                ++in;
        } else {
            text[out++] = text[in++];
        }
    }
    text.resize(out);
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    if (size < 0)
        return false;
    text.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(text.data(), static_cast<std::streamsize>(size)));
}

// The encoding the parser reads the root element's content in: UTF-8 after
// a byte order mark, else as the declaration before the root says.
TiXmlEncoding EncodingOfContent(const TiXmlDocument& document, std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        return TIXML_ENCODING_UTF8;
    for (const TiXmlNode* node = document.FirstChild(); node && !node->ToElement(); node = node->NextSibling()) {
        if (const TiXmlDeclaration* declaration = node->ToDeclaration()) {
            // The parser compares beginnings only.
            const char* encoding = declaration->Encoding();
            return !*encoding || strncasecmp(encoding, "UTF-8", 5) == 0 || strncasecmp(encoding, "UTF8", 4) == 0
                       ? TIXML_ENCODING_UTF8
                       : TIXML_ENCODING_LEGACY;
        }
    }
    return TIXML_ENCODING_UNKNOWN;
}

// One list item, parsed on its own from a copy of its text, which it keeps
// so that the line of an element in it can be found.
class ListItem : public TiXmlDocument
{
public:
    explicit ListItem(const std::string& name) : TiXmlDocument(name) { SetTabSize(0); }

    void Read(std::string_view text, std::size_t firstLine, TiXmlEncoding encoding)
    {
        mText.assign(text);
        mFirstLine = firstLine;
        mEncoding = encoding;
        Clear();
        Parse(mText.c_str(), nullptr, encoding);
    }

    int LineOf(const TiXmlNode& node) const
    {
        TiXmlDocument tracked;
        tracked.SetTabSize(kTrackedTabSize);
        tracked.Parse(mText.c_str(), nullptr, mEncoding);
        const TiXmlNode* same = NodeAt(tracked, PlaceOf(node));
        return same ? static_cast<int>(mFirstLine) + same->Row() - 1 : 0;
    }

    // The item's own error, placed in the whole text.
    UnreadableText PlacedError() const
    {
        TiXmlDocument tracked;
        tracked.SetTabSize(kTrackedTabSize);
        tracked.Parse(mText.c_str(), nullptr, mEncoding);
        return UnreadableText(tracked.ErrorDesc(), static_cast<int>(mFirstLine) + tracked.ErrorRow() - 1,
                              tracked.ErrorCol());
    }

private:
    std::string mText;
    std::size_t mFirstLine = 1;
    TiXmlEncoding mEncoding = TIXML_ENCODING_UNKNOWN;
};

} // namespace

UnreadableText::UnreadableText(const std::string& description, int row, int column)
    : std::runtime_error(description), row(row), column(column)
{
}

TextDocument::TextDocument(const std::string& path) : TiXmlDocument(path) {}

bool TextDocument::Load()
{
    mTooDeep.clear();
    mLists.clear();
    mListRead.clear();
    if (!ReadWholeFile(ValueStr(), mText)) {
        std::string().swap(mText);
        // Fails as the parser fails on a file it cannot read.
        return LoadFile();
    }
    NormaliseAsTheParserReads(mText);
    // A text nested deeper than any mesh or skeleton is refused before the
    // recursive parser could run out of stack on it.
    if (std::optional<std::string> tooDeep = ExcessiveXmlNestingOfText(mText)) {
        mTooDeep = *tooDeep;
        std::string().swap(mText);
        return false;
    }
    if (std::optional<TextOutline> outline = OutlineText(mText); outline && ParseOutline(*outline))
        return true;
    return ParseWhole();
}

bool TextDocument::ParseOutline(TextOutline& outline)
{
    // The outline is small: it is parsed with locations, at the lines of the text.
    Clear();
    SetTabSize(kTrackedTabSize);
    Parse(outline.text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (Error())
        return false;
    mLists = std::move(outline.lists);
    mListRead.assign(mLists.size(), false);
    std::size_t slot = 0;
    for (const TiXmlNode* node = this; node; node = NextInDocument(node)) {
        const TiXmlElement* element = node->ToElement();
        if (!element || !IsListName(element->ValueStr()))
            continue;
        // The parser saw other elements than the outline did.
        if (slot == outline.listSlots.size())
            return false;
        if (const int index = outline.listSlots[slot++]; index >= 0)
            const_cast<TiXmlElement*>(element)->SetUserData(&mLists[static_cast<std::size_t>(index)]);
    }
    if (slot != outline.listSlots.size())
        return false;
    mEncoding = EncodingOfContent(*this, mText);
    return true;
}

bool TextDocument::ParseWhole()
{
    mLists.clear();
    mListRead.clear();
    Clear();
    SetTabSize(0);
    Parse(mText.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    const bool parsed = !Error();
    if (!parsed) {
        // Again with locations, for the place of the error.
        Clear();
        SetTabSize(kTrackedTabSize);
        Parse(mText.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    }
    // The document holds all of it now.
    std::string().swap(mText);
    return parsed;
}

const ListContent* TextDocument::ListOf(const TiXmlElement& element)
{
    const void* list = element.GetUserData();
    return list && dynamic_cast<const TextDocument*>(element.GetDocument()) ? static_cast<const ListContent*>(list)
                                                                             : nullptr;
}

void TextDocument::VisitItems(const ListContent& list, const char* first,
                              const std::function<void(TiXmlElement&)>& visit)
{
    mListRead[static_cast<std::size_t>(&list - mLists.data())] = true;
    ListItem item(ValueStr());
    const std::string_view text(mText);
    std::size_t line = list.firstLine;
    std::size_t counted = list.begin;
    bool started = first == nullptr;
    const std::size_t count = list.itemStarts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = list.itemStarts[i];
        const std::size_t end = i + 1 < count ? list.itemStarts[i + 1] : list.end;
        line += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                                    text.begin() + static_cast<std::ptrdiff_t>(begin), '\n'));
        counted = begin;
        item.Read(text.substr(begin, end - begin), line, mEncoding);
        TiXmlElement* element = item.RootElement();
        if (item.Error() || !element)
            RaiseUnreadable(item);
        if (!started && std::strcmp(element->Value(), first) != 0)
            continue;
        started = true;
        visit(*element);
    }
}

void TextDocument::RaiseUnreadable(const TiXmlDocument& item)
{
    // The whole text fails where its item does, and the parser's message
    // for it is the one a load of the whole text gives.
    TiXmlDocument whole;
    whole.SetTabSize(kTrackedTabSize);
    whole.Parse(mText.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (whole.Error())
        throw UnreadableText(whole.ErrorDesc(), whole.ErrorRow(), whole.ErrorCol());
    throw static_cast<const ListItem&>(item).PlacedError();
}

void TextDocument::ReadUnreadLists()
{
    for (std::size_t i = 0; i < mLists.size(); ++i)
        if (!mListRead[i])
            VisitItems(mLists[i], nullptr, [](TiXmlElement&) {});
}

int LineOf(const TiXmlElement& element)
{
    const TiXmlDocument* document = element.GetDocument();
    if (!document)
        return 0;
    if (const ListItem* item = dynamic_cast<const ListItem*>(document))
        return item->LineOf(element);
    // An outline, or a document parsed with locations.
    if (document->TabSize() > 0)
        return element.Row();
    TiXmlDocument tracked(document->ValueStr());
    tracked.SetTabSize(kTrackedTabSize);
    if (!tracked.LoadFile())
        return 0;
    const TiXmlNode* same = NodeAt(tracked, PlaceOf(element));
    return same ? same->Row() : 0;
}

std::size_t CountChildElements(const TiXmlElement& parent)
{
    if (const ListContent* list = TextDocument::ListOf(parent))
        return list->itemStarts.size();
    std::size_t count = 0;
    for (const TiXmlElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement())
        ++count;
    return count;
}

} // namespace Tavrel
