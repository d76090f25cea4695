// Settings lines of the form key, equals sign, value: recognising and
// splitting one line, and appending one.
#pragma once

#include "string_list.h"
#include "strclass.h"

namespace Tavrel {

// Examines the line that begins at `start`. True, with key and value trimmed,
// for a settings line; false (key and value untouched) for an empty line, a
// line that begins with white space or '#', or one without a key and '='.
// `next` always receives where the following line begins.
bool ParseKeyValueLine(const CStr& text, int start, int& next, CStr& key, CStr& value, bool consumeAllLineEnds);

// The position after the end of the line that holds `position`. CR LF, LF, a
// lone CR and CR CR LF each end one line; with `consumeAllLineEnds` every
// following CR and LF is consumed as well.
int SkipToNextLine(int position, const CStr& text, bool consumeAllLineEnds);

// The lines of `text` as SkipToNextLine ends them, without their line ends.
// A text that ends in a line end has an empty last line; the empty text is
// one empty line.
StringList SplitLines(const CStr& text);

// Splits "prefix key=value" (as in "exportMesh Box01=false"). False when there
// is no white space, nothing after it, or no settings line after it.
bool ParsePrefixedKeyValue(const CStr& text, CStr& key, CStr& value, CStr* prefix = nullptr);

// The text between the second and third occurrence of `marker`, trimmed.
// False, with the result untouched, when there are fewer than three or the
// marker is empty.
bool GetTextBetweenMarkers(const CStr& marker, const CStr& text, CStr& result);

void AppendKeyValueLine(CStr& out, const CStr& key, const CStr& value, const CStr& lineEnd);
// "prefix key=value" and the line end.
void AppendPrefixedKeyValueLine(CStr& out, const CStr& prefix, const CStr& key, const CStr& value,
                                const CStr& lineEnd);
// "noteTrackName<number>=name" and the line end.
void AppendNoteTrackNameLine(CStr& out, int number, const CStr& name, const CStr& lineEnd);

}  // namespace Tavrel
