#include "XmlNestingCheck.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Tavrel {

namespace {

// Follows the markup as far as nesting needs:
// start, end and empty-element tags, with quoted attribute values, comments,
// character data, processing instructions and declarations passed over.
class NestingScanner
{
public:
    explicit NestingScanner(std::size_t maxDepth) : mMaxDepth(maxDepth) {}

    // False once the nesting is too deep.
    bool Take(char c)
    {
        if (c == '\n')
            ++mLine;
        switch (mState) {
        case State::Text:
            if (c == '<')
                mState = State::TagOpen;
            break;
        case State::TagOpen:
            if (c == '/') {
                if (mDepth > 0)
                    --mDepth;
                mState = State::Declaration;
            } else if (c == '?') {
                mState = State::Instruction;
            } else if (c == '!') {
                mBang.clear();
                mState = State::Bang;
            } else {
                if (++mDepth > mMaxDepth)
                    return false;
                mState = c == '>' ? State::Text : State::StartTag;
                mLast = c;
            }
            break;
        case State::StartTag:
            if (c == '"' || c == '\'') {
                mQuote = c;
                mState = State::Quoted;
            } else if (c == '>') {
                if (mLast == '/' && mDepth > 0)
                    --mDepth;
                mState = State::Text;
            }
            mLast = c;
            break;
        case State::Quoted:
            if (c == mQuote)
                mState = State::StartTag;
            mLast = c;
            break;
        case State::Bang:
            mBang += c;
            if (mBang == kComment)
                mState = State::Comment;
            else if (mBang == kCharacterData)
                mState = State::CharacterData;
            else if (!BeginsWith(kComment, mBang) && !BeginsWith(kCharacterData, mBang))
                mState = c == '>' ? State::Text : State::Declaration;
            break;
        case State::Comment: EndAfter(c, "-->"); break;
        case State::CharacterData: EndAfter(c, "]]>"); break;
        case State::Instruction: EndAfter(c, "?>"); break;
        case State::Declaration:
            if (c == '>')
                mState = State::Text;
            break;
        }
        return true;
    }

    // Takes every character of [begin, end); false once the nesting is too
    // deep. Runs of text and of quoted values, most of a mesh text, are
    // skipped to their end at once, their line ends counted.
    bool Take(const char* begin, const char* end)
    {
        for (const char* p = begin; p < end;) {
            if (mState == State::Text || mState == State::Quoted) {
                const char wanted = mState == State::Text ? '<' : mQuote;
                const void* found = std::memchr(p, wanted, static_cast<std::size_t>(end - p));
                const char* stop = found ? static_cast<const char*>(found) : end;
                mLine += static_cast<std::size_t>(std::count(p, stop, '\n'));
                p = stop;
                if (p == end)
                    break;
            }
            if (!Take(*p++))
                return false;
        }
        return true;
    }

    std::size_t line() const { return mLine; }

private:
    enum class State { Text, TagOpen, StartTag, Quoted, Bang, Comment, CharacterData, Instruction, Declaration };

    // What follows "<!" to open a comment or character data.
    static constexpr std::string_view kComment = "--";
    static constexpr std::string_view kCharacterData = "[CDATA[";

    static bool BeginsWith(std::string_view whole, std::string_view part)
    {
        return whole.substr(0, part.size()) == part;
    }

    // Back to text once the last characters read are the terminator.
    void EndAfter(char c, std::string_view terminator)
    {
        mTail.push_back(c);
        if (mTail.size() > terminator.size())
            mTail.erase(0, 1);
        if (mTail == terminator) {
            mTail.clear();
            mState = State::Text;
        }
    }

    std::size_t mMaxDepth;
    std::size_t mDepth = 0;
    std::size_t mLine = 1;
    State mState = State::Text;
    char mQuote = 0;
    char mLast = 0;
    std::string mBang;
    std::string mTail;
};

} // namespace

std::optional<std::string> ExcessiveXmlNesting(std::string_view text, std::size_t maxDepth)
{
    NestingScanner scanner(maxDepth);
    if (!scanner.Take(text.data(), text.data() + text.size()))
        return "its elements are nested deeper than " + std::to_string(maxDepth) + " levels at line " +
               std::to_string(scanner.line());
    return std::nullopt;
}

} // namespace Tavrel
