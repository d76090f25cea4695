// The stored settings text: the user's own lines, and the plug-in's settings
// lines inside a block between two "--Tavrel--" markers. SettingsSerializer
// reads such a text into a record and writes the record back, keeping every
// line that is not the record's.
#pragma once

#include <set>
#include <vector>

#include "string_list.h"
#include "strclass.h"

namespace Tavrel {

struct StringPair {
    CStr first;
    CStr second;
};
using StringPairList = std::vector<StringPair>;

// The first marked block of a text.
struct SettingsBlock {
    CStr text;   // the whole text the block was found in
    CStr inner;  // the text between the markers
    int start = -1;       // the first marker
    int innerStart = -1;  // after the first marker
    int innerEnd = -1;    // the second marker
    int end = -1;         // after the second marker

    bool Find(const CStr& text);
    // The found text with its inside replaced by `newInner`; empty when no
    // block was found.
    void Replace(const CStr& newInner, CStr& out) const;
};

// `text` with every "--Tavrel--" replaced by `replacement`.
void ReplaceSettingsMarker(CStr& out, const CStr& text, const CStr& replacement);

// One "\r\n"-ended line per entry: its first text, its second, or first=second.
void AppendFirstsAsLines(const StringPairList& entries, CStr& out);
void AppendSecondsAsLines(const StringPairList& entries, CStr& out);
void AppendPairsAsLines(const StringPairList& entries, CStr& out);

template <class Entry>
void AppendFieldAsLines(const std::vector<Entry>& entries, CStr Entry::*field, CStr& out) {
    for (const Entry& entry : entries) {
        out += entry.*field;
        out += "\r\n";
    }
}

class SettingsSerializer {
public:
    virtual ~SettingsSerializer() = default;

    // Fills the record from a stored text.
    void LoadFromText(const CStr& text);
    // The text to store in place of the loaded one.
    void SaveToText(CStr& out) const;

    // The loaded lines; after a load without block only the user's own remain.
    const StringList& Lines() const { return lines_; }
    bool BlockFound() const { return blockFound_; }
    const SettingsBlock& Block() const { return block_; }

protected:
    explicit SettingsSerializer(bool writeMarkers = true) : writeMarkers_(writeMarkers) {}

    // Stores `value` when `key` (compared ignoring case) belongs to the record,
    // appending `line` and any further line it consumed to `usedLines`.
    // Returns whether the key is the record's, also when the record drops the
    // value on purpose; a key that is not stays in the stored text.
    virtual bool ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) = 0;
    // Empties `out`, then appends one settings line per value that is set.
    virtual void WriteValues(CStr& out, const CStr& lineEnd) const = 0;

    // While loading: the lines of the settings text, which the line numbers
    // given to ReadValue count.
    const StringList& SettingsLines() const { return settingsLines_; }

private:
    void KeepUnreadBlockLines(const std::set<CStr>& readKeys, const std::vector<int>& usedLines);

    StringList lines_;
    bool blockFound_ = false;
    SettingsBlock block_;
    bool writeMarkers_ = true;
    StringList settingsLines_;
    // Lines inside the block that are not the record's, written back after its own.
    StringList keptBlockLines_;
};

}  // namespace Tavrel
