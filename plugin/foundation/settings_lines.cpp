/*
 * Splits and builds plain-text settings lines: key=value pairs, "prefix key=value" list entries,
 * and text found between repeated markers. The line parsers share SkipToNextLine to move past a
 * line and its ending. The Append functions write the same shapes that the parsers read.
 */
#include "settings_lines.h"

#include <string>

#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

int SkipToNextLine(int position, const CStr& text, bool consumeAllLineEnds) {
    const int length = text.Length();
    // A negative position is read as 0.
    int p = position < 0 ? 0 : position;
    while (p < length && !IsLineEnd(text[p])) ++p;
    if (consumeAllLineEnds) {
        while (p < length && IsLineEnd(text[p])) ++p;
        return p;
    }
    while (p < length && text[p] == '\r') ++p;
    if (p < length && text[p] == '\n') ++p;
    return p;
}

StringList SplitLines(const CStr& text) {
    StringList lines;
    const int length = text.Length();
    int start = 0;
    // Always yields at least one line: empty text gives one empty line, and text ending in a
    // newline gives a final empty one.
    while (true) {
        int end = start;
        while (end < length && !IsLineEnd(text[end])) ++end;
        lines.push_back(text.Substr(start, end - start));
        if (end == length) break;
        start = SkipToNextLine(end, text, false);
    }
    return lines;
}

bool ParseKeyValueLine(const CStr& text, int start, int& next, CStr& key, CStr& value, bool consumeAllLineEnds) {
    const int length = text.Length();
    // A line that starts with whitespace or '#' is skipped as no setting; a start at or past the
    // end returns false with next equal to start, since nothing is skipped.
    if (start >= length || start < 0 || IsSpace(text[start]) || text[start] == '#') {
        next = SkipToNextLine(start, text, consumeAllLineEnds);
        return false;
    }
    int scan = start;
    while (scan < length && !IsLineEnd(text[scan]) && text[scan] != '=') ++scan;
    // An empty key before '=', or no '=' on this line, rejects the line.
    if (scan == start || scan == length || text[scan] != '=') {
        next = SkipToNextLine(scan, text, consumeAllLineEnds);
        return false;
    }
    int valueEnd = scan + 1;
    while (valueEnd < length && !IsLineEnd(text[valueEnd])) ++valueEnd;
    // Both sides are trimmed: "a = b " gives "a" and "b", and a value may be empty.
    key = Trimmed(text.Substr(start, scan - start));
    value = Trimmed(text.Substr(scan + 1, valueEnd - scan - 1));
    next = SkipToNextLine(valueEnd, text, consumeAllLineEnds);
    return true;
}

bool ParsePrefixedKeyValue(const CStr& text, CStr& key, CStr& value, CStr* prefix) {
    const int length = text.Length();
    int space = 0;
    while (space < length && !IsSpace(text[space])) ++space;
    if (space == length) return false;
    int rest = space;
    while (rest < length && IsSpace(text[rest])) ++rest;
    if (rest == length) return false;
    int next = 0;
    // Only the first line after the prefix is parsed: "exportMesh Box01=false" gives prefix
    // "exportMesh", key "Box01" and value "false".
    if (!ParseKeyValueLine(text, rest, next, key, value, true)) return false;
    if (prefix) *prefix = text.Substr(0, space);
    return true;
}

bool GetTextBetweenMarkers(const CStr& marker, const CStr& text, CStr& result) {
    if (marker.isNull()) return false;
    const std::string& haystack = text.str();
    const std::string& needle = marker.str();
    const std::size_t first = haystack.find(needle);
    if (first == std::string::npos) return false;
    // Three occurrences are needed, and the result is the trimmed text between the second and the
    // third, so "M x M y M" gives "y".
    const std::size_t second = haystack.find(needle, first + needle.size());
    if (second == std::string::npos) return false;
    const std::size_t innerStart = second + needle.size();
    const std::size_t third = haystack.find(needle, innerStart);
    if (third == std::string::npos) return false;
    result = Trimmed(CStr(haystack.substr(innerStart, third - innerStart)));
    return true;
}

void AppendKeyValueLine(CStr& out, const CStr& key, const CStr& value, const CStr& lineEnd) {
    out += key;
    out += '=';
    out += value;
    out += lineEnd;
}

void AppendPrefixedKeyValueLine(CStr& out, const CStr& prefix, const CStr& key, const CStr& value,
                                const CStr& lineEnd) {
    out += prefix;
    out += ' ';
    AppendKeyValueLine(out, key, value, lineEnd);
}

void AppendNoteTrackNameLine(CStr& out, int number, const CStr& name, const CStr& lineEnd) {
    // The number is appended to the key text, so 3 makes the key kNoteTrackName followed by "3".
    AppendKeyValueLine(out, Key::kNoteTrackName + IntToString(number), name, lineEnd);
}

}  // namespace Tavrel
