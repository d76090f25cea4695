#include "TextDocument.h"

#include "FileReading.h"
#include "XmlNestingCheck.h"

#include <algorithm>
#include <cstring>
#include <memory>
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
// turns "\r\n" and a lone '\r' into '\n'. Gives the new size.
std::size_t NormaliseAsTheParserReads(char* text)
{
    const char* const end = text + std::strlen(text);
    char* out = static_cast<char*>(std::memchr(text, '\r', static_cast<std::size_t>(end - text)));
    if (!out)
        return static_cast<std::size_t>(end - text);
    // From one '\r' to the next, the text between moves down at once.
    for (const char* in = out; in < end;) {
        *out++ = '\n';
        if (++in < end && *in == '\n')
            ++in;
        const void* next = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
        const char* run = next ? static_cast<const char*>(next) : end;
        std::memmove(out, in, static_cast<std::size_t>(run - in));
        out += run - in;
        in = run;
    }
    *out = '\0';
    return static_cast<std::size_t>(out - text);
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

// One list item, parsed on its own where it stands in the whole text, whose
// character after the item is made a NUL for as long as the parser reads.
class ListItem : public TiXmlDocument
{
public:
    ListItem(const std::string& name, char* whole, const ListContent& list, TiXmlEncoding encoding)
        : TiXmlDocument(name), mWhole(whole), mList(list), mEncoding(encoding)
    {
        SetTabSize(0);
    }

    // Parses the item that runs from begin to end in the whole text.
    void Read(std::size_t begin, std::size_t end)
    {
        mBegin = begin;
        mEnd = end;
        Clear();
        ParseItem(*this);
    }

    int LineOf(const TiXmlNode& node) const
    {
        TiXmlDocument tracked;
        tracked.SetTabSize(kTrackedTabSize);
        ParseItem(tracked);
        const TiXmlNode* same = NodeAt(tracked, PlaceOf(node));
        return same ? FirstLine() + same->Row() - 1 : 0;
    }

    // The item's own error, placed in the whole text.
    UnreadableText PlacedError() const
    {
        TiXmlDocument tracked;
        tracked.SetTabSize(kTrackedTabSize);
        ParseItem(tracked);
        return UnreadableText(tracked.ErrorDesc(), FirstLine() + tracked.ErrorRow() - 1, tracked.ErrorCol());
    }

private:
    // The whole text ends in a NUL of its own, so the character after any
    // item may be borrowed.
    void ParseItem(TiXmlDocument& into) const
    {
        struct Borrowed {
            char* at;
            char kept;
            explicit Borrowed(char* c) : at(c), kept(*c) { *c = '\0'; }
            ~Borrowed() { *at = kept; }
        } end(mWhole + mEnd);
        into.Parse(mWhole + mBegin, nullptr, mEncoding);
    }

    // Counted only when asked for: an error's place is all that needs it.
    int FirstLine() const
    {
        return static_cast<int>(mList.firstLine) +
               static_cast<int>(std::count(mWhole + mList.begin, mWhole + mBegin, '\n'));
    }

    char* mWhole;
    const ListContent& mList;
    TiXmlEncoding mEncoding;
    std::size_t mBegin = 0;
    std::size_t mEnd = 0;
};

// The whole text fails where its item does, and the parser's message for it
// is the one a load of the whole text gives.
[[noreturn]] void RaiseUnreadable(const char* text, const ListItem& item)
{
    TiXmlDocument whole;
    whole.SetTabSize(kTrackedTabSize);
    whole.Parse(text, nullptr, TIXML_ENCODING_UNKNOWN);
    if (whole.Error())
        throw UnreadableText(whole.ErrorDesc(), whole.ErrorRow(), whole.ErrorCol());
    throw item.PlacedError();
}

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
    if (!ReadWholeFile(ValueStr(), mText, mSize)) {
        ReleaseText();
        // The parser's own error for a file it cannot open.
        SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    mSize = NormaliseAsTheParserReads(mText.get());
    if (std::optional<TextOutline> outline = OutlineText(Text(), kMaxXmlNesting); outline && ParseOutline(*outline))
        return true;
    // A text nested deeper than any mesh or skeleton is refused before the
    // recursive parser could run out of stack on it.
    if (std::optional<std::string> tooDeep = ExcessiveXmlNesting(Text())) {
        mTooDeep = *tooDeep;
        ReleaseText();
        return false;
    }
    return ParseWhole();
}

void TextDocument::ReleaseText()
{
    mText.reset();
    mSize = 0;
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
    mEncoding = EncodingOfContent(*this, Text());
    return true;
}

bool TextDocument::ParseWhole()
{
    mLists.clear();
    mListRead.clear();
    Clear();
    SetTabSize(0);
    Parse(mText.get(), nullptr, TIXML_ENCODING_UNKNOWN);
    const bool parsed = !Error();
    if (!parsed) {
        // Again with locations, for the place of the error.
        Clear();
        SetTabSize(kTrackedTabSize);
        Parse(mText.get(), nullptr, TIXML_ENCODING_UNKNOWN);
    }
    // The document holds all of it now.
    ReleaseText();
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
    ListItem item(ValueStr(), mText.get(), list, mEncoding);
    bool started = first == nullptr;
    const std::size_t count = list.itemStarts.size();
    for (std::size_t i = 0; i < count; ++i) {
        item.Read(list.itemStarts[i], i + 1 < count ? list.itemStarts[i + 1] : list.end);
        TiXmlElement* element = item.RootElement();
        if (item.Error() || !element)
            RaiseUnreadable(mText.get(), item);
        if (!started && std::strcmp(element->Value(), first) != 0)
            continue;
        started = true;
        visit(*element);
    }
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
    std::unique_ptr<char[]> text;
    std::size_t size = 0;
    if (!ReadWholeFile(document->ValueStr(), text, size))
        return 0;
    NormaliseAsTheParserReads(text.get());
    TiXmlDocument tracked(document->ValueStr());
    tracked.SetTabSize(kTrackedTabSize);
    tracked.Parse(text.get(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (tracked.Error())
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
