#pragma once

// The value rules of the mesh XML (numbers, booleans, colours) and the checked
// access to elements and attributes that the reader builds on. Every check
// that fails raises the engine's ItemIdentityException naming the element,
// its line and the reading operation.

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>

#include <cstddef>
#include <functional>
#include <string>

class TiXmlElement;

namespace Tavrel {
class TextDocument;
} // namespace Tavrel

namespace Tavrel::MeshXml {

// Parsing, locale-free. Text that is no number gives 0. A float beyond the
// float range gives an infinity of its sign, one too small for it 0.
float ParseFloat(const char* text);
// True when the text begins with "true", "yes" or "1", in any case.
bool ParseBool(const char* text);
// Four numbers give r g b a, three give r g b with alpha 1, anything else black.
Ogre::ColourValue ParseColour(const char* text);

// Formatting, locale-free: 6 significant digits in the shortest notation.
std::string FormatFloat(float value);
std::string FormatColour(const Ogre::ColourValue& colour);

// Loads the file and reads it with read, or raises InternalErrorException
// "Cannot read <kind> XML '<file>': <the parser's error> (line L, column C)"
// for a file that is no XML, also where that is found only as read reaches
// a list of it.
void ReadTextFile(const std::string& file, const char* kind, const char* source,
                  const std::function<void(TextDocument&)>& read);

// Raises ItemIdentityException: "<text> (<element> at line N)".
[[noreturn]] void Fail(const std::string& text, const TiXmlElement& where, const char* source);

// Counts keyFrame as one more key frame of the track named track, and
// raises "The track of <track> has more than 65535 key frames, ..." at the
// one past kMaxTrackKeyFrames, before the engine is handed a track it cannot
// number.
void CountTrackKeyFrame(std::size_t& count, const std::string& track, const TiXmlElement& keyFrame,
                        const char* source);

// The first child element named name, or raises "Missing <name> element ...".
TiXmlElement& RequiredChild(TiXmlElement& parent, const char* name, const char* source);
// The attribute's text, or raises "Required attribute 'name' missing on <element>".
const char* RequiredAttribute(const TiXmlElement& element, const char* name, const char* source);
// Every number the readers take goes through one of these checks, each on
// the value as parsed, and a failed one names the attribute, its element and
// the element's line.
// An integer: text that does not begin with one ("nan", "", "x1") raises.
long long RequiredInteger(const TiXmlElement& element, const char* name, const char* source);
// Floats that reach a binary must be finite: "nan", "inf" or a number beyond
// the float range raise.
float RequiredFloat(const TiXmlElement& element, const char* name, const char* source);
// The attribute when present, else fallback.
float OptionalFloat(const TiXmlElement& element, const char* name, float fallback, const char* source);
Ogre::ColourValue RequiredColour(const TiXmlElement& element, const char* name, const char* source);
// An integer from 0 up to and including max, or raises.
size_t RequiredCount(const TiXmlElement& element, const char* name, size_t max, const char* source);
// An integer from 0 up to (not including) end, or raises; what names the range.
size_t RequiredIndex(const TiXmlElement& element, const char* name, size_t end, const char* what,
                     const char* source);

} // namespace Tavrel::MeshXml
