/*
 * Implements the locale-free value parsing and formatting of the mesh XML, and the checked element
 * and attribute access that the reader builds on. Each Required accessor takes the text through
 * RequiredAttribute, converts it and checks the result. Every failure goes through Fail, which
 * appends the element's name and line and raises an ERR_ITEM_NOT_FOUND engine exception.
 * ReadTextFile instead turns load errors and UnreadableText errors raised while reading into
 * ERR_INTERNAL_ERROR exceptions that carry the file, row and column.
 */
#include "MeshXmlValues.h"

#include "TextDocument.h"
#include "number_text.h"
#include "TrackKeyFrameLimit.h"

#include <OgreException.h>
#include <OgreStringConverter.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <strings.h>

namespace Tavrel::MeshXml {

namespace {

// Stops at the terminating NUL as well as at the first non-blank. The unsigned char cast keeps
// std::isspace defined for bytes above 127.
const char* SkipBlanks(const char* text)
{
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

std::string Where(const TiXmlElement& element)
{
    return " (<" + element.ValueStr() + "> at line " + std::to_string(Tavrel::LineOf(element)) + ")";
}

void RequireFinite(float value, const char* text, const TiXmlElement& element, const char* name, const char* source)
{
    // Runs after parsing, so an infinity from text beyond the float range and a NaN both raise.
    // The message quotes the attribute's original text.
    if (!std::isfinite(value))
        Fail(std::string("Attribute '") + name + "' is '" + text + "', not a finite number", element, source);
}

[[noreturn]] void RaiseUnreadable(const char* kind, const std::string& file, const std::string& why,
                                  const char* source)
{
    // Always throws, naming what kind of XML it was and which file.
    OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, std::string("Cannot read ") + kind + " XML '" + file + "': " + why,
                source);
}

std::string Placed(const std::string& error, int row, int column)
{
    return error + " (line " + std::to_string(row) + ", column " + std::to_string(column) + ")";
}

} // namespace

float ParseFloat(const char* text)
{
    // A null attribute reads as 0 instead of raising. The length comes from char_traits, so the
    // reader is given explicit bounds.
    return text ? Tavrel::ReadLeadingFloat(text, std::char_traits<char>::length(text)) : 0.0f;
}

bool ParseBool(const char* text)
{
    if (!text)
        return false;
    // Only prefixes are compared, so "TRUEish", "Yes please" and "10" all count as true, while
    // "on" and an empty text count as false.
    return strncasecmp(text, "true", 4) == 0 || strncasecmp(text, "yes", 3) == 0 || text[0] == '1';
}

Ogre::ColourValue ParseColour(const char* text)
{
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int count = 0;
    const char* p = text ? text : "";
    // Splits on runs of whitespace, so "1 0  0.5" gives three tokens. Tokens past the fourth are
    // counted but not parsed, so a fifth number makes the count 5 and the result black.
    while (*(p = SkipBlanks(p))) {
        const char* start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (count < 4)
            parts[count] = ParseFloat(std::string(start, p).c_str());
        ++count;
    }
    if (count == 3)
        return Ogre::ColourValue(parts[0], parts[1], parts[2], 1.0f);
    if (count == 4)
        return Ogre::ColourValue(parts[0], parts[1], parts[2], parts[3]);
    // Two numbers such as "1 0", an empty text and a null text all end here as black.
    return Ogre::ColourValue::Black;
}

std::string FormatFloat(float value)
{
    char buffer[32];
    // General format at precision 6 picks fixed or exponent notation: 0.1f gives "0.1", while
    // 1234567.0f gives "1.23457e+06". 32 bytes hold every float at this precision, so result.ptr
    // ends the written text.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatColour(const Ogre::ColourValue& colour)
{
    // The four channels are separated by single spaces and alpha is always written, so ParseColour
    // reads four numbers back.
    return FormatFloat(colour.r) + " " + FormatFloat(colour.g) + " " + FormatFloat(colour.b) + " " +
           FormatFloat(colour.a);
}

void ReadTextFile(const std::string& file, const char* kind, const char* source,
                  const std::function<void(TextDocument&)>& read)
{
    TextDocument document(file);
    // On a load failure, the TooDeep text, when set, is reported in place of the parser's own
    // description and position.
    if (!document.Load())
        RaiseUnreadable(kind, file,
                        document.TooDeep().empty()
                            ? Placed(document.ErrorDesc(), document.ErrorRow(), document.ErrorCol())
                            : document.TooDeep(),
                        source);
    // Only UnreadableText errors raised while read walks the document are recast into the "Cannot
    // read" form with their row and column. Any other exception passes through unchanged.
    try {
        read(document);
    } catch (const UnreadableText& error) {
        RaiseUnreadable(kind, file, Placed(error.what(), error.row, error.column), source);
    }
}

void Fail(const std::string& text, const TiXmlElement& where, const char* source)
{
    // Always throws; the element's name and line are appended to text.
    OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, text + Where(where), source);
}

void CountTrackKeyFrame(std::size_t& count, const std::string& track, const TiXmlElement& keyFrame,
                        const char* source)
{
    // The increment comes first, so with a limit of K the key frame numbered K+1 raises. The
    // caller keeps count at 0 for each new track and keeps it across that track's key frames.
    if (++count > static_cast<std::size_t>(kMaxTrackKeyFrames))
        Fail("The track of " + track + " has more than " + std::to_string(kMaxTrackKeyFrames) +
                 " key frames, the most one track may hold",
             keyFrame, source);
}

TiXmlElement& RequiredChild(TiXmlElement& parent, const char* name, const char* source)
{
    // Only the first child of that name is returned; later children with the same name are not
    // looked at.
    TiXmlElement* child = parent.FirstChildElement(name);
    if (!child)
        Fail(std::string("Missing <") + name + "> element", parent, source);
    return *child;
}

const char* RequiredAttribute(const TiXmlElement& element, const char* name, const char* source)
{
    // An attribute that is present but empty returns "" and passes this check.
    const char* text = element.Attribute(name);
    if (!text)
        Fail(std::string("Required attribute '") + name + "' missing", element, source);
    return text;
}

long long RequiredInteger(const TiXmlElement& element, const char* name, const char* source)
{
    const char* text = RequiredAttribute(element, name, source);
    char* end = nullptr;
    // Reads in base 10 and accepts leading whitespace and a sign. Only a text with no leading
    // digits raises, so "12px" reads as 12. Values out of range saturate, as strtoll does, and are
    // left to the range checks of RequiredCount and RequiredIndex.
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        Fail(std::string("Attribute '") + name + "' is '" + text + "', not an integer", element, source);
    return value;
}

float RequiredFloat(const TiXmlElement& element, const char* name, const char* source)
{
    const char* text = RequiredAttribute(element, name, source);
    const float value = ParseFloat(text);
    // The check runs on the value as parsed, so "1e39" fails here as an infinity.
    RequireFinite(value, text, element, name, source);
    return value;
}

float OptionalFloat(const TiXmlElement& element, const char* name, float fallback, const char* source)
{
    // An attribute that is present but invalid raises; only an absent one falls back.
    return element.Attribute(name) ? RequiredFloat(element, name, source) : fallback;
}

Ogre::ColourValue RequiredColour(const TiXmlElement& element, const char* name, const char* source)
{
    const char* text = RequiredAttribute(element, name, source);
    const Ogre::ColourValue colour = ParseColour(text);
    // Each of the four channels is checked, including an alpha of 1 supplied for three numbers.
    for (float channel : {colour.r, colour.g, colour.b, colour.a})
        RequireFinite(channel, text, element, name, source);
    return colour;
}

size_t RequiredCount(const TiXmlElement& element, const char* name, size_t max, const char* source)
{
    long long value = RequiredInteger(element, name, source);
    // With max 4, "-1" and "5" both raise "outside 0 to 4", while "4" passes. The sign test keeps
    // a negative value from being judged as a huge unsigned one.
    if (value < 0 || static_cast<unsigned long long>(value) > max)
        Fail(std::string("Attribute '") + name + "' is " + std::to_string(value) + ", outside 0 to " +
                 std::to_string(max),
             element, source);
    return static_cast<size_t>(value);
}

size_t RequiredIndex(const TiXmlElement& element, const char* name, size_t end, const char* what,
                     const char* source)
{
    long long value = RequiredInteger(element, name, source);
    // end is exclusive, so an end of 0 rejects every value. For example, an index of 0 against no
    // submeshes raises "is 0, past the 0 submeshes".
    if (value < 0 || static_cast<unsigned long long>(value) >= end)
        Fail(std::string("Attribute '") + name + "' is " + std::to_string(value) + ", past the " +
                 std::to_string(end) + " " + what,
             element, source);
    return static_cast<size_t>(value);
}

} // namespace Tavrel::MeshXml
