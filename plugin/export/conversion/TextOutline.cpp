#include "TextOutline.h"

#include <algorithm>
#include <cctype>

namespace Tavrel {

namespace {

// The elements of the mesh and skeleton texts that hold one child per
// vertex, face, bone assignment, key frame or pose offset.
constexpr std::string_view kListNames[] = {"faces", "vertexbuffer", "boneassignments", "keyframes", "pose",
                                           "lodfacelist"};

constexpr std::size_t npos = std::string_view::npos;

// The parser's blanks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What the parser takes for the first character of an element's name: a
// letter, '_' or any byte past ASCII.
bool BeginsName(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool Blank(std::string_view run)
{
    return std::all_of(run.begin(), run.end(), IsBlank);
}

class Outliner
{
public:
    Outliner(std::string_view text, std::size_t maxDepth) : mText(text), mMaxDepth(maxDepth) {}

    std::optional<TextOutline> Run()
    {
        for (std::size_t p = 0;;) {
            const std::size_t tag = mText.find('<', p);
            // Text directly inside a list would stand outside every item.
            if (InListLevel() && !Blank(mText.substr(p, tag == npos ? npos : tag - p)))
                return std::nullopt;
            if (tag == npos)
                break;
            const std::optional<std::size_t> next = Markup(tag);
            if (!next)
                return std::nullopt;
            p = *next;
        }
        if (mDepth != 0 || mList)
            return std::nullopt;
        mOutline.text.append(mText.substr(mCopied));
        return std::move(mOutline);
    }

private:
    bool InListLevel() const { return mList && mDepth == mListDepth; }

    // Takes the markup that begins at tag; where the text goes on after it,
    // or nothing for markup the outline does not follow.
    std::optional<std::size_t> Markup(std::size_t tag)
    {
        const std::string_view rest = mText.substr(tag);
        if (rest.substr(0, 4) == "<!--")
            return Past(tag + 4, "-->");
        // The declaration, outside the lists only; any other declaration,
        // instruction or character data is left to the parser whole.
        if (rest.substr(0, 5) == "<?xml" && !mList)
            return Past(tag + 5, "?>");
        if (rest.substr(0, 2) == "</")
            return EndTag(tag);
        if (rest.size() < 2 || !BeginsName(rest[1]))
            return std::nullopt;
        return StartTag(tag);
    }

    std::optional<std::size_t> Past(std::size_t from, std::string_view terminator) const
    {
        const std::size_t at = mText.find(terminator, from);
        if (at == npos)
            return std::nullopt;
        return at + terminator.size();
    }

    std::optional<std::size_t> EndTag(std::size_t tag)
    {
        const std::size_t close = mText.find('>', tag);
        if (close == npos || mDepth == 0)
            return std::nullopt;
        if (InListLevel()) {
            std::string_view name = mText.substr(tag + 2, close - tag - 2);
            while (!name.empty() && IsBlank(name.back()))
                name.remove_suffix(1);
            if (name != mListName)
                return std::nullopt;
            CloseList(tag);
        }
        --mDepth;
        return close + 1;
    }

    std::optional<std::size_t> StartTag(std::size_t tag)
    {
        if (mDepth == mMaxDepth)
            return std::nullopt;
        std::size_t p = tag + 1;
        while (p < mText.size() && !IsBlank(mText[p]) && mText[p] != '/' && mText[p] != '>' && mText[p] != '<')
            ++p;
        const std::string_view name = mText.substr(tag + 1, p - tag - 1);
        // To the tag's '>', past quoted values; a quote that opens no value
        // is left to the parser.
        char last = 0;
        for (; p < mText.size(); ++p) {
            const char c = mText[p];
            if (c == '>')
                break;
            if (c == '<')
                return std::nullopt;
            if (c == '"' || c == '\'') {
                if (last != '=')
                    return std::nullopt;
                p = mText.find(c, p + 1);
                if (p == npos)
                    return std::nullopt;
            }
            if (!IsBlank(c))
                last = c;
        }
        if (p >= mText.size())
            return std::nullopt;
        const bool empty = mText[p - 1] == '/';
        const std::size_t after = p + 1;

        if (InListLevel())
            mOutline.lists.back().itemStarts.push_back(tag);
        if (!mList && IsListName(name)) {
            if (empty) {
                mOutline.listSlots.push_back(-1);
            } else {
                OpenList(name, after);
            }
        }
        if (!empty)
            ++mDepth;
        return after;
    }

    void OpenList(std::string_view name, std::size_t contentBegin)
    {
        mOutline.text.append(mText.substr(mCopied, contentBegin - mCopied));
        mCopied = contentBegin;
        mLine += static_cast<std::size_t>(std::count(mText.begin() + static_cast<std::ptrdiff_t>(mLineCounted),
                                                     mText.begin() + static_cast<std::ptrdiff_t>(contentBegin), '\n'));
        mLineCounted = contentBegin;
        ListContent list;
        list.begin = contentBegin;
        list.firstLine = mLine;
        mOutline.lists.push_back(std::move(list));
        mOutline.listSlots.push_back(static_cast<int>(mOutline.lists.size() - 1));
        mList = true;
        mListName = name;
        mListDepth = mDepth + 1;
    }

    void CloseList(std::size_t contentEnd)
    {
        mList = false;
        ListContent& list = mOutline.lists.back();
        if (list.itemStarts.empty()) {
            // Nothing to read in pieces: the outline keeps it as it is.
            mOutline.lists.pop_back();
            mOutline.listSlots.back() = -1;
            return;
        }
        list.end = contentEnd;
        const std::string_view content = mText.substr(list.begin, contentEnd - list.begin);
        mOutline.text.append(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')), '\n');
        mCopied = contentEnd;
    }

    std::string_view mText;
    std::size_t mMaxDepth;
    TextOutline mOutline;
    // Where the text not yet copied into the outline begins.
    std::size_t mCopied = 0;
    std::size_t mDepth = 0;
    std::size_t mLine = 1;
    std::size_t mLineCounted = 0;
    // The list open now, its name and the depth of its items' parent.
    bool mList = false;
    std::string_view mListName;
    std::size_t mListDepth = 0;
};

} // namespace

bool IsListName(std::string_view name)
{
    return std::find(std::begin(kListNames), std::end(kListNames), name) != std::end(kListNames);
}

std::optional<TextOutline> OutlineText(std::string_view text, std::size_t maxDepth)
{
    return Outliner(text, maxDepth).Run();
}

} // namespace Tavrel
